// `kestrana`: the analyzer in a real window. With no arguments it is the program. The
// command line (command_line.h) picks one of three programs, each in a file of its own:
//   - the runs with no window (help, version, a usage error, the subcommands of
//     subcommands.h): windowless_run.h; they need no display;
//   - the screenshot run, a picture of the window made offscreen: screenshot_run.h;
//   - the program in its window: window_run.h.
// The executable itself links no Qt: the screenshot run, the window run and the PDF of
// `stats --pdf` are in kestrana-window.so (window_module.h), loaded only for those runs.
#include "hosts/qt/command_line.h"
#include "hosts/qt/option_parser.h"
#include "hosts/qt/window_module_loader.h"
#include "hosts/qt/windowless_run.h"
#include "storage/data_location.h"
#include "storage/sqlite.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(kr::qt::ArgumentText(argv[i]));
    }
    const kr::qt::CommandLine line = kr::qt::ParseCommandLine(args);
    const kr::qt::WindowModule* module = nullptr;
    if (kr::qt::NeedsWindowModule(line)) {
        const kr::Result<const kr::qt::WindowModule*> loaded = kr::qt::LoadWindowModule();
        if (!loaded) {
            std::cerr << "kestrana: " << loaded.Message() << "\n";
            return 1;
        }
        module = loaded.Value();
    }
    const kr::qt::SubcommandHost host{module ? module->statsReportPdf : nullptr};
    kr::storage::sql::TuneSqliteForThisProcess(); // before any run opens a draw file
    if (const std::optional<int> status = kr::qt::RunWithoutWindow(
            line, kr::storage::ProcessEnvironment, std::cout, std::cerr, host)) {
        return *status;
    }
    if (line.mode == kr::qt::CommandLine::Mode::Screenshot) {
        return module->runScreenshot(line, argc, argv);
    }
    return module->runWindow(line, argc, argv);
}
