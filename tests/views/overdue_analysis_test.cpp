// The OVERDUE chart's figures without drawing: the weighted block ratings, the shift to 0,
// the scale and its guard, the bar heights in steps of 4 pixels and the guides.
#include "tests/support/draw_matchers.h"
#include "tests/support/recent_draws.h"
#include "views/overdue_analysis.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kr {
namespace {

const ChartBar& BarOf(const std::vector<ChartBar>& bars, int number) {
    return bars[static_cast<std::size_t>(38 - number)]; // painted from 38 down to 1
}

TEST(OverdueFigures, ShippedHistory) {
    const OverdueFigures f = ComputeOverdueFigures(test::RecentDrawsOf());
    EXPECT_EQ(f.lo, 0.0);
    EXPECT_EQ(f.ratings[36], 0.0); // the least rating, shifted to exactly 0
    EXPECT_NEAR(f.hi, 1022.0 / 300.0, 1e-12);
    EXPECT_NEAR(f.ratings[4], 1022.0 / 300.0, 1e-12); // the greatest
    EXPECT_NEAR(f.ratings[15], 151.0 / 300.0, 1e-12);
    EXPECT_NEAR(f.ratings[1], 425.0 / 300.0, 1e-12);
    for (int n = 1; n <= 38; ++n) {
        EXPECT_GE(f.ratings[static_cast<std::size_t>(n)], 0.0) << n;
        EXPECT_LE(f.ratings[static_cast<std::size_t>(n)], f.hi) << n;
    }
    EXPECT_EQ(f.scale, 97); // trunc(331 / 3.40667)

    const std::vector<ChartBar> bars = ComputeOverdueBars(f);
    ASSERT_EQ(bars.size(), 38u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int number = 38 - static_cast<int>(i);
        EXPECT_EQ(bars[i].number, number);
        EXPECT_EQ(bars[i].x, 15 * number + 44);
        const int height = bars[i].top == 356 ? 0 : 355 - bars[i].top;
        EXPECT_EQ(height % 4, 0) << number; // heights in steps of 4
        EXPECT_EQ(bars[i].guideLine, number != 36) << number;
    }
    EXPECT_EQ(BarOf(bars, 36), (ChartBar{36, 584, 356, false})); // the stub
    EXPECT_EQ(BarOf(bars, 4), (ChartBar{4, 104, 355 - 328, true}));
    EXPECT_EQ(BarOf(bars, 15), (ChartBar{15, 269, 355 - 48, true}));
    EXPECT_EQ(BarOf(bars, 1), (ChartBar{1, 59, 355 - 136, true}));
}

TEST(OverdueFigures, EachBlockWeighsItsDrawsByWeightOverDivisor) {
    // Number 1 once, in one slot; every other slot blank. Against number 2, never drawn,
    // number 1 rates k / d_k lower: block 4 divides by 12, not by its 15 draws. The never
    // drawn numbers rate b (1 + 2 + 3 + 4 + 5) = 15 / 195; number 1 is shifted to 0 only when
    // its rating is negative (in blocks 3 to 5).
    const struct {
        int slot;
        double difference;
    } cases[] = {
        {1, 1.0 / 100},  {100, 1.0 / 100}, {101, 2.0 / 50}, {150, 2.0 / 50}, {151, 3.0 / 25},
        {175, 3.0 / 25}, {176, 4.0 / 12},  {190, 4.0 / 12}, {191, 5.0 / 10}, {200, 5.0 / 10},
    };
    for (const auto& c : cases) {
        RecentDraws recent;
        recent.Slot(c.slot).numbers = {1, 0, 0, 0, 0};
        const OverdueFigures f = ComputeOverdueFigures(recent);
        EXPECT_NEAR(f.ratings[2] - f.ratings[1], c.difference, 1e-12) << "slot " << c.slot;
        const double unshifted = 15.0 / 195.0 - c.difference;
        EXPECT_NEAR(f.ratings[1], unshifted < 0.0 ? 0.0 : unshifted, 1e-12) << "slot " << c.slot;
        EXPECT_EQ(f.lo, 0.0) << "slot " << c.slot;
        EXPECT_EQ(f.ratings[2], f.ratings[38]) << "slot " << c.slot;
    }
    // Slot 201, the blank draw, is in no block.
    RecentDraws recent;
    recent.Slot(201).numbers = {1, 2, 3, 4, 5};
    const OverdueFigures f = ComputeOverdueFigures(recent);
    EXPECT_EQ(f.ratings[1], f.ratings[38]);
}

TEST(OverdueFigures, EqualBlockCountsGiveEqualBars) {
    // 3 and 30 are drawn once in block 1 and once in block 4, in different slots; 5 only in
    // block 1, so it is colder; 7, twice in block 5, is the hottest.
    RecentDraws recent;
    recent.Slot(10).numbers = {3, 5, 0, 0, 0};
    recent.Slot(20).numbers = {30, 0, 0, 0, 0};
    recent.Slot(180).numbers = {3, 0, 0, 0, 0};
    recent.Slot(185).numbers = {30, 0, 0, 0, 0};
    recent.Slot(195).numbers = {7, 0, 0, 0, 0};
    recent.Slot(196).numbers = {7, 0, 0, 0, 0};
    const std::vector<ChartBar> bars = ComputeOverdueBars(ComputeOverdueFigures(recent));
    EXPECT_EQ(BarOf(bars, 3).top, BarOf(bars, 30).top);
    EXPECT_LT(BarOf(bars, 3).top, 355);
    EXPECT_LT(BarOf(bars, 5).top, BarOf(bars, 3).top);
    EXPECT_EQ(BarOf(bars, 7).top, 356);
}

TEST(OverdueScale, QuotientOfTheSpreadAndItsGuard) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double hi;
        double lo;
        int scale;
    } cases[] = {
        {1022.0 / 300, 0.0, 97},
        {1.0 / 300, 0.0, 99300}, // the least spread of ratings that differ at all
        {331.0, 0.0, 1},
        {400.0, 0.0, 1}, // trunc(0.8) is 0
        {0.0, 0.0, 1},   // all ratings equal: 331 / 0 is infinite
        {1e-300, 0.0, 1},
        {std::numeric_limits<double>::denorm_min(), 0.0, 1},
        {inf, 0.0, 1},
        {nan, 0.0, 1},
        {-1.0, 0.0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverdueScale(c.hi, c.lo), c.scale) << c.hi << " - " << c.lo;
    }
}

