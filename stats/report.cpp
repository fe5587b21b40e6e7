#include "stats/report.h"

#include "stats/adjust.h"

#include <algorithm>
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

std::vector<SimulatedFigure> ObservedStatistics(const HistoryCounts& counts) {
    const auto numbers = std::span(counts.count).subspan(1);
    const auto gaps = std::span(counts.longestGap).subspan(1);
    // A range of no draws has no largest or least count; with no number seen twice there is no
    // longest gap (longestGap is -1 for those).
    const bool any = counts.draws > 0;
    const int longest = *std::max_element(gaps.begin(), gaps.end());
    const auto most = [](const std::vector<std::int32_t>& c) {
        return c.empty() ? kNaN : static_cast<double>(*std::max_element(c.begin(), c.end()));
    };
    const std::array<double, kSimulatedNames.size()> observed = {
        any ? *std::max_element(numbers.begin(), numbers.end()) : kNaN,
        any ? *std::min_element(numbers.begin(), numbers.end()) : kNaN,
        UniformityTest(counts).chi2,
        longest >= 0 ? longest : kNaN,
        GapChi2(GapBinsFor(counts.draws), counts),
        any ? most(counts.pairs) : kNaN,
        any ? most(counts.triples) : kNaN,
        RepeatChi2(counts)};
    std::vector<SimulatedFigure> figures;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        figures.push_back({kSimulatedNames[i], observed[i], kNaN, kNaN, kNaN, kNaN, {}});
    }
    return figures;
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
    report.simulation.seed = options.seed;
    report.simulation.histories = 0;
    report.simulation.statistics = ObservedStatistics(report.counts);
    const auto simulatedP = [&report](std::size_t i) { return report.simulation.statistics[i].p; };
    const double cold = report.backtest ? report.backtest->cold.p : kNaN;
    const double hot = report.backtest ? report.backtest->hot.p : kNaN;
    // largestCount, leastCount, largestPair, largestTriple: the simulation's p (NaN without it).
    report.tests = TestTable({report.uniformity.p, report.gaps.p, report.repeats.p, simulatedP(0),
                              simulatedP(1), simulatedP(5), simulatedP(6), cold, hot});
    return report;
}

} // namespace kr::stats
