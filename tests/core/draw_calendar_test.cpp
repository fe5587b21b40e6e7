// Sections, one a test suite, in order: ComputeDrawDate, LocateDrawDay, FormatDrawDate,
//  FormatIsoDate, FormatDrawCountText, CenterText, FirstWeekdayOfMonth, GridMonthLength,
//  MonthGridDay, CalendarTables.
#include "core/draw_calendar.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using namespace std::chrono;

// --- Independent references ---------------------------------------------------------------

// The schedule's real draw days, found by walking the civil calendar of <chrono> day by day
// from each era's first draw and keeping the era's draw weekdays.
std::vector<sys_days> RealDrawDays(std::int32_t lastIndex) {
    // The vector position is the draw index. The first two loops don't look at lastIndex, so the
    // result holds at least 366 draws even for a smaller one.
    std::vector<sys_days> drawDays;
    // Weekly Wednesdays fill indices 0 to 88, the last being June 15, 1994.
    for (sys_days d = sys_days{1992y / October / 7}; drawDays.size() < 89; d += weeks{1}) {
        drawDays.push_back(d);
    }
    // The size bound ends this era, not a date: index 365 lands on Friday February 7, 1997, and
    // the next loop starts on the Monday after.
    for (sys_days d = sys_days{1994y / June / 17}; drawDays.size() < 366;
         d += std::chrono::days{1}) {
        const weekday w{d};
        if (w == Tuesday || w == Friday) {
            drawDays.push_back(d);
        }
    }
    // The test is <= so that lastIndex itself has an entry; callers index up to and including it.
    for (sys_days d = sys_days{1997y / February / 10};
         drawDays.size() <= static_cast<std::size_t>(lastIndex); d += std::chrono::days{1}) {
        const weekday w{d};
        if (w == Monday || w == Wednesday || w == Friday) {
            drawDays.push_back(d);
        }
    }
    return drawDays;
}

// c_encoding counts from Sunday as 0, which is also the order of WeekdayNames. DrawDate takes day,
// month, year in that order, the reverse of LocateDrawDay's arguments.
DrawDate FromChrono(sys_days d) {
    const year_month_day ymd{d};
    return DrawDate{WeekdayNames[weekday{d}.c_encoding()], static_cast<int>(unsigned{ymd.day()}),
                    static_cast<int>(unsigned{ymd.month()}), static_cast<int>(ymd.year())};
}

// The original step-by-step walk, in the integer type T: eight- and four-year blocks, then
// months with February at 29 days in every year divisible by 4.
template <typename T> DrawDate LiteralWalk(T i) {
    T t;
    T m;
    T y;
    std::string_view w;
    // In each era t becomes a day count from the first of the era's starting month, with 1 as that
    // first day. Index 0 gives 7, so October 7; index 88 gives 623, which the month loop brings
    // down to June 15, 1994.
    if (i <= 88) {
        t = static_cast<T>(7 * i + 7);
        m = 10;
        y = 1992;
        w = "Wednesday";
    } else if (i <= 365) {
        // Two draws share a week counted from Friday. Index 90 gives 17 + 4 = 21, a Tuesday; index
        // 91 starts the next pair at 7 + 17 = 24, a Friday.
        t = static_cast<T>(7 * ((i - 89) / 2) + 17);
        m = 6;
        y = 1994;
        w = "Friday";
        if ((i - 89) % 2 == 1) {
            w = "Tuesday";
            t = static_cast<T>(t + 4);
        }
    } else {
        // The remainder picks the weekday and moves the date two days a step. Index 373 is 7 past
        // 366, so r is 1 and t is 7 * 2 + 10 + 2 = 26: Wednesday February 26.
        const T r = static_cast<T>((i - 366) % 3);
        t = static_cast<T>(7 * ((i - 366) / 3) + 10);
        m = 2;
        y = 1997;
        w = r == 0 ? "Monday" : (r == 1 ? "Wednesday" : "Friday");
        t = static_cast<T>(t + 2 * r);
    }
    // Eight years hold 8 * 365 + 2 = 2922 days under the divisible-by-4 rule, wherever they start,
    // so the month stays the same. The test is > and not >=, because an exact 2922 is the block's
    // last day and subtracting would leave day 0.
    while (t > 2922) {
        t = static_cast<T>(t - 2922);
        y = static_cast<T>(y + 8);
    }
    while (t > 1461) {
        t = static_cast<T>(t - 1461);
        y = static_cast<T>(y + 4);
    }
    // At most 1461 days remain here. Whole months are taken off until t fits in the current one,
    // and t is then the day of the month.
    for (;;) {
        const int length =
            m == 2 ? (y % 4 == 0 ? 29 : 28) : MonthLengths[static_cast<std::size_t>(m)];
        if (t <= length) {
            break;
        }
        t = static_cast<T>(t - length);
        m = static_cast<T>(m + 1);
        // The year must move on with the wrap to January, since the length of the next February is
        // read from y.
        if (m > 12) {
            m = 1;
            y = static_cast<T>(y + 1);
        }
    }
    return DrawDate{w, t, m, y};
}

