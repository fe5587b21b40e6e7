#include "hosts/qt/window_run.h"

#include "hosts/qt/behind_the_window.h"
#include "hosts/qt/change_log_dialog.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/draw_file_watch.h"
#include "hosts/qt/display_check.h"
#include "hosts/qt/first_paint_report.h"
#include "hosts/qt/hosted_program.h"
#include "hosts/qt/import_preview.h"
#include "hosts/qt/running_copy.h"
#include "hosts/qt/surface_view.h"
#include "hosts/qt/zoom.h"
#include "hosts/qt/zoomed_font.h"
#include "platform/dialog_layout.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "storage/data_location.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSettings>
#include <QTimer>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace kr::qt {
namespace {

// The path of the program's draw file: the file --data names, else the default draw file.
Result<std::string> ProgramDrawFilePath(const CommandLine& line) {
    if (!line.dataPath.empty()) {
        return line.dataPath;
    }
    return storage::DefaultDrawFilePath(storage::ProcessEnvironment);
}

// Qt finds the fonts of the menus and buttons (fontconfig's configuration, then each face
// and its metrics) the first time it measures a text with them, which the first window's
// menu bar does. Measured here, while the draw file is still being read on its own thread,
// that no longer waits for the file; the window then finds them ready.
void FindFontsAhead(int zoom) {
    for (const char* widgetClass : {"QMenuBar", "QMenu", "QPushButton"}) {
        QFontMetrics(ScaledFont(QApplication::font(widgetClass), zoom))
            .size(Qt::TextSingleLine, QStringLiteral("Help"));
    }
}

// How long a second start waits for the running copy to answer, in milliseconds: the copy
// answers from its event loop, which a long paint or a modal dialog's loop may hold briefly.
constexpr int kShowAnswerTimeMs = 3000;

} // namespace

int RunWindow(const CommandLine& line, int& argc, char** argv) {
    if (const Status display = CheckDisplay(storage::ProcessEnvironment); !display) {
        // Qt would end in a fatal error (an abort) on a display it cannot reach.
        std::cerr << "kestrana: " << display.Message() << "\n";
        return 1;
    }

    // A second start while the program runs asks the running copy to bring its window to
    // the front and ends at once, before any window of its own. (Screenshot runs are
    // unattended copies and may run beside the program: they take no lock.)
    std::optional<InstanceLock> instance;
    const std::string lockPath = InstanceLock::DefaultPath(LockPlace::FromEnvironment());
    InstanceLock::Attempt attempt = InstanceLock::AcquireDefault(LockPlace::FromEnvironment());
    switch (attempt.outcome) {
    case InstanceLock::Outcome::Acquired:
        instance = std::move(attempt.lock);
        break;
    case InstanceLock::Outcome::HeldByOther:
        // A holder without a window (the probe, say) serves no socket: say who holds it.
        if (!AskHolderToShow(InstanceLock::SocketPath(lockPath), kShowAnswerTimeMs)) {
            std::cerr << HeldByOtherNotice("kestrana", lockPath) << "\n";
        }
        return 0;
    case InstanceLock::Outcome::Unprotected:
        std::cerr << attempt.Warning("kestrana") << "\n";
        break;
    }

    // The draw file is read and checked on a thread of its own while Qt starts (connects to
    // the display, loads its plugins and fonts): the two share nothing, and the first paint
    // waits for both. The reading goes behind Qt's start (behind_the_window.h). The path is
    // found first, here, so that the thread reads no environment while Qt may change it.
    const Result<std::string> drawFile = ProgramDrawFilePath(line);
    std::future<Result<DrawData>> loading;
    if (drawFile) {
        loading = StartBehindTheWindow([file = drawFile.Value()] { return OpenDrawData(file); });
    }
    const std::unique_ptr<QApplication> qapp = StartQt(argc, argv);

    // The boxes before the window are shown at the zoom the window will have.
    const int zoom = DeviceZoom(line.zoom, qApp->devicePixelRatio());
    if (drawFile) {
        FindFontsAhead(zoom);
    }
    Result<DrawData> draws = drawFile ? loading.get() : Result<DrawData>(drawFile.GetStatus());
    if (!draws) {
        const std::string message = LoadFailureText(draws.GetStatus());
        std::cerr << "kestrana: " << message << "\n";
        BuildDialog(ui::MessageDialog(kProgramTitle, message), nullptr, ResourceIcon, zoom)
            ->exec();
        return 1;
    }
    if (const std::string& notice = draws.Value().notice; !notice.empty()) {
        // The file was recovered or converted before it was loaded: say what, and where the
        // backup is, before the window opens.
        std::cerr << "kestrana: " << notice << "\n";
        BuildDialog(ui::MessageDialog(kProgramTitle, notice), nullptr, ResourceIcon, zoom)
            ->exec();
    }

    // The user's settings (the save dialogs' last folder, the count charts' band):
    // ~/.config/kestrana/kestrana.conf. Made before the program, so they outlive it.
    QSettings settings(QStringLiteral("kestrana"), QStringLiteral("kestrana"));
    HostedProgram program(std::move(draws).Value(), ChooseZoom(line.zoom));
    HostWindow& host = program.Host();
    if (FirstPaintReportWanted()) {
        // The flag lives in the handler: the handler outlives this block.
        host.SetPaintedHandler([reported = false]() mutable {
            if (!reported) {
                reported = true;
                ReportFirstPaint();
                QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            }
        });
    }
    AnalyzerApplication& app = program.App();
    host.SetImportHandler([&app, &host](const QString& path) { ImportResultsFile(app, host, path); });
    host.SetChangeLogHandler([&app, &host] {
        ChangeLogDialog log(app, host, &host);
        log.exec();
    });
    const DrawFileWatch watch(app, host);
    host.SetEndedHandler([] { QCoreApplication::quit(); });
    host.SetFolderSettings(&settings);
    // The count charts' band, on or off as it was last left (QSettings writes the file anew
    // and renames it into place).
    program.OfferChanceBand(&settings);
    std::unique_ptr<QLocalServer> showRequests;
    if (instance) {
        QString problem;
        showRequests =
            ServeShowRequests(QString::fromStdString(InstanceLock::SocketPath(lockPath)),
                              [&host] { BringToFront(host); }, problem);
        if (!showRequests) {
            std::cerr << "kestrana: " << problem.toStdString() << "\n";
        }
    }
    host.show();
    return QApplication::exec();
}

} // namespace kr::qt
