#include "stats/shape_figures.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/special_functions/binomial.hpp>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kr::stats {

ShapeFigures ComputeShapeFigures(std::span<const DrawRecord> range) {
    ShapeFigures figures;
    const auto n = static_cast<std::int64_t>(range.size());
    // Sums in whole numbers (a sum is at most 180), so the mean and the variance are exact
    // until the one division each.
    std::int64_t total = 0;
    std::int64_t squares = 0;
    std::array<int, 6> odd{};
    for (const DrawRecord& draw : range) {
        std::array<int, kNumbersPerDraw> sorted{};
        int sum = 0;
        int odds = 0;
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            sorted[j] = draw.numbers[j];
            sum += sorted[j];
            odds += sorted[j] % 2;
        }
        total += sum;
        squares += static_cast<std::int64_t>(sum) * sum;
        ++odd[static_cast<std::size_t>(odds)];
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t j = 1; j < sorted.size(); ++j) {
            if (sorted[j] == sorted[j - 1] + 1) {
                ++figures.consecutive;
                break;
            }
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SumFigures& sums = figures.sums;
    sums.mean = n == 0 ? nan : static_cast<double>(total) / static_cast<double>(n);
    // s^2 = (n sum s^2 - (sum s)^2) / (n (n - 1)), the numerator a whole number.
    sums.sd = n < 2 ? nan
                    : std::sqrt(static_cast<double>(n * squares - total * total) /
                                static_cast<double>(n * (n - 1)));
    // Each number has mean 39/2, so five of them 5 * 39/2. The variance of one number of 1..38
    // is (38^2 - 1)/12; drawing without replacement multiplies the sum's by (38 - 5)/(38 - 1):
    // 5 (38^2 - 1)/12 * 33/37 = 5 * 39 * 33 / 12.
    sums.expectedMean = 5.0 * 39.0 / 2.0;
    sums.expectedSd = std::sqrt(5.0 * 39.0 * 33.0 / 12.0);

    // The odd numbers of a draw: five taken from 19 odd and 19 even, hypergeometric.
    const boost::math::hypergeometric_distribution<double> odds(19, 5, 38);
    for (int j = 0; j <= 5; ++j) {
        const auto k = static_cast<std::size_t>(j);
        figures.odd[k] = {j, odd[k], static_cast<double>(n) * boost::math::pdf(odds, j)};
    }
    // Five numbers of 1..38 with no two consecutive correspond one to one to five of 1..34
    // (subtract 0, 1, 2, 3, 4 from them in order), so C(34,5) of the C(38,5) draws have none.
    const double none = boost::math::binomial_coefficient<double>(34, 5) /
                        boost::math::binomial_coefficient<double>(38, 5);
    figures.consecutiveExpected = static_cast<double>(n) * (1.0 - none);
    return figures;
}

} // namespace kr::stats
