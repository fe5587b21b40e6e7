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
#include <thread>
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

std::vector<double> HitSumUpperTails(int draws, int picks, std::span<const std::int64_t> hits,
                                     bool* normal) {
    if (normal != nullptr) {
        *normal = draws > kExactBacktestDraws;
    }
    std::vector<double> tails(hits.size(), kNaN);
    if (draws <= 0) {
        return tails;
    }
    const std::vector<double> chance = HitChances(picks);
    const auto most = static_cast<std::int64_t>(chance.size() - 1);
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
        for (std::size_t i = 0; i < hits.size(); ++i) {
            tails[i] = hits[i] <= 0 ? 1.0
                       : hits[i] > most * draws
                           ? 0.0
                           : boost::math::cdf(
                                 boost::math::complement(z, static_cast<double>(hits[i]) - 0.5));
        }
        return tails;
    }
    // The exact distribution of S, built one draw at a time: each step adds chance[j] times the
    // distribution so far, shifted by j, for j = 0..min(m, 5). Every term is a sum of products
    // of chances, so no digits cancel; the entries that have underflowed to exactly 0 at the
    // two ends are left out of the next step, which changes no value.
    std::vector<double> sum = {1.0};
    std::size_t low = 0; // sum[i] is P(S = low + i)
    std::vector<double> next;
    for (int d = 0; d < draws; ++d) {
        next.assign(sum.size() + chance.size() - 1, 0.0);
        for (std::size_t j = 0; j < chance.size(); ++j) {
            const double c = chance[j];
            double* out = next.data() + j;
            for (std::size_t i = 0; i < sum.size(); ++i) {
                out[i] += sum[i] * c;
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
    for (std::size_t h = 0; h < hits.size(); ++h) {
        if (hits[h] <= 0) {
            tails[h] = 1.0;
            continue;
        }
        // The upper tail summed from its smallest terms up.
        double tail = 0.0;
        for (std::size_t i = sum.size(); i-- > 0;) {
            if (static_cast<std::int64_t>(low + i) < hits[h]) {
                break;
            }
            tail += sum[i];
        }
        tails[h] = std::min(tail, 1.0);
    }
    return tails;
}

double HitSumUpperTail(int draws, int picks, std::int64_t hits, bool* normal) {
    return HitSumUpperTails(draws, picks, std::span<const std::int64_t>(&hits, 1), normal)[0];
}

OverduePicks PicksBefore(std::span<const DrawRecord> history, std::size_t t, int picks) {
    if (picks < kLeastPicks || picks > kMostPicks) {
        throw std::invalid_argument("back-test: the picks must be 1..10");
    }
    if (t < kBacktestWindow || t > history.size()) {
        throw std::invalid_argument("back-test: a draw without 200 draws before it");
    }
    // The recent draws the chart reads from a store that holds the history up to t: slots
    // 1..200 the 200 draws before t, oldest first, slot 201 blank (what unrolling that store's
    // ring gives), rated by the chart's own figure function.
    RecentDraws recent;
    std::copy(history.begin() + static_cast<std::ptrdiff_t>(t - kBacktestWindow),
              history.begin() + static_cast<std::ptrdiff_t>(t), recent.rows.begin() + 1);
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

namespace {

// The cold and the hot hits of draws first..end-1 (each with 200 draws before it).
std::array<std::int64_t, 2> HitsOver(std::span<const DrawRecord> history, std::size_t first,
                                     std::size_t end, int picks) {
    const auto m = static_cast<std::size_t>(picks);
    std::array<std::int64_t, 2> hits{};
    for (std::size_t t = first; t < end; ++t) {
        const OverduePicks chosen = PicksBefore(history, t, picks);
        const DrawRecord& draw = history[t];
        for (std::size_t i = 0; i < m; ++i) {
            hits[0] += std::count(draw.numbers.begin(), draw.numbers.end(), chosen.cold[i]);
            hits[1] += std::count(draw.numbers.begin(), draw.numbers.end(), chosen.hot[i]);
        }
    }
    return hits;
}

// Below this many tested draws a thread of its own costs more than it saves.
constexpr std::size_t kDrawsPerThread = 2000;

} // namespace

BacktestResult Backtest(std::span<const DrawRecord> history, std::size_t first, std::size_t end,
                        int picks, int threads) {
    if (picks < kLeastPicks || picks > kMostPicks) {
        throw std::invalid_argument("back-test: the picks must be 1..10");
    }
    if (first > end || end > history.size()) {
        throw std::invalid_argument("back-test: the range lies outside the history");
    }
    if (threads < 0) {
        throw std::invalid_argument("back-test: the number of threads is negative");
    }
    BacktestResult result;
    result.picks = picks;
    const std::size_t from = std::max(first, kBacktestWindow);
    const std::size_t tested = end > from ? end - from : 0;
    result.draws = static_cast<int>(tested);

    // The draws split into consecutive parts, one a thread; the hits are whole numbers, so
    // their sum is the same however the draws are split.
    std::size_t parts = threads == 0 ? std::max(1u, std::thread::hardware_concurrency())
                                     : static_cast<std::size_t>(threads);
    parts = std::max<std::size_t>(1, std::min(parts, tested / kDrawsPerThread));
    std::vector<std::array<std::int64_t, 2>> partHits(parts);
    const auto bounds = [&](std::size_t k) { return from + tested * k / parts; };
    {
        std::vector<std::jthread> pool;
        for (std::size_t k = 1; k < parts; ++k) {
            pool.emplace_back([&, k] { partHits[k] = HitsOver(history, bounds(k), bounds(k + 1), picks); });
        }
        partHits[0] = HitsOver(history, bounds(0), bounds(1), picks);
    } // the pool joins here
    for (const auto& h : partHits) {
        result.cold.hits += h[0];
        result.hot.hits += h[1];
    }

    // Each of the m picks is in draw t with chance 5/38.
    const double expected = result.draws * picks * 5.0 / 38.0;
    result.cold.expected = result.hot.expected = expected;
    // One distribution of the sum serves both sides.
    const std::array<std::int64_t, 2> hits = {result.cold.hits, result.hot.hits};
    const std::vector<double> p =
        HitSumUpperTails(result.draws, picks, hits, &result.normalApproximation);
    result.cold.p = p[0];
    result.hot.p = p[1];
    return result;
}

} // namespace kr::stats
