// The command line of the executable: pure parsing, no window and no application object
// (QTEST_APPLESS_MAIN), as the subcommands run.
#include "hosts/qt/command_line.h"
#include "hosts/qt/tests/command_args.h"
#include "hosts/script/step_script.h"

#include <QTest>
#include <string>
#include <vector>

using kr::qt::CommandLine;
using Mode = CommandLine::Mode;

// The test tables hold a Mode in a column of their own, so the enum has to be known to Qt's
// meta-type system. The macro specializes a Qt template, which is why it stands at global scope,
// outside the unnamed namespace and ahead of the first addColumn<Mode>.
Q_DECLARE_METATYPE(CommandLine::Mode)

namespace {

using V = QStringList;

// The lists hold only what follows the program's name, so an empty list is a bare start of the
// program.
CommandLine Parse(const QStringList& args) {
    return kr::qt::testing::ParseArgs(args);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data first fills the table for
// the slot of the same name without it. A table's column names and types must match the QFETCH
// lines of its test, or the test aborts at run time.
class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
    void errorsNameTheOffendingArgument();
    void usageNamesEveryOption();
    void usageNamesEveryStepOfAScript();
    void versionIsProgramAndNumber();
    void dataNamesTheDrawFile();
    void subcommands_data();
    void subcommands();
    void subcommandUsageErrors_data();
    void subcommandUsageErrors();
    void everySubcommandHasHelpAndData();
};

// An expected zoom of 0 means that none was given, and an empty path likewise. The Error rows
// expect these empty values even where part of the line was well formed: "--zoom=2 --zoom=3" must
// leave zoom at 0, not at 2 or 3.
void CommandLineTest::parses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("zoom");
    // Plain literals fit the QString columns because streaming a const char* into a row stores a
    // QString. The argument list needs its type spelled out, as a bare braced list cannot be an
    // operand of <<.
    QTest::newRow("no arguments") << V{} << Mode::Run << ""
                                  << "" << 0;
    QTest::newRow("--help") << V{"--help"} << Mode::Help << ""
                            << "" << 0;
    QTest::newRow("-h") << V{"-h"} << Mode::Help << ""
                        << "" << 0;
    QTest::newRow("--version") << V{"--version"} << Mode::Version << ""
                               << "" << 0;
    // The bad value stands after --help, so it must not turn the result into an error. The
    // opposite order is not covered by this row.
    QTest::newRow("help wins over a bad zoom after it")
        << V{"--help", "--zoom", "x"} << Mode::Help << ""
        << "" << 0;
    QTest::newRow("zoom 2") << V{"--zoom", "2"} << Mode::Run << ""
                            << "" << 2;
    QTest::newRow("zoom=3") << V{"--zoom=3"} << Mode::Run << ""
                            << "" << 3;
    // 0 has to be refused as a typed value because the zoom field uses 0 for "not given"; in this
    // row only the mode tells the two apart.
    QTest::newRow("zoom 0") << V{"--zoom", "0"} << Mode::Error << ""
                            << "" << 0;
    QTest::newRow("zoom 9") << V{"--zoom", "9"} << Mode::Error << ""
                            << "" << 0;
    // The whole value must be a number. A conversion that stops at the first character that is not
    // a digit would take this as 2 and start the window.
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
    // An attached but empty value is an error of its own kind. If it were accepted, the empty path
    // would look the same as no screenshot file at all.
    QTest::newRow("screenshot empty file") << V{"--screenshot="} << Mode::Error << ""
                                           << "" << 0;
    // A script is accepted only together with a screenshot, and the refused path is not kept: the
    // script column is empty although s.txt was named.
    QTest::newRow("script alone") << V{"--script", "s.txt"} << Mode::Error << ""
                                  << "" << 0;
    QTest::newRow("unknown option") << V{"--fast"} << Mode::Error << ""
                                    << "" << 0;
    QTest::newRow("stray argument") << V{"file.txt"} << Mode::Error << ""
                                    << "" << 0;
    QTest::newRow("zoom twice") << V{"--zoom=2", "--zoom=3"} << Mode::Error << ""
                                << "" << 0;
    // Before a command is named, its flags are not known, so --dry-run is refused here. --data
    // differs: it may stand on either side of the command.
    QTest::newRow("a command's option before it")
        << V{"--dry-run", "import", "r.csv"} << Mode::Error << ""
        << "" << 0;
}

