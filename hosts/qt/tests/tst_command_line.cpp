// The command line of the executable: pure parsing, no window.
#include "hosts/qt/command_line.h"

#include <QTest>
#include <string>
#include <vector>

using kr::qt::CommandLine;
using Mode = CommandLine::Mode;

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(CommandLine::Mode)

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
    void errorsNameTheOffendingArgument();
    void usageNamesEveryOption();
    void versionIsProgramAndNumber();
    void dataNamesTheDrawFile();
};

void CommandLineTest::parses_data() {
    QTest::addColumn<std::vector<std::string>>("args");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("zoom");
    using V = std::vector<std::string>;
    QTest::newRow("no arguments") << V{} << Mode::Run << ""
                                  << "" << 0;
    QTest::newRow("--help") << V{"--help"} << Mode::Help << ""
                            << "" << 0;
    QTest::newRow("-h") << V{"-h"} << Mode::Help << ""
                        << "" << 0;
    QTest::newRow("--version") << V{"--version"} << Mode::Version << ""
                               << "" << 0;
    QTest::newRow("help wins over a bad zoom after it")
        << V{"--help", "--zoom", "x"} << Mode::Help << ""
        << "" << 0;
    QTest::newRow("zoom 2") << V{"--zoom", "2"} << Mode::Run << ""
                            << "" << 2;
    QTest::newRow("zoom=3") << V{"--zoom=3"} << Mode::Run << ""
                            << "" << 3;
    QTest::newRow("zoom 0") << V{"--zoom", "0"} << Mode::Error << ""
                            << "" << 0;
    QTest::newRow("zoom 9") << V{"--zoom", "9"} << Mode::Error << ""
                            << "" << 0;
    QTest::newRow("zoom 2x") << V{"--zoom", "2x"} << Mode::Error << ""
                             << "" << 0;
    QTest::newRow("zoom missing") << V{"--zoom"} << Mode::Error << ""
                                  << "" << 0;
    QTest::newRow("screenshot") << V{"--screenshot", "a.png"} << Mode::Screenshot << "a.png"
                                << "" << 0;
    QTest::newRow("screenshot=") << V{"--screenshot=b.png"} << Mode::Screenshot << "b.png"
                                 << "" << 0;
    QTest::newRow("screenshot with script")
        << V{"--screenshot", "a.png", "--script", "s.txt"} << Mode::Screenshot << "a.png"
        << "s.txt" << 0;
    QTest::newRow("script first") << V{"--script=s.txt", "--screenshot", "a.png", "--zoom=2"}
                                  << Mode::Screenshot << "a.png"
                                  << "s.txt" << 2;
    QTest::newRow("screenshot without file") << V{"--screenshot"} << Mode::Error << ""
                                             << "" << 0;
    QTest::newRow("screenshot empty file") << V{"--screenshot="} << Mode::Error << ""
                                           << "" << 0;
    QTest::newRow("script alone") << V{"--script", "s.txt"} << Mode::Error << ""
                                  << "" << 0;
    QTest::newRow("unknown option") << V{"--fast"} << Mode::Error << ""
                                    << "" << 0;
    QTest::newRow("stray argument") << V{"file.txt"} << Mode::Error << ""
                                    << "" << 0;
}

void CommandLineTest::parses() {
    QFETCH(std::vector<std::string>, args);
    QFETCH(Mode, mode);
    QFETCH(QString, shot);
    QFETCH(QString, script);
    QFETCH(int, zoom);
    const CommandLine line = kr::qt::ParseCommandLine(args);
    QCOMPARE(line.mode, mode);
    QCOMPARE(QString::fromStdString(line.screenshotPath), shot);
    QCOMPARE(QString::fromStdString(line.scriptPath), script);
    QCOMPARE(line.zoom, zoom);
    QCOMPARE(line.error.empty(), mode != Mode::Error);
}

void CommandLineTest::errorsNameTheOffendingArgument() {
    QCOMPARE(kr::qt::ParseCommandLine({"--fast"}).error,
             std::string("unrecognized option '--fast'"));
    QVERIFY(kr::qt::ParseCommandLine({"--zoom", "12"}).error.find("'12'") != std::string::npos);
    QVERIFY(kr::qt::ParseCommandLine({"x.png"}).error.find("'x.png'") != std::string::npos);
}

void CommandLineTest::usageNamesEveryOption() {
    const std::string usage = kr::qt::UsageText();
    QVERIFY(usage.rfind("Usage: kestrana", 0) == 0);
    for (const char* option :
         {"--zoom N", "--data FILE", "--screenshot FILE", "--script FILE", "--help", "--version"}) {
        QVERIFY2(usage.find(option) != std::string::npos, option);
    }
    QCOMPARE(usage.back(), '\n');
}

void CommandLineTest::dataNamesTheDrawFile() {
    QCOMPARE(kr::qt::ParseCommandLine({"--data", "d.sqlite3"}).dataPath, std::string("d.sqlite3"));
    QCOMPARE(kr::qt::ParseCommandLine({"--data=d.sqlite3"}).mode, Mode::Run);
    QCOMPARE(kr::qt::ParseCommandLine({}).dataPath, std::string());
    const CommandLine shot =
        kr::qt::ParseCommandLine({"--screenshot", "a.png", "--data", "d.sqlite3"});
    QCOMPARE(shot.mode, Mode::Screenshot);
    QCOMPARE(shot.dataPath, std::string("d.sqlite3"));
    QCOMPARE(kr::qt::ParseCommandLine({"--data"}).mode, Mode::Error);
    QCOMPARE(kr::qt::ParseCommandLine({"--data="}).error,
             std::string("option '--data' requires a FILE argument"));
}

void CommandLineTest::versionIsProgramAndNumber() {
    QCOMPARE(kr::qt::VersionText(), std::string("kestrana ") + KR_VERSION + "\n");
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
