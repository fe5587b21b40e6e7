// `kestrana`: the analyzer in a real window. With no arguments it is the program: one
// running copy per user, the main window on the screen, the program ends with the main
// window. The host's own options (--help, --version, --zoom, --data, --screenshot) and the
// subcommands (import, log, undo, export) are described in command_line.h; a subcommand runs
// before any application object exists, so it needs no display.
//
// The draws come from the draw file (--data FILE, else the default one); a file that cannot
// be loaded ends the program with status 1 after a message box (a line on standard error in
// a screenshot run), and the file is left as it is.
//
// KESTRANA_EXIT_AFTER_FIRST_PAINT=1 makes the program report its first paint and exit, for
// the start-up benchmark (first_paint_report.h).
#include "app/exports.h"
#include "app/view_catalog.h"
#include "hosts/qt/command_line.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/display_check.h"
#include "hosts/qt/first_paint_report.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/import_preview.h"
#include "hosts/qt/screenshot.h"
#include "hosts/qt/surface_view.h"
#include "hosts/script/step_script.h"
#include "platform/dialog_layout.h"
#include "shell/application.h"
#include "shell/draw_data.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "storage/data_location.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The draws the run uses: the file --data names, else the default draw file; a screenshot
// run without --data uses the shipped history and saves nothing.
kr::Result<kr::DrawData> LoadDraws(const kr::qt::CommandLine& line, bool screenshot) {
    if (!line.dataPath.empty()) {
        return kr::OpenDrawData(line.dataPath);
    }
    if (screenshot) {
        return kr::DrawData();
    }
    const kr::Result<std::string> path =
        kr::storage::DefaultDrawFilePath(kr::storage::ProcessEnvironment);
    if (!path) {
        return path.GetStatus();
    }
    return kr::OpenDrawData(path.Value());
}

} // namespace

int main(int argc, char** argv) {
    using kr::qt::CommandLine;
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine line = kr::qt::ParseCommandLine(args);
    switch (line.mode) {
    case CommandLine::Mode::Help:
        std::cout << (line.subcommand ? kr::qt::UsageText(*line.subcommand) : kr::qt::UsageText());
        return 0;
    case CommandLine::Mode::Version:
        std::cout << kr::qt::VersionText();
        return 0;
    case CommandLine::Mode::Error:
        std::cerr << "kestrana: " << line.error << "\n" << kr::qt::TryHelpText(line);
        return 2;
    case CommandLine::Mode::Subcommand:
        return kr::qt::RunSubcommand(*line.subcommand, line.arguments,
                                     kr::storage::ProcessEnvironment, std::cout, std::cerr);
    case CommandLine::Mode::Run:
    case CommandLine::Mode::Screenshot:
        break;
    }
    const bool screenshot = line.mode == CommandLine::Mode::Screenshot;

    kr::script::Script script;
    if (screenshot) {
        if (!line.scriptPath.empty()) {
            kr::Result<kr::script::Script> loaded = kr::script::LoadScript(line.scriptPath);
            if (!loaded) {
                std::cerr << "kestrana: " << loaded.Message() << "\n";
                return 2;
            }
            script = std::move(loaded).Value();
        }
        // The picture is made in memory, whatever display there is or isn't.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (const kr::Status display = kr::qt::CheckDisplay(kr::storage::ProcessEnvironment);
               !display) {
        // Qt would end in a fatal error (an abort) on a display it cannot reach.
        std::cerr << "kestrana: " << display.Message() << "\n";
        return 1;
    }

    // A second start while the program runs ends at once, before any window. Screenshot
    // runs are unattended copies and may run beside the program.
    std::optional<kr::InstanceLock> instance;
    if (!screenshot) {
        kr::InstanceLock::Attempt attempt =
            kr::InstanceLock::AcquireDefault(kr::LockPlace::FromEnvironment());
        switch (attempt.outcome) {
        case kr::InstanceLock::Outcome::Acquired:
            instance = std::move(attempt.lock);
            break;
        case kr::InstanceLock::Outcome::HeldByOther:
            return 0;
        case kr::InstanceLock::Outcome::Unprotected:
            std::cerr << attempt.Warning("kestrana") << "\n";
            break;
        }
    }

    // Whole-number device pixel ratios keep every surface pixel a square of device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrana"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrana"));
    QApplication::setApplicationVersion(QStringLiteral(KR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrana"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kr::qt::ResourceIcon("KR"))));

    kr::Result<kr::DrawData> draws = LoadDraws(line, screenshot);
    if (!draws) {
        const std::string message =
            draws.Message() + ". The program ends; the file is left as it is.";
        std::cerr << "kestrana: " << message << "\n";
        if (!screenshot) {
            kr::qt::BuildDialog(kr::ui::MessageDialog(kr::kProgramTitle, message), nullptr,
                                kr::qt::ResourceIcon)
                ->exec();
        }
        return 1;
    }

    kr::AnalyzerApplication app(kr::DefaultViewCatalog(), std::move(draws).Value());
    const kr::ViewExporter exporter(app, KR_VERSION); // the context menu's exports
    kr::qt::HostWindow host(app.Desktop(), kr::qt::ChooseZoom(line.zoom), kr::qt::ResourceIcon);
    host.SetExporter(&exporter);
    app.InitMainWindow();
    host.Sync();

    if (screenshot) {
        host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
        host.show();
        const kr::qt::Played played = kr::qt::PlayScript(host, script, line.scriptPath);
        for (const std::string& warning : played.warnings) {
            std::cerr << "kestrana: " << warning << "\n";
        }
        if (!played.failure.Ok()) { // no picture: the probe stops at a failed step too
            std::cerr << "kestrana: " << played.failure.Message() << "\n";
            return 1;
        }
        host.Sync();
        if (const kr::Status written = kr::qt::WriteWindowPng(host, line.screenshotPath);
            !written) {
            std::cerr << "kestrana: " << written.Message() << "\n";
            return 1;
        }
        return 0;
    }

    if (kr::qt::FirstPaintReportWanted()) {
        bool reported = false;
        host.SetPaintedHandler([&reported] {
            if (!reported) {
                reported = true;
                kr::qt::ReportFirstPaint();
                QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            }
        });
    }
    host.SetImportHandler(
        [&app, &host](const QString& path) { kr::qt::ImportResultsFile(app, host, path); });
    host.SetEndedHandler([] { QCoreApplication::quit(); });
    host.show();
    return QApplication::exec();
}
