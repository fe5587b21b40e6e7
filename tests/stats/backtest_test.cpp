// The back-test of the 'OVERDUE' picks: a history built so that its cold numbers always come,
// the picks against a recount from recent draws laid out by hand, the exact tail against hand
// sums and Boost's hypergeometric, the normal approximation past 5,000 draws, and the range
// and picks contract.
#include "stats/backtest.h"

#include "stats/simulation.h"
#include "tests/support/draw_records.h"
#include "views/overdue_analysis.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>

namespace kr::stats {
namespace {

using kr::testing::Numbers;

// The chart's ratings from the 200 draws before t, as the chart gets them: from the recent
// draws of a store that holds the history up to t, unrolled from its ring.
std::array<double, 39> RatingsBefore(const DrawHistory& h, std::size_t t) {
    const DrawStore store(DrawHistory(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(t)));
    std::int32_t drawCount = 0;
    return ComputeOverdueFigures(store.Recent(drawCount)).ratings;
}

// The m numbers of highest (cold) or lowest rating, the smaller number first among equals.
std::vector<int> Extreme(const std::array<double, 39>& r, int m, bool cold) {
    std::vector<int> n(38);
    std::iota(n.begin(), n.end(), 1);
    std::stable_sort(n.begin(), n.end(), [&](int a, int b) {
        return cold ? r[static_cast<std::size_t>(a)] > r[static_cast<std::size_t>(b)]
                    : r[static_cast<std::size_t>(a)] < r[static_cast<std::size_t>(b)];
    });
    n.resize(static_cast<std::size_t>(m));
    return n;
}

TEST(Backtest, ColdNumbersThatAlwaysCome) {
    // 200 draws of numbers 6..38 only, then 4 draws each made of the five numbers the chart
    // rates coldest just before it: every cold pick hits, no hot pick does (the hottest five
    // came in the last draws, the coldest did not).
    DrawHistory h;
    for (int i = 0; i < 200; ++i) {
        const int b = 6 + (i * 5) % 33;
        h.push_back(Numbers(b, (b - 6 + 1) % 33 + 6, (b - 6 + 2) % 33 + 6, (b - 6 + 3) % 33 + 6,
                            (b - 6 + 4) % 33 + 6));
    }
    for (int k = 0; k < 4; ++k) {
        const std::vector<int> cold = Extreme(RatingsBefore(h, h.size()), 5, true);
        h.push_back(Numbers(cold[0], cold[1], cold[2], cold[3], cold[4]));
    }
    // The first of them is 1..5, absent from every earlier draw.
    EXPECT_EQ(h[200], Numbers(1, 2, 3, 4, 5));

    const BacktestResult r = Backtest(h, 0, h.size(), 5);
    EXPECT_EQ(r.picks, 5);
    EXPECT_EQ(r.draws, 4);
    EXPECT_FALSE(r.normalApproximation);
    EXPECT_EQ(r.cold.hits, 20);
    EXPECT_EQ(r.hot.hits, 0);
    EXPECT_DOUBLE_EQ(r.cold.expected, 4 * 25.0 / 38.0);
    EXPECT_DOUBLE_EQ(r.hot.expected, r.cold.expected);
    // All 20 hits: each draw must be exactly the five picks, 1 in C(38, 5) = 501,942.
    EXPECT_NEAR(r.cold.p / std::pow(1.0 / 501942.0, 4), 1.0, 1e-12);
    EXPECT_EQ(r.hot.p, 1.0);

    // The range's start: only draws 202 and 203 (cold hits 10); a range before index 200
    // tests nothing.
    const BacktestResult late = Backtest(h, 202, h.size(), 5);
    EXPECT_EQ(late.draws, 2);
    EXPECT_EQ(late.cold.hits, 10);
    const BacktestResult none = Backtest(h, 0, 200, 5);
    EXPECT_EQ(none.draws, 0);
    EXPECT_EQ(none.cold.hits, 0);
    EXPECT_EQ(none.cold.expected, 0.0);
    EXPECT_TRUE(std::isnan(none.cold.p));
    EXPECT_TRUE(std::isnan(none.hot.p));
}

TEST(Backtest, PicksAgreeWithARecountOnTheShippedHistory) {
    const DrawHistory h = kr::testing::Shipped();
    for (const int m : {1, 5, 10}) {
        SCOPED_TRACE(m);
        std::int64_t cold = 0, hot = 0;
        for (std::size_t t = 200; t < h.size(); ++t) {
            const auto r = RatingsBefore(h, t);
            const std::vector<int> c = Extreme(r, m, true);
            const std::vector<int> w = Extreme(r, m, false);
            const OverduePicks picks = PicksBefore(h, t, m);
            ASSERT_TRUE(std::equal(c.begin(), c.end(), picks.cold.begin())) << t;
            ASSERT_TRUE(std::equal(w.begin(), w.end(), picks.hot.begin())) << t;
            for (const auto x : h[t].numbers) {
                cold += std::count(c.begin(), c.end(), x);
                hot += std::count(w.begin(), w.end(), x);
            }
        }
        const BacktestResult result = Backtest(h, 0, h.size(), m);
        EXPECT_EQ(result.draws, 174);
        EXPECT_EQ(result.cold.hits, cold);
        EXPECT_EQ(result.hot.hits, hot);
        EXPECT_EQ(result.cold.p, HitSumUpperTail(174, m, cold));
        EXPECT_EQ(result.hot.p, HitSumUpperTail(174, m, hot));
    }
}

TEST(Backtest, TiesGoToTheSmallerNumber) {
    // 200 draws that cycle through 1..38 in runs of five hold every number about alike; the
    // numbers missing from the newest blocks rate coldest. Whatever the ratings, every pick
    // list must agree with the stable sort above, in which equal ratings keep 1..38 order.
    DrawHistory h;
    for (int i = 0; i < 201; ++i) {
        const int b = (i * 5) % 38;
        h.push_back(Numbers(b + 1, (b + 1) % 38 + 1, (b + 2) % 38 + 1, (b + 3) % 38 + 1,
                            (b + 4) % 38 + 1));
    }
    const auto r = RatingsBefore(h, 200);
    // The cycle leaves ratings equal in groups, so ties are there to break.
    std::vector<double> distinct(r.begin() + 1, r.end());
    std::sort(distinct.begin(), distinct.end());
    EXPECT_LT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 38);
    for (int m = 1; m <= 10; ++m) {
        const OverduePicks picks = PicksBefore(h, 200, m);
        const std::vector<int> c = Extreme(r, m, true);
        const std::vector<int> w = Extreme(r, m, false);
        EXPECT_TRUE(std::equal(c.begin(), c.end(), picks.cold.begin())) << m;
        EXPECT_TRUE(std::equal(w.begin(), w.end(), picks.hot.begin())) << m;
    }
}

TEST(HitSumUpperTail, SeveralTotalsFromOneDistribution) {
    const std::vector<std::int64_t> hits = {0, 20, 23, 30, 200, 871};
    for (const int draws : {174, 6000}) {
        bool normal = false;
        const std::vector<double> tails = HitSumUpperTails(draws, 5, hits, &normal);
        EXPECT_EQ(normal, draws > 5000);
        ASSERT_EQ(tails.size(), hits.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(tails[i], HitSumUpperTail(draws, 5, hits[i])) << draws << " " << hits[i];
        }
    }
    // Past the greatest possible total the tail is 0 on both paths.
    EXPECT_EQ(HitSumUpperTail(174, 5, 871), 0.0);
    EXPECT_EQ(HitSumUpperTail(6000, 5, 30001), 0.0);
}

TEST(HitSumUpperTail, AgainstHandSums) {
    for (const int m : {1, 3, 5, 7, 10}) {
        SCOPED_TRACE(m);
        const boost::math::hypergeometric_distribution<double> one(static_cast<unsigned>(m), 5,
                                                                   38);
        const int most = std::min(m, 5);
        // One draw: Boost's own upper tail.
        for (int h = 0; h <= most; ++h) {
            const double expected =
                h == 0 ? 1.0
                       : boost::math::cdf(boost::math::complement(one, static_cast<unsigned>(h - 1)));
            EXPECT_NEAR(HitSumUpperTail(1, m, h), expected, 1e-14) << h;
        }
        EXPECT_EQ(HitSumUpperTail(1, m, most + 1), 0.0);
        // Two draws: the double sum over both counts.
        for (int h = 0; h <= 2 * most; ++h) {
            double expected = 0.0;
            for (int a = 0; a <= most; ++a) {
                for (int b = 0; b <= most; ++b) {
                    if (a + b >= h) {
                        expected += boost::math::pdf(one, static_cast<unsigned>(a)) *
                                    boost::math::pdf(one, static_cast<unsigned>(b));
                    }
                }
            }
            EXPECT_NEAR(HitSumUpperTail(2, m, h), expected, 1e-14) << h;
        }
    }
    EXPECT_TRUE(std::isnan(HitSumUpperTail(0, 5, 0)));
}

TEST(HitSumUpperTail, MeanAndTheNormalApproximationPastFiveThousand) {
    // At 5,000 draws the exact tail; at 5,001 the normal approximation, named. Around the
    // mean (5000 * 25/38 = 3289.5) the two agree within a few thousandths.
    bool normal = true;
    const double exact = HitSumUpperTail(5000, 5, 3290, &normal);
    EXPECT_FALSE(normal);
    EXPECT_GT(exact, 0.45);
    EXPECT_LT(exact, 0.52);
    const double approx = HitSumUpperTail(5001, 5, 3290, &normal);
    EXPECT_TRUE(normal);
    EXPECT_NEAR(approx, exact, 0.01);
    // The approximation itself: mean 5001 * 25/38, variance 5001 * 5 (5/38)(33/38)(33/37).
    const double mean = 5001.0 * 25.0 / 38.0;
    const double sd = std::sqrt(5001.0 * 5.0 * (5.0 / 38.0) * (33.0 / 38.0) * (33.0 / 37.0));
    for (const std::int64_t h : {3200, 3290, 3400, 3500}) {
        const double z = (static_cast<double>(h) - 0.5 - mean) / sd;
        EXPECT_NEAR(HitSumUpperTail(5001, 5, h), 0.5 * std::erfc(z / std::sqrt(2.0)), 1e-12) << h;
    }
    // The exact tail against the approximation two standard deviations up, where the exact
    // sum is still well away from rounding.
    const double up = HitSumUpperTail(5000, 5, 3289 + 2 * 40);
    EXPECT_NEAR(up, 0.5 * std::erfc(((3289 + 80) - 0.5 - 5000 * 25.0 / 38.0) /
                                    std::sqrt(5000.0 * 5 * (5.0 / 38) * (33.0 / 38) * (33.0 / 37)) /
                                    std::sqrt(2.0)),
                0.005);
}

TEST(Backtest, NormalApproximationIsNamedPastFiveThousandDraws) {
    const DrawHistory h = SimulatedHistory(3, 0, 5201 + 200);
    const BacktestResult exact = Backtest(h, 0, 5200, 5);
    EXPECT_EQ(exact.draws, 5000);
    EXPECT_FALSE(exact.normalApproximation);
    const BacktestResult approx = Backtest(h, 0, h.size(), 5);
    EXPECT_EQ(approx.draws, 5201);
    EXPECT_TRUE(approx.normalApproximation);
    EXPECT_GT(approx.cold.p, 0.0);
    EXPECT_LE(approx.cold.p, 1.0);
}

TEST(Backtest, SameForAnyThreadCount) {
    // 8,200 tested draws split into up to four parts; every part boundary must count each
    // draw once.
    const DrawHistory h = SimulatedHistory(4, 0, 8400);
    const BacktestResult one = Backtest(h, 0, h.size(), 7, 1);
    EXPECT_EQ(one.draws, 8200);
    for (const int threads : {2, 3, 4, 0}) {
        SCOPED_TRACE(threads);
        const BacktestResult r = Backtest(h, 0, h.size(), 7, threads);
        EXPECT_EQ(r.draws, one.draws);
        EXPECT_EQ(r.cold.hits, one.cold.hits);
        EXPECT_EQ(r.hot.hits, one.hot.hits);
        EXPECT_EQ(r.cold.p, one.cold.p);
        EXPECT_EQ(r.hot.p, one.hot.p);
    }
    // And the parts' sum is the sum of the draws one by one.
    std::int64_t cold = 0;
    for (std::size_t t = 200; t < h.size(); ++t) {
        const OverduePicks picks = PicksBefore(h, t, 7);
        for (int i = 0; i < 7; ++i) {
            cold += std::count(h[t].numbers.begin(), h[t].numbers.end(),
                               picks.cold[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(one.cold.hits, cold);
}

TEST(Backtest, RejectsPicksAndRangesOutside) {
    const DrawHistory h = kr::testing::Shipped();
    EXPECT_THROW(Backtest(h, 0, h.size(), 0), std::invalid_argument);
    EXPECT_THROW(Backtest(h, 0, h.size(), 11), std::invalid_argument);
    EXPECT_THROW(Backtest(h, 0, h.size() + 1, 5), std::invalid_argument);
    EXPECT_THROW(Backtest(h, 300, 250, 5), std::invalid_argument);
    EXPECT_THROW(Backtest(h, 0, h.size(), 5, -1), std::invalid_argument);
    EXPECT_NO_THROW(Backtest(h, 0, h.size(), 10));
    EXPECT_NO_THROW(Backtest(h, 0, h.size(), 1));
    EXPECT_THROW(PicksBefore(h, 199, 5), std::invalid_argument);
    EXPECT_THROW(PicksBefore(h, h.size() + 1, 5), std::invalid_argument);
    EXPECT_THROW(PicksBefore(h, 200, 11), std::invalid_argument);
    EXPECT_NO_THROW(PicksBefore(h, h.size(), 5));
}

} // namespace
} // namespace kr::stats
