// The Conjunction Analyzer's figures without drawing: the click columns, the partner counts,
// their range, the scale and label step, the axis labels and the bars.
#include "conjunction_test_stores.h"
#include "core/draw_validation.h"
#include "tests/support/draw_matchers.h"
#include "tests/support/recent_draws.h"
#include "views/conjunction_analysis.h"

#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <ostream>

namespace kr {

// GoogleTest finds this by argument-dependent lookup, so it stands in kr itself: the lookup would
// miss it in the unnamed namespace below.
void PrintTo(const AxisLabel& l, std::ostream* os) {
    *os << "{height " << l.height << ", value " << l.value << "}";
}

namespace {

// Index 0 is left out because the drawable numbers are 1..38; a test that cares about counts[0]
// checks it separately.
int SumOfCounts(const ConjunctionFigures& f) {
    return std::accumulate(f.counts.begin() + 1, f.counts.end(), 0);
}

// Each number owns a column 15 pixels wide, the first starting at x = 55, so the number is (x -
// 55) / 15 + 1: 69 gives 14 / 15 = 0 and number 1, 70 gives number 2, 624 gives 38. The case 54
// matters because integer division truncates towards zero: (54 - 55) / 15 is also 0 and would pass
// for number 1 without a lower bound.
TEST(ConjunctionClick, ColumnsOfTheNumbers) {
    const struct {
        int x;
        std::optional<int> number;
    } cases[] = {
        {55, 1},
        {69, 1},
        {70, 2},
        {145, 7},
        {159, 7},
        {160, 8},
        {609, 37},
        {610, 38},
        {624, 38},
        {54, std::nullopt},
        {625, std::nullopt},
        {649, std::nullopt},
        {650, std::nullopt},
        {1000, std::nullopt},
        {0, std::nullopt},
        {-20, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConjunctionClickNumber(c.x), c.number) << "x " << c.x;
    }
}

// All four edges belong to the box, x 55..624 and y 31..392. The rejected cases leave it by one
// pixel on one side, or by far.
TEST(ConjunctionClick, AcceptedBox) {
    const struct {
        int x;
        int y;
        bool accepted;
    } cases[] = {
        {55, 31, true},    {624, 392, true}, {55, 392, true},   {624, 31, true}, {54, 200, false},
        {625, 200, false}, {145, 30, false}, {145, 393, false}, {-1, -1, false}, {1000, 200, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcceptsConjunctionClick(c.x, c.y), c.accepted) << c.x << ", " << c.y;
    }
}

TEST(ConjunctionFigures, ShippedSevenOverTwoHundredDraws) {
    const ConjunctionFigures f = ComputeConjunctionFigures(test::RecentDrawsOf(), 7, 1);
    EXPECT_EQ(f.drawn, 26);
    EXPECT_EQ(f.counts[7], 0);         // cleared once drawn is taken
    EXPECT_EQ(SumOfCounts(f), 4 * 26); // four partners a draw
    EXPECT_EQ(f.counts[24], 6);
    EXPECT_EQ(f.largest, 6);
    // The cleared entry of 7 itself does not take part in the minimum, otherwise this would be 0.
    EXPECT_EQ(f.smallest, 1);
    EXPECT_EQ(f.scale, 63); // trunc(317 / 5)
    EXPECT_EQ(f.labelStep, 1);
    EXPECT_EQ(ComputeConjunctionLabels(f),
              (std::vector<AxisLabel>{{63, 2}, {126, 3}, {189, 4}, {252, 5}, {315, 6}}));

    const std::vector<ChartBar> bars = ComputeConjunctionBars(f);
    ASSERT_EQ(bars.size(), 37u); // the tested number has no bar
    int expected = 38;
    // Bars come from 38 down to 1. The expected number steps over 7 before the comparison, because
    // the tested number leaves no gap in the vector.
    for (const ChartBar& bar : bars) {
        if (expected == 7) {
            --expected;
        }
        EXPECT_EQ(bar.number, expected--);
        EXPECT_EQ(bar.x, 15 * bar.number + 44);
        const int count = f.counts[static_cast<std::size_t>(bar.number)];
        // A count equal to the smallest, here 1, gets a stub ending at 356, one pixel below the
        // base at 355. Other counts rise 63 pixels for each draw above the smallest.
        EXPECT_EQ(bar.top, count == 1 ? 356 : 355 - (count - 1) * 63) << bar.number;
        EXPECT_EQ(bar.guideLine, count != 1) << bar.number;
    }
    // Index 38 - 24 works because the missing 7 comes later in the order; for a number below 7 the
    // index would be one less. The top is 355 - 5 * 63 = 40.
    EXPECT_EQ(bars[38 - 24], (ChartBar{24, 404, 40, true})); // the largest count
}

TEST(ConjunctionFigures, TestedNumberAbsentFromTheSpan) {
    // Number 2 is not among the 10 newest draws.
    const ConjunctionFigures f = ComputeConjunctionFigures(test::RecentDrawsOf(), 2, 5);
    EXPECT_EQ(f.drawn, 0);
    EXPECT_EQ(SumOfCounts(f), 0);
    // The largest is 1 although no partner was counted. That keeps the difference from the
    // smallest at 1 and the scale at 317 / 1.
    EXPECT_EQ(f.largest, 1);
    EXPECT_EQ(f.smallest, 0);
    EXPECT_EQ(f.scale, 317);
    EXPECT_EQ(f.labelStep, 1);
    EXPECT_EQ(ComputeConjunctionLabels(f), (std::vector<AxisLabel>{{317, 1}}));
    const std::vector<ChartBar> bars = ComputeConjunctionBars(f);
    ASSERT_EQ(bars.size(), 37u);
    for (const ChartBar& bar : bars) {
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guideLine) << bar.number;
    }
    EXPECT_EQ(DrawnWord(f.drawn), "Times");
}

TEST(ConjunctionFigures, TestedNumberInExactlyOneDraw) {
    RecentDraws recent;
    recent.Slot(200).numbers = {3, 9, 14, 22, 30};
    // Span code 3 covers slots 151..200, so this is the last slot outside it. Counting it would
    // make drawn 2 and give partners to 1, 2, 4 and 5.
    recent.Slot(150).numbers = {9, 1, 2, 4, 5}; // before the span of 50 draws
    const ConjunctionFigures f = ComputeConjunctionFigures(recent, 9, 3);
    EXPECT_EQ(f.drawn, 1);
    EXPECT_EQ(DrawnWord(f.drawn), "Time");
    for (int n = 1; n <= 38; ++n) {
        const bool partner = n == 3 || n == 14 || n == 22 || n == 30;
        EXPECT_EQ(f.counts[static_cast<std::size_t>(n)], partner ? 1 : 0) << n;
    }
    EXPECT_EQ(f.largest, 1);
    EXPECT_EQ(f.smallest, 0);
}

TEST(ConjunctionFigures, EachSpanStartsAtItsSlot) {
    // Number 7 with a partner 38 in the first slot of each span, and nowhere else.
    RecentDraws recent;
    // These are the first slots of the spans 1 to 5. A span also holds the starts of the shorter
    // ones, so code 1 finds five draws and code 5 finds one; a span starting one slot late would
    // lose a draw.
    for (int s : {1, 101, 151, 176, 191}) {
        recent.Slot(s).numbers = {7, 38, 0, 0, 0};
    }
    const struct {
        int drawsToTest;
        int drawn;
    } cases[] = {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}, {0, 0}, {9, 0}};
    for (const auto& c : cases) {
        const ConjunctionFigures f = ComputeConjunctionFigures(recent, 7, c.drawsToTest);
        EXPECT_EQ(f.drawn, c.drawn) << "drawsToTest " << c.drawsToTest;
        EXPECT_EQ(f.counts[38], c.drawn) << "drawsToTest " << c.drawsToTest;
    }
}

