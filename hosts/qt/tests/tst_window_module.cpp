// The window's module (kestrana-window.so, window_module.h) as the executable uses it: the
// windowless runs never load Qt or anything of a window system, the runs with a window do,
// and a module that is missing or broken is one clear line on standard error and status 1,
// never a crash and never a file written.
#include "hosts/qt/tests/command_args.h"
#include "hosts/qt/tests/kestrana_process.h"
#include "hosts/qt/window_module_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kr::qt::testing::Kestrana;
using kr::qt::testing::NoDisplay;
using kr::qt::testing::OwnLines;
using kr::qt::testing::Run;
using kr::qt::testing::WriteFile;

namespace {

// The shared libraries the dynamic loader reports loading (LD_DEBUG=files) in run's err.
QStringList LoadedLibraries(const Run& run) {
    QStringList names;
    const QRegularExpression file(QStringLiteral(R"(\bfile=(\S+))"));
    for (auto match = file.globalMatch(run.err); match.hasNext();) {
        names << QFileInfo(match.next().captured(1)).fileName();
    }
    names.removeDuplicates();
    return names;
}

// Those of names that belong to Qt, the window module or a window system.
QStringList QtLibraries(const QStringList& names) {
    const QRegularExpression gui(QStringLiteral(
        R"(^(libQt6|libicu|libGL|libEGL|libOpenGL|libX11|libxcb|libxkbcommon|libfontconfig|)"
        R"(libfreetype|kestrana-window))"));
    return names.filter(gui);
}

// A folder holding a copy of the executable alone, as an install that lost its module.
bool CopyExecutableInto(const QString& dir) {
    return QFile::copy(QStringLiteral(KR_KESTRANA_EXE), dir + "/kestrana");
}

// The path of a shared library this test has loaded (Qt Core): a sound ELF module without the
// window module's entry point.
QString LoadedQtCore() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && line.contains("libQt6Core.so")) {
            return QString::fromLocal8Bit(line.mid(at));
        }
    }
    return {};
}

} // namespace

class WindowModuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheRunsWithAWindowOrAPdfNeedTheModule_data();
    void onlyTheRunsWithAWindowOrAPdfNeedTheModule();
    void theModuleIsLookedForNextToTheExecutableThenInstalled();
    void windowlessRunsLoadNoQt_data();
    void windowlessRunsLoadNoQt();
    void aMissingOrBrokenModuleIsAClearError_data();
    void aMissingOrBrokenModuleIsAClearError();
};

void WindowModuleTest::onlyTheRunsWithAWindowOrAPdfNeedTheModule_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("needs");
    QTest::newRow("window") << QStringList{} << true;
    QTest::newRow("window with data") << QStringList{"--data", "d.sqlite3", "--zoom", "2"} << true;
    QTest::newRow("screenshot") << QStringList{"--screenshot", "x.png"} << true;
    QTest::newRow("stats --pdf") << QStringList{"stats", "--pdf", "r.pdf"} << true;
    QTest::newRow("help") << QStringList{"--help"} << false;
    QTest::newRow("version") << QStringList{"--version"} << false;
    QTest::newRow("usage error") << QStringList{"--zoom", "0"} << false;
    QTest::newRow("stats --pdf usage error") << QStringList{"stats", "--pdf"} << false;
    QTest::newRow("stats --help") << QStringList{"stats", "--pdf", "r.pdf", "--help"} << false;
    QTest::newRow("stats --csv") << QStringList{"stats", "--csv", "dir"} << false;
    QTest::newRow("import") << QStringList{"import", "r.csv"} << false;
    QTest::newRow("export --png") << QStringList{"export", "main", "--png", "m.png"} << false;
}

void WindowModuleTest::onlyTheRunsWithAWindowOrAPdfNeedTheModule() {
    QFETCH(QStringList, args);
    QFETCH(bool, needs);
    QCOMPARE(kr::qt::NeedsWindowModule(kr::qt::testing::ParseArgs(args)), needs);
}

void WindowModuleTest::theModuleIsLookedForNextToTheExecutableThenInstalled() {
    const std::vector<std::string> candidates = kr::qt::WindowModuleCandidates("/opt/kr/bin");
    QCOMPARE(candidates.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(candidates[0]), QString("/opt/kr/bin/kestrana-window.so"));
    // The installed place: the library folder's kestrana/, beside bin, never inside it.
    const QString installed = QString::fromStdString(candidates[1]);
    QVERIFY2(installed.startsWith("/opt/kr/") && !installed.startsWith("/opt/kr/bin/") &&
                 installed.endsWith("/kestrana/kestrana-window.so") && !installed.contains(".."),
             qPrintable(installed));
}

