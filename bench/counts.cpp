// The counts behind the Frequency Chart and the Skipping Habit Table, walked over the draws
// (as the paints did) against read from what the store keeps beside the history
// (core/number_occurrences.h, as the paints do now), on the shipped history and on the
// longest one the ring header allows (the shipped draws, then generated ones,
// bench/generated_results.h), in one run: the walked figures grow with the history, the kept
// ones do not. Also the cost of making the kept occurrences, which every start pays once, and
// of keeping them through an import that corrects every draw.
//
//   Walked/Kept FrequencyCounts/D/M  the counts up to the newest of D draws (M = 0) or up to
//                                    the middle one (M = 1)
//   Walked/Kept SkipTable/D/S        number 17's gap table over the span of S newest draws
//                                    (S = 0: every draw, "since October 7, 1992")
//   MakeOccurrences/D                NumberOccurrences of D draws
//   CorrectEveryDraw                 DrawStore::Correct of each of 51,200 draws in turn
#include "archives/frequency_chart.h"
#include "bench/generated_results.h"
#include "core/number_occurrences.h"
#include "views/skipping_habit_analysis.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTested = 17;

const kr::DrawHistory& History(std::int64_t length) {
    static const kr::DrawHistory shipped = kr::bench::GeneratedHistory(374);
    static const kr::DrawHistory longest = kr::bench::GeneratedHistory(kr::kMaxHistoryLength);
    return length <= 374 ? shipped : longest;
}

const kr::NumberOccurrences& Occurrences(std::int64_t length) {
    static const kr::NumberOccurrences shipped(History(374));
    static const kr::NumberOccurrences longest(History(kr::kMaxHistoryLength));
    return length <= 374 ? shipped : longest;
}

int Span(const benchmark::State& state, const kr::DrawHistory& history) {
    return state.range(1) == 0 ? static_cast<int>(history.size())
                               : static_cast<int>(state.range(1));
}

// The selected draw of FrequencyCounts/D/M.
std::int32_t Selected(const benchmark::State& state, std::size_t length) {
    const auto newest = static_cast<std::int32_t>(length) - 1;
    return state.range(1) == 0 ? newest : newest / 2;
}

void WalkedFrequencyCounts(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    const std::int32_t last = Selected(state, history.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(kr::CountDrawnNumbers(history, last));
    }
}

void KeptFrequencyCounts(benchmark::State& state) {
    const kr::NumberOccurrences& occurrences = Occurrences(state.range(0));
    const std::int32_t last = Selected(state, static_cast<std::size_t>(occurrences.Length()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(occurrences.CountsUpTo(last));
    }
}

void WalkedSkipTable(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    const int span = Span(state, history);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kr::CountSkips(history, kTested, span));
    }
}

void KeptSkipTable(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    const kr::NumberOccurrences& occurrences = Occurrences(state.range(0));
    const int span = Span(state, history);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kr::CountSkips(occurrences, occurrences.Length(), kTested, span));
    }
}

void MakeOccurrences(benchmark::State& state) {
    const kr::DrawHistory& history = History(state.range(0));
    for (auto _ : state) {
        kr::NumberOccurrences occurrences(history);
        benchmark::DoNotOptimize(occurrences.Of(kTested).data());
    }
}

constexpr std::int64_t kLongest = static_cast<std::int64_t>(kr::kMaxHistoryLength);

BENCHMARK(WalkedFrequencyCounts)->ArgsProduct({{374, kLongest}, {0, 1}});
BENCHMARK(KeptFrequencyCounts)->ArgsProduct({{374, kLongest}, {0, 1}});
BENCHMARK(WalkedSkipTable)->ArgsProduct({{374, kLongest}, {200, 0}});
BENCHMARK(KeptSkipTable)->ArgsProduct({{374, kLongest}, {200, 0}});
BENCHMARK(MakeOccurrences)->Arg(374)->Arg(kLongest)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Every draw of the longest history corrected once, oldest first, as an import of a file
// that corrects the whole history does (ApplyImportPlan corrects one draw at a time): the
// kept occurrences follow each correction.
void CorrectEveryDraw(benchmark::State& state) {
    const kr::DrawHistory& history = History(kLongest);
    const std::vector<kr::DrawRecord> corrections =
        kr::bench::GeneratedDraws(history.size() + 7);
    for (auto _ : state) {
        state.PauseTiming();
        kr::DrawStore store{kr::DrawHistory(history)};
        state.ResumeTiming();
        for (std::size_t i = 0; i < history.size(); ++i) {
            // Shifted by 7 so that most draws change.
            if (!store.Correct(static_cast<std::int32_t>(i), corrections[i + 7]).Ok()) {
                state.SkipWithError("a correction was refused");
                return;
            }
        }
        benchmark::DoNotOptimize(store.Occurrences().Of(kTested).data());
    }
}

BENCHMARK(CorrectEveryDraw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
