// The chi-squared tests of a range of draws against chance, computed from its HistoryCounts:
// how even the 38 counts are, how the pooled skips between occurrences spread, and how many
// numbers each draw repeats from the one before. The observed report and every simulated
// history use these same functions, so a simulated statistic and its observed value come from
// one computation.
//
// Chance here is the game's own: every draw is five distinct numbers of 38, each five-number
// set equally likely, the draws independent. p = 5/38 is the chance that a given number is in
// a given draw. The distributions are Boost.Math's.
#pragma once

#include "stats/history_counts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kr::stats {

inline constexpr double kNumberChance = 5.0 / 38.0; // p

// Uniformity of the 38 counts.
struct UniformityResult {
    double chi2 = 0.0;          // X^2 = sum over the numbers of (C - E)^2 / E, E = n p
    double chi2Corrected = 0.0; // X^2 * 37 / 33, which follows chi-squared with df degrees
    int df = 37;
    double p = 0.0; // upper tail of chi-squared(37) at chi2Corrected
};

// X^2 of the counts and its p. With n = 0 every value but df is NaN.
UniformityResult UniformityTest(const HistoryCounts& counts);

// X^2 alone (NaN with n = 0), the same value as UniformityTest's chi2.
double UniformityChi2(const HistoryCounts& counts);

// One bin of the gap test: skips of `skip` draws, or of `skip` draws or more in the last bin.
struct GapBin {
    int skip = 0;
    bool orMore = false;
    std::int64_t observed = 0;
    double expected = 0.0;

    // "7", or "28+" for the last bin.
    std::string Label() const;
};

struct GapResult {
    std::vector<GapBin> bins; // g = 0..G-1 and "G or more"; empty when there is no test
    double chi2 = 0.0;        // NaN when there is no test
    int df = 0;               // G
    double p = 0.0;           // upper tail of chi-squared(G); NaN when there is no test
};

// The bins of the gap test for a range of n draws, which depend on n alone: G and the G + 1
// expected counts. G = 0 (and no expectations) when even G = 1 fails.
struct GapBinning {
    int g = 0;
    std::vector<double> expected;
};
GapBinning GapBinsFor(int draws);

// The pooled skips of `counts` against their expectation, in the bins of GapBinsFor.
GapResult GapTest(const HistoryCounts& counts);

// The gap test's chi^2 alone, in bins made beforehand for counts.draws draws (what each
// simulated history needs): NaN when binning.g is 0.
double GapChi2(const GapBinning& binning, const HistoryCounts& counts);

// Repeats from the draw before: the histogram of r = 0..5 and the chi^2 over the bins 0, 1, 2
// and "3 or more".
struct RepeatBin {
    int repeats = 0; // r
    std::int64_t observed = 0;
    double expected = 0.0;
};

struct RepeatResult {
    std::vector<RepeatBin> bins; // r = 0..5, always six
    double chi2 = 0.0;           // NaN with fewer than 2 draws
    int df = 3;
    double p = 0.0; // upper tail of chi-squared(3); NaN with fewer than 2 draws
};

RepeatResult RepeatTest(const HistoryCounts& counts);

// The repeat test's chi^2 alone (NaN with fewer than 2 draws).
double RepeatChi2(const HistoryCounts& counts);

} // namespace kr::stats
