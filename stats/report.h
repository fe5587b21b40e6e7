// Every figure of a range of the draw history at once, as plain structs: what a report, a
// file or a window shows. ComputeStatsReport is a pure function of the history, the range
// and the options.
#pragma once

#include "core/draw_store.h"
#include "stats/backtest.h"
#include "stats/chance_tests.h"
#include "stats/combination_figures.h"
#include "stats/history_counts.h"
#include "stats/number_figures.h"
#include "stats/shape_figures.h"
#include "stats/simulation.h"
#include "stats/ticket_figures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    // The threads of the simulation and the back-test; 0: every core. Any count gives the same.
    int threads = 0;
    // The simulation's progress (done of total histories), on the calling thread; may be empty.
    std::function<void(int done, int total)> progress;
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
    "uniformity",  "gaps",          "repeats",      "largestCount", "leastCount",
    "largestPair", "largestTriple", "backtestCold", "backtestHot"};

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
    SimulationResult simulation; // histories 0: the observed values only
    BacktestResult backtest;
    std::vector<TestRow> tests; // kTestNames, in order
};

// The figures of the draws history[range.first .. range.end - 1] (range within the history).
StatsReport ComputeStatsReport(std::span<const DrawRecord> history, DrawRange range,
                               const ReportOptions& options);

// The table of tests from the rows' p (NaN for a test not made), with Holm's adjustment.
std::vector<TestRow> TestTable(const std::array<double, kTestNames.size()>& p);

// Whether a test of the table takes its p from the simulated histories (largestCount,
// leastCount, largestPair, largestTriple): without a simulation its p is NaN because none was
// run, not because the range lacks the test.
bool IsSimulatedTest(std::string_view name);

// The report with `simulation` in place of its own: a finished run of Simulate on the report's
// counts (any seed, histories and threads), made later or elsewhere, as when a window runs it
// on a worker thread after showing the other figures. The table of tests takes the
// simulation's p's, with Holm's adjustment across them all, so the report equals
// ComputeStatsReport with the simulation's histories and seed. Throws std::invalid_argument
// for a cancelled run, or one whose observed values are not those of the report's counts.
void SetSimulation(StatsReport& report, SimulationResult simulation);

} // namespace kr::stats
