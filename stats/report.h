// Every figure of a range of the draw history at once, as plain structs: what a report, a
// file or a window shows. ComputeStatsReport is a pure function of the history, the range
// and the options.
#pragma once

#include "core/draw_store.h"
#include "stats/chance_tests.h"
#include "stats/combination_figures.h"
#include "stats/history_counts.h"
#include "stats/number_figures.h"
#include "stats/shape_figures.h"
#include "stats/ticket_figures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kr::stats {

// The draws of the history at indices first..end - 1.
struct DrawRange {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t Draws() const { return end - first; }
};

struct ReportOptions {
    std::optional<Ticket> ticket; // the ticket figures, when one is given
    int picks = 5;                // the back-test's m coldest and m hottest numbers, 1..10
    int simulations = 10000;      // simulated histories; 0 gives the observed values only
    std::uint64_t seed = 1;       // the simulation's seed
    int threads = 0;              // 0: every core; the result is the same for any count
};

// The statistics the simulation compares with chance, in this order.
inline constexpr std::array<const char*, 8> kSimulatedNames = {
    "largestCount", "leastCount",  "chi2",          "longestGap",
    "gapChi2",      "largestPair", "largestTriple", "repeatChi2"};

struct SimulatedBin {
    double value = 0.0;
    std::int64_t count = 0;
};

// One statistic: its observed value and, over the simulated histories, the median, the 5th and
// 95th percentiles, the Monte Carlo p and the histogram (all NaN or empty without histories).
struct SimulatedFigure {
    std::string name;
    double observed = 0.0;
    double median = 0.0;
    double p05 = 0.0;
    double p95 = 0.0;
    double p = 0.0;
    std::vector<SimulatedBin> histogram;
};

struct SimulationFigures {
    std::uint64_t seed = 1;
    int histories = 0;
    std::vector<SimulatedFigure> statistics; // kSimulatedNames, in order
};

// The back-test of the 'OVERDUE' ratings: hits of the m coldest and m hottest numbers.
struct BacktestSideFigures {
    std::int64_t hits = 0;
    double expected = 0.0;
    double p = 0.0; // NaN when there is no draw to test
};

struct BacktestFigures {
    int picks = 5;
    int draws = 0; // T, the draws of the range with at least 200 draws before them
    bool normalApproximation = false;
    BacktestSideFigures cold;
    BacktestSideFigures hot;
};

// One row of the table of tests: a test's p (NaN when it was not made) and Holm's adjustment
// across the rows that have one.
struct TestRow {
    std::string name;
    double p = 0.0;
    double pHolm = 0.0;
};

// The names of the table's rows, in its order.
inline constexpr std::array<const char*, 9> kTestNames = {
    "uniformity",    "gaps",         "repeats",      "largestCount", "leastCount",
    "largestPair",   "largestTriple", "backtestCold", "backtestHot"};

struct StatsReport {
    DrawRange range;
    HistoryCounts counts;
    std::vector<NumberFigure> numbers; // 1..38
    UniformityResult uniformity;
    GapResult gaps;
    CombinationFigures pairs;
    CombinationFigures triples;
    RepeatResult repeats;
    ShapeFigures shape;
    std::optional<TicketFigures> ticket;
    SimulationFigures simulation;
    std::optional<BacktestFigures> backtest; // none until the back-test is made
    std::vector<TestRow> tests; // kTestNames, in order
};

// The figures of the draws history[range.first .. range.end - 1] (range within the history).
StatsReport ComputeStatsReport(std::span<const DrawRecord> history, DrawRange range,
                               const ReportOptions& options);

// The observed value of each statistic of kSimulatedNames (the simulation's first column).
std::vector<SimulatedFigure> ObservedStatistics(const HistoryCounts& counts);

// The table of tests from the rows' p (NaN for a test not made), with Holm's adjustment.
std::vector<TestRow> TestTable(const std::array<double, kTestNames.size()>& p);

} // namespace kr::stats
