/*
 * Sets the pair and triple counts of a range against chance. Both public functions pass their
 * counts, chance and index-to-numbers function to one template, so pairs and triples are treated
 * alike. It fills each combination's numbers, count and binomial tail first, then adjusts the p
 * values together, as a Benjamini-Hochberg q depends on the whole set, and finally ranks indices
 * by count.
 */
#include "stats/combination_figures.h"

#include "stats/adjust.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <cstdint>

namespace kr::stats {
namespace {

// The figures of `counts` (one per combination, by index) under Bin(n, chance); at(i) names
// combination i's numbers.
template <typename NumbersAt>
CombinationFigures Compute(int size, int n, double chance, const std::vector<std::int32_t>& counts,
                           NumbersAt at) {
    CombinationFigures figures;
    figures.size = size;
    figures.expected = n * chance;
    const boost::math::binomial_distribution<double> count(n, chance);
    // The p depends on the count alone, and counts take few values: one tail per value met.
    const std::int32_t most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    // Slot c caches P(X >= c), and -1, which no probability can be, marks a slot not yet computed.
    std::vector<double> tail(static_cast<std::size_t>(most) + 1, -1.0);
    const auto upperTail = [&](std::int32_t c) {
        double& t = tail[static_cast<std::size_t>(c)];
        if (t < 0.0) {
            // The complement at c - 1 is P(X > c - 1) = P(X >= c): c = 3 takes the tail above 2.
            // Zero is handled apart because -1 lies outside the distribution's domain.
            t = c == 0 ? 1.0 : boost::math::cdf(boost::math::complement(count, c - 1));
        }
        return t;
    };
    figures.all.resize(counts.size());
    std::vector<double> p(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        CombinationFigure& f = figures.all[i];
        const auto numbers = at(static_cast<int>(i));
        // A pair fills two of the three places, so numbers[2] keeps its initial 0.
        std::copy(numbers.begin(), numbers.end(), f.numbers.begin());
        f.count = counts[i];
        f.p = p[i] = upperTail(counts[i]);
        figures.neverDrawn += counts[i] == 0 ? 1 : 0;
    }
    const std::vector<double> q = BenjaminiHochberg(p);
    for (std::size_t i = 0; i < q.size(); ++i) {
        figures.all[i].qBH = q[i];
    }
    // Index order is the numbers' lexicographic order, so ties fall to the smaller index.
    std::vector<int> order(counts.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    const auto kept = std::min<std::size_t>(kTopCombinations, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [&counts](int a, int b) {
                          const auto ca = counts[static_cast<std::size_t>(a)];
                          const auto cb = counts[static_cast<std::size_t>(b)];
                          return ca != cb ? ca > cb : a < b;
                      });
    figures.top.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept));
    return figures;
}

} // namespace

CombinationFigures ComputePairFigures(const HistoryCounts& counts) {
    // PairAt must invert the ranking that filled counts.pairs, or figures would carry the wrong
    // numbers.
    return Compute(2, counts.draws, kPairChance, counts.pairs, PairAt);
}

CombinationFigures ComputeTripleFigures(const HistoryCounts& counts) {
    return Compute(3, counts.draws, kTripleChance, counts.triples, TripleAt);
}

} // namespace kr::stats
