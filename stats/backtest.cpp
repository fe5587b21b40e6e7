// The back-test of the 'OVERDUE' chart's picks (see backtest.h).
#include "stats/backtest.h"

#include "views/overdue_analysis.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace kr::stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// P(j) for j = 0..min(m, 5): the m picks are fixed before draw t, and the draw is five of 38
// taken without replacement, so its hits among them are hypergeometric, C(m, j) C(38 - m,
// 5 - j) / C(38, 5).
std::vector<double> HitChances(int picks) {
    const boost::math::hypergeometric_distribution<double> hits(
        static_cast<unsigned>(picks), kNumbersPerDraw, kHighestNumber);
    const int most = std::min(picks, kNumbersPerDraw);
    std::vector<double> chance(static_cast<std::size_t>(most) + 1);
    for (int j = 0; j <= most; ++j) {
        chance[static_cast<std::size_t>(j)] = boost::math::pdf(hits, static_cast<unsigned>(j));
    }
    return chance;
}

} // namespace

double HitSumUpperTail(int draws, int picks, std::int64_t hits, bool* normal) {
    if (normal != nullptr) {
        *normal = draws > kExactBacktestDraws;
    }
    if (draws <= 0) {
        return kNaN;
    }
    if (hits <= 0) {
        return 1.0;
    }
    const std::vector<double> chance = HitChances(picks);
    const auto most = static_cast<std::int64_t>(chance.size() - 1);
    if (hits > most * draws) {
        return 0.0;
    }
    // Under chance the draws are independent and each is independent of the draws before it,
    // from which its picks are made; so every hit count has the same distribution whatever
    // came before, and the T counts are independent: S is their T-fold convolution.
    if (draws > kExactBacktestDraws) {
        // The normal approximation, a sum of T independent counts of mean 5m/38 and variance
        // 5 (m/38)(1 - m/38)(33/37) (the hypergeometric's), with the continuity correction:
        // P(S >= h) ~ P(Z >= (h - 1/2 - mu) / sigma).
        const double m = picks;
        const double t = draws;
        const double mean = t * 5.0 * m / 38.0;
        const double variance = t * 5.0 * (m / 38.0) * (1.0 - m / 38.0) * (33.0 / 37.0);
        const boost::math::normal_distribution<double> z(mean, std::sqrt(variance));
        return boost::math::cdf(boost::math::complement(z, static_cast<double>(hits) - 0.5));
    }
    // The exact distribution of S, built one draw at a time. Every term is a sum of products
    // of chances, so no digits cancel; the entries that have underflowed to exactly 0 at the
    // two ends are left out of the next step, which changes no value.
    std::vector<double> sum = {1.0};
    std::size_t low = 0; // sum[i] is P(S = low + i)
    std::vector<double> next;
    for (int d = 0; d < draws; ++d) {
        next.assign(sum.size() + chance.size() - 1, 0.0);
        for (std::size_t i = 0; i < sum.size(); ++i) {
            for (std::size_t j = 0; j < chance.size(); ++j) {
                next[i + j] += sum[i] * chance[j];
            }
        }
        std::size_t begin = 0, end = next.size();
        while (begin + 1 < end && next[begin] == 0.0) {
            ++begin;
        }
        while (end - 1 > begin && next[end - 1] == 0.0) {
            --end;
        }
        low += begin;
        sum.assign(next.begin() + static_cast<std::ptrdiff_t>(begin),
                   next.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // The upper tail summed from its smallest terms up.
    double tail = 0.0;
    for (std::size_t i = sum.size(); i-- > 0;) {
        if (static_cast<std::int64_t>(low + i) < hits) {
            break;
        }
        tail += sum[i];
    }
    return std::min(tail, 1.0);
}

OverduePicks PicksBefore(std::span<const DrawRecord> history, std::size_t t, int picks) {
    // The chart's own path: the ring of the history up to t, unrolled into its recent draws,
    // rated by the chart's figure function.
    RecentDraws recent;
    std::int32_t drawCount = 0;
    BuildRecentDraws(MakeRecentRing(history.first(t)), recent, drawCount);
    const OverdueFigures figures = ComputeOverdueFigures(recent);

    std::array<int, kHighestNumber> order{};
    std::iota(order.begin(), order.end(), kLowestNumber);
    const auto rating = [&](int n) { return figures.ratings[static_cast<std::size_t>(n)]; };
    OverduePicks result;
    const auto m = static_cast<std::ptrdiff_t>(picks);
    std::partial_sort(order.begin(), order.begin() + m, order.end(), [&](int a, int b) {
        return rating(a) != rating(b) ? rating(a) > rating(b) : a < b;
    });
    std::copy(order.begin(), order.begin() + m, result.cold.begin());
    std::partial_sort(order.begin(), order.begin() + m, order.end(), [&](int a, int b) {
        return rating(a) != rating(b) ? rating(a) < rating(b) : a < b;
    });
    std::copy(order.begin(), order.begin() + m, result.hot.begin());
    return result;
}

BacktestResult Backtest(std::span<const DrawRecord> history, std::size_t first, std::size_t end,
                        int picks) {
    if (picks < kLeastPicks || picks > kMostPicks) {
        throw std::invalid_argument("back-test: the picks must be 1..10");
    }
    if (first > end || end > history.size()) {
        throw std::invalid_argument("back-test: the range lies outside the history");
    }
    BacktestResult result;
    result.picks = picks;
    const auto m = static_cast<std::size_t>(picks);
    for (std::size_t t = std::max(first, kBacktestWindow); t < end; ++t) {
        const OverduePicks chosen = PicksBefore(history, t, picks);
        const DrawRecord& draw = history[t];
        const auto hitsOf = [&](const std::array<int, kMostPicks>& list) {
            std::int64_t hits = 0;
            for (std::size_t i = 0; i < m; ++i) {
                hits += std::count(draw.numbers.begin(), draw.numbers.end(), list[i]);
            }
            return hits;
        };
        result.cold.hits += hitsOf(chosen.cold);
        result.hot.hits += hitsOf(chosen.hot);
        ++result.draws;
    }
    // Each of the m picks is in draw t with chance 5/38.
    const double expected = result.draws * picks * 5.0 / 38.0;
    result.cold.expected = result.hot.expected = expected;
    result.cold.p =
        HitSumUpperTail(result.draws, picks, result.cold.hits, &result.normalApproximation);
    result.hot.p = HitSumUpperTail(result.draws, picks, result.hot.hits);
    return result;
}

} // namespace kr::stats
