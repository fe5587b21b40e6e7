// The chi-squared tests against hand counts: the uniformity statistic and its 37/33 scaling,
// the gap test's bins and expectations, the repeat test's hypergeometric expectations, and
// the p-values against the closed forms of the chi-squared tail for odd degrees of freedom.
#include "stats/chance_tests.h"
#include "tests/support/draw_records.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kr::stats {
namespace {

using kr::testing::Numbers;

// The upper tail of chi-squared with an odd number of degrees of freedom, in closed form:
// Q = erfc(sqrt(x / 2)) + sqrt(2 x / pi) e^(-x/2) sum_{i=1}^{(df-1)/2} x^(i-1) / (3 5 ... (2i-1)).
double OddChiSquaredTail(int df, double x) {
    double sum = 0.0, term = 1.0;
    for (int i = 1; i <= (df - 1) / 2; ++i) {
        sum += term;
        term *= x / (2 * i + 1);
    }
    return std::erfc(std::sqrt(x / 2.0)) +
           std::sqrt(2.0 * x / std::numbers::pi) * std::exp(-x / 2.0) * sum;
}

HistoryCounts EmptyCounts(int draws) {
    HistoryCounts c;
    c.draws = draws;
    c.skips.assign(static_cast<std::size_t>(std::max(draws - 1, 1)), 0);
    return c;
}

TEST(UniformityTest, EvenCountsGiveZero) {
    // Draw i holds 5i .. 5i + 4 modulo 38, plus one: over 38 draws every number comes 5 times.
    DrawHistory h;
    for (int i = 0; i < 38; ++i) {
        h.push_back(Numbers((5 * i) % 38 + 1, (5 * i + 1) % 38 + 1, (5 * i + 2) % 38 + 1,
                            (5 * i + 3) % 38 + 1, (5 * i + 4) % 38 + 1));
    }
    const UniformityResult u = UniformityTest(CountHistory(h));
    EXPECT_EQ(u.chi2, 0.0);
    EXPECT_EQ(u.chi2Corrected, 0.0);
    EXPECT_EQ(u.df, 37);
    EXPECT_EQ(u.p, 1.0);
}

TEST(UniformityTest, HandCounts) {
    struct Case {
        const char* name;
        int draws;
        std::vector<std::pair<int, int>> counts; // number, count; every other number E
        double chi2;
    };
    // E = n 5/38: 5 with 38 draws, 10 with 76.
    const Case cases[] = {
        {"one number twice E, another absent", 38, {{1, 10}, {2, 0}}, (25.0 + 25.0) / 5.0},
        {"three off by one", 38, {{3, 6}, {4, 4}, {5, 6}}, 3.0 / 5.0},
        {"a number in every draw", 76, {{7, 76}, {8, 4}, {9, 4}}, (66.0 * 66.0 + 72.0) / 10.0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        HistoryCounts c = EmptyCounts(t.draws);
        for (int x = 1; x <= 38; ++x) {
            c.count[static_cast<std::size_t>(x)] = t.draws * 5 / 38;
        }
        for (const auto& [x, n] : t.counts) {
            c.count[static_cast<std::size_t>(x)] = n;
        }
        const UniformityResult u = UniformityTest(c);
        EXPECT_NEAR(u.chi2, t.chi2, 1e-12 * t.chi2);
        EXPECT_NEAR(u.chi2Corrected, t.chi2 * 37.0 / 33.0, 1e-12 * t.chi2);
        EXPECT_NEAR(u.p, OddChiSquaredTail(37, t.chi2 * 37.0 / 33.0), 1e-12);
    }
}

TEST(UniformityTest, NoDrawsNoTest) {
    const UniformityResult u = UniformityTest(CountHistory({}));
    EXPECT_TRUE(std::isnan(u.chi2));
    EXPECT_TRUE(std::isnan(u.chi2Corrected));
    EXPECT_TRUE(std::isnan(u.p));
}

TEST(GapTest, TenDrawsHaveTwoBins) {
    // n = 10: skip 0 expects 38 * 9 * (5/38)^2 = 8550/1444 >= 5, skip 1 expects
    // 38 * 8 * (5/38)^2 * 33/38 = 6600/1444 < 5, so G = 1: bins "0" and "1+".
    HistoryCounts c = EmptyCounts(10);
    c.skips = {3, 2, 0, 1, 0, 0, 0, 0, 4};
    const GapResult gap = GapTest(c);
    ASSERT_EQ(gap.bins.size(), 2u);
    EXPECT_EQ(gap.df, 1);
    EXPECT_EQ(gap.bins[0].Label(), "0");
    EXPECT_EQ(gap.bins[1].Label(), "1+");
    EXPECT_EQ(gap.bins[0].observed, 3);
    EXPECT_EQ(gap.bins[1].observed, 7);
    EXPECT_NEAR(gap.bins[0].expected, 8550.0 / 1444.0, 1e-12);
    // Everything from skip 1 to skip 8: sum of 38 (9 - g) p^2 q^g.
    double tail = 0.0;
    for (int g = 1; g <= 8; ++g) {
        tail += 38.0 * (9 - g) * (25.0 / 1444.0) * std::pow(33.0 / 38.0, g);
    }
    EXPECT_NEAR(gap.bins[1].expected, tail, 1e-12);
    const double e0 = 8550.0 / 1444.0;
    const double chi2 = (3 - e0) * (3 - e0) / e0 + (7 - tail) * (7 - tail) / tail;
    EXPECT_NEAR(gap.chi2, chi2, 1e-12);
    EXPECT_NEAR(gap.p, std::erfc(std::sqrt(chi2 / 2.0)), 1e-12); // chi-squared(1)
}

TEST(GapTest, BinsAreTheLargestThatExpectFiveEach) {
    // Independently of the code's downward sums: every single bin and the tail expect at
    // least 5 with G, and G + 1 fails one of them.
    const double p = 5.0 / 38.0;
    for (const int n : {2, 5, 9, 10, 11, 20, 50, 200, 374, 2000}) {
        SCOPED_TRACE(n);
        auto e = [&](int g) { return 38.0 * (n - g - 1) * p * p * std::pow(1.0 - p, g); };
        auto tail = [&](int from) {
            double s = 0.0;
            for (int g = from; g <= n - 2; ++g) {
                s += e(g);
            }
            return s;
        };
        auto valid = [&](int G) { return G <= n - 2 && e(G - 1) >= 5.0 && tail(G) >= 5.0; };
        const GapBinning binning = GapBinsFor(n);
        if (binning.g == 0) {
            EXPECT_FALSE(valid(1));
            continue;
        }
        EXPECT_TRUE(valid(binning.g));
        EXPECT_FALSE(valid(binning.g + 1));
        ASSERT_EQ(binning.expected.size(), static_cast<std::size_t>(binning.g) + 1);
        for (int g = 0; g < binning.g; ++g) {
            EXPECT_NEAR(binning.expected[static_cast<std::size_t>(g)], e(g), 1e-9 * e(g));
        }
        EXPECT_NEAR(binning.expected.back(), tail(binning.g), 1e-9 * tail(binning.g));
        // All bins together expect every skip: sum over g of e(g).
        double all = 0.0;
        for (const double x : binning.expected) {
            all += x;
        }
        EXPECT_NEAR(all, tail(0), 1e-9 * tail(0));
    }
}

TEST(GapTest, ShortRangeHasNoTest) {
    // Up to n = 8 even skip 0 expects less than 5: 38 * 7 * (5/38)^2 = 4.6 with n = 8.
    for (const int n : {0, 1, 2, 5, 8}) {
        SCOPED_TRACE(n);
        const GapResult gap = GapTest(EmptyCounts(n));
        EXPECT_TRUE(gap.bins.empty());
        EXPECT_EQ(gap.df, 0);
        EXPECT_TRUE(std::isnan(gap.chi2));
        EXPECT_TRUE(std::isnan(gap.p));
    }
}

TEST(GapTest, HandMadeGapSequence) {
    // 20 draws of blocks of five numbers that return every 7 draws (skip 6), except where 1
    // and 2 take a block's first or second place: 1 in draws 0, 1, 4 and 10 (skips 0, 2 and
    // 5), 2 in 0 and 19 (skip 18), and 18, the first of block 3, pushed out of draw 10 (skip
    // 13 from draw 3 to 17). Every other skip is 6: 58 of them. n = 20 gives G = 5 (skip 4
    // still expects 5.6, skip 5 only 4.5): bins 0: 1, 1: 0, 2: 1, 3: 0, 4: 0 and 5+: 61.
    DrawHistory h;
    for (int i = 0; i < 20; ++i) {
        const bool one = i == 0 || i == 1 || i == 4 || i == 10;
        const bool two = i == 0 || i == 19;
        const int base = 3 + (i % 7) * 5; // 3..37
        h.push_back(Numbers(one ? 1 : base, two ? 2 : base + 1, base + 2, base + 3, base + 4));
    }
    const GapResult gap = GapTest(CountHistory(h));
    ASSERT_EQ(gap.bins.size(), 6u);
    EXPECT_EQ(gap.df, 5);
    const std::int64_t observed[] = {1, 0, 1, 0, 0, 61};
    for (std::size_t b = 0; b < 6; ++b) {
        EXPECT_EQ(gap.bins[b].observed, observed[b]) << b;
        EXPECT_EQ(gap.bins[b].orMore, b == 5) << b;
    }
    EXPECT_EQ(gap.bins[5].Label(), "5+");
}

TEST(RepeatTest, HypergeometricExpectations) {
    // C(5, r) C(33, 5 - r) for r = 0..5, over C(38, 5) = 501942.
    const double ways[] = {237336, 204600, 54560, 5280, 165, 1};
    HistoryCounts c = EmptyCounts(101); // 100 draws after the first
    c.repeats = {60, 30, 6, 3, 1, 0};
    const RepeatResult r = RepeatTest(c);
    ASSERT_EQ(r.bins.size(), 6u);
    for (int k = 0; k <= 5; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        EXPECT_EQ(r.bins[uk].repeats, k);
        EXPECT_EQ(r.bins[uk].observed, c.repeats[uk]);
        EXPECT_NEAR(r.bins[uk].expected, 100.0 * ways[uk] / 501942.0, 1e-12);
    }
    double chi2 = 0.0;
    const double observed[] = {60, 30, 6, 4};
    const double expected[] = {100.0 * ways[0] / 501942.0, 100.0 * ways[1] / 501942.0,
                               100.0 * ways[2] / 501942.0, 100.0 * 5446.0 / 501942.0};
    for (int b = 0; b < 4; ++b) {
        chi2 += (observed[b] - expected[b]) * (observed[b] - expected[b]) / expected[b];
    }
    EXPECT_EQ(r.df, 3);
    EXPECT_NEAR(r.chi2, chi2, 1e-12 * chi2);
    EXPECT_NEAR(RepeatChi2(c), r.chi2, 0.0);
    EXPECT_NEAR(r.p, OddChiSquaredTail(3, chi2), 1e-12);
}

TEST(RepeatTest, FewerThanTwoDrawsNoTest) {
    for (const int n : {0, 1}) {
        const RepeatResult r = RepeatTest(EmptyCounts(n));
        EXPECT_EQ(r.bins.size(), 6u);
        EXPECT_EQ(r.bins[0].expected, 0.0);
        EXPECT_TRUE(std::isnan(r.chi2));
        EXPECT_TRUE(std::isnan(r.p));
    }
}

} // namespace
} // namespace kr::stats
