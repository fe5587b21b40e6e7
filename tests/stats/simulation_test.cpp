// The simulation: the stream of each history pinned across platforms, the same bytes for
// any thread count, every summary against a recount from the histories themselves, the
// extremes of fixtures whose answer is known, the scale of X^2 that draws without
// replacement give, and the contract of no simulation, cancellation and progress.
#include "stats/simulation.h"

#include "stats/chance_tests.h"
#include "tests/support/draw_records.h"

#include <algorithm>
#include <atomic>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kr::stats {
namespace {

using kr::testing::Numbers;

const char* const kOrder[] = {"largestCount", "leastCount",    "chi2",      "longestGap",
                              "gapChi2",      "largestPair",   "largestTriple", "repeatChi2"};

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every field of two results, bit for bit.
void ExpectIdentical(const SimulationResult& a, const SimulationResult& b) {
    ASSERT_EQ(a.statistics.size(), b.statistics.size());
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.histories, b.histories);
    EXPECT_EQ(a.cancelled, b.cancelled);
    for (std::size_t s = 0; s < a.statistics.size(); ++s) {
        const SimulatedStatistic& x = a.statistics[s];
        const SimulatedStatistic& y = b.statistics[s];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.name, y.name);
        EXPECT_TRUE(SameBits(x.observed, y.observed));
        EXPECT_TRUE(SameBits(x.median, y.median));
        EXPECT_TRUE(SameBits(x.p05, y.p05));
        EXPECT_TRUE(SameBits(x.p95, y.p95));
        EXPECT_TRUE(SameBits(x.p, y.p));
        EXPECT_TRUE(SameBits(x.binWidth, y.binWidth));
        ASSERT_EQ(x.histogram.size(), y.histogram.size());
        for (std::size_t i = 0; i < x.histogram.size(); ++i) {
            EXPECT_TRUE(SameBits(x.histogram[i].value, y.histogram[i].value));
            EXPECT_EQ(x.histogram[i].count, y.histogram[i].count);
        }
    }
}

SimulationOptions Options(int histories, std::uint64_t seed, int threads) {
    SimulationOptions o;
    o.histories = histories;
    o.seed = seed;
    o.threads = threads;
    return o;
}

TEST(SimulatedHistory, StreamIsPinned) {
    // From an independent transcription of the stream (SplitMix64 of the seed, xor h times
    // 0xD1B54A32D192ED03, xoshiro256** seeded by SplitMix64, rejection ranges, a partial
    // Fisher-Yates shuffle of a deck that starts 1..38): any platform must give these.
    EXPECT_EQ(SimulatedHistory(1, 0, 3),
              (DrawHistory{Numbers(30, 7, 20, 37, 21), Numbers(6, 36, 38, 16, 12),
                           Numbers(28, 4, 17, 2, 20)}));
    EXPECT_EQ(SimulatedHistory(1, 5, 2),
              (DrawHistory{Numbers(31, 16, 34, 7, 19), Numbers(35, 2, 8, 17, 13)}));
    EXPECT_EQ(SimulatedHistory(20261231, 9999, 1), (DrawHistory{Numbers(9, 20, 26, 3, 27)}));
}

TEST(Simulate, SameBytesForAnyThreadCount) {
    const HistoryCounts observed = CountHistory(kr::testing::Shipped());
    const SimulationResult one = Simulate(observed, Options(700, 42, 1));
    ASSERT_EQ(one.statistics.size(), 8u);
    for (const int threads : {2, 7, 0}) {
        SCOPED_TRACE(threads);
        ExpectIdentical(one, Simulate(observed, Options(700, 42, threads)));
    }
    // Another seed is another stream.
    const SimulationResult other = Simulate(observed, Options(700, 43, 2));
    EXPECT_NE(one.statistics[2].median, other.statistics[2].median);
}

