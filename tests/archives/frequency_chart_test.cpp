// The Frequency Chart's figures from the history, without drawing.
#include "archive_program.h"
#include "archives/frequency_chart.h"
#include "core/commands.h"
#include "core/draw_validation.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;

DrawHistory Shipped() {
    return DrawHistory(ShippedHistory().begin(), ShippedHistory().end());
}

TEST(CountDrawnNumbers, CountsEveryDrawUpToTheLastIndex) {
    const DrawHistory history = Shipped();
    const NumberCounts all = CountDrawnNumbers(history, 373);
    EXPECT_EQ(all[5], 33);
    EXPECT_EQ(all[14], 63);
    EXPECT_EQ(all[10], 34);
    EXPECT_EQ(all[13], 60);
    EXPECT_EQ(all[0], 0);
    int total = 0;
    for (int n = 1; n <= 38; ++n) {
        total += all[static_cast<std::size_t>(n)];
    }
    EXPECT_EQ(total, 374 * 5);

    const NumberCounts first = CountDrawnNumbers(history, 0);
    for (int n = 1; n <= 38; ++n) {
        const bool drawn = n == 1 || n == 10 || n == 18 || n == 29 || n == 33;
        EXPECT_EQ(first[static_cast<std::size_t>(n)], drawn ? 1 : 0) << n;
    }
    EXPECT_EQ(CountDrawnNumbers(history, -1), NumberCounts{});
    EXPECT_EQ(CountDrawnNumbers(history, 100000), all); // never past the last stored draw
}

TEST(CountDrawnNumbers, SkipsNumbersOutsideOneToThirtyEight) {
    DrawHistory history = {{{0, 39, 255, 7, 38}}, {{1, 2, 3, 4, 5}}};
    const NumberCounts counts = CountDrawnNumbers(history, 1);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[7], 1);
    EXPECT_EQ(counts[38], 1);
    EXPECT_EQ(counts[1], 1);
}

TEST(CountDrawnNumbers, CountsBeyondSixteenBits) {
    const DrawHistory history = HistoryAlwaysWith(40000, 1);
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const NumberCounts counts = CountDrawnNumbers(history, 39999);
    EXPECT_EQ(counts[1], 40000);
}

TEST(ComputeFrequencyChart, ScaleAndLabelStepOfTheShippedHistory) {
    const DrawHistory history = Shipped();
    const FrequencyChartFigures last = ComputeFrequencyChart(history, 373);
    EXPECT_EQ(last.lowest, 33);
    EXPECT_EQ(last.highest, 63);
    EXPECT_EQ(last.scale, 331.0 / 30.0);
    EXPECT_EQ(last.labelStep, 2);

    const FrequencyChartFigures first = ComputeFrequencyChart(history, 0);
    EXPECT_EQ(first.lowest, 0);
    EXPECT_EQ(first.highest, 1);
    EXPECT_EQ(first.scale, 331.0);
    EXPECT_EQ(first.labelStep, 1);
}

TEST(ComputeFrequencyChart, ScaleNeverBelowATenth) {
    const DrawHistory history = HistoryAlwaysWith(40000, 1);
    const FrequencyChartFigures f = ComputeFrequencyChart(history, 39999);
    EXPECT_EQ(f.highest, 40000);
    EXPECT_GT(f.highest - f.lowest, 3310);
    EXPECT_EQ(f.scale, 0.1);
    EXPECT_EQ(f.labelStep, static_cast<int>(16.0 / 0.1) + 1);
    // The bar of 1 rises far above the chart; the others stay on it.
    EXPECT_LT(FrequencyChartBarTop(f, 1), 0);
    EXPECT_GT(FrequencyChartBarTop(f, 2), 300);
}

TEST(ComputeFrequencyChart, EqualCountsStillGiveAScale) {
    // 38 draws covering every number five times: all counts equal.
    DrawHistory history;
    for (int i = 0; i < 38; ++i) {
        DrawRecord r;
        for (int k = 0; k < 5; ++k) {
            r.numbers[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>((i + 7 * k) % 38 + 1);
        }
        history.push_back(r);
    }
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const FrequencyChartFigures f = ComputeFrequencyChart(history, 37);
    ASSERT_EQ(f.lowest, 5);
    ASSERT_EQ(f.highest, 5);
    EXPECT_EQ(f.scale, 331.0);
    EXPECT_EQ(f.labelStep, 1);
    for (int n = 1; n <= 38; ++n) {
        EXPECT_EQ(FrequencyChartBarTop(f, n), 356) << n; // every bar a stub
    }
    EXPECT_EQ(ComputeFrequencyChartTicks(f), (std::vector<FrequencyChartTick>{{331, 6, true}}));
}

TEST(ComputeFrequencyChartTicks, HeightsAreTheRunningSumOfTheScale) {
    // Scale 331/30: the heights of 34, 36 and 62 are 11, 33 and 319; the odd counts get short
    // ticks; the thirty-first step reaches 342, past the tick limit, and ends the walk.
    const FrequencyChartFigures f = ComputeFrequencyChart(Shipped(), 373);
    const std::vector<FrequencyChartTick> ticks = ComputeFrequencyChartTicks(f);
    ASSERT_EQ(ticks.size(), 30u);
    EXPECT_EQ(ticks.front(), (FrequencyChartTick{11, 34, true}));
    EXPECT_EQ(ticks[1], (FrequencyChartTick{22, 35, false}));
    EXPECT_EQ(ticks[2], (FrequencyChartTick{33, 36, true}));
    EXPECT_EQ(ticks[28], (FrequencyChartTick{319, 62, true}));
    EXPECT_EQ(ticks.back().value, 63);
    EXPECT_FALSE(ticks.back().labelled);
}

TEST(ComputeFrequencyChartTicks, RepeatedAdditionCanLandBelowTheProduct) {
    // 0.1 added ten times is 0.9999999999999999: the tick of the count ten above the lowest
    // stands at height 0 by the running sum, while its bar, placed by the product 10 x 0.1,
    // is 1 pixel high.
    FrequencyChartFigures f;
    f.lowest = 0;
    f.scale = 0.1;
    f.labelStep = 161;
    const std::vector<FrequencyChartTick> ticks = ComputeFrequencyChartTicks(f);
    ASSERT_GE(ticks.size(), 11u);
    EXPECT_EQ(ticks[9].value, 10);
    EXPECT_EQ(ticks[9].height, 0);
    EXPECT_EQ(ticks[10].height, 1);
    f.counts[1] = 10;
    EXPECT_EQ(FrequencyChartBarTop(f, 1), 354);
}

} // namespace
} // namespace kr::test