// The single space is the separator after the weekday. The second space in texts such as "October
// 7" comes from the two-character day.
std::string Text(std::int32_t index) {
    return FormatDrawDate(ComputeDrawDate(index), " ");
}

// --- ComputeDrawDate -----------------------------------------------------------------------

struct DateCase {
    std::int32_t index;
    const char* text;
};

TEST(ComputeDrawDate, WorkedExamplesAndEdgeCases) {
    // The cases sit on both sides of each change: eras at 88/89 and 365/366, the year's end at
    // 354/355, February's end at 373/374 and, in leap year 2000, at 843/844. At 14405 the day
    // count is 7 * 4679 + 10 + 4 = 32767, the largest 16-bit value.
    const DateCase cases[] = {
        {0, "Wednesday October  7, 1992"},    {1, "Wednesday October 14, 1992"},
        {88, "Wednesday June 15, 1994"},      {89, "Friday June 17, 1994"},
        {90, "Tuesday June 21, 1994"},        {91, "Friday June 24, 1994"},
        {354, "Tuesday December 31, 1996"},   {355, "Friday January  3, 1997"},
        {365, "Friday February  7, 1997"},    {366, "Monday February 10, 1997"},
        {367, "Wednesday February 12, 1997"}, {368, "Friday February 14, 1997"},
        {373, "Wednesday February 26, 1997"}, {374, "Friday February 28, 1997"},
        {819, "Monday January  3, 2000"},     {843, "Monday February 28, 2000"},
        {844, "Wednesday March  1, 2000"},    {14405, "Friday October 18, 2086"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.index), c.text) << "index " << c.index;
    }
}

TEST(ComputeDrawDate, EveryIndexOfThe16BitRangeIsTheRealDrawDay) {
    // The reference list is built once and read by index. ASSERT stops at the first wrong date, so
    // one shifted era doesn't print thousands of failures.
    const auto real = RealDrawDays(kLastSixteenBitIndex);
    for (std::int32_t i = 0; i <= kLastSixteenBitIndex; ++i) {
        ASSERT_EQ(ComputeDrawDate(i), FromChrono(real[static_cast<std::size_t>(i)]))
            << "index " << i;
    }
}

TEST(ComputeDrawDate, EqualsTheOriginal16BitWalk) {
    // The counter stays 32-bit and is narrowed only for the call, so the walk does its stored
    // arithmetic in 16 bits.
    for (std::int32_t i = 0; i <= kLastSixteenBitIndex; ++i) {
        ASSERT_EQ(ComputeDrawDate(i), LiteralWalk<std::int16_t>(static_cast<std::int16_t>(i)))
            << "index " << i;
    }
}