TEST(Simulate, SummariesAgreeWithARecountOfTheHistories) {
    const DrawHistory shipped = kr::testing::Shipped();
    const HistoryCounts observed = CountHistory(shipped);
    const int m = 301;
    const SimulationResult r = Simulate(observed, Options(m, 5, 3));
    EXPECT_EQ(r.seed, 5u);
    EXPECT_EQ(r.histories, m);
    EXPECT_FALSE(r.cancelled);

    std::vector<std::vector<double>> values(8);
    for (int h = 0; h < m; ++h) {
        const std::vector<double> v =
            HistoryStatistics(CountHistory(SimulatedHistory(5, h, observed.draws)));
        for (std::size_t s = 0; s < 8; ++s) {
            values[s].push_back(v[s]);
        }
    }
    const std::vector<double> seen = HistoryStatistics(observed);
    for (std::size_t s = 0; s < 8; ++s) {
        const SimulatedStatistic& st = r.statistics[s];
        SCOPED_TRACE(kOrder[s]);
        EXPECT_EQ(st.name, kOrder[s]);
        EXPECT_EQ(st.observed, seen[s]);
        std::vector<double> sorted = values[s];
        std::sort(sorted.begin(), sorted.end());
        // 301 values: the median is the 151st (151/301 >= 0.5), p05 the 16th (15.05 -> 16),
        // p95 the 286th (285.95 -> 286).
        EXPECT_EQ(st.median, sorted[150]);
        EXPECT_EQ(st.p05, sorted[15]);
        EXPECT_EQ(st.p95, sorted[285]);
        const auto extreme = std::count_if(sorted.begin(), sorted.end(), [&](double v) {
            return s == 1 ? v <= seen[s] : v >= seen[s];
        });
        EXPECT_EQ(st.p, (1.0 + static_cast<double>(extreme)) / (m + 1.0));
        std::int64_t total = 0;
        for (std::size_t i = 0; i < st.histogram.size(); ++i) {
            const HistogramBin& bin = st.histogram[i];
            total += bin.count;
            const auto inBin = std::count_if(sorted.begin(), sorted.end(), [&](double v) {
                return v >= bin.value && v < bin.value + st.binWidth;
            });
            EXPECT_EQ(bin.count, inBin) << bin.value;
            if (i > 0) {
                EXPECT_DOUBLE_EQ(bin.value, st.histogram[i - 1].value + st.binWidth);
            }
        }
        EXPECT_EQ(total, m);
        EXPECT_LE(st.histogram.front().value, sorted.front());
        EXPECT_GT(st.histogram.back().value + st.binWidth, sorted.back());
        const bool whole = s != 2 && s != 4 && s != 7;
        if (whole) {
            EXPECT_EQ(st.binWidth, 1.0);
        } else {
            EXPECT_LE(st.histogram.size(), 42u); // a spread of 40 widths touches at most 42 bars
        }
    }
}

TEST(Simulate, ExtremeFixturesGetTheLeastP) {
    // 374 draws that all hold 1, 2 and 3, and never 38: 1 comes 374 times where chance gives
    // about 49, the triple (1, 2, 3) 374 times, and 38 never. No random history comes near,
    // so those p's are 1 / (M + 1).
    DrawHistory h;
    for (int i = 0; i < 374; ++i) {
        h.push_back(Numbers(1, 2, 3, 4 + i % 17, 21 + i % 17));
    }
    const int m = 200;
    const SimulationResult r = Simulate(CountHistory(h), Options(m, 1, 2));
    for (const int s : {0, 1, 2, 5, 6}) {
        SCOPED_TRACE(kOrder[s]);
        EXPECT_EQ(r.statistics[static_cast<std::size_t>(s)].p, 1.0 / (m + 1));
    }
    EXPECT_EQ(r.statistics[0].observed, 374.0);
    EXPECT_EQ(r.statistics[1].observed, 0.0);
    EXPECT_EQ(r.statistics[6].observed, 374.0);
    // And a history as random as the simulated ones is nowhere near the edge: history 0 of
    // seed 9 against the simulation of seed 1.
    const SimulationResult random =
        Simulate(CountHistory(SimulatedHistory(9, 0, 374)), Options(m, 1, 2));
    EXPECT_GT(random.statistics[2].p, 1.0 / (m + 1));
}

TEST(Simulate, RawChiSquaredHasTheWithoutReplacementScale) {
    // X^2 * 37/33 follows chi-squared(37), so the simulated median of the raw X^2 is near
    // 33/37 of chi-squared(37)'s median (32.4); draws with replacement would put it near the
    // median itself (36.3). 4,000 histories put the sample median within about 0.3 of it.
    const HistoryCounts observed = CountHistory(kr::testing::Shipped());
    const SimulationResult r = Simulate(observed, Options(4000, 11, 0));
    const double median =
        boost::math::quantile(boost::math::chi_squared_distribution<double>(37.0), 0.5);
    EXPECT_NEAR(r.statistics[2].median, median * 33.0 / 37.0, 1.0);
    // And the upper 5 %: chi-squared(37)'s 95th percentile, scaled alike.
    const double upper =
        boost::math::quantile(boost::math::chi_squared_distribution<double>(37.0), 0.95);
    EXPECT_NEAR(r.statistics[2].p95, upper * 33.0 / 37.0, 2.0);
}

