// The runs that open no window, called as main calls them: what each mode of the command
// line prints where and the status it ends with, and that the modes with a window are left
// alone (nothing written). No application object exists (QTEST_APPLESS_MAIN), as in main.
#include "hosts/qt/windowless_run.h"

#include "hosts/qt/stats_print.h"
#include "hosts/qt/tests/command_args.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sstream>
#include <string>

using kr::qt::CommandLine;

namespace {

struct Ran {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Runs args with an environment holding only XDG_DATA_HOME=dataHome.
Ran RunArgs(const QStringList& args, const std::string& dataHome) {
    const CommandLine line = kr::qt::testing::ParseArgs(args);
    const kr::storage::EnvLookup getenv = [dataHome](const char* name) {
        return std::string(name) == "XDG_DATA_HOME" ? std::optional<std::string>(dataHome)
                                                    : std::nullopt;
    };
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = kr::qt::RunWithoutWindow(line, getenv, out, err,
                                          {kr::qt::StatsReportPdfWithoutDisplay});
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

} // namespace

class WindowlessRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theModesWithAWindowAreLeftAlone_data();
    void theModesWithAWindowAreLeftAlone();
    void helpAndVersionGoToStandardOutput();
    void aUsageErrorEndsWith2OnStandardError();
    void aSubcommandRunsOnTheDrawFileOfTheEnvironment();
};

void WindowlessRunTest::theModesWithAWindowAreLeftAlone_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("zoom and data") << QStringList{"--zoom", "2", "--data", "x.sqlite3"};
    QTest::newRow("screenshot") << QStringList{"--screenshot", "x.png", "--script", "s.txt"};
}

void WindowlessRunTest::theModesWithAWindowAreLeftAlone() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const Ran ran = RunArgs(args, dir.path().toStdString());
    QVERIFY(!ran.status.has_value());
    QCOMPARE(ran.out, std::string());
    QCOMPARE(ran.err, std::string());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void WindowlessRunTest::helpAndVersionGoToStandardOutput() {
    struct Case {
        QStringList args;
        std::string out;
    };
    const Case cases[] = {
        {{"--help"}, kr::qt::UsageText()},
        {{"--version"}, kr::qt::VersionText()},
        {{"import", "--help"}, kr::qt::UsageText(*kr::qt::FindSubcommand("import"))},
        {{"export", "-h"}, kr::qt::UsageText(*kr::qt::FindSubcommand("export"))},
    };
    for (const Case& c : cases) {
        const Ran ran = RunArgs(c.args, "/nonexistent");
        QCOMPARE(ran.status, std::optional<int>(0));
        QCOMPARE(ran.out, c.out);
        QCOMPARE(ran.err, std::string());
        QVERIFY(!ran.out.empty());
    }
}

void WindowlessRunTest::aUsageErrorEndsWith2OnStandardError() {
    const QStringList cases[] = {{"--frobnicate"}, {"import"}, {"export", "frequency", "--span"}};
    for (const QStringList& args : cases) {
        const CommandLine line = kr::qt::testing::ParseArgs(args);
        QCOMPARE(line.mode, CommandLine::Mode::Error);
        const Ran ran = RunArgs(args, "/nonexistent");
        QCOMPARE(ran.status, std::optional<int>(2));
        QCOMPARE(ran.out, std::string());
        QCOMPARE(ran.err, "kestrana: " + line.error + "\n" + kr::qt::TryHelpText(line));
    }
}

void WindowlessRunTest::aSubcommandRunsOnTheDrawFileOfTheEnvironment() {
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    const std::string file = home + "/kestrana/draws.sqlite3";
    Ran ran = RunArgs({"log"}, home);
    QCOMPARE(ran.status, std::optional<int>(0));
    QCOMPARE(ran.out, file + ": no draw file yet; the program runs on its shipped history and "
                             "no change is logged\n");
    QCOMPARE(ran.err, std::string());

    ran = RunArgs({"undo"}, home);
    QCOMPARE(ran.status, std::optional<int>(1));
    QCOMPARE(ran.out, std::string());
    QCOMPARE(ran.err,
             "kestrana: " + file + ": cannot undo: there is no draw file yet, so no change to undo\n");
    QVERIFY(QDir(dir.path()).isEmpty()); // neither created the file
}

QTEST_APPLESS_MAIN(WindowlessRunTest)
#include "tst_windowless_run.moc"