TEST(ComputeDrawDate, WiderWalkHoldsTo16496AndFailsAt2100) {
    // These indices need the wider type: 16496 has a day count of 37646, above the 16-bit limit of
    // 32767.
    for (std::int32_t i = 0; i <= 16496; ++i) {
        ASSERT_EQ(ComputeDrawDate(i), LiteralWalk<std::int32_t>(i)) << "index " << i;
    }
    // The walk counts a February 29, 2100 that never comes; the real calendar goes on to March.
    EXPECT_EQ(Text(16496), "Friday February 26, 2100");
    EXPECT_EQ(Text(16497), "Monday March  1, 2100");
    // Index 16497 has a day count of 37649. Twelve blocks of 2922 leave 2585 in 2093, one of 1461
    // leaves 1124 in 2097, and three years of 365 leave day 29 of February 2100, which the walk
    // accepts.
    EXPECT_EQ(LiteralWalk<std::int32_t>(16497).day, 29);
    EXPECT_EQ(LiteralWalk<std::int32_t>(16497).month, 2);
}

TEST(ComputeDrawDate, BeyondThe16BitRangeFollowsTheRealCalendar) {
    // The 16-bit day count would wrap here; the contract is the real draw day.
    EXPECT_EQ(Text(14406), "Monday October 21, 2086");
    const std::int32_t last = 250000; // into the 2570s, across 2100, 2200, 2300 and 2400
    const auto real = RealDrawDays(last);
    // Starts right after the range that the exhaustive tests above cover, so the two together
    // leave no gap from 0 to 250000.
    for (std::int32_t i = kLastSixteenBitIndex + 1; i <= last; ++i) {
        ASSERT_EQ(ComputeDrawDate(i), FromChrono(real[static_cast<std::size_t>(i)]))
            << "index " << i;
    }
}

TEST(ComputeDrawDate, FarIndicesStayConsistent) {
    // Sampled far ahead: the date is the era-3 day count from Monday February 10, 1997.
    for (std::int32_t i : {1000000, 4000000, 4500001, 4500002}) {
        // Each group of three draws spans a week, and the remainder adds 0, 2 or 4 days for
        // Monday, Wednesday or Friday. The sampled indices stay within the years that <chrono> can
        // hold.
        const std::int32_t k = i - 366;
        const sys_days expected =
            sys_days{1997y / February / 10} + std::chrono::days{7 * (k / 3) + 2 * (k % 3)};
        EXPECT_EQ(ComputeDrawDate(i), FromChrono(expected)) << "index " << i;
    }
    // The largest index lies about 5 billion days ahead, more than 32 bits can count, and its year
    // is past the 32767 limit of std::chrono::year. With no reference date to compare, only ranges
    // and the weekday are checked.
    const DrawDate last = ComputeDrawDate(INT32_MAX);
    EXPECT_GE(last.day, 1);
    EXPECT_LE(last.day, 31);
    EXPECT_GE(last.month, 1);
    EXPECT_LE(last.month, 12);
    EXPECT_GT(last.year, 10000000);
    EXPECT_EQ(last.weekday, "Wednesday"); // (INT32_MAX - 366) mod 3 == 1
}

TEST(ComputeDrawDate, NegativeIndexIsTheFirstDraw) {
    // INT32_MIN is included because subtracting an era's first index from it would overflow a
    // 32-bit integer. The other values are negatives near zero and at the eras' first indices.
    for (std::int32_t i : {-1, -89, -366, INT32_MIN}) {
        EXPECT_EQ(ComputeDrawDate(i), ComputeDrawDate(0)) << "index " << i;
    }
}

// --- LocateDrawDay ---------------------------------------------------------------------------

DrawDayPosition Locate(sys_days d) {
    const year_month_day ymd{d};
    return LocateDrawDay(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                         static_cast<int>(unsigned{ymd.day()}));
}

sys_days ToChrono(const DrawDate& date) {
    // The weekday is dropped. The year must fit std::chrono::year, so this can't be used for dates
    // near INT32_MAX.
    return sys_days{year{date.year} / static_cast<unsigned>(date.month) /
                    static_cast<unsigned>(date.day)};
}

