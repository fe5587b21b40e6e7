// What chance looks like: M random histories of the observed range's length n, every draw five
// distinct numbers of 38 taken uniformly, and for eight statistics of the history where the
// observed value falls among the simulated ones.
//
// The same seed gives the same result, to the bit, on every platform and for any number of
// threads: history h draws from its own stream, derived from (seed, h) alone, and its values
// are stored at h whichever thread computes them.
#pragma once

#include "stats/history_counts.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kr::stats {

struct SimulationOptions {
    int histories = 10000;  // M, 0..; 0 gives the observed values only
    std::uint64_t seed = 1; // the stream of history h is derived from (seed, h)
    int threads = 0;        // 0: every core; more threads than blocks of histories are not used
    // Called on the calling thread as histories complete (done of total), about every 50 ms,
    // and with (total, total) at the end unless cancelled; may be empty.
    std::function<void(int done, int total)> progress;
    // When it becomes true the workers stop after their current history and Simulate returns
    // with `cancelled` set and no simulated figures.
    const std::atomic<bool>* cancel = nullptr;
};

// One bar of a statistic's histogram: the simulated values in [value, value + binWidth).
struct HistogramBin {
    double value = 0.0;
    std::int64_t count = 0;
};

struct SimulatedStatistic {
    std::string name;
    double observed = 0.0;
    // Quantiles of the simulated values, q(a) the smallest simulated value whose share of
    // values at or below it reaches a; NaN without a simulation.
    double median = 0.0, p05 = 0.0, p95 = 0.0;
    // (1 + #{simulated >= observed}) / (M + 1), with <= for leastCount: the chance that a
    // random history is at least this extreme, counting the observed one among them; NaN
    // without a simulation or when the statistic does not exist for n draws.
    double p = 0.0;
    // The simulated values in ascending bins: one per value for the whole-number statistics
    // (binWidth 1), bins of a round width for the chi-squared ones; empty without a
    // simulation.
    double binWidth = 1.0;
    std::vector<HistogramBin> histogram;
};

struct SimulationResult {
    std::uint64_t seed = 0;
    int histories = 0; // M as asked
    bool cancelled = false;
    // largestCount, leastCount, chi2 (the raw X^2), longestGap, gapChi2, largestPair,
    // largestTriple, repeatChi2, in this order.
    std::vector<SimulatedStatistic> statistics;
};

inline constexpr int kSimulatedStatistics = 8;

// The eight statistics of one history, in the order above. longestGap is -1 when no number
// occurs twice; gapChi2 and repeatChi2 are NaN when their tests do not exist for n draws.
std::vector<double> HistoryStatistics(const HistoryCounts& counts);

// Simulates options.histories histories of observed.draws draws and sets each statistic
// against them. Throws std::invalid_argument for histories < 0 or threads < 0.
SimulationResult Simulate(const HistoryCounts& observed, const SimulationOptions& options);

// The draws of simulated history `history` for `seed`: the stream Simulate uses, for tests and
// for showing one random history.
std::vector<DrawRecord> SimulatedHistory(std::uint64_t seed, int history, int draws);

} // namespace kr::stats