TEST(ConjunctionFigures, NumbersOutsideTheRangeAreSkipped) {
    RecentDraws recent;
    // Of this record 7 is the tested number and 0, 39 and 255 are no drawable numbers, which
    // leaves 5 as the one partner.
    recent.Slot(200).numbers = {7, 0, 39, 255, 5};
    const ConjunctionFigures f = ComputeConjunctionFigures(recent, 7, 5);
    EXPECT_EQ(f.drawn, 1);
    EXPECT_EQ(f.counts[0], 0);
    EXPECT_EQ(SumOfCounts(f), 1);
    EXPECT_EQ(f.counts[5], 1);
    // A tested number outside 1..38 is found in no draw; 0 does not match the blanks.
    for (int tested : {0, 39, -1}) {
        const ConjunctionFigures g = ComputeConjunctionFigures(recent, tested, 1);
        EXPECT_EQ(g.drawn, 0) << tested;
        EXPECT_EQ(SumOfCounts(g), 0) << tested;
        // With no valid tested number there is none to leave out, so all 38 bars appear instead of
        // 37.
        EXPECT_EQ(ComputeConjunctionBars(g).size(), 38u) << tested;
    }
}

TEST(ConjunctionFigures, EqualPartnerCountsAreGuardedWithScaleOne) {
    const DrawHistory history = test::EqualPartnersOfOne();
    ASSERT_TRUE(ValidateHistory(history).Ok()); // valid draws reach the case too
    const ConjunctionFigures f =
        ComputeConjunctionFigures(test::RecentDrawsOf(DrawStore(history)), 1, 1);
    EXPECT_EQ(f.drawn, 37);
    EXPECT_EQ(f.largest, 4);
    EXPECT_EQ(f.smallest, 4);
    EXPECT_EQ(f.scale, 1); // 317.0 / 0 has no integer part
    EXPECT_EQ(f.labelStep, 17);
    // Values 17, 34, ..., 340 at heights 13, 30, ..., 336; 357 would stand at 353 >= 340.
    const std::vector<AxisLabel> labels = ComputeConjunctionLabels(f);
    // At scale 1 a value stands at height value - 4, and 340 / 17 = 20 multiples fit.
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels.front(), (AxisLabel{13, 17}));
    EXPECT_EQ(labels.back(), (AxisLabel{336, 340}));
    for (const ChartBar& bar : ComputeConjunctionBars(f)) {
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guideLine) << bar.number;
    }
}

} // namespace
} // namespace kr