TEST(LocateDrawDay, EveryDayFromBeforeTheFirstDrawToIndex250000) {
    // Each day between two draws names those two; each draw day names itself and both
    // neighbours. The days are walked with <chrono>, the draws dated by ComputeDrawDate.
    const std::int32_t last = 250000;
    // This day runs on through all the loops below and is never reset, so no date between the
    // start and the last draw is skipped.
    sys_days day = ToChrono(ComputeDrawDate(0)) - std::chrono::days{40};
    for (; day < ToChrono(ComputeDrawDate(0)); day += std::chrono::days{1}) {
        // The fields are the draw on the day, the draw before and the draw after. Before the
        // schedule starts, only the one after exists: index 0.
        ASSERT_EQ(Locate(day), (DrawDayPosition{std::nullopt, std::nullopt, 0}));
    }
    // On entry to each round, day is the date of draw i. The inner loop keeps this true by
    // stopping exactly on the next draw's date.
    for (std::int32_t i = 0; i < last; ++i) {
        const sys_days next = ToChrono(ComputeDrawDate(i + 1));
        const std::optional<std::int32_t> before =
            i == 0 ? std::nullopt : std::optional<std::int32_t>(i - 1);
        ASSERT_EQ(Locate(day), (DrawDayPosition{i, before, i + 1})) << "index " << i;
        // Covers the days without a draw: six between weekly draws, but only one between a Monday
        // and a Wednesday.
        for (day += std::chrono::days{1}; day < next; day += std::chrono::days{1}) {
            ASSERT_EQ(Locate(day), (DrawDayPosition{std::nullopt, i, i + 1}))
                << "day after index " << i;
        }
    }
}

TEST(LocateDrawDay, FarIndicesUpToTheLast) {
    // The list ends at INT32_MAX - 1 so that the expected i + 1 still fits in 32 bits; the last
    // index has its own check below.
    for (std::int32_t i : {1000000, 4000000, 4500001, 4500002, INT32_MAX - 3, INT32_MAX - 1}) {
        const DrawDate date = ComputeDrawDate(i);
        EXPECT_EQ(LocateDrawDay(date.year, date.month, date.day),
                  (DrawDayPosition{i, i - 1, i + 1}))
            << "index " << i;
    }
    // The last draw falls in a year past <chrono>'s range: the next day is worked out by hand.
    const DrawDate last = ComputeDrawDate(INT32_MAX);
    // No index follows INT32_MAX, so the draw after is empty rather than wrapped to a negative
    // number.
    EXPECT_EQ(LocateDrawDay(last.year, last.month, last.day),
              (DrawDayPosition{INT32_MAX, INT32_MAX - 1, std::nullopt}));
    std::int32_t y = last.year;
    std::int32_t m = last.month;
    std::int32_t d = last.day + 1;
    // Rolls over into the next month when needed. The year line reads the month already updated:
    // it is 1 only if December has just ended.
    if (d > GridMonthLength(y, m)) {
        d = 1;
        m = m == 12 ? 1 : m + 1;
        y = m == 1 ? y + 1 : y;
    }
    EXPECT_EQ(LocateDrawDay(y, m, d), (DrawDayPosition{std::nullopt, INT32_MAX, std::nullopt}));
}

TEST(LocateDrawDay, NoPositionForATripleThatIsNoDate) {
    struct Triple {
        std::int32_t year, month, day;
    };
    // Covers a February 29 in a common year and in 2100, months on both sides of 1 to 12, a day
    // past the month's end, and days of zero and below.
    for (const Triple t :
         {Triple{1997, 2, 29}, Triple{2100, 2, 29}, Triple{1997, 13, 1}, Triple{1997, 0, 10},
          Triple{1997, 4, 31}, Triple{1997, 2, 0}, Triple{1997, 2, -5}}) {
        EXPECT_EQ(LocateDrawDay(t.year, t.month, t.day), DrawDayPosition{})
            << t.year << "-" << t.month << "-" << t.day;
    }
    // A real leap day is accepted: this Tuesday lies between Monday February 28 (843) and
    // Wednesday March 1 (844).
    EXPECT_EQ(LocateDrawDay(2000, 2, 29), (DrawDayPosition{std::nullopt, 843, 844}));
}

