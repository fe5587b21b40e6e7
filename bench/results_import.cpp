// Planning the import of a large results file: 10^5 valid consecutive draws after the
// shipped history, which the history cannot take in whole (the ring header describes at most
// kMaxHistoryLength = 51,200 draws, so the plan must end in one error, quickly), and the
// largest file that fits, 51,200 - 374 new draws. Besides the time, each benchmark reports
// the file's size and the peak of heap bytes in use while one plan is made, above what was in
// use before it (counted by the allocation functions of this program below).
#include "core/results_import.h"

#include "bench/generated_results.h"
#include "core/import_report.h"

#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <span>
#include <string>

namespace {

// Heap bytes in use and their peak, for the whole program: the counters of one benchmark
// program, not of the analyzer.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now = heapInUse += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void* p) {
    if (p != nullptr) {
        heapInUse -= malloc_usable_size(p);
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace {

constexpr std::size_t kShipped = 374;

void PlanOf(benchmark::State& state, std::size_t count, bool fits) {
    const std::string file = kr::bench::GeneratedResultsFile(count);
    const std::span<const kr::DrawRecord> history = kr::ShippedHistory();
    {
        const std::size_t before = heapInUse.load();
        heapPeak = before;
        const kr::ImportPlan plan = kr::PlanImport(file, "generated.csv", history);
        state.counters["peak_heap_MiB"] =
            static_cast<double>(heapPeak.load() - before) / (1024.0 * 1024.0);
        const bool expected = fits ? plan.Ok() && plan.changes.size() == count
                                   : plan.counts.errors == 1 && plan.changes.empty();
        if (!expected) {
            state.SkipWithError(kr::FormatImportReport(plan).c_str());
            return;
        }
    }
    for (auto _ : state) {
        kr::ImportPlan plan = kr::PlanImport(file, "generated.csv", history);
        benchmark::DoNotOptimize(plan);
    }
    state.counters["file_MiB"] = static_cast<double>(file.size()) / (1024.0 * 1024.0);
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

// 10^5 new draws: 48,574 of them past the limit, one error and no changes.
void BM_PlanImport100000PastTheLimit(benchmark::State& state) {
    PlanOf(state, 100000, false);
}
BENCHMARK(BM_PlanImport100000PastTheLimit)->Unit(benchmark::kMillisecond);

// The largest import the history takes: 51,200 - 374 = 50,826 new draws.
void BM_PlanImportLargestThatFits(benchmark::State& state) {
    PlanOf(state, kr::kMaxHistoryLength - kShipped, true);
}
BENCHMARK(BM_PlanImportLargestThatFits)->Unit(benchmark::kMillisecond);

// The same plan applied to the in-memory store, for what a writer adds on top of planning.
void BM_PlanAndApplyLargestThatFits(benchmark::State& state) {
    const std::string file = kr::bench::GeneratedResultsFile(kr::kMaxHistoryLength - kShipped);
    for (auto _ : state) {
        kr::DrawStore store;
        const kr::ImportPlan plan = kr::PlanImport(file, "generated.csv", store.History());
        if (!kr::ApplyImportPlan(plan, store).Ok()) {
            state.SkipWithError("the plan did not apply");
            return;
        }
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_PlanAndApplyLargestThatFits)->Unit(benchmark::kMillisecond);

} // namespace
