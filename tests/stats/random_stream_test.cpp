// The simulation's stream pinned to the published reference outputs of SplitMix64 and
// xoshiro256**, the rejection of the biased words of an integer range, and five distinct
// numbers of 38 that come evenly.
#include "stats/chance_tests.h"
#include "stats/random_stream.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace kr::stats {
namespace {

TEST(RandomStream, ReferenceOutputs) {
    // The first outputs of SplitMix64 from 1234567 and of xoshiro256** from the state
    // {1, 2, 3, 4}, as their authors' reference code gives them.
    SplitMix64 split(1234567);
    EXPECT_EQ(split.Next(), 6457827717110365317ull);
    EXPECT_EQ(split.Next(), 3203168211198807973ull);
    EXPECT_EQ(split.Next(), 9817491932198370423ull);
    Xoshiro256 xo(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(xo.Next(), 11520ull);
    EXPECT_EQ(xo.Next(), 0ull);
    EXPECT_EQ(xo.Next(), 1509978240ull);
    EXPECT_EQ(xo.Next(), 1215971899390074240ull);
}

// Hands out the words it was given, in order.
struct ScriptedWords {
    std::vector<std::uint64_t> words;
    std::size_t next = 0;
    std::uint64_t Next() { return words.at(next++); }
};

TEST(UniformBelow, RejectsTheWordsBelowTheRemainder) {
    // 2^64 mod 38 = 36: the words 0..35 would make 0..35 a little likelier than 36 and 37.
    struct Case {
        std::uint32_t bound;
        std::vector<std::uint64_t> words;
        std::uint32_t value;
        std::size_t used;
    };
    const Case cases[] = {
        {38, {0, 35, 36}, 36 % 38, 3},
        {38, {~std::uint64_t{0}}, static_cast<std::uint32_t>(~std::uint64_t{0} % 38), 1},
        {37, {11, 12}, 12, 2}, // 2^64 mod 37 = 12
        {34, {17, 18 + 34}, 18, 2}, // 2^64 mod 34 = 18
        {1, {0}, 0, 1},             // nothing to reject
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.bound);
        ScriptedWords source{t.words};
        EXPECT_EQ(UniformBelow(source, t.bound), t.value);
        EXPECT_EQ(source.next, t.used);
    }
}

TEST(DrawFive, DistinctNumbersThatComeEvenly) {
    // 38,000 draws of a fixed stream: every draw five distinct numbers of 1..38, the deck
    // always a permutation, and counts as even as chance gives (the 37/33 test's p, far from
    // the 1e-6 that a number drawn a percent too often would give at this size).
    Xoshiro256 stream(7);
    std::array<std::uint8_t, kHighestNumber> deck{};
    for (int i = 0; i < kHighestNumber; ++i) {
        deck[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(38 - i);
    }
    std::vector<DrawRecord> draws;
    std::array<int, 5> firstIsLow{}; // how often place j holds a number of 1..19
    for (int d = 0; d < 38000; ++d) {
        const DrawRecord r = DrawFive(stream, deck);
        const std::set<int> distinct(r.numbers.begin(), r.numbers.end());
        ASSERT_EQ(distinct.size(), 5u);
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), 38);
        for (std::size_t j = 0; j < 5; ++j) {
            firstIsLow[j] += r.numbers[j] <= 19 ? 1 : 0;
        }
        draws.push_back(r);
    }
    const std::set<int> deckNumbers(deck.begin(), deck.end());
    EXPECT_EQ(deckNumbers.size(), 38u);
    const UniformityResult u = UniformityTest(CountHistory(draws));
    EXPECT_GT(u.p, 1e-3) << u.chi2;
    // Each place is uniform too: half the numbers are 1..19, so about 19,000 +- 98 (1 sd).
    for (const int low : firstIsLow) {
        EXPECT_NEAR(low, 19000, 500);
    }
}

} // namespace
} // namespace kr::stats
