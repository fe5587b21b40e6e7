// The real program in the Qt host: the main window as the shell builds it, a view opened
// and exited through real Qt widgets, the About box, "Exit Program"; and the executable's
// command line run as a process, with its draw file.
//
// Sections, in the order of the slots: the window (main window, a view, the title bar, the
// About box, Exit Program); the command line without a window (help, version, no display);
// screenshot runs and their scripts; the draw file named and a damaged one.
#include "hosts/qt/host_window.h"
#include "hosts/qt/surface_view.h"
#include "hosts/qt/tests/kestrana_process.h"
#include "resources/artwork.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "storage/draw_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

using kr::qt::testing::Bytes;
using kr::qt::testing::Kestrana;
using kr::qt::testing::NoDisplay;
using kr::qt::testing::OwnLines;
using kr::qt::testing::Run;
using kr::qt::testing::WriteFile;

namespace {

// A first-level view as the shell's views are made: derived from MainWindow, so its "Exit"
// (1013) and its help item run the shared table's handlers.
class ProbeView : public kr::MainWindow {
public:
    ProbeView(kr::AnalyzerApplication& app, kr::ui::Window& parent)
        : MainWindow(app, parent, kr::ViewMode::FrequencyAnalyzer) {
        AddButton(1013, "Exit", 540, 396, 90, 35);
    }
};

kr::ViewCatalog ProbeCatalog() {
    kr::ViewCatalog catalog;
    catalog.emplace(
        kr::ViewMode::FrequencyAnalyzer, [](kr::AnalyzerApplication& app, kr::ui::Window& parent) {
            return std::unique_ptr<kr::ui::Window>(std::make_unique<ProbeView>(app, parent));
        });
    return catalog;
}

// The shell and its Qt window together, as the in-process tests use them. The order of the members
// matters: app is built first because host takes its Desktop, and it is destroyed last. The main
// window is created after the host exists, so Sync is called to bring the widgets in line before
// they are shown.
struct Program {
    Program() : app(ProbeCatalog()), host(app.Desktop(), 1, kr::qt::ResourceIcon) {
        app.InitMainWindow();
        host.Sync();
        host.show();
    }
    kr::AnalyzerApplication app;
    kr::qt::HostWindow host;
};

// Gives nullptr when no action has the id. Tests that use the result directly count on the item
// being there, and would crash rather than fail without it.
QAction* Action(const kr::qt::HostWindow& host, int id) {
    const auto actions = host.Actions(id);
    return actions.empty() ? nullptr : actions.front();
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowAsTheShellBuildsIt();
    void viewOpensThroughARealButtonAndExitEnablesTheMenuAgain();
    void aboutBoxShowsTheIconAndEndsWithEscape();
    void titleBarButtonsEscapeAndCtrlQ();
    void exitProgramEndsTheProgram();
    void helpAndVersionAnswerOnStandardOutput();
    void withoutADisplayOneLineAndFailure();
    void anUnreachableDisplayIsOneLineNotAnAbort_data();
    void anUnreachableDisplayIsOneLineNotAnAbort();
    void screenshotWritesTheWholeWindow();
    void theWindowReportsItsFirstPaintForTheStartupBenchmark();
    void aFailedPngStepFailsTheRun();
    void aFailedStepFailsAsInTheProbe_data();
    void aFailedStepFailsAsInTheProbe();
    void aScriptThatIsNoFileIsAnError();
    void aScreenshotOntoASpecialFileIsRefused();
    void aScreenshotRunsOnTheDrawFileNamed();
    void aDamagedDrawFileEndsTheProgramWithStatus1();
};

void ApplicationTest::mainWindowAsTheShellBuildsIt() {
    Program p;
    QCOMPARE(p.host.windowTitle(), QString("Kestrana 'Pick 5' Lottery Analyzer"));
    const kr::ui::Window& main = *p.app.Desktop().MainWindow();
    QCOMPARE(main.Buttons().size(), std::size_t{11});
    // Compares the Qt buttons with the shell's model rather than with fixed texts, so a changed
    // label or position passes as long as both sides agree.
    for (const kr::ui::PushButton& model : main.Buttons()) {
        QPushButton* button = p.host.Button(model.id);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QString::fromStdString(model.text));
        QCOMPARE(button->geometry(),
                 QRect(model.rect.left, model.rect.top, model.rect.Width(), model.rect.Height()));
        QVERIFY(!button->isDefault()); // none of the main buttons is the default button
    }
    QCOMPARE(p.host.Button(1010)->geometry(), QRect(259, 260, 120, 70));
    // "About" on the left, "Help" at the right end with its ten items.
    QCOMPARE(p.host.menuBar()->actions().size(), 1);
    QCOMPARE(p.host.menuBar()->actions()[0]->text(), QString("About"));
    QVERIFY(p.host.RightBar() != nullptr);
    QCOMPARE(p.host.RightBar()->actions()[0]->text(), QString("Help"));
    for (int id : {109, 110, 111, 112, 113, 114, 115, 116, 117, 118}) {
        QVERIFY(Action(p.host, id) != nullptr && Action(p.host, id)->isEnabled());
    }
    QCOMPARE(Action(p.host, 12)->text(), QString("About Kestrana 'Pick 5' Lottery Analyzer"));
    // The title picture is on the client area at (175, 50).
    const QImage shown = p.host.ClientView()->grab().toImage();
    const kr::gfx::Bitmap picture = kr::res::LoadBitmap("BITMAP_1");
    // Three points down the diagonal of the picture, so a shifted or scaled picture shows up. The
    // middle one, (141, 80), is looked for at (316, 130) on the client area.
    for (const QPoint q : {QPoint(0, 0), QPoint(141, 80), QPoint(282, 160)}) {
        const kr::gfx::Color c = picture.pixels.Pixel(q.x(), q.y());
        QCOMPARE(QColor(shown.pixel(175 + q.x(), 50 + q.y())), QColor(c.r, c.g, c.b));
    }
}

