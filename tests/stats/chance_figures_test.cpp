// The chance figures of the words under the mouse on cases small enough to work out by hand;
// tests/stats/crosscheck_chance_figures.py checks them on a wider grid against SciPy and
// against every outcome of short spans.
#include "stats/chance_figures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kr::stats {
namespace {

constexpr double p = 5.0 / 38.0;
constexpr double q = 33.0 / 38.0;

TEST(ChanceFigures, BinomialBandsWorkedOnPaper) {
    // Bin(1, 4/37): CDF(0) = 33/37 = 0.892, at least 0.025 but below 0.975: band 0..1.
    EXPECT_EQ(BinomialBand(1, kPartnerChance), (CountBand{0, 1}));
    EXPECT_EQ(BinomialBand(0, kPartnerChance), (CountBand{0, 0}));
    // Bin(4, 1/2): CDF 1/16, 5/16, 11/16, 15/16, 1: q(0.025) = 0 (1/16 = 0.0625), q(0.975) = 4.
    EXPECT_EQ(BinomialBand(4, 0.5), (CountBand{0, 4}));
    // Bin(10, 1/2): CDF(1) = 11/1024 = 0.0107, CDF(2) = 56/1024 = 0.0547, CDF(7) = 0.9453,
    // CDF(8) = 0.9893: band 2..8.
    EXPECT_EQ(BinomialBand(10, 0.5), (CountBand{2, 8}));
    // The one-number band is this band at 5/38.
    for (int n : {0, 1, 2, 10, 200, 374}) {
        EXPECT_EQ(BinomialBand(n, p), NumberBand(n)) << n;
        EXPECT_EQ(BinomialBand(n, p, 0.025 / 38), AllNumbersBand(n)) << n;
    }
}

TEST(ChanceFigures, TheSpreadOfTheSlopeAndTheCorrelation) {
    // Two draws: the slope is h2 - h1, of variance 2 p q; Sxx = 2 * 3 / 12 = 1/2.
    EXPECT_DOUBLE_EQ(SlopeDeviationByChance(2, p), std::sqrt(2 * p * q));
    // 200 draws: Sxx = 200 * 39999 / 12 = 666650.
    EXPECT_DOUBLE_EQ(SlopeDeviationByChance(200, p), std::sqrt(p * q / 666650.0));
    EXPECT_DOUBLE_EQ(CorrelationDeviationByChance(10), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(ExpectedSquaredCorrelation(201), 1.0 / 200.0);
    EXPECT_EQ(SlopeDeviationByChance(1, p), 0.0);
    EXPECT_EQ(CorrelationDeviationByChance(1), 0.0);
}

TEST(ChanceFigures, ExpectedSkipTablesOfTinyHistories) {
    // One draw: drawn (gap 0 from the first draw) or not (the current run of 1).
    const auto one = ExpectedSkipTable(1, 1, p);
    EXPECT_DOUBLE_EQ(one[0], p);
    EXPECT_DOUBLE_EQ(one[1], q);
    // Two draws, span 1: the newest draw ends a gap of 0 after the first (p p) or a gap of 1
    // from the start (q p); the current run is 1 after the first (p q) or 2 (q q).
    const auto two = ExpectedSkipTable(2, 1, p);
    EXPECT_DOUBLE_EQ(two[0], p * p);
    EXPECT_DOUBLE_EQ(two[1], q * p + p * q);
    EXPECT_DOUBLE_EQ(two[2], q * q);
    // A number that never came in 374 draws is one run in the last cell.
    const auto never = ExpectedSkipTable(374, 10, 0.0);
    EXPECT_DOUBLE_EQ(never[99], 1.0);
    EXPECT_EQ(ExpectedSkipTable(0, 10, p), (std::array<double, 100>{}));
}

} // namespace
} // namespace kr::stats