void WindowModuleTest::windowlessRunsLoadNoQt_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("gui");
    // {DIR} stands for the test's folder.
    QTest::newRow("--version") << QStringList{"--version"} << false;
    QTest::newRow("--help") << QStringList{"--help"} << false;
    QTest::newRow("a usage error") << QStringList{"frob"} << false;
    QTest::newRow("import")
        << QStringList{"import", "{DIR}/r.csv", "--data", "{DIR}/d.sqlite3"} << false;
    QTest::newRow("log") << QStringList{"log", "--data", "{DIR}/d.sqlite3"} << false;
    QTest::newRow("export --png")
        << QStringList{"export", "frequency", "--png", "{DIR}/f.png", "--data", "{DIR}/d.sqlite3"}
        << false;
    QTest::newRow("stats --csv")
        << QStringList{"stats", "--csv", "{DIR}/s", "--simulations", "0", "--data",
                       "{DIR}/d.sqlite3"}
        << false;
    // The runs that paint with Qt Gui load it: the check sees it where it is.
    QTest::newRow("stats --pdf")
        << QStringList{"stats", "--pdf", "{DIR}/s.pdf", "--simulations", "0"} << true;
    QTest::newRow("--screenshot") << QStringList{"--screenshot", "{DIR}/shot.png"} << true;
}

void WindowModuleTest::windowlessRunsLoadNoQt() {
    QFETCH(QStringList, args);
    QFETCH(bool, gui);
    QTemporaryDir dir;
    WriteFile(dir.path(), "r.csv", "date,n1,n2,n3,n4,n5\n1997-02-28,2,9,14,27,33\n");
    args.replaceInStrings("{DIR}", dir.path());
    QProcessEnvironment env = NoDisplay();
    env.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    env.insert("LD_DEBUG", "files");
    if (gui) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    const Run run = Kestrana(args, env);
    QVERIFY2(run.code == 0 || (run.code == 2 && args == QStringList{"frob"}),
             qPrintable(OwnLines(run.err)));
    const QStringList loaded = LoadedLibraries(run);
    QVERIFY2(loaded.contains("libc.so.6"), qPrintable(loaded.join(' ')));
    const QStringList qtLoaded = QtLibraries(loaded);
    if (gui) {
        QVERIFY2(qtLoaded.contains("libQt6Gui.so.6") && qtLoaded.contains("kestrana-window.so"),
                 qPrintable(loaded.join(' ')));
    } else {
        QVERIFY2(qtLoaded.isEmpty(), qPrintable(qtLoaded.join(' ')));
    }
}

void WindowModuleTest::aMissingOrBrokenModuleIsAClearError_data() {
    QTest::addColumn<QStringList>("args");
    // "" none; "garbage"; "qtcore" a library without the entry point; "layout" a module of
    // another build; "unresolved" one that needs a symbol no library defines
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason"); // what the loader's error says
    const QStringList runs[] = {{}, {"--screenshot", "{DIR}/shot.png"},
                                {"stats", "--pdf", "{DIR}/s.pdf", "--simulations", "0"}};
    const char* names[] = {"window", "screenshot", "stats --pdf"};
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, no module", names[i]) << runs[i] << "" << "No such file or directory";
        QTest::addRow("%s, not a library", names[i]) << runs[i] << "garbage" << "invalid ELF header";
        QTest::addRow("%s, no entry point", names[i])
            << runs[i] << "qtcore" << "undefined symbol: kestrana_window_module";
        QTest::addRow("%s, another build", names[i])
            << runs[i] << "layout" << "is of another build than kestrana 1.0.0";
        QTest::addRow("%s, a symbol missing", names[i])
            << runs[i] << "unresolved" << "undefined symbol: kr_function_no_library_defines";
    }
}

void WindowModuleTest::aMissingOrBrokenModuleIsAClearError() {
    QFETCH(QStringList, args);
    QFETCH(QString, module);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(CopyExecutableInto(dir.path()));
    QString path = QDir::cleanPath(dir.path() + "/../lib/kestrana/kestrana-window.so");
    if (module == "garbage") {
        path = WriteFile(dir.path(), "kestrana-window.so", QByteArray(256, 'x'));
    } else if (module == "qtcore") {
        const QString qtCore = LoadedQtCore();
        QVERIFY(!qtCore.isEmpty());
        path = dir.filePath("kestrana-window.so");
        QVERIFY(QFile::copy(qtCore, path));
    } else if (module == "layout" || module == "unresolved") {
        path = dir.filePath("kestrana-window.so");
        QVERIFY(QFile::copy(module == "layout" ? KR_FOREIGN_MODULE_LAYOUT
                                               : KR_FOREIGN_MODULE_UNRESOLVED,
                            path));
    }
    args.replaceInStrings("{DIR}", dir.path());
    QProcessEnvironment env = NoDisplay();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(dir.filePath("kestrana"), args);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString own = OwnLines(QString::fromLocal8Bit(process.readAllStandardError()));
    QCOMPARE(own.count('\n'), 1);
    const QString named = "the window module '" + path + "'";
    const QString start = module == "qtcore"   ? "kestrana: " + named + " has no entry point"
                          : module == "layout" ? "kestrana: " + named + " is of another build"
                                               : "kestrana: cannot load " + named + ": ";
    QVERIFY2(own.startsWith(start), qPrintable(own));
    QVERIFY2(own.contains(reason), qPrintable(own));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // Nothing written: no picture, no PDF, no draw file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
             module.isEmpty() ? 1 : 2);
}

QTEST_APPLESS_MAIN(WindowModuleTest)
#include "tst_window_module.moc"
