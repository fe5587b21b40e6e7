// The program a paint benchmark runs: the application on a given history with its main
// window shown and painted, and the view of one mode opened as a user opens it (mode 0: the
// main window alone). Its clock always tells the same time of day, so the Random Numbers
// Generator draws the same set in every run and every run paints the same work.
#pragma once

#include "app/open_view.h"
#include "app/view_catalog.h"
#include "shell/application.h"
#include "tests/support/scripted_random.h"

#include <memory>

namespace kr::bench {

// Noon: the time of day whose packed seed (4,320,000) draws the benchmarks' random set.
inline constexpr TimeOfDay kBenchTimeOfDay{12, 0, 0, 0};

class BenchProgram {
public:
    // set: the views the program is made of (the program's own by default).
    explicit BenchProgram(ViewMode mode, DrawStore store = DrawStore(), const ViewSet& set = {})
        : app_(WindowsOf(set.views), DrawData(std::move(store)),
               std::make_unique<test::FixedClock>(kBenchTimeOfDay),
               std::make_unique<StandardRandomSource>(), set.modes) {
        app_.InitMainWindow();
        app_.Desktop().PaintPending();
        view_ = mode == ViewMode::Main ? app_.Desktop().Top() : OpenViewOfMode(app_, mode);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // The open view, nullptr when the catalogue lacks it.
    ui::Window* View() { return view_; }
    AnalyzerApplication& App() { return app_; }

private:
    AnalyzerApplication app_;
    ui::Window* view_ = nullptr;
};

} // namespace kr::bench
