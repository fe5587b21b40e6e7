/*
 * Checks the counts, scale, ticks and bars of the frequency chart as plain values, without a
 * window. A test takes a set of recent draws and a span code, has ComputeFrequencyFigures count
 * the numbers and derive the scale, and may hand the figures on to ComputeScaleTicks or
 * ComputeFrequencyBars. A wrong minimum or scale therefore shows in the ticks and bars too. One
 * group runs on the shipped draws, and its expected counts hold for that data alone; the others
 * fill the slots by hand to reach spreads and values that valid draws may not give.
 */
#include "tests/support/draw_matchers.h"
#include "tests/support/recent_draws.h"
#include "views/frequency_analysis.h"

#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <set>

namespace kr {

// Stands in kr, outside the unnamed namespace, so that GoogleTest's argument-dependent lookup
// finds it. The label flag is printed because two ticks may differ in nothing else.
void PrintTo(const ScaleTick& t, std::ostream* os) {
    *os << "{height " << t.height << ", value " << t.value << (t.labelled ? ", labelled}" : "}");
}

namespace {

int SumOfCounts(const FrequencyFigures& f) {
    return std::accumulate(f.counts.begin() + 1, f.counts.end(), 0);
}

// A store that breaks the invariants on purpose: slots 1..38 hold consecutive numbers
// (wrapping after 38), so each of the 38 numbers is counted 5 times; then number 1 is
// stored `extra` more times, five to a slot (duplicates within a record), the last of
// those slots filled up with blanks. All other slots are blank (five zeros), which the
// counting skips. With drawsToTest 1 the counts are min = 5 and max = 5 + extra.
// Slots 39..200 take at most 810 extra ones.
RecentDraws EvenCountsPlusExtraOnes(int extra) {
    // With a larger value the loop below would stop at the last slot with ones left over, and the
    // maximum would fall short of 5 + extra.
    EXPECT_LE(extra, 810);
    RecentDraws recent;
    int next = 0;
    for (int s = 1; s <= 38; ++s) {
        for (auto& n : recent.Slot(s).numbers) {
            // The sequence runs on from slot to slot: slot 1 holds 1..5 and slot 8 holds 36, 37,
            // 38, 1, 2. The 38 * 5 = 190 places are exactly five rounds of 38, which makes the
            // counts equal.
            n = static_cast<std::uint8_t>(next % 38 + 1);
            ++next;
        }
    }
    int s = 39;
    for (int left = extra; left > 0 && s <= kRingSlots; ++s) {
        for (auto& n : recent.Slot(s).numbers) {
            // Checked again inside the slot, since the ones may run out in the middle: extra = 1
            // gives slot 39 a single 1 and four blanks.
            if (left > 0) {
                n = 1;
                --left;
            }
        }
    }
    return recent;
}

class ShippedFrequency : public ::testing::Test {
protected:
    RecentDraws recent = test::RecentDrawsOf();
};

TEST_F(ShippedFrequency, PastTwoHundredDrawsCountsAndScale) {
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 1);
    EXPECT_EQ(SumOfCounts(f), 1000); // the 1,000 numbers of slots 1..200
    EXPECT_EQ(f.counts[0], 0);
    EXPECT_EQ(f.min, 18);
    EXPECT_EQ(f.max, 35);
    EXPECT_EQ(f.counts[5], 18);
    EXPECT_EQ(f.counts[6], 35);
    EXPECT_EQ(f.counts[12], 35);
    for (int i = 1; i <= 38; ++i) {
        EXPECT_GE(f.counts[static_cast<std::size_t>(i)], 18) << "number " << i;
        EXPECT_LE(f.counts[static_cast<std::size_t>(i)], 35) << "number " << i;
        // Number 5 alone has the minimum, and only 6 and 12 have the maximum, so the chart has one
        // stub and two tallest bars.
        if (i != 5) {
            EXPECT_GT(f.counts[static_cast<std::size_t>(i)], 18) << "number " << i;
        }
        if (i != 6 && i != 12) {
            EXPECT_LT(f.counts[static_cast<std::size_t>(i)], 35) << "number " << i;
        }
    }
    // 331 / (35 - 18) = 19.47, cut to 19.
    EXPECT_EQ(f.scale, 19);
    EXPECT_EQ(f.labelStep, 1);
}

TEST_F(ShippedFrequency, PastTwoHundredDrawsScaleLabels) {
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 1);
    const std::vector<ScaleTick> ticks = ComputeScaleTicks(f);
    // Labels 19..35 at heights 19..323; the walk reaches 342 but that height gets no tick.
    ASSERT_EQ(ticks.size(), 17u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int value = 19 + static_cast<int>(i);
        EXPECT_EQ(ticks[i], (ScaleTick{19 * (value - 18), value, true})) << "tick " << i;
    }
    EXPECT_EQ(347 - ticks.front().height, 328); // text top of label 19
    EXPECT_EQ(347 - ticks.back().height, 24);   // text top of label 35
    EXPECT_EQ(ticks.back().height, 323);
}

