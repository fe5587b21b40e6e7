#include "stats/report.h"

#include "stats/adjust.h"

#include <limits>

namespace kr::stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

std::vector<TestRow> TestTable(const std::array<double, kTestNames.size()>& p) {
    const std::vector<double> holm = HolmAdjust(p);
    std::vector<TestRow> rows;
    for (std::size_t i = 0; i < p.size(); ++i) {
        rows.push_back({kTestNames[i], p[i], holm[i]});
    }
    return rows;
}

StatsReport ComputeStatsReport(std::span<const DrawRecord> history, DrawRange range,
                               const ReportOptions& options) {
    StatsReport report;
    report.range = range;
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
    report.simulation = Simulate(report.counts, simulation);
    report.backtest = Backtest(history, range.first, range.end, options.picks, options.threads);
    // The simulation's statistics in its order: largestCount 0, leastCount 1, largestPair 5,
    // largestTriple 6. Their p's are NaN without simulated histories.
    const auto simulatedP = [&report](std::size_t i) {
        return i < report.simulation.statistics.size() ? report.simulation.statistics[i].p : kNaN;
    };
    report.tests = TestTable({report.uniformity.p, report.gaps.p, report.repeats.p, simulatedP(0),
                              simulatedP(1), simulatedP(5), simulatedP(6), report.backtest.cold.p,
                              report.backtest.hot.p});
    return report;
}

} // namespace kr::stats
