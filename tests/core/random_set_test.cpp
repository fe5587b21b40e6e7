/*
 * Checks how five distinct numbers from 1..38 are drawn into places 1..5 of the state's random
 * set. GenerateRandomSet reads the clock once, packs the time into a seed, seeds the source and
 * draws until each place holds a new number. FixedClock and ScriptedSource replace the time and
 * the generator, so seeds, draw counts and results can be stated exactly. The last tests run the
 * real clock and generator and check ranges and distinctness instead.
 */
#include "core/random_set.h"
#include "tests/support/scripted_random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kr {
namespace {

using test::FixedClock;
using test::ScriptedSource;

TEST(PackTimeOfDay, HundredthsSinceMidnight) {
    EXPECT_EQ(PackTimeOfDay({0, 0, 0, 0}), 0u);
    EXPECT_EQ(PackTimeOfDay({0, 0, 0, 99}), 99u);
    EXPECT_EQ(PackTimeOfDay({0, 0, 1, 0}), 100u);
    EXPECT_EQ(PackTimeOfDay({0, 1, 0, 0}), 6000u);
    EXPECT_EQ(PackTimeOfDay({1, 0, 0, 0}), 360000u);
    // 13 * 360000 + 45 * 6000 + 30 * 100 + 12 = 4953012.
    EXPECT_EQ(PackTimeOfDay({13, 45, 30, 12}), 4953012u);
    EXPECT_EQ(PackTimeOfDay({23, 59, 59, 99}), 8639999u);
}

TEST(GenerateRandomSet, SeedsFromTheClockAndStoresInDrawingOrder) {
    AppState state;
    state.randomSet[0] = 77; // not part of the set
    FixedClock clock({13, 45, 30, 12});
    // The source gives 0..37 and each value is stored plus 1, so 37 becomes 38 and 0 becomes 1.
    ScriptedSource source({37, 0, 19, 4, 11});
    GenerateRandomSet(state, clock, source);
    EXPECT_EQ(clock.calls, 1);
    EXPECT_EQ(source.seeds, std::vector<std::uint32_t>{4953012u});
    EXPECT_EQ(state.randomSet, (std::array<std::uint8_t, 6>{77, 38, 1, 20, 5, 12}));
}

TEST(GenerateRandomSet, RepeatsAreDrawnAgainForTheSamePlace) {
    AppState state;
    FixedClock clock({8, 0, 0, 0});
    // 5 (raw 4) repeats at place 2 twice; then 9 twice more at places 4 and 5.
    ScriptedSource source({4, 4, 4, 8, 20, 8, 4, 30, 8, 20, 4, 1});
    GenerateRandomSet(state, clock, source);
    // Five draws are accepted, raw 4, 8, 20, 30 and 1, and seven are refused as repeats, which
    // makes the twelve counted below.
    EXPECT_EQ(state.randomSet, (std::array<std::uint8_t, 6>{0, 5, 9, 21, 31, 2}));
    EXPECT_EQ(source.draws, 12);
}

TEST(GenerateRandomSet, FaultyValuesNeverReachTheSet) {
    AppState state;
    FixedClock clock({0, 0, 0, 1});
    // Values outside 0..37 are drawn again, like repeats. The range has to be tested before 1 is
    // added, as 2147483647 + 1 would overflow an int.
    ScriptedSource source({-1, 38, 2147483647, 0, 1, -2147483647 - 1, 2, 3, 4});
    GenerateRandomSet(state, clock, source);
    EXPECT_EQ(state.randomSet, (std::array<std::uint8_t, 6>{0, 1, 2, 3, 4, 5}));
}

TEST(GenerateRandomSet, EachGenerationReseeds) {
    AppState state;
    FixedClock clock({10, 0, 0, 50});
    // The second run draws the same five values as the first, so repeats must be judged against
    // the places filled in this run and not against the numbers left from the last one.
    ScriptedSource source({0, 1, 2, 3, 4, 0, 1, 2, 3, 4});
    GenerateRandomSet(state, clock, source);
    GenerateRandomSet(state, clock, source);
    EXPECT_EQ(source.seeds, (std::vector<std::uint32_t>{3600050u, 3600050u}));
    EXPECT_EQ(state.randomSet, (std::array<std::uint8_t, 6>{0, 1, 2, 3, 4, 5}));
}

TEST(StandardRandomSource, SameSeedSameSequenceAllInRange) {
    StandardRandomSource a;
    StandardRandomSource b;
    a.Seed(4953012u);
    b.Seed(4953012u);
    std::vector<int> first;
    std::vector<int> seen(38, 0);
    for (int i = 0; i < 2000; ++i) {
        const int x = a.NextBelow38();
        EXPECT_EQ(x, b.NextBelow38());
        ASSERT_GE(x, 0);
        // A fatal check, because x is used as an index into 38 counters just below.
        ASSERT_LE(x, 37);
        ++seen[static_cast<std::size_t>(x)];
        if (i < 10) {
            first.push_back(x);
        }
    }
    // 2000 uniform draws reach every value (missing one has probability below 1e-20).
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    // Seeding again must restart the sequence from its beginning, even after 2000 draws.
    a.Seed(4953012u);
    for (int x : first) {
        EXPECT_EQ(a.NextBelow38(), x);
    }
}

TEST(GenerateRandomSet, RealClockAndGeneratorGiveFiveDistinctNumbers) {
    for (int run = 0; run < 50; ++run) {
        AppState state;
        GenerateRandomSet(state);
        // Place 0 is not part of the set and is left out.
        std::vector<int> numbers(state.randomSet.begin() + 1, state.randomSet.end());
        for (int n : numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 38);
        }
        std::sort(numbers.begin(), numbers.end());
        // Sorting puts equal numbers next to each other, so finding no equal neighbours proves all
        // five distinct.
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    }
}

TEST(SystemClock, ReportsAValidTimeOfDay) {
    SystemClock clock;
    const TimeOfDay now = clock.Now();
    EXPECT_GE(now.hours, 0);
    EXPECT_LE(now.hours, 23);
    EXPECT_GE(now.minutes, 0);
    EXPECT_LE(now.minutes, 59);
    EXPECT_GE(now.seconds, 0);
    // 60 is allowed for a leap second, as in the C library's broken-down time.
    EXPECT_LE(now.seconds, 60);
    EXPECT_GE(now.hundredths, 0);
    EXPECT_LE(now.hundredths, 99);
}

} // namespace
} // namespace kr