void CommandLineTest::parses() {
    QFETCH(QStringList, args);
    QFETCH(Mode, mode);
    QFETCH(QString, shot);
    QFETCH(QString, script);
    QFETCH(int, zoom);
    const CommandLine line = Parse(args);
    QCOMPARE(line.mode, mode);
    QCOMPARE(QString::fromStdString(line.screenshotPath), shot);
    QCOMPARE(QString::fromStdString(line.scriptPath), script);
    QCOMPARE(line.zoom, zoom);
    // This checks both directions: an Error result must carry a message, and every other mode must
    // leave it empty.
    QCOMPARE(line.error.empty(), mode != Mode::Error);
}

void CommandLineTest::errorsNameTheOffendingArgument() {
    QCOMPARE(Parse({"--fast"}).error, std::string("unrecognized option '--fast'"));
    QCOMPARE(Parse({"-x"}).error, std::string("unrecognized option '-x'"));
    // Only the quoted value is pinned down, so the rest of the message can be reworded without
    // touching this test.
    QVERIFY(Parse({"--zoom", "12"}).error.find("'12'") != std::string::npos);
    // The first bare word is taken for a command name, so a stray file name is answered with the
    // list of commands. Adding or renaming a command changes this text and the "unknown command"
    // row further down.
    QCOMPARE(Parse({"x.png"}).error,
             std::string("unknown command 'x.png' (the commands are import, log, undo, export, stats)"));
    QCOMPARE(Parse({"--zoom"}).error, std::string("missing value after '--zoom'"));
}

void CommandLineTest::usageNamesEveryOption() {
    const std::string usage = kr::qt::UsageText();
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test.
    QVERIFY(usage.rfind("Usage: kestrana", 0) == 0);
    // The spaces around the command names are part of the search: they match the entries in the
    // list of commands, not the same word inside a sentence.
    for (const char* option :
         {"--zoom N", "--data FILE", "--screenshot FILE", "--script FILE", "--help", "--version",
          "  import FILE.csv      import official results", "  log   ", "  undo   "}) {
        QVERIFY2(usage.find(option) != std::string::npos, option);
    }
    QCOMPARE(usage.back(), '\n');
}

// The --script line names every step a screenshot script takes, each as it is written.
void CommandLineTest::usageNamesEveryStepOfAScript() {
    const std::string usage = kr::qt::UsageText();
    struct Case {
        const char* named; // in the help
        const char* line;  // a step of that form
    };
    // Each row ties the wording of the help to a sample the script parser must accept, so neither
    // can change alone. The table is kept by hand, so a new step needs a row here. Samples are
    // parsed but not run, and a line break in one gives two steps, as for "dump state|draw".
    const Case cases[] = {
        {"button ID", "button 1000"}, {"menu ID", "menu 617"},     {"click X Y", "click 3 4"},
        {"hover X Y", "hover 3 4"},   {"send ID", "send 1"},       {"paint", "paint"},
        {"uncover", "uncover"},       {"dump state|draw", "dump state\ndump draw"},
        {"png FILE", "png x.png"},    {"dialog ok|cancel|close", "dialog ok\ndialog close"},
    };
    for (const Case& c : cases) {
        QVERIFY2(usage.find(c.named) != std::string::npos, c.named);
        QVERIFY2(kr::script::ParseScript(c.line, "steps").Ok(), c.line);
    }
}

