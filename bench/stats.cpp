// The statistics of `kestrana stats` without simulated histories, on the shipped history (374
// draws) and on the longest history the ring header allows (51,200: the shipped draws, then
// generated ones, bench/generated_results.h). The aims at 51,200 draws: the whole report
// within 50 ms, the pairs and triples within 10 ms. bench/stats_bench.sh runs this beside the
// same figures in NumPy and SciPy and the subcommand's peak memory.
//
//   Report/D            ComputeStatsReport of D draws: every figure, the back-test included
//   Figures/D           every figure but the back-test (what bench/stats_numpy.py computes)
//   ReportAndWriters/D  the same, then the text report, the JSON and the CSV files
//   PairsTriples/D      the counting pass and the pair and triple figures (p, q, the top 20)
//   Counting/D          the counting pass alone, which every figure starts from
#include "app/stats_report.h"
#include "bench/generated_results.h"
#include "stats/chance_tests.h"
#include "stats/combination_figures.h"
#include "stats/number_figures.h"
#include "stats/shape_figures.h"
#include "stats/history_counts.h"
#include "stats/report.h"

#include <benchmark/benchmark.h>

namespace {

const kr::DrawHistory& History(std::int64_t length) {
    static const kr::DrawHistory shipped = kr::bench::GeneratedHistory(374);
    static const kr::DrawHistory longest = kr::bench::GeneratedHistory(kr::kMaxHistoryLength);
    return length <= 374 ? shipped : longest;
}

kr::stats::ReportOptions NoSimulation() {
    kr::stats::ReportOptions options;
    options.simulations = 0;
    return options;
}

void Report(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    for (auto _ : state) {
        const kr::stats::StatsReport report =
            kr::stats::ComputeStatsReport(history, {0, history.size()}, NoSimulation());
        benchmark::DoNotOptimize(report.tests.data());
    }
}

void Figures(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    for (auto _ : state) {
        const kr::stats::HistoryCounts counts = kr::stats::CountHistory(history);
        benchmark::DoNotOptimize(kr::stats::ComputeNumberFigures(counts).data());
        benchmark::DoNotOptimize(kr::stats::UniformityTest(counts).p);
        benchmark::DoNotOptimize(kr::stats::GapTest(counts).p);
        benchmark::DoNotOptimize(kr::stats::ComputePairFigures(counts).top.data());
        benchmark::DoNotOptimize(kr::stats::ComputeTripleFigures(counts).top.data());
        benchmark::DoNotOptimize(kr::stats::RepeatTest(counts).p);
        benchmark::DoNotOptimize(kr::stats::ComputeShapeFigures(history).sums.sd);
    }
}

void ReportAndWriters(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    kr::StatsRequest request;
    request.simulations = 0;
    const kr::stats::DrawRange range{0, history.size()};
    for (auto _ : state) {
        const kr::stats::StatsReport report =
            kr::stats::ComputeStatsReport(history, range, NoSimulation());
        const kr::ExportProvenance provenance =
            kr::StatsProvenance(request, history, range, "bench");
        std::string text = kr::FormatStatsText(report, provenance);
        std::string json = kr::StatsJson(report, provenance);
        auto csv = kr::StatsCsvFiles(report, history, provenance);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(json.data());
        benchmark::DoNotOptimize(csv.data());
    }
}

void PairsTriples(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    for (auto _ : state) {
        const kr::stats::HistoryCounts counts = kr::stats::CountHistory(history);
        const kr::stats::CombinationFigures pairs = kr::stats::ComputePairFigures(counts);
        const kr::stats::CombinationFigures triples = kr::stats::ComputeTripleFigures(counts);
        benchmark::DoNotOptimize(pairs.top.data());
        benchmark::DoNotOptimize(triples.top.data());
    }
}

void Counting(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    for (auto _ : state) {
        const kr::stats::HistoryCounts counts = kr::stats::CountHistory(history);
        benchmark::DoNotOptimize(counts.triples.data());
    }
}

} // namespace

BENCHMARK(Report)->Arg(374)->Arg(kr::kMaxHistoryLength)->Unit(benchmark::kMillisecond);
BENCHMARK(Figures)->Arg(374)->Arg(kr::kMaxHistoryLength)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportAndWriters)->Arg(374)->Arg(kr::kMaxHistoryLength)->Unit(benchmark::kMillisecond);
BENCHMARK(PairsTriples)->Arg(374)->Arg(kr::kMaxHistoryLength)->Unit(benchmark::kMillisecond);
BENCHMARK(Counting)->Arg(374)->Arg(kr::kMaxHistoryLength)->Unit(benchmark::kMillisecond);