void ApplicationTest::viewOpensThroughARealButtonAndExitEnablesTheMenuAgain() {
    Program p;
    // The window must be exposed before mouse events are sent to its buttons.
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QTest::mouseClick(p.host.Button(1000), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 1);
    QCOMPARE(p.host.windowTitle(), QString("Frequency Analyzer"));
    QVERIFY(Action(p.host, 109) != nullptr); // the view's own menu, its help item
    // Underneath, the main menu's About and help items are grayed in the model.
    const kr::ui::Menu& mainMenu = p.app.Desktop().MainWindow()->GetMenu();
    QVERIFY(!mainMenu.IsEnabled(12));
    QVERIFY(!mainMenu.IsEnabled(118));

    // Leaving the view must undo what opening it did: viewMode returns to 0, the title changes
    // back, and items 12 and 118, grayed a moment ago, are enabled again.
    QTest::mouseClick(p.host.Button(1013), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 0);
    QCOMPARE(p.host.windowTitle(), QString("Kestrana 'Pick 5' Lottery Analyzer"));
    QVERIFY(Action(p.host, 12)->isEnabled());
    QVERIFY(Action(p.host, 118)->isEnabled());
}

void ApplicationTest::titleBarButtonsEscapeAndCtrlQ() {
    Program p;
    p.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.host));
    const auto has = [&](Qt::WindowType flag) { return p.host.windowFlags().testFlag(flag); };
    // The main window: a minimise box and a close box, no maximise box.
    QVERIFY(has(Qt::WindowMinimizeButtonHint));
    QVERIFY(has(Qt::WindowCloseButtonHint));
    QVERIFY(!has(Qt::WindowMaximizeButtonHint));

    // A view: the close box only.
    QTest::mouseClick(p.host.Button(1000), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 1);
    QVERIFY(!has(Qt::WindowMinimizeButtonHint));
    QVERIFY(has(Qt::WindowCloseButtonHint));
    QVERIFY(!has(Qt::WindowMaximizeButtonHint));
    p.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.host));

    // Escape leaves the view as its "Exit" does: the main menu is enabled again.
    QTest::keyClick(&p.host, Qt::Key_Escape);
    QCOMPARE(p.app.State().viewMode, 0);
    QVERIFY(Action(p.host, 12)->isEnabled());
    QVERIFY(has(Qt::WindowMinimizeButtonHint));
    // On the main window Escape does nothing.
    p.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.host));
    QTest::keyClick(&p.host, Qt::Key_Escape);
    QVERIFY(!p.host.Ended());
    QVERIFY(p.app.Desktop().MainWindow() != nullptr);

    // Ctrl+Q ends the program from a view too.
    QTest::mouseClick(p.host.Button(1000), Qt::LeftButton);
    p.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.host));
    QTest::keyClick(&p.host, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(p.host.Ended());
    QCOMPARE(p.app.Desktop().MainWindow(), nullptr);
}

