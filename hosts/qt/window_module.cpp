// The entry point of kestrana-window.so (window_module.h). Everything else in the module is
// hidden: the static libraries are built with hidden visibility and linked with
// --exclude-libs, so that their calls bind inside the module and cost what they cost in an
// executable.
#include "hosts/qt/window_module.h"

#include "hosts/qt/screenshot_run.h"
#include "hosts/qt/stats_print.h"
#include "hosts/qt/window_run.h"

namespace {

constexpr kr::qt::WindowModule kModule{kr::qt::kWindowModuleLayout, KR_VERSION,
                                       kr::qt::RunWindow, kr::qt::RunScreenshot,
                                       kr::qt::StatsReportPdfWithoutDisplay};

} // namespace

extern "C" __attribute__((visibility("default"))) const kr::qt::WindowModule*
kestrana_window_module() {
    return &kModule;
}
