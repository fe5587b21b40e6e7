/*
 * Runs the tests and figures on one slice of the history and gathers them in one StatsReport. The
 * slice is counted once and those counts feed the tests of uniformity, gaps and repeats, while the
 * back-test gets the whole history with the slice's bounds. The simulation goes in last, through
 * SetSimulation, which checks that it belongs to the report and then rebuilds the table of tests
 * from p's already stored there. A run supplied later takes the same path.
 */
#include "stats/report.h"

#include "stats/adjust.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kr::stats {

std::vector<TestRow> TestTable(const std::array<double, kTestNames.size()>& p) {
    // Rows, names and p's are matched by index alone, so p must come in the order of kTestNames.
    const std::vector<double> holm = HolmAdjust(p);
    std::vector<TestRow> rows;
    for (std::size_t i = 0; i < p.size(); ++i) {
        rows.push_back({kTestNames[i], p[i], holm[i]});
    }
    return rows;
}

bool IsSimulatedTest(std::string_view name) {
    return name == "largestCount" || name == "leastCount" || name == "largestPair" ||
           name == "largestTriple";
}

void SetSimulation(StatsReport& report, SimulationResult simulation) {
    if (simulation.cancelled) {
        throw std::invalid_argument("a cancelled simulation has no figures");
    }
    // The observed values are a function of the counts alone: equal values (NaN where both
    // lack the statistic) show the run was made on this report's draws.
    const std::vector<double> observed = HistoryStatistics(report.counts);
    // The sizes are compared first because std::equal reads as many statistics as observed has,
    // and would run past the end of a shorter list.
    const bool same = simulation.statistics.size() == observed.size() &&
                      std::equal(observed.begin(), observed.end(), simulation.statistics.begin(),
                                 [](double o, const SimulatedStatistic& s) {
                                     return o == s.observed ||
                                            (std::isnan(o) && std::isnan(s.observed));
                                 });
    if (!same) {
        throw std::invalid_argument("the simulation was not made on the report's draws");
    }
    // The report is first changed here, after both checks, so a rejected run leaves it as it was.
    report.simulation = std::move(simulation);
    // The simulation's statistics in its order: largestCount 0, leastCount 1, largestPair 5,
    // largestTriple 6. Their p's are NaN without simulated histories.
    const auto simulatedP = [&report](std::size_t i) {
        return report.simulation.statistics[i].p;
    };
    // One p for each name of kTestNames, in its order; a p left out at the end would still compile
    // and stand as 0, not NaN.
    report.tests = TestTable({report.uniformity.p, report.gaps.p, report.repeats.p, simulatedP(0),
                              simulatedP(1), simulatedP(5), simulatedP(6), report.backtest.cold.p,
                              report.backtest.hot.p});
}

StatsReport ComputeStatsReport(std::span<const DrawRecord> history, DrawRange range,
                               const ReportOptions& options) {
    StatsReport report;
    report.range = range;
    // Needs first <= end <= history.size(), which subspan does not check.
    const std::span<const DrawRecord> draws = history.subspan(range.first, range.Draws());
    report.counts = CountHistory(draws);
    report.numbers = ComputeNumberFigures(report.counts);
    report.uniformity = UniformityTest(report.counts);
    report.gaps = GapTest(report.counts);
    report.pairs = ComputePairFigures(report.counts);
    report.triples = ComputeTripleFigures(report.counts);
    report.repeats = RepeatTest(report.counts);
    report.shape = ComputeShapeFigures(draws);
    if (options.ticket) {
        report.ticket =
            ComputeTicketFigures(draws, static_cast<std::int32_t>(range.first), *options.ticket);
    }
    SimulationOptions simulation;
    simulation.histories = options.simulations;
    simulation.seed = options.seed;
    simulation.threads = options.threads;
    simulation.progress = options.progress;
    // Must be stored before SetSimulation, which copies the back-test's two p's into the table.
    report.backtest = Backtest(history, range.first, range.end, options.picks, options.threads);
    SetSimulation(report, Simulate(report.counts, simulation));
    return report;
}

} // namespace kr::stats
