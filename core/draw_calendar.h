// The draw calendar: the date of a draw from its 0-based history index and the game's fixed
// schedule, the date texts of the archive views, and the calendar arithmetic of their month
// grid. Pure functions with no state. No date is stored with a draw.
//
// The schedule: weekly on Wednesdays from Wednesday October 7, 1992 (index 0); on Fridays and
// Tuesdays from Friday June 17, 1994 (index 89); on Mondays, Wednesdays and Fridays from Monday
// February 10, 1997 (index 366).
//
// Range contract. The original 16-bit walk is correct for indices 0..14,405 (Friday October
// 18, 2086); its day count overflows at 14,406. Carried out in wider integers the same walk
// stays correct up to index 16,496, after which its every-fourth-year rule inserts a
// February 29, 2100 that does not exist. ComputeDrawDate therefore counts the days of the
// schedule in 64 bits and converts them with the proleptic Gregorian calendar: for indices
// 0..16,496 this gives exactly the walk's dates, and for every larger index (up to INT32_MAX)
// the real date of that draw. A negative index is taken as 0, the first draw.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// [1..12]; entry 0 is empty.
inline constexpr std::array<std::string_view, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// [1..12]; February's 28 is never used unchanged, each computation decides it for its year.
inline constexpr std::array<int, 13> MonthLengths = {0,  31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};

// The first index of the second and third eras of the schedule.
inline constexpr std::int32_t kSecondEraIndex = 89;
inline constexpr std::int32_t kThirdEraIndex = 366;
// The last index the 16-bit original dates correctly (Friday October 18, 2086).
inline constexpr std::int32_t kLastSixteenBitIndex = 14405;

struct DrawDate {
    std::string_view weekday; // one of WeekdayNames, from the schedule
    std::int32_t day = 0;     // 1..31
    std::int32_t month = 0;   // 1..12
    std::int32_t year = 0;    // four-digit year (more digits far beyond the shipped history)
    friend bool operator==(const DrawDate&, const DrawDate&) = default;
};

// The date of the draw at history `index` (see the range contract above).
DrawDate ComputeDrawDate(std::int32_t index);

// Where a date of the proleptic Gregorian calendar falls in the schedule: the draw held on
// that day, and the nearest draws strictly before and after it. LocateDrawDay is the exact
// inverse of ComputeDrawDate over the whole index range 0..INT32_MAX: for every index i,
// LocateDrawDay(date of i).index == i. It takes constant time (no walk over the draws).
struct DrawDayPosition {
    std::optional<std::int32_t> index;  // the draw on that day; none on a day without a draw
    std::optional<std::int32_t> before; // the latest draw before it; none up to October 7, 1992
    std::optional<std::int32_t> after;  // the earliest draw after it; none past index INT32_MAX
    friend bool operator==(const DrawDayPosition&, const DrawDayPosition&) = default;
};

// `year`, `month` (1..12) and `day` (1..GridMonthLength(year, month)) name a real date; any
// other triple gives a position with all three fields empty.
DrawDayPosition LocateDrawDay(std::int32_t year, std::int32_t month, std::int32_t day);

// The real date `year`-`month`-`day` with its weekday from the Gregorian calendar; the day
// need not be a draw day. `month` 1..12 and `day` 1..GridMonthLength(year, month).
DrawDate DateOnCalendar(std::int32_t year, std::int32_t month, std::int32_t day);

// weekday + separator + month name + " " + day (width 2, a leading space for 1..9) + ", " +
// year, e.g. "Friday June 17, 1994" with separator " ". A month outside 1..12 gives an empty
// month name. At most 255 characters.
std::string FormatDrawDate(const DrawDate& date, std::string_view separator);

// The date as YYYY-MM-DD ("1997-02-26"), the year in at least four digits: the date field of
// the files the program writes and reads (core/results_import.h).
std::string FormatIsoDate(const DrawDate& date);

// `dateText` padded with trailing spaces to 29 characters, then " (", index + 1 and
// " Draws)" (" Draw)" when index is 0). At most 255 characters.
std::string FormatDrawCountText(std::string_view dateText, std::int32_t index);

// While `text` is shorter than `minLength`, one space in front and one behind; an odd
// difference leaves it one character longer than minLength. The result is at most 255
// characters (a longer minLength is taken as 255).
std::string CenterText(std::string text, std::size_t minLength);

// Weekday of the first of the month, 1 = Sunday .. 7 = Saturday; 0 for a month outside
// 1..12. For the years 1901..2399 this is the grid's own formula (truncated floating-point
// products, January and February counted as months 13 and 14 of the previous year), which is
// the true weekday there; outside those years, where that formula drifts, the Gregorian
// calendar's weekday.
int FirstWeekdayOfMonth(std::int32_t year, std::int32_t month);

// Days in the month, 28..31, with the Gregorian leap rule (which is the grid's rule,
// "divisible by 4 and either not by 100 or equal to 2000", for every year 1601..2399);
// 0 for a month outside 1..12.
int GridMonthLength(std::int32_t year, std::int32_t month);

// The day shown at row 1..6, column 1..7 (Sunday..Saturday) of a month grid whose first day
// falls on weekday `firstWeekday` (1..7) and which has `monthLength` days:
// d = 7 * (row - 1) + column - (firstWeekday - 1). Returns std::nullopt for a blank cell
// (d < 1 or d > monthLength) and for a row or column outside the grid.
std::optional<int> MonthGridDay(int row, int column, int firstWeekday, int monthLength);

} // namespace kr
