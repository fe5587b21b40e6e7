// The back-test of the 'OVERDUE' picks over the longest history the store holds (51,200
// generated draws: 51,000 draws tested, the normal approximation) and over 5,200 draws
// (5,000 tested, the largest exact convolution), with 5 picks.
#include "stats/backtest.h"
#include "stats/simulation.h"
#include "views/overdue_analysis.h"

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

void BM_Backtest(benchmark::State& state) {
    const auto draws = static_cast<int>(state.range(0));
    const std::vector<kr::DrawRecord> history = kr::stats::SimulatedHistory(1, 0, draws);
    for (auto _ : state) {
        const kr::stats::BacktestResult r = kr::stats::Backtest(history, 0, history.size(), 5);
        benchmark::DoNotOptimize(r.cold.p);
    }
}
BENCHMARK(BM_Backtest)->Arg(51200)->Arg(5200)->Arg(374)->Unit(benchmark::kMillisecond);

void BM_ExactTail(benchmark::State& state) {
    const auto draws = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kr::stats::HitSumUpperTail(draws, 5, draws * 25 / 38 + 40));
    }
}
BENCHMARK(BM_ExactTail)->Arg(174)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The chart's rating function alone, the floor of one tested draw.
void BM_OverdueRatings(benchmark::State& state) {
    const std::vector<kr::DrawRecord> history = kr::stats::SimulatedHistory(1, 0, 200);
    kr::RecentDraws recent;
    std::copy(history.begin(), history.end(), recent.rows.begin() + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kr::ComputeOverdueFigures(recent).ratings.data());
    }
}
BENCHMARK(BM_OverdueRatings)->Unit(benchmark::kMicrosecond);

void BM_PicksBefore(benchmark::State& state) {
    const std::vector<kr::DrawRecord> history = kr::stats::SimulatedHistory(1, 0, 400);
    std::size_t t = 200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kr::stats::PicksBefore(history, t, 5).cold.data());
        t = t == 399 ? 200 : t + 1;
    }
}
BENCHMARK(BM_PicksBefore)->Unit(benchmark::kMicrosecond);

} // namespace
