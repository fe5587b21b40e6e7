// view_screenshots: writes the client surface of every view of the program's catalogue, as
// the program paints it on the shipped history right after opening (200 draws, tested
// number 1, the date views' first selections), as a PNG file for the documentation:
//   <dir>/<name>.png, 638 x 440 each, the name from the window class ("FrequencyAnalyzerWindow"
//   gives frequency-analyzer.png).
// The push buttons are the host's and do not appear; the pictures hold what the views draw.
// For pictures of the whole window, buttons and menu bar included, use
// `kestrana --screenshot`.
//
// Usage: kr_view_screenshots <dir>     (the documentation keeps them in docs/views)
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/application.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// "FrequencyAnalyzerWindow" -> "frequency-analyzer".
std::string FileStem(std::string_view windowName) {
    if (windowName.ends_with("Window")) {
        windowName.remove_suffix(6);
    }
    std::string stem;
    for (char c : windowName) {
        if (std::isupper(static_cast<unsigned char>(c)) && !stem.empty()) {
            stem += '-';
        }
        stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

// Opens the view of `mode` in a fresh program, paints it and writes its client surface to
// `path`. Returns false (with a message on stderr) when anything fails.
bool WriteView(kr::ViewMode mode, const std::string& path) {
    kr::AnalyzerApplication app(kr::DefaultViewCatalog());
    app.InitMainWindow();
    app.Desktop().PaintPending();
    kr::ui::Window* view = kr::OpenViewOfMode(app, mode);
    if (view == nullptr) {
        std::fprintf(stderr, "view_screenshots: the view of mode %d does not open\n",
                     kr::ModeNumber(mode));
        return false;
    }
    if (const kr::Status written = view->Surface().WritePng(path); !written) {
        std::fprintf(stderr, "view_screenshots: %s\n", written.Message().c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kr_view_screenshots <dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (const auto& [mode, factory] : kr::DefaultViewCatalog()) {
        const std::string name = FileStem(kr::FindViewMode(mode).windowName);
        ok = WriteView(mode, dir + "/" + name + ".png") && ok;
    }
    return ok ? 0 : 1;
}
