#include "hosts/qt/screenshot_run.h"

#include "hosts/qt/hosted_program.h"
#include "hosts/qt/screenshot.h"
#include "hosts/qt/surface_view.h"
#include "hosts/script/step_script.h"

#include <iostream>
#include <memory>
#include <string>

namespace kr::qt {
namespace {

// The draws of a screenshot run: the file --data names, else the shipped history.
Result<DrawData> LoadScreenshotDraws(const CommandLine& line) {
    if (line.dataPath.empty()) {
        return DrawData();
    }
    return OpenDrawData(line.dataPath);
}

} // namespace

int RunScreenshot(const CommandLine& line, int& argc, char** argv) {
    script::Script script;
    if (!line.scriptPath.empty()) {
        Result<script::Script> loaded = script::LoadScript(line.scriptPath);
        if (!loaded) {
            std::cerr << "kestrana: " << loaded.Message() << "\n";
            return 2;
        }
        script = std::move(loaded).Value();
    }
    // The picture is made in memory, whatever display there is or isn't.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QApplication> qapp = StartQt(argc, argv);

    Result<DrawData> draws = LoadScreenshotDraws(line);
    if (!draws) {
        std::cerr << "kestrana: " << LoadFailureText(draws.GetStatus()) << "\n";
        return 1;
    }
    if (!draws.Value().notice.empty()) {
        std::cerr << "kestrana: " << draws.Value().notice << "\n";
    }
    HostedProgram program(std::move(draws).Value(), ChooseZoom(line.zoom));
    HostWindow& host = program.Host();
    host.SetDialogMode(HostWindow::DialogMode::Dismiss);
    host.SetButtonFocus(false);
    host.show();
    if (const Status played = PlayScript(host, script); !played) {
        // No picture: the probe stops at a failed step too.
        std::cerr << "kestrana: " << played.Message() << "\n";
        return 1;
    }
    host.Sync();
    if (const Status written = WriteWindowPng(host, line.screenshotPath); !written) {
        std::cerr << "kestrana: " << written.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace kr::qt
