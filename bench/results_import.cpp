// Planning the import of a large results file: 10^5 valid consecutive draws after the
// shipped history, which the history cannot take in whole (the ring header describes at most
// kMaxHistoryLength = 51,200 draws, so the plan must end in one error, quickly), and the
// largest file that fits, 51,200 - 374 new draws. Besides the time, each benchmark reports
// the file's size and the peak of heap bytes in use while one plan is made, above what was in
// use before it (counted by the allocation functions of this program below).
#include "core/results_import.h"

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

// `count` draws after the shipped history as a file: a header, then "YYYY-MM-DD,n1,..,n5"
// with five distinct numbers of a fixed pseudo-random sequence.
std::string GeneratedFile(std::size_t count) {
    std::string text = "date,n1,n2,n3,n4,n5\n";
    text.reserve(text.size() + 28 * count);
    std::uint32_t state = 20240229;
    for (std::size_t k = 0; k < count; ++k) {
        const kr::DrawDate date = kr::ComputeDrawDate(static_cast<std::int32_t>(kShipped + k));
        std::array<char, 16> day{};
        std::snprintf(day.data(), day.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
        text += day.data();
        std::array<bool, 39> taken{};
        for (int picked = 0; picked < kr::kNumbersPerDraw;) {
            state = state * 1664525u + 1013904223u;
            const auto n = static_cast<std::size_t>(1 + (state >> 16) % 38);
            if (!taken[n]) {
                taken[n] = true;
                ++picked;
                text += ',';
                text += std::to_string(n);
            }
        }
        text += '\n';
    }
    return text;
}

void PlanOf(benchmark::State& state, std::size_t count, bool fits) {
    const std::string file = GeneratedFile(count);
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
    const std::string file = GeneratedFile(kr::kMaxHistoryLength - kShipped);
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