TEST(Simulate, NoSimulationGivesTheObservedValuesOnly) {
    const HistoryCounts observed = CountHistory(kr::testing::Shipped());
    const SimulationResult r = Simulate(observed, Options(0, 3, 0));
    EXPECT_EQ(r.seed, 3u);
    EXPECT_EQ(r.histories, 0);
    EXPECT_FALSE(r.cancelled);
    const std::vector<double> seen = HistoryStatistics(observed);
    ASSERT_EQ(r.statistics.size(), 8u);
    for (std::size_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(kOrder[s]);
        EXPECT_EQ(r.statistics[s].observed, seen[s]);
        EXPECT_TRUE(std::isnan(r.statistics[s].median));
        EXPECT_TRUE(std::isnan(r.statistics[s].p));
        EXPECT_TRUE(r.statistics[s].histogram.empty());
    }
}

TEST(Simulate, StatisticsAShortRangeLacks) {
    // Five draws: no gap test and (for one draw) no repeat test; those stay NaN with their p,
    // the others are simulated.
    const DrawHistory five = {Numbers(1, 2, 3, 4, 5), Numbers(1, 6, 7, 8, 9),
                              Numbers(10, 11, 12, 13, 14), Numbers(1, 2, 15, 16, 17),
                              Numbers(18, 19, 20, 21, 22)};
    const SimulationResult r = Simulate(CountHistory(five), Options(64, 1, 1));
    EXPECT_TRUE(std::isnan(r.statistics[4].observed));
    EXPECT_TRUE(std::isnan(r.statistics[4].p));
    EXPECT_TRUE(r.statistics[4].histogram.empty());
    EXPECT_EQ(r.statistics[3].observed, 2.0); // 1 in draws 0, 1 and 3
    EXPECT_FALSE(std::isnan(r.statistics[7].p));
    const SimulationResult single =
        Simulate(CountHistory(DrawHistory{Numbers(1, 2, 3, 4, 5)}), Options(64, 1, 1));
    EXPECT_TRUE(std::isnan(single.statistics[7].p));
    EXPECT_EQ(single.statistics[3].observed, -1.0);
}

TEST(Simulate, CancelledBeforeTheStartGivesNoSimulatedFigures) {
    const std::atomic<bool> cancel{true};
    SimulationOptions o = Options(5000, 1, 2);
    o.cancel = &cancel;
    const SimulationResult r = Simulate(CountHistory(kr::testing::Shipped()), o);
    EXPECT_TRUE(r.cancelled);
    for (const SimulatedStatistic& s : r.statistics) {
        EXPECT_TRUE(std::isnan(s.p)) << s.name;
        EXPECT_TRUE(s.histogram.empty()) << s.name;
    }
}

TEST(Simulate, CancelledFromTheProgressCallback) {
    std::atomic<bool> cancel{false};
    int calls = 0;
    SimulationOptions o = Options(200000, 1, 2);
    o.cancel = &cancel;
    o.progress = [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 200000);
        EXPECT_LT(done, total);
        cancel = true;
    };
    const SimulationResult r = Simulate(CountHistory(kr::testing::Shipped()), o);
    EXPECT_TRUE(r.cancelled);
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(std::isnan(r.statistics[0].p));
}

TEST(Simulate, ProgressRisesToTheTotal) {
    std::vector<int> seen;
    SimulationOptions o = Options(3000, 1, 2);
    o.progress = [&](int done, int total) {
        EXPECT_EQ(total, 3000);
        seen.push_back(done);
    };
    const SimulationResult r = Simulate(CountHistory(kr::testing::Shipped()), o);
    EXPECT_FALSE(r.cancelled);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 3000);
}

TEST(Simulate, RejectsNegativeCounts) {
    const HistoryCounts observed = CountHistory(kr::testing::Shipped());
    EXPECT_THROW(Simulate(observed, Options(-1, 1, 1)), std::invalid_argument);
    EXPECT_THROW(Simulate(observed, Options(10, 1, -2)), std::invalid_argument);
}

} // namespace
} // namespace kr::stats
