// Does the 'OVERDUE' chart pick winners? For each draw t of a range that has at least 200
// draws before it, the chart's ratings from the 200 draws before t name the m coldest numbers
// (highest rating) and the m hottest (lowest rating); their hits in draw t are summed over the
// range and set against what chance gives.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kr::stats {

// The chart reads the 200 most recent draws, so a draw is tested only with this many before
// it.
inline constexpr std::size_t kBacktestWindow = 200;
inline constexpr int kLeastPicks = 1, kMostPicks = 10;
// Up to this many draws the p is exact; beyond, a normal approximation.
inline constexpr int kExactBacktestDraws = 5000;

struct BacktestSide {
    std::int64_t hits = 0; // summed over the T draws
    double expected = 0.0; // T m 5/38
    double p = 0.0;        // P(a sum of T chance hit counts >= hits); NaN when T = 0
};

struct BacktestResult {
    int picks = 5;                    // m
    int draws = 0;                    // T, the draws tested
    bool normalApproximation = false; // T > kExactBacktestDraws: p from the normal approximation
    BacktestSide cold, hot;
};

// The m numbers the chart rates coldest and hottest from the 200 draws before history index
// t (t >= 200), ties to the smaller number, each list in order of its pick.
struct OverduePicks {
    std::array<int, kMostPicks> cold{};
    std::array<int, kMostPicks> hot{};
};
OverduePicks PicksBefore(std::span<const DrawRecord> history, std::size_t t, int picks);

// The back-test over history indices first..end-1 (the range), each draw t with t >= 200, on
// `threads` threads (0: every core; a long range only, the result the same for any count).
// Throws std::invalid_argument when picks is outside 1..10, the range outside the history or
// threads negative.
BacktestResult Backtest(std::span<const DrawRecord> history, std::size_t first, std::size_t end,
                        int picks, int threads = 0);

// P(S >= hits) for S the sum of `draws` independent hit counts of `picks` numbers in a draw
// of five of 38 (each hypergeometric). Exact by convolution up to kExactBacktestDraws draws;
// beyond, the normal approximation with continuity correction, and *normal is set. NaN for
// draws = 0.
double HitSumUpperTail(int draws, int picks, std::int64_t hits, bool* normal = nullptr);

// The same for several hit totals from one distribution of the sum.
std::vector<double> HitSumUpperTails(int draws, int picks, std::span<const std::int64_t> hits,
                                     bool* normal = nullptr);

} // namespace kr::stats
