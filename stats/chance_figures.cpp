#include "stats/chance_figures.h"

#include "stats/quantile.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>

namespace kr::stats {

CountBand BinomialBand(int trials, double chance, double tail) {
    const boost::math::binomial_distribution<double> count(trials, chance);
    const auto cdf = [&count](int c) { return boost::math::cdf(count, c); };
    return {DiscreteQuantile(cdf, tail, 0, trials), DiscreteQuantile(cdf, 1.0 - tail, 0, trials)};
}

namespace {

// Sxx of the positions 1..n: sum (x - (n + 1) / 2)^2 = n (n^2 - 1) / 12.
double PositionSpread(int n) {
    const double nn = n;
    return nn * (nn * nn - 1.0) / 12.0;
}

} // namespace

double SlopeDeviationByChance(int n, double p) {
    if (n < 2) {
        return 0.0;
    }
    return std::sqrt(p * (1.0 - p) / PositionSpread(n));
}

double CorrelationDeviationByChance(int n) {
    return n < 2 ? 0.0 : 1.0 / std::sqrt(static_cast<double>(n) - 1.0);
}

double ExpectedSquaredCorrelation(int n) {
    return n < 2 ? 0.0 : 1.0 / (static_cast<double>(n) - 1.0);
}

std::array<double, 100> ExpectedSkipTable(int held, int span, double p) {
    std::array<double, 100> cells{};
    if (held <= 0) {
        return cells;
    }
    const int first = held - std::clamp(span, 0, held); // the span's oldest index
    const double q = 1.0 - p;
    auto add = [&cells](int gap, double chance) {
        cells[static_cast<std::size_t>(std::min(gap, 99))] += chance;
    };
    for (int g = 0; g < held; ++g) {
        const double run = std::pow(q, g); // g draws in a row without the number
        // Appearances at i = max(first, g + 1) .. held - 1, each after one at i - g - 1.
        const int after = held - std::max(first, g + 1);
        if (after > 0) {
            add(g, after * p * run * p);
        }
        if (g >= first) { // the first appearance at i = g, within the span
            add(g, run * p);
        }
    }
    for (int run = 1; run < held; ++run) { // the last appearance at held - 1 - run
        add(run, p * std::pow(q, run));
    }
    add(held, std::pow(q, held)); // never drawn: one run of the whole history
    return cells;
}

} // namespace kr::stats