void ApplicationTest::aboutBoxShowsTheIconAndEndsWithEscape() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QString title;
    bool iconShown = false;
    // The trigger below does not return while the modal dialog is open, so the checks are queued
    // beforehand and run in the dialog's own event loop. The Escape key at the end closes the
    // dialog and lets the test go on.
    QTimer::singleShot(0, &p.host, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed QVERIFY in here leaves only the lambda. The results are therefore kept in title
        // and iconShown and checked again in the test itself.
        QVERIFY(dialog != nullptr);
        title = dialog->windowTitle();
        const QLabel* icon = dialog->findChild<QLabel*>("KR");
        iconShown = icon != nullptr && icon->pixmap().size() == QSize(32, 32);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Action(p.host, 12)->trigger();
    // The comparison is exact, so the blank at the end of the title is part of what is expected.
    QCOMPARE(title, QString("About "));
    QVERIFY(iconShown);
    const auto& shown = p.app.Desktop().DialogsShown();
    // The desktop keeps its own record of dialogs; the Escape sent to the Qt dialog must arrive
    // there as Cancel.
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].name, std::string("ABOUT"));
    QCOMPARE(shown[0].end, kr::ui::DialogEnd::Cancel);
}

void ApplicationTest::exitProgramEndsTheProgram() {
    Program p;
    bool ended = false;
    p.host.SetEndedHandler([&ended] { ended = true; });
    QTest::mouseClick(p.host.Button(1010), Qt::LeftButton);
    // The click alone must have done all of it: the desktop has stopped, the ended handler was
    // called and the window is hidden. No event loop runs between the click and these checks.
    QVERIFY(!p.app.Desktop().Running());
    QVERIFY(ended);
    QVERIFY(!p.host.isVisible());
}

// Both options must be answered without any display and with status 0. An unknown option gives 2
// and writes nothing to standard output, so a caller reading that output never takes an error for
// an answer.
void ApplicationTest::helpAndVersionAnswerOnStandardOutput() {
    const Run help = Kestrana({"--help"}, NoDisplay());
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: kestrana"));
    QVERIFY(help.err.isEmpty());
    const Run version = Kestrana({"--version"}, NoDisplay());
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QString("kestrana %1\n").arg(KR_VERSION));
    const Run bad = Kestrana({"--colour"}, NoDisplay());
    QCOMPARE(bad.code, 2);
    QVERIFY(bad.out.isEmpty());
    QVERIFY(bad.err.startsWith("kestrana: unrecognized option '--colour'\n"));
}

void ApplicationTest::withoutADisplayOneLineAndFailure() {
    const Run run = Kestrana({}, NoDisplay());
    // Kestrana gives -1 for a crash or a timeout, so a status other than 0 would not be enough to
    // show an orderly failure.
    QVERIFY(run.code != 0 && run.code != -1);
    // One newline, and that at the end, means exactly one complete line.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY(run.err.contains("no display"));
    QVERIFY(run.err.contains("--screenshot"));
    QVERIFY(run.out.isEmpty());
}

// A row holds the variable to set, its value, and the quoted text the message must contain. The
// columns are fetched by name, so these strings must match the variables in the test below.
void ApplicationTest::anUnreachableDisplayIsOneLineNotAnAbort_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    // Display numbers and paths where nothing listens.
    QTest::newRow("X") << "DISPLAY"
                       << ":64999"
                       << "':64999'";
    QTest::newRow("Wayland") << "WAYLAND_DISPLAY"
                             << "/nonexistent-kr-dir/wayland-0"
                             << "'/nonexistent-kr-dir/wayland-0'";
}

void ApplicationTest::anUnreachableDisplayIsOneLineNotAnAbort() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, named);
    QTemporaryDir runtime;
    // Starts with the display variables removed and puts one back, so a row tests one kind of
    // display at a time.
    QProcessEnvironment env = NoDisplay();
    env.insert(variable, value);
    // An empty folder takes the place of the session's runtime folder, where a Wayland client
    // looks for its socket. Otherwise the X row could find the desktop the tests are run from.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    const Run run = Kestrana({}, env);
    QCOMPARE(run.code, 1); // not Qt's abort (134, or -1 for a crash)
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("kestrana: cannot reach the "), qPrintable(run.err));
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(run.err.contains("--screenshot"));
    QVERIFY(run.out.isEmpty());
}

void ApplicationTest::theWindowReportsItsFirstPaintForTheStartupBenchmark() {
    // The real window on Qt's offscreen platform, with a lock and a draw file of its own: it
    // reports its first paint in one line and ends by itself.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    QProcessEnvironment env = NoDisplay();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_DATA_HOME", dir.path());
    env.insert("KESTRANA_EXIT_AFTER_FIRST_PAINT", "1");
    const Run run = Kestrana({}, env);
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains(QRegularExpression("first-paint realtime_ns=[0-9]+ vmhwm_kb=[0-9]+")),
             qPrintable(run.err));
}

