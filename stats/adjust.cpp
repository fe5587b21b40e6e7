#include "stats/adjust.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace kr::stats {
namespace {

// The positions of the p-values that are not NaN, by p ascending (ties by position, so the
// order and thus every result is the same on every platform).
std::vector<std::size_t> SortedPositions(std::span<const double> p) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!std::isnan(p[i])) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    return order;
}

} // namespace

std::vector<double> HolmAdjust(std::span<const double> p) {
    std::vector<double> adjusted(p.begin(), p.end());
    const std::vector<std::size_t> order = SortedPositions(p);
    const auto m = static_cast<double>(order.size());
    double running = 0.0; // the max over j <= i keeps the adjusted values in the p's order
    for (std::size_t j = 0; j < order.size(); ++j) {
        const double factor = m - static_cast<double>(j); // m - j + 1 for the 1-based j
        running = std::max(running, std::min(1.0, factor * p[order[j]]));
        adjusted[order[j]] = running;
    }
    return adjusted;
}

std::vector<double> BenjaminiHochberg(std::span<const double> p) {
    std::vector<double> adjusted(p.begin(), p.end());
    const std::vector<std::size_t> order = SortedPositions(p);
    const auto m = static_cast<double>(order.size());
    double running = 1.0; // the min over j >= i, walked from the largest p down
    for (std::size_t k = order.size(); k-- > 0;) {
        const double rank = static_cast<double>(k + 1);
        running = std::min(running, std::min(1.0, m * p[order[k]] / rank));
        adjusted[order[k]] = running;
    }
    return adjusted;
}

} // namespace kr::stats
