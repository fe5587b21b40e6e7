// A full paint of the main window and of every view of the program's catalogue, and the
// panel routines that views run outside a paint, against the floor of filling the whole
// client surface (638 x 440) once.
//
// The floor runs on its own (FillClientSurface) and, to give a ratio that both halves share
// the same moment of the machine, also inside each paint benchmark: every iteration times one
// floor fill and one full paint with the steady clock, the paint's time is reported as the
// iteration time and the counters say
//   floor_ns   mean time of one floor fill in the same run,
//   x_floor    total paint time / total floor time, the paint's cost in floor fills.
// In a paint benchmark the floor fill is the erase of the view's own surface in the class
// brush, and the paint follows it, as the desktop's paint pass runs them: the paint is the
// view's own Paint with a context over its surface clipped to the client area, without
// recording; the figures are recomputed from the draw data on every call, as on every real
// paint. The program's clock tells the same time in every run, so the Random Numbers
// Generator paints the same set each time. Panel routines that the views also run on their
// own (the patterns map, the skip table, the date panel) draw over a finished view with no
// erase; they are timed alone against a floor fill of a second surface, each reached by its
// internal command.
//
// After the run a table gives each full paint as a ratio to the plain fill: the median time
// of one paint over the median time of one FillClientSurface iteration, both from the final
// run of their benchmarks in this process (each iteration is timed with the steady clock),
// with the limit each paint is held to: 2 fills for a view, 3 for the main window with its
// title picture. A second column adds the erase: (median erase + median paint) / median fill.
#include "app/view_catalog.h"
#include "bench/bench_program.h"
#include "core/commands.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/application.h"
#include "shell/palette.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The times of every iteration of each benchmark's final run, in seconds, by name. A
// benchmark function runs several times while the library settles its iteration count; each
// run replaces what the one before it left.
using Samples = std::map<std::string, std::vector<double>>;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// A program on the shipped history with the view of `mode` open and painted (mode 0: the
// main window alone), its random set drawn from a fixed time of day.
using OpenView = kr::bench::BenchProgram;

constexpr kr::gfx::Rect kClient{0, 0, kr::ui::kClientWidth, kr::ui::kClientHeight};

// (The rows are looked at through the const surface: taking them to write would end what the
// surface knows of its fill, which the desktop's erase leaves to the paint.)
void FillOnce(kr::gfx::Surface& surface) {
    kr::gfx::DeviceContext dc(surface, kClient);
    dc.FillRect(kClient, kr::gfx::Brush{kr::kLightGray});
    benchmark::DoNotOptimize(std::as_const(surface).Data());
    benchmark::ClobberMemory();
}

void PaintOnce(kr::ui::Window& view) {
    kr::gfx::DeviceContext dc(view.Surface(), kClient);
    view.Paint(dc);
    benchmark::DoNotOptimize(view.Surface().Data());
    benchmark::ClobberMemory();
}

constexpr const char* kFillName = "FillClientSurface";
constexpr const char* kFloorSuffix = "/floor";

void FillClientSurface(benchmark::State& state, Samples* samples) {
    kr::gfx::Surface surface(kr::ui::kClientWidth, kr::ui::kClientHeight);
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        FillOnce(surface);
        times.push_back(Seconds(t0, Clock::now()));
    }
    state.SetItemsProcessed(state.iterations() * kr::ui::kClientWidth * kr::ui::kClientHeight);
    (*samples)[kFillName] = std::move(times);
}

// Times `work` against one floor fill of `floor` per iteration, as described at the top.
// Every iteration's time of `work` goes to (*samples)[name], of the floor fill to
// (*samples)[name + kFloorSuffix].
template <class Work>
void AgainstFloor(benchmark::State& state, Samples* samples, const std::string& name,
                  kr::gfx::Surface& floor, Work&& work) {
    std::vector<double> times;
    std::vector<double> floorTimes;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        FillOnce(floor);
        const Clock::time_point t1 = Clock::now();
        work();
        const Clock::time_point t2 = Clock::now();
        const double seconds = Seconds(t1, t2);
        times.push_back(seconds);
        floorTimes.push_back(Seconds(t0, t1));
        state.SetIterationTime(seconds);
    }
    const double workSeconds = std::accumulate(times.begin(), times.end(), 0.0);
    const double floorSeconds = std::accumulate(floorTimes.begin(), floorTimes.end(), 0.0);
    (*samples)[name] = std::move(times);
    (*samples)[name + kFloorSuffix] = std::move(floorTimes);
    const double n = static_cast<double>(state.iterations());
    if (n > 0.0 && floorSeconds > 0.0) {
        state.counters["floor_ns"] = benchmark::Counter(floorSeconds / n * 1e9);
        state.counters["x_floor"] = benchmark::Counter(workSeconds / floorSeconds);
    }
}