void ApplicationTest::screenshotWritesTheWholeWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shot = dir.filePath("main.png");
    const QString scriptPath = dir.filePath("steps.txt");
    {
        // The inner scope closes the file, which writes out its buffer, before the child process
        // reads it.
        QFile script(scriptPath);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("menu 12   # the About box, answered by the screenshot run\npaint\n");
    }
    const Run run = Kestrana({"--screenshot", shot, "--script", scriptPath}, NoDisplay());
    QCOMPARE(run.code, 0);
    const QImage image(shot);
    QVERIFY(!image.isNull());
    // Menu bar over the 638 x 440 client area, nothing of a window manager's frame.
    QCOMPARE(image.width(), 638);
    // The height of the menu bar depends on font and style, so a range is accepted: 441 to 499
    // pixels, which leaves 1 to 59 for the bar.
    QVERIFY(image.height() > 440 && image.height() < 500);
    // Found from the picture itself. If it were 462 pixels high, the bar would take 22 and client
    // row 50 would be row 72 of the image.
    const int bar = image.height() - 440;
    // The title picture's top-left pixel stands at client (175, 50), under the bar.
    const kr::gfx::Color c = kr::res::LoadBitmap("BITMAP_1").pixels.Pixel(0, 0);
    QCOMPARE(QColor(image.pixel(175, bar + 50)), QColor(c.r, c.g, c.b));
    QCOMPARE(QColor(image.pixel(5, bar + 5)), QColor(192, 192, 192));

    const Run broken =
        Kestrana({"--screenshot", shot, "--script", dir.filePath("none.txt")}, NoDisplay());
    // A script that cannot be read gives 2, whereas a step that fails while playing gives 1, as
    // the next test shows.
    QCOMPARE(broken.code, 2);
    QVERIFY(broken.err.contains("none.txt"));
}

void ApplicationTest::aFailedPngStepFailsTheRun() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shot = dir.filePath("main.png");
    const QString bad = dir.filePath("no-folder/step.png");
    const QString script =
        WriteFile(dir.path(), "steps.txt", "paint\npng " + bad.toUtf8() + "\npaint\n");
    const Run run = Kestrana({"--screenshot", shot, "--script", script}, NoDisplay());
    QCOMPARE(run.code, 1);
    // One message, naming the step's line and the path once.
    QCOMPARE(OwnLines(run.err),
             QString("kestrana: line 2: cannot write %1: No such file or directory\n").arg(bad));
    QVERIFY(!QFile::exists(shot)); // the run stopped at the failed step
}

void ApplicationTest::aFailedStepFailsAsInTheProbe_data() {
    QTest::addColumn<QByteArray>("steps"); // %1 is the folder of the run
    QTest::addColumn<QString>("error");    // what follows the tool's name
    QTest::newRow("no folder") << QByteArray("paint\npng %1/no-folder/x.png\npaint\n")
                               << "line 2: cannot write %1/no-folder/x.png: No such file or "
                                  "directory";
    QTest::newRow("after the end") << QByteArray("dialog ok\nbutton 1010\npaint\nbutton 1000\n"
                                                 "png %1/after.png\npaint\n")
                                   << "line 5: cannot write %1/after.png: no window is open";
    QTest::newRow("onto a folder")
        << QByteArray("button 1000\npaint\npng %1\n") << "line 3: cannot write %1: it is a folder";
}

// One script, played by the probe and by a screenshot run: both stop at the same step with
// the same words after their own names, exit 1, and the screenshot run writes no picture.
void ApplicationTest::aFailedStepFailsAsInTheProbe() {
    QFETCH(QByteArray, steps);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script =
        WriteFile(dir.path(), "steps.txt", QString::fromUtf8(steps).arg(dir.path()).toUtf8());
    const QString expected = error.arg(dir.path());

    const QString shot = dir.filePath("shot.png");
    const Run run = Kestrana({"--screenshot", shot, "--script", script}, NoDisplay());
    QCOMPARE(run.code, 1);
    QCOMPARE(OwnLines(run.err), "kestrana: " + expected + "\n");
    QVERIFY(!QFile::exists(shot));

    QProcess probe;
    probe.start(QStringLiteral(KR_PROBE_EXE), {"--lock", dir.filePath("lock"), script});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardError()),
             "kestrana-probe: " + expected + "\n");
}

// A folder can exist and still not be readable as a script. The run must say so with status 2 and
// stop before any picture is written.
void ApplicationTest::aScriptThatIsNoFileIsAnError() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shot = dir.filePath("main.png");
    const Run run = Kestrana({"--screenshot", shot, "--script", dir.path()}, NoDisplay());
    QCOMPARE(run.code, 2);
    QCOMPARE(OwnLines(run.err),
             QString("kestrana: %1: cannot read the script: it is a folder\n").arg(dir.path()));
    QVERIFY(!QFile::exists(shot));
}