void CommandLineTest::dataNamesTheDrawFile() {
    QCOMPARE(Parse({"--data", "d.sqlite3"}).dataPath, std::string("d.sqlite3"));
    QCOMPARE(Parse({"--data=d.sqlite3"}).mode, Mode::Run);
    QCOMPARE(Parse({}).dataPath, std::string());
    const CommandLine shot = Parse({"--screenshot", "a.png", "--data", "d.sqlite3"});
    QCOMPARE(shot.mode, Mode::Screenshot);
    QCOMPARE(shot.dataPath, std::string("d.sqlite3"));
    QCOMPARE(Parse({"--data"}).mode, Mode::Error);
    // Because an empty value is refused, an empty dataPath after a good parse means that --data
    // was not given.
    QCOMPARE(Parse({"--data="}).error, std::string("option '--data' requires a FILE argument"));
}

void CommandLineTest::versionIsProgramAndNumber() {
    QCOMPARE(kr::qt::VersionText(), std::string("kestrana ") + KR_VERSION + "\n");
}

// Flags are expected without their leading dashes, and --data never appears among them: its value
// goes to a column of its own.
void CommandLineTest::subcommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("data");
    QTest::newRow("import") << V{"import", "r.csv"} << "import" << V{"r.csv"} << V{} << "";
    QTest::newRow("import with both flags")
        << V{"import", "--correct", "r.csv", "--dry-run"} << "import" << V{"r.csv"}
        << V{"correct", "dry-run"} << "";
    QTest::newRow("import --data=")
        << V{"import", "r.csv", "--data=d.sqlite3"} << "import" << V{"r.csv"} << V{} << "d.sqlite3";
    QTest::newRow("--data before the command") << V{"--data", "d.sqlite3", "import", "r.csv"}
                                               << "import" << V{"r.csv"} << V{} << "d.sqlite3";
    // After "--" every argument is positional, even one that begins with dashes, and the "--"
    // itself is dropped.
    QTest::newRow("a file named like an option after --")
        << V{"import", "--", "--odd.csv"} << "import" << V{"--odd.csv"} << V{} << "";
    QTest::newRow("log") << V{"log"} << "log" << V{} << V{} << "";
    QTest::newRow("undo --data") << V{"undo", "--data", "x"} << "undo" << V{} << V{} << "x";
}

void CommandLineTest::subcommands() {
    QFETCH(QStringList, args);
    QFETCH(QString, command);
    QFETCH(QStringList, positional);
    QFETCH(QStringList, flags);
    QFETCH(QString, data);
    const CommandLine line = Parse(args);
    QCOMPARE(line.mode, Mode::Subcommand);
    // A failed QVERIFY returns from the test, so the next line does not dereference a null
    // pointer.
    QVERIFY(line.subcommand != nullptr);
    QCOMPARE(QString(line.subcommand->name), command);
    QStringList gotPositional;
    for (const std::string& p : line.arguments.positional) {
        gotPositional << QString::fromStdString(p);
    }
    QCOMPARE(gotPositional, positional);
    QStringList gotFlags;
    for (const std::string& f : line.arguments.flags) {
        gotFlags << QString::fromStdString(f);
    }
    QCOMPARE(gotFlags, flags);
    QCOMPARE(QString::fromStdString(line.arguments.dataPath), data);
}