// --- Texts ---------------------------------------------------------------------------------

TEST(FormatDrawDate, SeparatorAndTwoCharacterDay) {
    EXPECT_EQ(FormatDrawDate(ComputeDrawDate(89), " "), "Friday June 17, 1994");
    EXPECT_EQ(FormatDrawDate(ComputeDrawDate(0), " "), "Wednesday October  7, 1992");
    // The separator goes only between weekday and month; the other gaps stay one space wide.
    EXPECT_EQ(FormatDrawDate(ComputeDrawDate(373), "  "), "Wednesday  February 26, 1997");
    // Month 13 has no name, so nothing stands between the separator and the next space. With the
    // padding of the day, that makes three spaces before the 5.
    EXPECT_EQ(FormatDrawDate(DrawDate{"Monday", 5, 13, 2000}, " "), "Monday   5, 2000");
}

TEST(FormatDrawDate, LengthsRunFrom19To28) {
    std::size_t shortest = 1000;
    std::size_t longest = 0;
    for (std::int32_t i = 0; i <= kLastSixteenBitIndex; ++i) {
        const std::size_t n = Text(i).size();
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
    }
    // Shortest is 6 + 1 + 3 + 1 + 2 + 2 + 4 = 19, longest is 9 + 1 + 9 + 1 + 2 + 2 + 4 = 28. Both
    // fit in the 29 characters to which FormatDrawCountText pads.
    EXPECT_EQ(shortest, 19u); // e.g. "Friday May  1, 1998"
    EXPECT_EQ(longest, 28u);  // e.g. "Wednesday September 10, 1997"
}

TEST(FormatIsoDate, ZeroPaddedMonthDayAndYear) {
    EXPECT_EQ(FormatIsoDate(ComputeDrawDate(0)), "1992-10-07");
    EXPECT_EQ(FormatIsoDate(ComputeDrawDate(373)), "1997-02-26");
    // The year is padded to four digits but not cut to four, as the next case shows.
    EXPECT_EQ(FormatIsoDate(DrawDate{"Monday", 5, 3, 812}), "0812-03-05");
    EXPECT_EQ(FormatIsoDate(DrawDate{"Friday", 31, 12, 12345}), "12345-12-31");
}

struct CountCase {
    std::int32_t index;
    const char* text;
};

