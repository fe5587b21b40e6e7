// Quantiles as the statistics use them: q(a), the smallest value c with CDF(c) >= a, of a
// discrete distribution (on Boost's CDF) and of a sample (the simulated values).
//
// Boost's own quantile of a discrete distribution rounds outwards by default (down for a
// lower tail, up for an upper one), which is not this definition; so the definition is
// carried out here on the CDF itself.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

namespace kr::stats {

// The smallest c in lo..hi with cdf(c) >= a, for a non-decreasing cdf over the whole numbers
// lo..hi (the distribution's support, so cdf(hi) is 1 but for rounding). When rounding leaves
// cdf(hi) below a (a within an ulp of 1), the answer is hi, the support's end. A binary search:
// about log2(hi - lo) calls of cdf.
template <typename Cdf>
int DiscreteQuantile(const Cdf& cdf, double a, int lo, int hi) {
    int low = lo;   // every c < low has cdf(c) < a
    int high = hi;  // cdf(high) >= a, or high == hi
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (cdf(middle) >= a) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The sample quantile: the smallest value v of `sorted` (ascending) with
// (#values <= v) / M >= a, M = sorted.size(); NaN for an empty sample. a <= 0 gives the least
// value, a > 1 the greatest.
inline double SampleQuantile(std::span<const double> sorted, double a) {
    const std::size_t m = sorted.size();
    if (m == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The i-th value (0-based) has at least i + 1 values <= it, and a smaller value has at most
    // i, so the answer is sorted[i] for the least i with (i + 1) / M >= a. Found by counting
    // rather than from ceil(a * M), so that rounding in a * M cannot move it by one.
    const auto fraction = [m](std::size_t i) {
        return static_cast<double>(i + 1) / static_cast<double>(m);
    };
    std::size_t low = 0;
    std::size_t high = m - 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fraction(middle) >= a) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return sorted[low];
}

} // namespace kr::stats