TEST_F(ShippedFrequency, PastTwoHundredDrawsBars) {
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 1);
    const std::vector<FrequencyBar> bars = ComputeFrequencyBars(f);
    ASSERT_EQ(bars.size(), 38u);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const int number = 38 - static_cast<int>(k); // painted from 38 down to 1
        EXPECT_EQ(bars[k].number, number);
        EXPECT_EQ(bars[k].x, 15 * number + 44);
    }
    // The bars run from 38 down to 1 with none left out, so a number's index is 38 - number.
    const auto bar = [&](int number) { return bars[static_cast<std::size_t>(38 - number)]; };
    // 17 counts above the minimum at 19 pixels each: 355 - 323 = 32.
    EXPECT_EQ(bar(6), (FrequencyBar{6, 134, 32, true}));
    EXPECT_EQ(bar(12), (FrequencyBar{12, 224, 32, true}));
    EXPECT_EQ(bar(5), (FrequencyBar{5, 119, 356, false})); // the stub, no guide line
    for (const FrequencyBar& b : bars) {
        if (b.number != 5) {
            EXPECT_TRUE(b.guideLine) << "number " << b.number;
            EXPECT_LT(b.top, 355) << "number " << b.number;
        }
    }
}

TEST_F(ShippedFrequency, PastTenDraws) {
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 5);
    EXPECT_EQ(SumOfCounts(f), 50); // the 50 numbers of slots 191..200
    EXPECT_EQ(f.min, 0);
    EXPECT_EQ(f.max, 4);
    std::set<int> zeros;
    std::set<int> fours;
    for (int i = 1; i <= 38; ++i) {
        const int c = f.counts[static_cast<std::size_t>(i)];
        if (c == 0) {
            zeros.insert(i);
        }
        if (c == 4) {
            fours.insert(i);
        }
    }
    EXPECT_EQ(zeros, (std::set<int>{2, 4, 5, 7, 11, 13, 17}));
    EXPECT_EQ(fours, (std::set<int>{15, 36}));
    // 331 / 4 = 82.75, cut to 82. Four steps reach 328; a fifth would be at 410, beyond the chart.
    EXPECT_EQ(f.scale, 82);
    EXPECT_EQ(f.labelStep, 1);
    EXPECT_EQ(
        ComputeScaleTicks(f),
        (std::vector<ScaleTick>{{82, 1, true}, {164, 2, true}, {246, 3, true}, {328, 4, true}}));
}

TEST_F(ShippedFrequency, EachSpanCountsFiveNumbersPerSlot) {
    const struct {
        int drawsToTest;
        int numbers;
    } cases[] = {{1, 1000}, {2, 500}, {3, 250}, {4, 125}, {5, 50}, {6, 0}};
    // The codes 1 to 5 mean 200, 100, 50, 25 and 10 draws of five numbers each, and code 6 holds
    // no draw.
    for (const auto& c : cases) {
        EXPECT_EQ(SumOfCounts(ComputeFrequencyFigures(recent, c.drawsToTest)), c.numbers)
            << "drawsToTest " << c.drawsToTest;
    }
}