void PaintAgainstFloor(benchmark::State& state, Samples* samples, const std::string& name,
                       kr::ViewMode mode) {
    OpenView open(mode);
    if (open.View() == nullptr) {
        state.SkipWithError("the view does not open");
        return;
    }
    AgainstFloor(state, samples, name, open.View()->Surface(), [&] { PaintOnce(*open.View()); });
}

// A panel routine alone: the internal command sent as its view's commands send it, drawn at
// once through the view's own context over the whole client area.
void PanelAgainstFloor(benchmark::State& state, Samples* samples, const std::string& name,
                       kr::ViewMode mode, int command) {
    OpenView open(mode);
    if (open.View() == nullptr) {
        state.SkipWithError("the view does not open");
        return;
    }
    kr::ui::Desktop* desktop = open.View()->GetDesktop();
    kr::gfx::Surface floor(kr::ui::kClientWidth, kr::ui::kClientHeight);
    AgainstFloor(state, samples, name, floor, [&] {
        if (!desktop->SendCommand(command)) {
            state.SkipWithError("the command reaches no view");
        }
        benchmark::DoNotOptimize(open.View()->Surface().Data());
        benchmark::ClobberMemory();
    });
}

// The panels that views redraw at once, outside any paint.
struct Panel {
    const char* name;
    kr::ViewMode mode;
    int command;
};
constexpr Panel kPanels[] = {
    {"PatternsWindowShowPatterns", kr::ViewMode::Patterns, kr::cmShowPatterns},
    {"SkippingHabitWindowShowSkipTable", kr::ViewMode::SkippingHabitTable, kr::cmShowSkipTable},
    {"PaintDatePanel", kr::ViewMode::FrequencyChartDate,
     kr::cmShowDate}, // the date panel of the date-selection views
};

// One paint benchmark per view of the program's catalogue, the main window's own, and one
// per panel routine. Returns the full paints with the number of fills each is held to.
std::vector<std::pair<std::string, double>> RegisterPaints(Samples& samples) {
    std::vector<std::pair<std::string, kr::ViewMode>> paints = {
        {"MainWindowPaint", kr::ViewMode::Main}};
    for (const auto& [mode, factory] : kr::DefaultViewCatalog()) {
        paints.emplace_back(std::string(kr::FindViewMode(mode).windowName) + "Paint", mode);
    }
    std::vector<std::pair<std::string, double>> limits;
    for (const auto& [name, mode] : paints) {
        benchmark::RegisterBenchmark(name.c_str(), PaintAgainstFloor, &samples, name, mode)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        limits.emplace_back(name, mode == kr::ViewMode::Main ? 3.0 : 2.0);
    }
    for (const Panel& panel : kPanels) {
        benchmark::RegisterBenchmark(panel.name, PanelAgainstFloor, &samples,
                                     std::string(panel.name), panel.mode, panel.command)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return limits;
}

// The ratio table, after the run.
void PrintRatios(const Samples& samples,
                 const std::vector<std::pair<std::string, double>>& limits) {
    const auto fill = samples.find(kFillName);
    if (fill == samples.end() || fill->second.empty()) {
        return; // the plain fill did not run (a filter left it out)
    }
    const double fillSeconds = Median(fill->second);
    std::printf("\nFull paint / plain fill (medians of one iteration, this run; %s %.1f us)\n",
                kFillName, fillSeconds * 1e6);
    std::printf("%-32s %10s %8s %6s %14s\n", "paint", "median_us", "x_fill", "limit",
                "erase+paint");
    for (const auto& [name, limit] : limits) {
        const auto paint = samples.find(name);
        const auto erase = samples.find(name + kFloorSuffix);
        if (paint == samples.end() || paint->second.empty() || erase == samples.end()) {
            continue;
        }
        const double seconds = Median(paint->second);
        const double ratio = seconds / fillSeconds;
        const double withErase = (Median(erase->second) + seconds) / fillSeconds;
        std::printf("%-32s %10.1f %8.2f %6.1f %14.2f%s\n", name.c_str(), seconds * 1e6, ratio,
                    limit, withErase, ratio <= limit ? "" : "  over");
    }
}

} // namespace

// Our own main (it takes the place of benchmark_main's) so that the table can follow the run.
int main(int argc, char** argv) {
    Samples samples;
    benchmark::RegisterBenchmark(kFillName, FillClientSurface, &samples)
        ->Unit(benchmark::kMicrosecond);
    const std::vector<std::pair<std::string, double>> limits = RegisterPaints(samples);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios(samples, limits);
    return 0;
}