TEST(FormatDrawCountText, PadsTo29AndCountsTheDraws) {
    // The count is the index plus one, and only a count of 1 takes the singular. "Wednesday
    // October  7, 1992" has 26 characters, so three spaces of padding and the one before the
    // bracket make four.
    const CountCase cases[] = {
        {0, "Wednesday October  7, 1992    (1 Draw)"},
        {1, "Wednesday October 14, 1992    (2 Draws)"},
        {89, "Friday June 17, 1994          (90 Draws)"},
        {373, "Wednesday February 26, 1997   (374 Draws)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDrawCountText(Text(c.index), c.index), c.text) << c.index;
    }
    // A text already 29 or more characters long is not padded, only extended.
    const std::string long30(30, 'x');
    EXPECT_EQ(FormatDrawCountText(long30, 9), long30 + " (10 Draws)");
    // The count for INT32_MAX is one more than a signed 32-bit integer holds, so the addition must
    // be done in a wider type.
    EXPECT_EQ(FormatDrawCountText("", INT32_MAX), std::string(29, ' ') + " (2147483648 Draws)");
    // The result stops at 255 characters, even when the text alone is longer.
    EXPECT_EQ(FormatDrawCountText(std::string(300, 'y'), 5).size(), 255u);
}

struct CenterCase {
    std::size_t textLength;
    std::size_t minLength;
    std::size_t resultLength;
};

TEST(CenterText, PadsBothSidesOneSpaceAtATime) {
    EXPECT_EQ(CenterText("ab", 6), "  ab  ");
    // Spaces are added in pairs, so the result can pass the minimum by one: 3 grows to 5 and then
    // 7 for a minimum of 6.
    EXPECT_EQ(CenterText("abc", 6), "  abc  ");
    EXPECT_EQ(CenterText("abcdef", 3), "abcdef");
    const CenterCase cases[] = {
        {27, 50, 51}, {28, 50, 50}, {20, 30, 30},   {19, 30, 31},
        {0, 30, 30},  {50, 50, 50}, {0, 1000, 255},
    };
    for (const auto& c : cases) {
        const std::string text(c.textLength, 'x');
        const std::string centred = CenterText(text, c.minLength);
        EXPECT_EQ(centred.size(), c.resultLength) << c.textLength << " to " << c.minLength;
        // From an empty text, pairs of spaces give even lengths only, so a result of 255 can't
        // have equal sides and its exact layout isn't compared.
        if (c.resultLength < 255) {
            const std::size_t left = (c.resultLength - c.textLength) / 2;
            EXPECT_EQ(centred, std::string(left, ' ') + text + std::string(left, ' '));
        }
    }
}

// --- Month grid ----------------------------------------------------------------------------

struct WeekdayCase {
    std::int32_t year;
    std::int32_t month;
    // A grid column from 1 for Sunday to 7 for Saturday, one more than the <chrono> encoding.
    int first;
};

TEST(FirstWeekdayOfMonth, DocumentedExamples) {
    const WeekdayCase cases[] = {
        {1992, 10, 5}, {1994, 6, 4}, {1997, 2, 7}, {1997, 1, 4},
        {2000, 1, 7},  {2000, 2, 3}, {2000, 3, 4}, {2100, 3, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstWeekdayOfMonth(c.year, c.month), c.first) << c.year << "-" << c.month;
    }
    // Zero marks a month outside 1 to 12 and can't be mistaken for a column, which starts at 1.
    EXPECT_EQ(FirstWeekdayOfMonth(1997, 0), 0);
    EXPECT_EQ(FirstWeekdayOfMonth(1997, 13), 0);
}

int ChronoFirstWeekday(int y, unsigned m) {
    return static_cast<int>(weekday{sys_days{year{y} / month{m} / 1}}.c_encoding()) + 1;
}

TEST(FirstWeekdayOfMonth, TrueWeekdayForEveryMonth) {
    // 1901..2399 is the formula's own range; outside it the calendar takes over.
    for (int y = 1500; y <= 2600; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            ASSERT_EQ(FirstWeekdayOfMonth(y, static_cast<int>(m)), ChronoFirstWeekday(y, m))
                << y << "-" << m;
        }
    }
    // March is the first month after the leap day, so a wrong leap decision for years such as 1900
    // or 2400 would shift its first weekday.
    for (int y : {1, 100, 1582, 1900, 2400, 10000, 32000, -500}) {
        EXPECT_EQ(FirstWeekdayOfMonth(y, 3), ChronoFirstWeekday(y, 3)) << y;
    }
}

TEST(GridMonthLength, LeapRuleOfTheGrid) {
    EXPECT_EQ(GridMonthLength(2000, 2), 29);
    EXPECT_EQ(GridMonthLength(2100, 2), 28);
    EXPECT_EQ(GridMonthLength(1996, 2), 29);
    EXPECT_EQ(GridMonthLength(1997, 2), 28);
    EXPECT_EQ(GridMonthLength(1900, 2), 28);
    EXPECT_EQ(GridMonthLength(1997, 4), 30);
    EXPECT_EQ(GridMonthLength(1997, 12), 31);
    // A month outside 1 to 12 has length 0, so no day number from 1 up can fit in it.
    EXPECT_EQ(GridMonthLength(1997, 0), 0);
    EXPECT_EQ(GridMonthLength(1997, 13), 0);
    for (int y = 1500; y <= 2600; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const auto last = year_month_day_last{year{y} / month{m} / std::chrono::last};
            ASSERT_EQ(GridMonthLength(y, static_cast<int>(m)),
                      static_cast<int>(unsigned{last.day()}))
                << y << "-" << m;
        }
    }
}

