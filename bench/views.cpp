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
// The paint is the view's own Paint with a context over its surface clipped to the client
// area, as the desktop's paint pass calls it, without recording: the figures are recomputed
// from the draw data on every call, as on every real paint. Panel routines that the views
// also run on their own (the patterns map, the skip table, the date panel) are timed alone
// the same way, each reached by its internal command.
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/application.h"
#include "shell/palette.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A program on the shipped history with the view of `mode` open and painted (mode 0: the
// main window alone).
class OpenView {
public:
    explicit OpenView(int mode) : app_(kr::DefaultViewCatalog()) {
        app_.InitMainWindow();
        app_.Desktop().PaintPending();
        view_ = mode == 0 ? app_.Desktop().Top() : kr::OpenViewOfMode(app_, mode);
    }
    kr::ui::Window* View() { return view_; }

private:
    kr::AnalyzerApplication app_;
    kr::ui::Window* view_ = nullptr;
};

constexpr kr::gfx::Rect kClient{0, 0, kr::ui::kClientWidth, kr::ui::kClientHeight};

void FillOnce(kr::gfx::Surface& surface) {
    kr::gfx::DeviceContext dc(surface, kClient);
    dc.FillRect(kClient, kr::gfx::Brush{kr::kLightGrey});
    benchmark::DoNotOptimize(surface.Data());
    benchmark::ClobberMemory();
}

void PaintOnce(kr::ui::Window& view) {
    kr::gfx::DeviceContext dc(view.Surface(), kClient);
    view.Paint(dc);
    benchmark::DoNotOptimize(view.Surface().Data());
    benchmark::ClobberMemory();
}

void FillClientSurface(benchmark::State& state) {
    kr::gfx::Surface surface(kr::ui::kClientWidth, kr::ui::kClientHeight);
    for (auto _ : state) {
        FillOnce(surface);
    }
    state.SetItemsProcessed(state.iterations() * kr::ui::kClientWidth * kr::ui::kClientHeight);
}

// Times `work` against one floor fill per iteration, as described at the top.
template <class Work> void AgainstFloor(benchmark::State& state, Work&& work) {
    kr::gfx::Surface floor(kr::ui::kClientWidth, kr::ui::kClientHeight);
    double workSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        FillOnce(floor);
        const Clock::time_point t1 = Clock::now();
        work();
        const Clock::time_point t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        workSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0.0 && floorSeconds > 0.0) {
        state.counters["floor_ns"] = benchmark::Counter(floorSeconds / n * 1e9);
        state.counters["x_floor"] = benchmark::Counter(workSeconds / floorSeconds);
    }
}

void PaintAgainstFloor(benchmark::State& state, int mode) {
    OpenView open(mode);
    if (open.View() == nullptr) {
        state.SkipWithError("the view does not open");
        return;
    }
    AgainstFloor(state, [&] { PaintOnce(*open.View()); });
}

// A panel routine alone: the internal command sent as its view's commands send it, drawn at
// once through the view's own context over the whole client area.
void PanelAgainstFloor(benchmark::State& state, int mode, int command) {
    OpenView open(mode);
    if (open.View() == nullptr) {
        state.SkipWithError("the view does not open");
        return;
    }
    kr::ui::Desktop* desktop = open.View()->GetDesktop();
    AgainstFloor(state, [&] {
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
    int mode;
    int command;
};
constexpr Panel kPanels[] = {
    {"PatternsWindowShowPatterns", 6, kr::cmShowPatterns},
    {"SkippingHabitWindowShowSkipTable", 9, kr::cmShowSkipTable},
    {"PaintDatePanel", 5, kr::cmShowDate}, // the date panel of the date-selection views
};

// One paint benchmark per view of the program's catalogue, the main window's own, and one
// per panel routine.
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("MainWindowPaint", PaintAgainstFloor, 0)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (const auto& [mode, factory] : kr::DefaultViewCatalog()) {
        const std::string name = std::string(kr::FindViewMode(mode)->windowName) + "Paint";
        benchmark::RegisterBenchmark(name.c_str(), PaintAgainstFloor, mode)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Panel& panel : kPanels) {
        benchmark::RegisterBenchmark(panel.name, PanelAgainstFloor, panel.mode, panel.command)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

BENCHMARK(FillClientSurface)->Unit(benchmark::kMicrosecond);