// The third column is the hint printed after the error. It points to the help of the command that
// was named, and to the general help when the name is unknown.
void CommandLineTest::subcommandUsageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("tryHelp");
    QTest::newRow("no file") << V{"import"} << "missing FILE.csv"
                             << "Try 'kestrana import --help' for more information.\n";
    QTest::newRow("two files") << V{"import", "a.csv", "b.csv"} << "unexpected argument 'b.csv'"
                               << "Try 'kestrana import --help' for more information.\n";
    QTest::newRow("unknown flag") << V{"import", "a.csv", "--force"}
                                  << "unrecognized option '--force'"
                                  << "Try 'kestrana import --help' for more information.\n";
    // Flags are checked against the command in use: import takes --dry-run, log does not.
    QTest::newRow("another command's flag")
        << V{"log", "--dry-run"} << "unrecognized option '--dry-run'"
        << "Try 'kestrana log --help' for more information.\n";
    // The command comes last, yet the error is counted as undo's: the option before it is judged
    // by what undo accepts, and the hint names undo.
    QTest::newRow("a window option") << V{"--zoom", "2", "undo"} << "unrecognized option '--zoom'"
                                     << "Try 'kestrana undo --help' for more information.\n";
    QTest::newRow("an argument to log") << V{"log", "x"} << "unexpected argument 'x'"
                                        << "Try 'kestrana log --help' for more information.\n";
    QTest::newRow("empty data") << V{"undo", "--data="}
                                << "option '--data' requires a FILE argument"
                                << "Try 'kestrana undo --help' for more information.\n";
    QTest::newRow("data twice") << V{"log", "--data", "a", "--data", "b"}
                                << "option '--data' given more than once"
                                << "Try 'kestrana log --help' for more information.\n";
    QTest::newRow("pdf without a file") << V{"stats", "--pdf"} << "missing value after '--pdf'"
                                        << "Try 'kestrana stats --help' for more information.\n";
    QTest::newRow("pdf twice") << V{"stats", "--pdf", "a.pdf", "--pdf", "b.pdf"}
                               << "option '--pdf' given more than once"
                               << "Try 'kestrana stats --help' for more information.\n";
    QTest::newRow("unknown command") << V{"frobnicate"}
                                     << "unknown command 'frobnicate' (the commands are import, "
                                        "log, undo, export, stats)"
                                     << "Try 'kestrana --help' for more information.\n";
}

void CommandLineTest::subcommandUsageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, tryHelp);
    const CommandLine line = Parse(args);
    QCOMPARE(line.mode, Mode::Error);
    QCOMPARE(QString::fromStdString(line.error), error);
    // The hint is built from the failed line alone, so a parse that ends in an error must still
    // keep which command it was reading.
    QCOMPARE(QString::fromStdString(kr::qt::TryHelpText(line)), tryHelp);
}

void CommandLineTest::everySubcommandHasHelpAndData() {
    for (const kr::qt::Subcommand& subcommand : kr::qt::Subcommands()) {
        const QString name = subcommand.name;
        // No file is given, even for import, so --help has to win over the "missing FILE.csv"
        // error.
        QStringList args{name, "--help"};
        const CommandLine help = Parse(args);
        QCOMPARE(help.mode, Mode::Help);
        // Addresses are compared, so the parser must point into the same lasting table that
        // Subcommands() hands out, not to a copy.
        QCOMPARE(help.subcommand, &subcommand);
        const std::string usage = kr::qt::UsageText(subcommand);
        QVERIFY(usage.rfind("Usage: kestrana " + std::string(subcommand.name), 0) == 0);
        QVERIFY(usage.find("  --data FILE  ") != std::string::npos);
        QVERIFY(usage.find("  -h, --help  ") != std::string::npos);
        for (const kr::qt::SubcommandOption& option : subcommand.options) {
            QVERIFY(usage.find("  --" + std::string(option.name)) != std::string::npos);
        }
        // --data is taken by every subcommand.
        args = QStringList{name, "--data", "d.sqlite3"};
        // The line is filled up with as many positional arguments as the command requires, since
        // one too few or too many is an error. For import this gives "import --data d.sqlite3
        // arg0".
        for (int i = 0; i < subcommand.positionalCount; ++i) {
            args << QString("arg%1").arg(i);
        }
        const CommandLine run = Parse(args);
        QCOMPARE(run.mode, Mode::Subcommand);
        QCOMPARE(run.arguments.dataPath, std::string("d.sqlite3"));
    }
    // The expected line is 70 characters long with its line break, so comparing that many also
    // proves that nothing follows [--data FILE] on it.
    QCOMPARE(
        kr::qt::UsageText(*kr::qt::FindSubcommand("import")).substr(0, 70),
        std::string("Usage: kestrana import FILE.csv [--dry-run] [--correct] [--data FILE]\n"));
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