TEST_F(ShippedFrequency, EmptySpanKeepsTheStartingMaximum) {
    // spanStart[6] = 201: no slot at all. max stays 1, min becomes 0.
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 6);
    EXPECT_EQ(f.min, 0);
    // The maximum staying at 1 keeps the spread at 1, so the scale is 331 / 1 and not a division
    // by zero.
    EXPECT_EQ(f.max, 1);
    EXPECT_EQ(f.scale, 331);
    EXPECT_EQ(f.labelStep, 1);
    // One step of 331 fits below 350 and below 335; the next does not.
    EXPECT_EQ(ComputeScaleTicks(f), (std::vector<ScaleTick>{{331, 1, true}}));
}

TEST(FrequencyScale, FromTheSpreadOfTheCounts) {
    const struct {
        int extra; // max - min
        int scale;
        int labelStep;
    } cases[] = {
        {1, 331, 1},  {10, 33, 1},  {16, 20, 1},  {17, 19, 1},  {20, 16, 2},
        {21, 15, 2},  {66, 5, 4},   {100, 3, 6},  {165, 2, 9},  {166, 1, 17},
        {331, 1, 17}, {332, 1, 17}, {350, 1, 17}, {810, 1, 17},
    };
    // The scale is 331 / spread without its fraction, but at least 1: 165 gives 2.006 and so 2,
    // 166 gives 1.99 and so 1, and 332 would give 0. The label step is the smallest that puts
    // labels 17 pixels or more apart: at scale 16 a step of 1 is too close and 2 gives 32, at
    // scale 5 it takes 4 for 20.
    for (const auto& c : cases) {
        const FrequencyFigures f = ComputeFrequencyFigures(EvenCountsPlusExtraOnes(c.extra), 1);
        EXPECT_EQ(f.min, 5) << "spread " << c.extra;
        EXPECT_EQ(f.max, 5 + c.extra) << "spread " << c.extra;
        EXPECT_EQ(f.scale, c.scale) << "spread " << c.extra;
        EXPECT_EQ(f.labelStep, c.labelStep) << "spread " << c.extra;
    }
}

TEST(FrequencyScale, SpreadBeyond331GivesOnePixelPerCount) {
    const FrequencyFigures f = ComputeFrequencyFigures(EvenCountsPlusExtraOnes(350), 1);
    ASSERT_EQ(f.scale, 1);
    const std::vector<FrequencyBar> bars = ComputeFrequencyBars(f);
    // Number 1 is 350 above the minimum, one pixel for each, and comes last in the paint order.
    EXPECT_EQ(bars.back(), (FrequencyBar{1, 59, 355 - 350, true}));
    EXPECT_EQ(bars.front(), (FrequencyBar{38, 614, 356, false}));
}

TEST(FrequencyScale, SpreadOfTenLabelsEveryValueUpTo330) {
    const FrequencyFigures f = ComputeFrequencyFigures(EvenCountsPlusExtraOnes(10), 1);
    ASSERT_EQ(f.scale, 33);
    std::vector<ScaleTick> expected;
    for (int v = 6; v <= 15; ++v) {
        expected.push_back({33 * (v - 5), v, true});
    }
    EXPECT_EQ(ComputeScaleTicks(f), expected);
    EXPECT_EQ(ComputeScaleTicks(f).back(), (ScaleTick{330, 15, true}));
    EXPECT_EQ(ComputeFrequencyBars(f).back(), (FrequencyBar{1, 59, 25, true}));
}