TEST(OverdueFigures, AllRatingsEqualAreGuardedWithScaleOne) {
    // A damaged store: in every block each number 1..38 once (38 numbers, the rest blanks),
    // so all ratings are equal and negative; after the shift hi - lo is 0.
    RecentDraws recent;
    for (int k = 1; k <= 5; ++k) {
        int n = 1;
        for (int s = spanStart[static_cast<std::size_t>(k)]; n <= 38; ++s) {
            for (auto& v : recent.Slot(s).numbers) {
                v = static_cast<std::uint8_t>(n <= 38 ? n : 0);
                ++n;
            }
        }
    }
    const OverdueFigures f = ComputeOverdueFigures(recent);
    EXPECT_EQ(f.hi, 0.0);
    EXPECT_EQ(f.lo, 0.0);
    EXPECT_EQ(f.scale, 1);
    for (const ChartBar& bar : ComputeOverdueBars(f)) {
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guideLine) << bar.number;
    }
}

TEST(OverdueBarHeight, RoundedDownToFourPixels) {
    const struct {
        double rating;
        int scale;
        int height;
    } cases[] = {
        {1022.0 / 300, 97, 328}, {151.0 / 300, 97, 48}, {425.0 / 300, 97, 136}, {0.0, 97, 0},
        {0.04, 97, 0},           {0.05, 97, 4},         {-1.0, 97, 0},          {1e300, 97, 355},
        {std::nan(""), 97, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverdueBarHeight(c.rating, c.scale), c.height) << c.rating;
    }
}

} // namespace
} // namespace kr
