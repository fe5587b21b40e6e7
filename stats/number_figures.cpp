#include "stats/number_figures.h"

#include "stats/adjust.h"
#include "stats/chance_figures.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <limits>

namespace kr::stats {
namespace {

using Binomial = boost::math::binomial_distribution<double>;

// [q(tail), q(1 - tail)] of Bin(n, 5/38), with q the smallest c with CDF(c) >= a.
CountBand Band(int n, double tail) {
    return BinomialBand(n, kNumberChance, tail);
}

// Two-sided exact p: twice the smaller of P(X <= c) and P(X >= c), at most 1. (Doubling the
// smaller tail, rather than summing the outcomes as unlikely as c, keeps the p of a count and
// of its mirror image about E alike when Bin(n, p) is skewed.)
double TwoSidedP(const Binomial& count, int c) {
    const double lower = boost::math::cdf(count, c);
    const double upper = c == 0 ? 1.0 : boost::math::cdf(boost::math::complement(count, c - 1));
    return std::min(1.0, 2.0 * std::min(lower, upper));
}

} // namespace

CountBand NumberBand(int n) {
    return Band(n, 0.025);
}

// Bonferroni over the 38 numbers: each end leaves at most 0.025/38 per number, so all 38
// counts lie inside together with probability at least 1 - 38 * 2 * 0.025/38 = 95 %.
CountBand AllNumbersBand(int n) {
    return Band(n, 0.025 / kNumbers);
}

std::vector<NumberFigure> ComputeNumberFigures(const HistoryCounts& counts) {
    const int n = counts.draws;
    const Binomial count(n, kNumberChance);
    const double expected = n * kNumberChance;
    // Var C = n p (1 - p): C is a sum of n independent indicators, each with chance p.
    const double sd = std::sqrt(n * kNumberChance * (1.0 - kNumberChance));
    const CountBand band = NumberBand(n);
    const CountBand bandAll = AllNumbersBand(n);

    std::vector<NumberFigure> figures;
    std::vector<double> p;
    for (int x = 1; x <= kNumbers; ++x) {
        NumberFigure f;
        f.number = x;
        f.count = counts.count[x];
        f.expected = expected;
        f.z = n == 0 ? std::numeric_limits<double>::quiet_NaN() : (f.count - expected) / sd;
        f.p = TwoSidedP(count, f.count);
        f.band95 = band;
        f.bandAll95 = bandAll;
        f.absent = counts.lastSeen[x] < 0;
        // lastSeen is 0-based, so the draws after it are n - 1 - lastSeen.
        f.currentGap = f.absent ? n : n - 1 - counts.lastSeen[x];
        // Each of g draws in a row misses the number with chance 1 - p, independently.
        f.currentGapTail = std::pow(1.0 - kNumberChance, f.currentGap);
        if (counts.longestGap[x] >= 0) {
            f.longestGap = counts.longestGap[x];
        }
        figures.push_back(f);
        p.push_back(f.p);
    }
    const std::vector<double> holm = HolmAdjust(p);
    const std::vector<double> bh = BenjaminiHochberg(p);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i].pHolm = holm[i];
        figures[i].qBH = bh[i];
    }
    return figures;
}

} // namespace kr::stats
