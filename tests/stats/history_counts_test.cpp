// The counting pass: the pair and triple ranks against an enumeration, a hand-counted
// fixture, edge ranges, and every field against a brute-force count over a generated history.
#include "stats/history_counts.h"
#include "tests/support/draw_records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace kr::stats {
namespace {

using kr::testing::Numbers;

// Both loops visit pairs and triples in lexicographic order while a plain counter supplies the
// expected rank: (1, 2) is 0, (1, 38) is 36 and (2, 3) is 37. Checking PairAt and TripleAt at the
// same rank proves that each inverts its index function. ASSERT stops at the first mismatch, since
// one wrong offset would shift every later rank.
TEST(PairAndTripleIndex, EnumerationOrderAndInverse) {
    int rank = 0;
    for (int a = 1; a <= 38; ++a) {
        for (int b = a + 1; b <= 38; ++b) {
            ASSERT_EQ(PairIndex(a, b), rank) << a << " " << b;
            ASSERT_EQ(PairAt(rank), (std::array<int, 2>{a, b}));
            ++rank;
        }
    }
    // After the last pair the counter equals the number of pairs, 38 * 37 / 2 = 703.
    EXPECT_EQ(rank, kPairs);

    rank = 0;
    for (int a = 1; a <= 38; ++a) {
        for (int b = a + 1; b <= 38; ++b) {
            for (int c = b + 1; c <= 38; ++c) {
                ASSERT_EQ(TripleIndex(a, b, c), rank) << a << " " << b << " " << c;
                ASSERT_EQ(TripleAt(rank), (std::array<int, 3>{a, b, c}));
                ++rank;
            }
        }
    }
    // The same closing check for triples: 38 * 37 * 36 / 6 = 8436.
    EXPECT_EQ(rank, kTriples);
}

TEST(CountHistory, HandCountedFixture) {
    // Positions 0..3; number 1 at 0, 1, 3 (skips 0 and 1), 5 at 0 and 3 (skip 2), 2, 3, 4 at
    // 0 and 1 (skip 0 each). Draw 1 repeats four numbers of draw 0, draws 2 and 3 none.
    const DrawHistory h = {Numbers(1, 2, 3, 4, 5), Numbers(4, 3, 2, 1, 6), Numbers(7, 8, 9, 10, 11),
                           Numbers(14, 5, 13, 1, 12)};
    const HistoryCounts c = CountHistory(h);
    EXPECT_EQ(c.draws, 4);

    // A lastSeen of -1 means the number never came. A longestGap of -1 means it came fewer than
    // twice, which differs from 0, where it came in consecutive draws.
    struct Row {
        int number, count, lastSeen, longestGap;
    };
    const Row rows[] = {{1, 3, 3, 1},  {2, 2, 1, 0},   {5, 2, 3, 2},    {6, 1, 1, -1},
                        {7, 1, 2, -1}, {14, 1, 3, -1}, {15, 0, -1, -1}, {38, 0, -1, -1}};
    for (const Row& r : rows) {
        const auto x = static_cast<std::size_t>(r.number);
        EXPECT_EQ(c.count[x], r.count) << r.number;
        EXPECT_EQ(c.lastSeen[x], r.lastSeen) << r.number;
        EXPECT_EQ(c.longestGap[x], r.longestGap) << r.number;
    }
    // The index is the skip length, pooled over all numbers: four skips of 0, one of 1 (number 1,
    // from position 1 to 3) and one of 2 (number 5, 3 - 0 - 1). Four draws allow no skip above 2,
    // hence three entries.
    EXPECT_EQ(c.skips, (std::vector<std::int64_t>{4, 1, 1}));
    // The index is how many numbers a draw shares with the one before it. Four draws make three
    // comparisons, so the entries sum to 3.
    EXPECT_EQ(c.repeats, (std::array<std::int64_t, 6>{2, 0, 0, 0, 1, 0}));

    EXPECT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(1, 2))], 2);
    // Draw 3 lists 5 before 1, so this count reaches 2 only if pairs are counted whatever the
    // order within a draw.
    EXPECT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(1, 5))], 2);
    EXPECT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(1, 6))], 1);
    EXPECT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(5, 6))], 0);
    EXPECT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(13, 14))], 1);
    EXPECT_EQ(c.triples[static_cast<std::size_t>(TripleIndex(1, 2, 3))], 2);
    EXPECT_EQ(c.triples[static_cast<std::size_t>(TripleIndex(1, 5, 14))], 1);
    EXPECT_EQ(c.triples[static_cast<std::size_t>(TripleIndex(2, 5, 6))], 0);
    std::int64_t pairSum = 0, tripleSum = 0;
    for (const auto v : c.pairs) {
        pairSum += v;
    }
    for (const auto v : c.triples) {
        tripleSum += v;
    }
    EXPECT_EQ(pairSum, 4 * 10); // ten pairs and ten triples in each draw
    EXPECT_EQ(tripleSum, 4 * 10);
}

