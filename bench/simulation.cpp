// The simulation of random histories: 10,000 histories of the shipped history's 374 draws
// (the default of the statistics), on 1, 2, 4 and every core, in wall-clock time; the aim is
// within 1 s on 2 cores. A second benchmark times one history's draws, count and statistics
// alone, the unit the threads share.
#include "core/draw_store.h"
#include "stats/history_counts.h"
#include "stats/simulation.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

void BM_Simulate10000(benchmark::State& state) {
    const kr::stats::HistoryCounts observed = kr::stats::CountHistory(kr::ShippedHistory());
    kr::stats::SimulationOptions options;
    options.histories = 10000;
    options.seed = 1;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const kr::stats::SimulationResult r = kr::stats::Simulate(observed, options);
        benchmark::DoNotOptimize(r.statistics.data());
    }
    state.counters["threads"] = options.threads == 0
                                    ? static_cast<double>(std::thread::hardware_concurrency())
                                    : options.threads;
}
BENCHMARK(BM_Simulate10000)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OneHistory(benchmark::State& state) {
    kr::stats::HistoryCounts counts;
    int h = 0;
    for (auto _ : state) {
        const auto draws = kr::stats::SimulatedHistory(1, h++, 374);
        kr::stats::CountHistory(draws, counts);
        benchmark::DoNotOptimize(kr::stats::HistoryStatistics(counts).data());
    }
}
BENCHMARK(BM_OneHistory)->Unit(benchmark::kMicrosecond);

} // namespace