void ApplicationTest::aScreenshotOntoASpecialFileIsRefused() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("fifo");
    // Opening a FIFO for writing blocks until something reads it, and nothing does here. A run
    // that tried would hang until Kestrana's time limit of 30 seconds and come back as -1, not 1.
    QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
    const Run run = Kestrana({"--screenshot", fifo}, NoDisplay());
    QCOMPARE(run.code, 1);
    QCOMPARE(OwnLines(run.err), QString("kestrana: cannot write %1: it is a FIFO\n").arg(fifo));
    QVERIFY(QFileInfo(fifo).exists());
    // The FIFO must be all that is in the folder, so no temporary file may be left beside it.
    // QDir::System is needed because QDir leaves FIFOs out of a listing otherwise.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
             QStringList{"fifo"});
}

namespace {

// A draw file holding the shipped history, and one more draw when grown.
bool MakeDrawFile(const std::string& path, bool grown) {
    // Without grown the list of changes stays empty, and Apply must still produce a file that
    // holds the shipped history. The outcome goes back as a bool because QVERIFY returns without a
    // value and so fits only void functions.
    const kr::DrawHistory shipped(kr::ShippedHistory().begin(), kr::ShippedHistory().end());
    std::vector<kr::storage::HistoryChange> changes;
    if (grown) {
        changes.push_back({374, std::nullopt, kr::DrawRecord{{2, 9, 14, 27, 33}},
                           kr::storage::ChangeSource::Entry});
    }
    return kr::storage::DrawFile(path).Apply(shipped, changes).Ok();
}

} // namespace

// The Frequency Analyzer counts the 200 most recent draws: with the saved draw added the
// oldest of them drops out and the picture changes; a file holding just the shipped history
// gives the picture of a run without --data.
void ApplicationTest::aScreenshotRunsOnTheDrawFileNamed() {
    QTemporaryDir dir;
    const QString script = dir.filePath("steps.txt");
    {
        QFile steps(script);
        QVERIFY(steps.open(QIODevice::WriteOnly));
        steps.write("button 1000\n");
    }
    const QString grown = dir.filePath("grown.sqlite3");
    QVERIFY(MakeDrawFile(grown.toStdString(), true));
    const QString same = dir.filePath("same.sqlite3");
    QVERIFY(MakeDrawFile(same.toStdString(), false));
    // Taken before the runs, to be compared with the file after them.
    const QByteArray grownBytes = Bytes(grown);

    QImage shots[3];
    // Run 0 names no draw file, run 1 the grown one and run 2 the one with the shipped history, so
    // shots 0 and 2 must match and shot 1 must differ.
    const QStringList data[3] = {{}, {"--data", grown}, {"--data", same}};
    for (int i = 0; i < 3; ++i) {
        // A file of its own for each run, so that a run which wrote nothing cannot pass with the
        // picture of an earlier one.
        const QString png = dir.filePath(QString("shot%1.png").arg(i));
        const Run run =
            Kestrana(QStringList{"--screenshot", png, "--script", script} + data[i], NoDisplay());
        QVERIFY2(run.code == 0, qPrintable(run.err));
        shots[i] = QImage(png);
        QVERIFY(!shots[i].isNull());
    }
    QCOMPARE(shots[2], shots[0]);
    QVERIFY(shots[1] != shots[0]);
    QCOMPARE(Bytes(grown), grownBytes); // a run that saves nothing writes nothing
}

void ApplicationTest::aDamagedDrawFileEndsTheProgramWithStatus1() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    {
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' lack the header that an SQLite database starts with, so the file is
        // refused for its content and not for being empty or missing.
        file.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = Bytes(data);
    const QString png = dir.filePath("shot.png");

    const Run run = Kestrana({"--screenshot", png, "--data", data}, NoDisplay());
    QCOMPARE(run.code, 1);
    // Compared as a whole, so the message must be the only line of the program's own, with the
    // path in front and nothing after it.
    QCOMPARE(OwnLines(run.err), "kestrana: " + data +
                                    ": the file is not a database (file is not a database). The "
                                    "program ends; the file is left as it is.\n");
    // Stopping must leave no trace: no picture is written, and the damaged file keeps its bytes so
    // that its owner can still try to recover it.
    QVERIFY(!QFile::exists(png));
    QCOMPARE(Bytes(data), before);
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc output is
// included below because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
