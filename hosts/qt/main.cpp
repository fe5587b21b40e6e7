// `kestrana`: the analyzer in a real window. With no arguments it is the program. The
// command line (command_line.h) picks one of three programs, each in a file of its own:
//   - the runs with no window (help, version, a usage error, the subcommands of
//     subcommands.h): windowless_run.h; they need no display;
//   - the screenshot run, a picture of the window made offscreen: screenshot_run.h;
//   - the program in its window: window_run.h.
#include "hosts/qt/command_line.h"
#include "hosts/qt/screenshot_run.h"
#include "hosts/qt/window_run.h"
#include "hosts/qt/windowless_run.h"
#include "storage/data_location.h"

#include <QStringList>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    const kr::qt::CommandLine line = kr::qt::ParseCommandLine(args);
    if (const std::optional<int> status = kr::qt::RunWithoutWindow(
            line, kr::storage::ProcessEnvironment, std::cout, std::cerr)) {
        return *status;
    }
    if (line.mode == kr::qt::CommandLine::Mode::Screenshot) {
        return kr::qt::RunScreenshot(line, argc, argv);
    }
    return kr::qt::RunWindow(line, argc, argv);
}
