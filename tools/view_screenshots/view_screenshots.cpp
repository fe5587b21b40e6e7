// view_screenshots: writes the client surfaces of the Frequency Analyzer and the Regression
// Analyzer, as the program paints them on the shipped history right after opening (200
// draws, tested number 1), as PNG files for the documentation:
//   <dir>/frequency-analyzer.png, <dir>/regression-analyzer.png (638 x 440 each).
// The push buttons are the host's and do not appear; the pictures hold what the views draw.
//
// Usage: view_screenshots <dir>     (the documentation keeps them in docs/views)
//
// Built by hand against the libraries of a build tree, e.g. with the tree in build/views:
//   c++ -std=c++20 -O2 -I. tools/view_screenshots/view_screenshots.cpp
//       build/views/views/libkestrana_views.a build/views/shell/libkestrana_shell.a
//       build/views/resources/libkestrana_resources.a
//       build/views/platform/libkestrana_platform.a build/views/core/libkestrana_core.a
//       -lpng -lz -o /tmp/view_screenshots
//   /tmp/view_screenshots docs/views
// (each command on one line)
#include "core/commands.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "views/frequency_analyzer_window.h"
#include "views/regression_analyzer_window.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

template <class V> kr::ViewFactory Factory() {
    return [](kr::AnalyzerApplication& app, kr::ui::Window& parent, std::string caption) {
        return std::unique_ptr<kr::ui::Window>(
            std::make_unique<V>(app, parent, std::move(caption)));
    };
}

// Opens the view of main button `button` in a fresh program, paints it and writes its
// client surface to `path`. Returns false (with a message on stderr) when anything fails.
bool WriteView(int button, const std::string& path) {
    kr::AnalyzerApplication app(
        kr::ViewCatalog{{kr::idFrequencyAnalyses, Factory<kr::FrequencyAnalyzerWindow>()},
                        {kr::idRegressionAnalyses, Factory<kr::RegressionAnalyzerWindow>()}});
    kr::MainWindow& main = app.InitMainWindow();
    app.Desktop().PaintPending();
    if (!app.Desktop().ClickButton(main, button) || app.Desktop().Top() == &main) {
        std::fprintf(stderr, "view_screenshots: button %d opened no view\n", button);
        return false;
    }
    app.Desktop().PaintPending();
    if (const kr::Status written = app.Desktop().Top()->Surface().WritePng(path); !written) {
        std::fprintf(stderr, "view_screenshots: %s\n", written.Message().c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: view_screenshots <dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = WriteView(kr::idFrequencyAnalyses, dir + "/frequency-analyzer.png") &&
                    WriteView(kr::idRegressionAnalyses, dir + "/regression-analyzer.png");
    return ok ? 0 : 1;
}