TEST(CountHistory, EdgeRanges) {
    struct Case {
        const char* name;
        DrawHistory draws;
        // Expected length of skips: draws - 1, but at least 1 even for an empty history.
        std::size_t skipsSize;
        std::int64_t skipsAtZero;
        int countOf7, longestGapOf7;
    };
    DrawHistory sevenEveryTime;
    for (int i = 0; i < 6; ++i) {
        sevenEveryTime.push_back(Numbers(7, 8 + i, 20 + i, 30 + i, 1 + i));
    }
    const Case cases[] = {
        {"empty", {}, 1, 0, 0, -1},
        {"one draw", {Numbers(7, 1, 2, 3, 4)}, 1, 0, 1, -1},
        // 7 in six draws in a row: five skips of 0, and 8 + i, 20 + i, ... never repeat.
        {"a number in every draw", sevenEveryTime, 5, 5, 6, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const HistoryCounts c = CountHistory(t.draws);
        EXPECT_EQ(c.draws, static_cast<int>(t.draws.size()));
        // ASSERT rather than EXPECT, because the next line reads element 0.
        ASSERT_EQ(c.skips.size(), t.skipsSize);
        EXPECT_EQ(c.skips[0], t.skipsAtZero);
        EXPECT_EQ(c.count[7], t.countOf7);
        EXPECT_EQ(c.longestGap[7], t.longestGapOf7);
        // No case contains 37, so it must keep the never-seen value.
        EXPECT_EQ(c.lastSeen[37], -1);
        EXPECT_EQ(c.pairs.size(), static_cast<std::size_t>(kPairs));
        EXPECT_EQ(c.triples.size(), static_cast<std::size_t>(kTriples));
        std::int64_t repeats = 0;
        for (const auto r : c.repeats) {
            repeats += r;
        }
        // The size is cast to signed before 1 is subtracted, so an empty history gives -1, clamped
        // to 0, instead of wrapping to a huge value.
        EXPECT_EQ(repeats,
                  std::max<std::int64_t>(0, static_cast<std::int64_t>(t.draws.size()) - 1));
    }
}

// A history of `n` draws of five distinct numbers from a small linear congruential generator
// (the test's own; any spread of numbers will do).
DrawHistory GeneratedHistory(int n, std::uint32_t state) {
    DrawHistory h;
    for (int i = 0; i < n; ++i) {
        std::set<int> picked;
        DrawRecord r;
        int j = 0;
        while (j < 5) {
            state = state * 1664525u + 1013904223u;
            // Takes the upper bits, because the low bits of a generator with a power-of-two
            // modulus repeat after short periods.
            const int x = static_cast<int>((state >> 16) % 38u) + 1;
            // A number already picked leaves j unchanged and the loop tries again, so the draw
            // ends with five distinct numbers, kept in the order they came.
            if (picked.insert(x).second) {
                r.numbers[static_cast<std::size_t>(j++)] = static_cast<std::uint8_t>(x);
            }
        }
        h.push_back(r);
    }
    return h;
}

bool Holds(const DrawRecord& r, int x) {
    return std::find(r.numbers.begin(), r.numbers.end(), x) != r.numbers.end();
}

TEST(CountHistory, AgreesWithBruteForce) {
    const DrawHistory h = GeneratedHistory(300, 12345u);
    HistoryCounts c;
    // Filled first from a longer history, so the reused buffers must be reset.
    CountHistory(GeneratedHistory(500, 99u), c);
    CountHistory(h, c);
    const int n = static_cast<int>(h.size());
    ASSERT_EQ(c.draws, n);

    // In n draws the longest possible skip is n - 2, between the first and the last, so n - 1
    // slots cover every index used below.
    std::vector<std::int64_t> skips(static_cast<std::size_t>(n - 1), 0);
    for (int x = 1; x <= 38; ++x) {
        std::vector<int> at;
        for (int i = 0; i < n; ++i) {
            if (Holds(h[static_cast<std::size_t>(i)], x)) {
                at.push_back(i);
            }
        }
        int longest = -1;
        // Starts at the second appearance, so a number seen once or never leaves longest at -1.
        for (std::size_t k = 1; k < at.size(); ++k) {
            const int g = at[k] - at[k - 1] - 1;
            ++skips[static_cast<std::size_t>(g)];
            longest = std::max(longest, g);
        }
        const auto ux = static_cast<std::size_t>(x);
        EXPECT_EQ(c.count[ux], static_cast<int>(at.size())) << x;
        EXPECT_EQ(c.lastSeen[ux], at.empty() ? -1 : at.back()) << x;
        EXPECT_EQ(c.longestGap[ux], longest) << x;
    }
    // Vector equality compares lengths too, so entries left over from the 500-draw history would
    // fail here.
    EXPECT_EQ(c.skips, skips);

    std::array<std::int64_t, 6> repeats{};
    // Starts at 1 because the first draw has no predecessor to share numbers with.
    for (int i = 1; i < n; ++i) {
        int r = 0;
        for (const auto x : h[static_cast<std::size_t>(i)].numbers) {
            r += Holds(h[static_cast<std::size_t>(i - 1)], x) ? 1 : 0;
        }
        ++repeats[static_cast<std::size_t>(r)];
    }
    EXPECT_EQ(c.repeats, repeats);

    // Recounts every pair and triple by scanning all draws, with a < b < d as in the enumeration
    // test, so combinations that never came are checked to be 0 as well.
    for (int a = 1; a <= 38; ++a) {
        for (int b = a + 1; b <= 38; ++b) {
            int both = 0;
            for (const DrawRecord& r : h) {
                both += Holds(r, a) && Holds(r, b) ? 1 : 0;
            }
            ASSERT_EQ(c.pairs[static_cast<std::size_t>(PairIndex(a, b))], both) << a << " " << b;
            for (int d = b + 1; d <= 38; ++d) {
                int all = 0;
                for (const DrawRecord& r : h) {
                    all += Holds(r, a) && Holds(r, b) && Holds(r, d) ? 1 : 0;
                }
                ASSERT_EQ(c.triples[static_cast<std::size_t>(TripleIndex(a, b, d))], all)
                    << a << " " << b << " " << d;
            }
        }
    }
}

} // namespace
} // namespace kr::stats