TEST(MonthGridDay, February1997) {
    const int f = FirstWeekdayOfMonth(1997, 2);
    const int n = GridMonthLength(1997, 2);
    // The cells below are worked out for a month that starts in column 7 and has 28 days, so the
    // test stops here if either differs.
    ASSERT_EQ(f, 7);
    ASSERT_EQ(n, 28);
    for (int column = 1; column <= 6; ++column) {
        EXPECT_FALSE(MonthGridDay(1, column, f, n).has_value()) << column;
    }
    EXPECT_EQ(MonthGridDay(1, 7, f, n), 1);
    EXPECT_EQ(MonthGridDay(2, 1, f, n), 2);
    // The day is 7 * (row - 1) + column - f + 1, here 28 + 6 - 7 + 1 = 28. The next cell would be
    // 29, past the month's end, and is empty.
    EXPECT_EQ(MonthGridDay(5, 6, f, n), 28);
    EXPECT_FALSE(MonthGridDay(5, 7, f, n).has_value());
    for (int column = 1; column <= 7; ++column) {
        EXPECT_FALSE(MonthGridDay(6, column, f, n).has_value()) << column;
    }
    EXPECT_FALSE(MonthGridDay(0, 7, f, n).has_value());
    // By arithmetic alone this cell would be day 2, so the column needs its own bounds check.
    EXPECT_FALSE(MonthGridDay(1, 8, f, n).has_value());
    EXPECT_FALSE(MonthGridDay(7, 1, 1, 31).has_value());
}

TEST(MonthGridDay, EveryScheduledMonthShowsEachDayOnceInItsWeekdayColumn) {
    for (int y = 1992; y <= 2100; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const int f = FirstWeekdayOfMonth(y, static_cast<int>(m));
            const int n = GridMonthLength(y, static_cast<int>(m));
            // Has 32 entries so that days 1 to 31 index it directly; entry 0 stays unused.
            std::vector<int> seen(32, 0);
            // Six rows are enough for any month: 31 days starting in column 7 take 6 + 31 = 37 of
            // the 42 cells.
            for (int row = 1; row <= 6; ++row) {
                for (int column = 1; column <= 7; ++column) {
                    const auto d = MonthGridDay(row, column, f, n);
                    if (!d) {
                        continue;
                    }
                    ++seen[static_cast<std::size_t>(*d)];
                    const sys_days date{year{y} / month{m} / day{static_cast<unsigned>(*d)}};
                    ASSERT_EQ(static_cast<int>(weekday{date}.c_encoding()) + 1, column)
                        << y << "-" << m << "-" << *d;
                }
            }
            for (int d = 1; d <= 31; ++d) {
                // Finds days left out, shown twice or past the month's end, which the column check
                // above can't notice.
                ASSERT_EQ(seen[static_cast<std::size_t>(d)], d <= n ? 1 : 0)
                    << y << "-" << m << "-" << d;
            }
        }
    }
}

TEST(CalendarTables, NamesAndLengths) {
    // Weekdays count from 0 and months from 1. FromChrono relies on the first, as it indexes the
    // names with the <chrono> encoding.
    EXPECT_EQ(WeekdayNames[0], "Sunday");
    EXPECT_EQ(WeekdayNames[6], "Saturday");
    EXPECT_EQ(MonthNames[1], "January");
    EXPECT_EQ(MonthNames[9], "September");
    EXPECT_EQ(MonthNames[12], "December");
    int total = 0;
    for (int m = 1; m <= 12; ++m) {
        // Nine characters, the length of "September", is the month's share of the 28-character
        // longest date.
        EXPECT_LE(MonthNames[static_cast<std::size_t>(m)].size(), 9u);
        total += MonthLengths[static_cast<std::size_t>(m)];
    }
    // The table describes a common year, so code that reads it must add February 29 itself, as
    // LiteralWalk does.
    EXPECT_EQ(total, 365);
}

} // namespace
} // namespace kr