TEST(FrequencyScale, ScaleFiveLabelsOnlyMultiplesOfFour) {
    const FrequencyFigures f = ComputeFrequencyFigures(EvenCountsPlusExtraOnes(66), 1);
    ASSERT_EQ(f.scale, 5);
    ASSERT_EQ(f.labelStep, 4);
    const std::vector<ScaleTick> ticks = ComputeScaleTicks(f);
    // Heights 5..330; the walk goes on to 345, which is at or above 335.
    ASSERT_EQ(ticks.size(), 66u);
    const ScaleTick samples[] = {
        {5, 6, false},  {10, 7, false},  {15, 8, true},   {20, 9, false},   {35, 12, true},
        {55, 16, true}, {60, 17, false}, {315, 68, true}, {325, 70, false}, {330, 71, false},
    };
    for (const ScaleTick& t : samples) {
        // Ticks stand 5 pixels apart from height 5 on, so the one at height 15 has index 2.
        EXPECT_EQ(ticks[static_cast<std::size_t>(t.height / 5 - 1)], t) << "height " << t.height;
    }
    for (const ScaleTick& t : ticks) {
        // The label depends on the value and not on the tick's place: the first labelled one is 8,
        // the third tick, because the values start at 6.
        EXPECT_EQ(t.labelled, t.value % 4 == 0) << "value " << t.value;
    }
}

TEST(FrequencyScale, EqualCountsAreGuardedWithScaleOne) {
    // All 38 counts are 5: max == min, 331.0 / 0 has no integer part.
    const FrequencyFigures f = ComputeFrequencyFigures(EvenCountsPlusExtraOnes(0), 1);
    EXPECT_EQ(f.min, 5);
    EXPECT_EQ(f.max, 5);
    EXPECT_EQ(f.scale, 1);
    EXPECT_EQ(f.labelStep, 17);
    const std::vector<ScaleTick> ticks = ComputeScaleTicks(f);
    // One tick per pixel, ending just below the limit of 335. The value is 5 + height, so the
    // first multiple of 17 stands at height 12.
    ASSERT_EQ(ticks.size(), 334u); // heights 1..334
    EXPECT_EQ(ticks.front(), (ScaleTick{1, 6, false}));
    EXPECT_EQ(ticks[11], (ScaleTick{12, 17, true}));
    EXPECT_EQ(ticks.back(), (ScaleTick{334, 339, false}));
    for (const FrequencyBar& b : ComputeFrequencyBars(f)) {
        EXPECT_EQ(b.top, 356) << "number " << b.number;
        EXPECT_FALSE(b.guideLine) << "number " << b.number;
    }
}

TEST(FrequencyCounting, NumbersOutsideTheRangeAreSkipped) {
    RecentDraws recent;
    recent.Slot(200).numbers = {39, 255, 0, 7, 38};
    recent.Slot(191).numbers = {1, 2, 3, 4, 40};
    recent.Slot(190).numbers = {9, 9, 9, 9, 9}; // before the span of 10 draws
    const FrequencyFigures f = ComputeFrequencyFigures(recent, 5);
    EXPECT_EQ(f.counts[0], 0);
    // 7 and 38 from slot 200 and 1 to 4 from slot 191, the first slot of the span. Slot 190 would
    // add five nines.
    EXPECT_EQ(SumOfCounts(f), 6);
    for (int n : {1, 2, 3, 4, 7, 38}) {
        EXPECT_EQ(f.counts[static_cast<std::size_t>(n)], 1) << "number " << n;
    }
    EXPECT_EQ(f.counts[9], 0);
    EXPECT_EQ(f.max, 1);
    EXPECT_EQ(f.min, 0);
}

TEST(FrequencyCounting, UnknownSpanCountsNothing) {
    // The numbers lie in slots 1 to 38, so falling back to the 200-draw span for an unknown code
    // would show as a sum of 190.
    const RecentDraws recent = EvenCountsPlusExtraOnes(0);
    for (int k : {0, -1, 7, 1000}) {
        EXPECT_EQ(SumOfCounts(ComputeFrequencyFigures(recent, k)), 0) << "drawsToTest " << k;
    }
}

} // namespace
} // namespace kr
