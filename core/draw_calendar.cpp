#include "core/draw_calendar.h"

#include "core/text_format.h"

#include <climits>

namespace kr {
namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date and back, after Howard Hinnant,
// "chrono-Compatible Low-Level Date Algorithms" (days_from_civil, civil_from_days). Eras of
// 400 years (146,097 days) starting on March 1 keep the leap day at the end of the year.
struct CivilDate {
    long long year;
    int month; // 1..12
    int day;   // 1..31
};

constexpr long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;                                     // [0, 399]
    const long long doy = (153LL * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1; // [0, 365]
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;             // [0, 146096]
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;                                      // [0, 146096]
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
    const long long mp = (5 * doy + 2) / 153;                                    // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsGregorianLeapYear(long long y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// 0 = Sunday .. 6 = Saturday; 1970-01-01 was a Thursday.
int WeekdayFromDays(long long z) {
    const long long w = (z + 4) % 7;
    return static_cast<int>(w >= 0 ? w : w + 7);
}

constexpr std::size_t kDateTextColumns = 29;

// How many draws the schedule holds on or before day z (days from 1970-01-01), capped at
// 2^31, one past the last index. The eras follow each other without overlap: the last weekly
// draw (index 88, June 15, 1994) falls two days before the first draw of the second era, and
// the last draw of the second era (index 365, Friday February 7, 1997) three days before
// the third era's first Monday, so each era's count stops at its last index by itself.
long long DrawsThrough(long long z) {
    constexpr long long firstEra = DaysFromCivil(1992, 10, 7);
    constexpr long long secondEra = DaysFromCivil(1994, 6, 17);
    constexpr long long thirdEra = DaysFromCivil(1997, 2, 10);
    if (z < firstEra) {
        return 0;
    }
    if (z < secondEra) {
        return (z - firstEra) / 7 + 1; // every Wednesday
    }
    if (z < thirdEra) {
        const long long d = z - secondEra; // day 0 a Friday, day 4 a Tuesday
        return kSecondEraIndex + 2 * (d / 7) + 1 + (d % 7 >= 4 ? 1 : 0);
    }
    const long long d = z - thirdEra; // day 0 a Monday, day 2 a Wednesday, day 4 a Friday
    const long long count =
        kThirdEraIndex + 3 * (d / 7) + 1 + (d % 7 >= 2 ? 1 : 0) + (d % 7 >= 4 ? 1 : 0);
    const long long limit = static_cast<long long>(INT32_MAX) + 1;
    return count < limit ? count : limit;
}

} // namespace

DrawDate ComputeDrawDate(std::int32_t index) {
    const long long i = index < 0 ? 0 : index;
    // t is the schedule's day count, 1 = the first day of the anchor month.
    long long t = 0;
    int anchorYear = 0;
    int anchorMonth = 0;
    int weekday = 0;
    if (i < kSecondEraIndex) {
        t = 7 * i + 7;
        anchorYear = 1992;
        anchorMonth = 10;
        weekday = 3; // Wednesday
    } else if (i < kThirdEraIndex) {
        const long long k = i - kSecondEraIndex;
        t = 7 * (k / 2) + 17;
        anchorYear = 1994;
        anchorMonth = 6;
        if (k % 2 == 1) {
            t += 4;
            weekday = 2; // Tuesday
        } else {
            weekday = 5; // Friday
        }
    } else {
        const long long k = i - kThirdEraIndex;
        const long long r = k % 3;
        t = 7 * (k / 3) + 10 + 2 * r;
        anchorYear = 1997;
        anchorMonth = 2;
        weekday = r == 0 ? 1 : (r == 1 ? 3 : 5); // Monday, Wednesday, Friday
    }
    const CivilDate civil = CivilFromDays(DaysFromCivil(anchorYear, anchorMonth, 1) + t - 1);
    return DrawDate{WeekdayNames[static_cast<std::size_t>(weekday)], civil.day, civil.month,
                    static_cast<std::int32_t>(civil.year)};
}

DrawDayPosition LocateDrawDay(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (day < 1 || day > GridMonthLength(year, month)) {
        return {};
    }
    const long long z = DaysFromCivil(year, month, day);
    const long long through = DrawsThrough(z);
    const long long upToYesterday = DrawsThrough(z - 1);
    DrawDayPosition position;
    if (through > upToYesterday) {
        position.index = static_cast<std::int32_t>(upToYesterday);
    }
    if (upToYesterday > 0) {
        position.before = static_cast<std::int32_t>(upToYesterday - 1);
    }
    if (through <= INT32_MAX) {
        position.after = static_cast<std::int32_t>(through);
    }
    return position;
}

DrawDate DateOnCalendar(std::int32_t year, std::int32_t month, std::int32_t day) {
    const int weekday = (FirstWeekdayOfMonth(year, month) - 1 + day - 1) % 7;
    return DrawDate{WeekdayNames[static_cast<std::size_t>(weekday)], day, month, year};
}

std::string FormatDrawDate(const DrawDate& date, std::string_view separator) {
    const std::string_view monthName = date.month >= 1 && date.month <= 12
                                           ? MonthNames[static_cast<std::size_t>(date.month)]
                                           : std::string_view{};
    std::string text(date.weekday);
    text += separator;
    text += monthName;
    text += ' ';
    text += FormatNumber(date.day, 2);
    text += ", ";
    text += FormatNumber(date.year, 0);
    return LimitText(std::move(text));
}

std::string FormatIsoDate(const DrawDate& date) {
    const auto digits = [](std::int32_t value, std::size_t width) {
        std::string text = std::to_string(value);
        if (text.size() < width) {
            text.insert(0, width - text.size(), '0');
        }
        return text;
    };
    return digits(date.year, 4) + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}

std::string FormatDrawCountText(std::string_view dateText, std::int32_t index) {
    std::string text(dateText);
    if (text.size() < kDateTextColumns) {
        text.append(kDateTextColumns - text.size(), ' ');
    }
    text += " (";
    text += FormatNumber(static_cast<long long>(index) + 1, 0);
    text += index == 0 ? " Draw)" : " Draws)";
    return LimitText(std::move(text));
}

std::string CenterText(std::string text, std::size_t minLength) {
    const std::size_t target = minLength < kMaxTextLength ? minLength : kMaxTextLength;
    while (text.size() < target) {
        text.insert(text.begin(), ' ');
        text.push_back(' ');
    }
    return LimitText(std::move(text));
}

int FirstWeekdayOfMonth(std::int32_t year, std::int32_t month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    if (year < 1901 || year > 2399) {
        return WeekdayFromDays(DaysFromCivil(year, month, 1)) + 1;
    }
    int y = year;
    int m = month;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    const int e = y > 2000 ? 1 : 0;
    // The products are formed in double and truncated toward zero, as the grid always did;
    // within 1900..2399 every operand is small and finite.
    const int a = static_cast<int>(2.59 * static_cast<double>(m - 2));
    const int b = static_cast<int>(0.01 * static_cast<double>(y - 2000));
    const int d = static_cast<int>(1.25 * static_cast<double>(y));
    const int w = d - b * e + a;
    return w % 7 + 1;
}

int GridMonthLength(std::int32_t year, std::int32_t month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month == 2) {
        return IsGregorianLeapYear(year) ? 29 : 28;
    }
    return MonthLengths[static_cast<std::size_t>(month)];
}

std::optional<int> MonthGridDay(int row, int column, int firstWeekday, int monthLength) {
    if (row < 1 || row > 6 || column < 1 || column > 7) {
        return std::nullopt;
    }
    const long long d = 7LL * (row - 1) + column - (static_cast<long long>(firstWeekday) - 1);
    if (d < 1 || d > monthLength) {
        return std::nullopt;
    }
    return static_cast<int>(d);
}

} // namespace kr
