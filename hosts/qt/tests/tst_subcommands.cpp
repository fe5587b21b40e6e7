// The subcommands as a user runs them: `kestrana import`, `log`, `undo` and `export` as processes
// with no display at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, so a window system
// touched would end the run), their exit statuses (0 done, 1 nothing done because of errors,
// 2 a usage error), what they print where, and the draw file they leave.
#include "hosts/qt/tests/kestrana_process.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kr::qt::testing::Bytes;
using kr::qt::testing::Kestrana;
using kr::qt::testing::NoDisplay;
using kr::qt::testing::OwnLines;
using kr::qt::testing::Run;

namespace {

// Returns the path handed back by the helper, which the tests then use twice: as an argument of
// the program and inside the messages they expect. The file goes when dir does, so dir has to
// outlive every run that reads it.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    return kr::qt::testing::WriteFile(dir.path(), name, text);
}

} // namespace

// Qt Test runs the private slots in the order declared, and the slot ending in _data feeds its
// rows to the slot of the same name. The class has no fields, so nothing passes from one test to
// the next: a test that needs files makes its own temporary folder, and a new test can go anywhere
// in the list.
class SubcommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importLogAndUndoWithoutADisplay();
    void anImportWithErrorsExits1AndWritesNothing();
    void aDryRunCreatesNoFile();
    void usageErrorsExit2AndPrintNothingOnStandardOutput_data();
    void usageErrorsExit2AndPrintNothingOnStandardOutput();
    void helpOfASubcommand();
    void theDefaultDrawFileIsUsedWithoutData();
    void exportWritesOnlyItsFileTheSameOnEveryRun();
    void anExportedHistoryImportsIntoAFreshFileAndExportsTheSame();
    void anExportThatCannotBeWrittenExits1();
    void statsReportsOnStandardOutputAndAnEmptyRangeExits1();
};

// Four processes run in turn on one draw file, and each expectation rests on what the run before
// left there, so the steps cannot be reordered. The shipped history ends at draw 373, which is why
// the two imported rows become draws 374 and 375.
void SubcommandsTest::importLogAndUndoWithoutADisplay() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    // One file carries a header line and both date forms. 3/3/1997 reads the same with the month
    // or the day first, so this row does not settle which of the two comes first.
    const QString results = Write(
        dir, "r.csv", "date,n1,n2,n3,n4,n5\n1997-02-28,2,9,14,27,33\n3/3/1997,1,5,12,20,38\n");

    Run run = Kestrana({"import", results, "--data", data}, NoDisplay());
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // The call of arg() with two arguments fills both places in one pass, so a percent sign and
    // digit that happened to stand in the first path would not be taken for a place.
    QCOMPARE(run.out, QString("%1: 0 unchanged, 2 added, 0 corrected, 0 conflicts, 0 errors\n"
                              "%2: 2 draws added, 0 corrected\n")
                          .arg(results, data));
    QCOMPARE(OwnLines(run.err), QString());

    run = Kestrana({"log", "--data", data}, NoDisplay());
    QCOMPARE(run.code, 0);
    // Each added draw is a change of its own: the single import above counts as two, which is what
    // lets the undo below take back one draw and leave the other.
    QVERIFY(run.out.startsWith(data + ": 2 changes\n"));
    // The time is matched by its shape because it is the moment of the run. The closing newline
    // and $ tie the match to the end of the output, so change 2 must be the last line: the log
    // lists the oldest change first. The day is padded to two places, hence the two spaces before
    // the 3.
    QVERIFY2(run.out.contains(QRegularExpression(
                 R"(\n     2  \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ    375  Monday March  3, 1997     )"
                 R"(\(new draw\)  1 5 12 20 38  import\n$)")),
             qPrintable(run.out));

    // Without further arguments undo takes back the latest change only, here draw 375, and records
    // that as a change too.
    run = Kestrana({"undo", "--data", data}, NoDisplay());
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, data + ": undid change 2: removed draw index 375 (Monday March  3, 1997), "
                             "1 5 12 20 38; logged as change 3\n");
    // Undoing adds to the log and deletes nothing from it: the count goes from 2 to 3, and the
    // line of the undone change stays, now pointing at change 3.
    run = Kestrana({"log", "--data", data}, NoDisplay());
    QVERIFY(run.out.startsWith(data + ": 3 changes, 1 undone\n"));
    QVERIFY(run.out.contains("import, undone by 3\n"));
}

void SubcommandsTest::anImportWithErrorsExits1AndWritesNothing() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    // A good import first, so that a draw file exists whose bytes can be compared after the failed
    // one.
    QCOMPARE(Kestrana({"import", Write(dir, "a.csv", "1997-02-28,2,9,14,27,33\n"), "--data", data},
                      NoDisplay())
                 .code,
             0);
    const QByteArray before = Bytes(data);
    const QString bad = Write(dir, "bad.csv", "1997-03-03,1,5,12,20,38\n1997-03-05,1,5,12,20\n");
    const Run run = Kestrana({"import", bad, "--data", data}, NoDisplay());
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.contains(bad + ":2: "));
    QVERIFY(run.out.endsWith("1 error; nothing is imported\n"));
    QCOMPARE(OwnLines(run.err),
             QString("kestrana: nothing is imported into %1: the file has 1 error\n").arg(data));
    QCOMPARE(Bytes(data), before);

    // Nothing to undo is a failure too.
    const QString other = dir.filePath("other.sqlite3");
    // The path names a file that does not exist. The failure must be reported without creating it,
    // as the last check of this test makes sure.
    const Run undo = Kestrana({"undo", "--data", other}, NoDisplay());
    QCOMPARE(undo.code, 1);
    QCOMPARE(OwnLines(undo.err),
             QString("kestrana: %1: cannot undo: there is no draw file yet, so no change to undo\n")
                 .arg(other));
    QVERIFY(!QFile::exists(other));
}

void SubcommandsTest::aDryRunCreatesNoFile() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    const QString results = Write(dir, "r.csv", "1997-02-28,2,9,14,27,33\n");
    const Run run = Kestrana({"import", "--dry-run", results, "--data", data}, NoDisplay());
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.endsWith(data + ": dry run, nothing written\n"));
    // Listing the whole folder, not just looking for the draw file, also catches a journal or
    // temporary file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"r.csv"});
}

// Each row holds the arguments as typed after the program's name and the complete text expected on
// standard error. The test adds --data itself, so a row must not.
void SubcommandsTest::usageErrorsExit2AndPrintNothingOnStandardOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("no file") << QStringList{"import"}
                             << "kestrana: missing FILE.csv\n"
                                "Try 'kestrana import --help' for more information.\n";
    QTest::newRow("unknown option") << QStringList{"undo", "--all"}
                                    << "kestrana: unrecognized option '--all'\n"
                                       "Try 'kestrana undo --help' for more information.\n";
    QTest::newRow("export without a view")
        << QStringList{"export", "--png", "x.png"}
        << "kestrana: missing VIEW\nTry 'kestrana export --help' for more information.\n";
    QTest::newRow("export of an unknown view")
        << QStringList{"export", "charts", "--png", "x.png"}
        << "kestrana: unknown view 'charts': the views are main, frequency, regression, "
           "conjunction, overdue, frequency-chart-date, patterns, entry-date, trend-date, "
           "skipping, random, frequency-chart, trend, entry, history\n"
           "Try 'kestrana export --help' for more information.\n";
    // The message takes its range from the view named, unlike the stats row with a bad span
    // further down, where no view is named and the text gives the range alone.
    QTest::newRow("export with a span out of range")
        << QStringList{"export", "frequency", "--span", "9", "--png", "x.png"}
        << "kestrana: --span '9' is outside 1..5, the spans of 'frequency' (1 = the past 200 "
           "draws, 5 = the past 10)\nTry 'kestrana export --help' for more information.\n";
    // The boundary case: the shipped history holds 374 draws, numbered from 0, so 374 is the first
    // index past its end. It would be valid once a draw had been imported.
    QTest::newRow("export of a draw past the history")
        << QStringList{"export", "trend", "--draw", "374", "--csv", "x.csv"}
        << "kestrana: --draw '374' is outside the history, 0..373\n"
           "Try 'kestrana export --help' for more information.\n";
    // The number 7 is a valid choice elsewhere, as the export test of the conjunction view shows;
    // it is refused here because this view does not use it, not because of its value.
    QTest::newRow("export with a choice the view has no use for")
        << QStringList{"export", "overdue", "--number", "7", "--json", "x.json"}
        << "kestrana: the view 'overdue' has no use for --number\n"
           "Try 'kestrana export --help' for more information.\n";
    // The four numbers are one element of the list and so reach the program as one argument,
    // spaces included.
    QTest::newRow("stats with a ticket of four")
        << QStringList{"stats", "--ticket", "1 2 3 4"}
        << "kestrana: --ticket '1 2 3 4' has 4 numbers: a ticket is five distinct numbers "
           "1..38\nTry 'kestrana stats --help' for more information.\n";
    QTest::newRow("stats with an unknown option")
        << QStringList{"stats", "--predict"}
        << "kestrana: unrecognized option '--predict'\n"
           "Try 'kestrana stats --help' for more information.\n";
    // This word is a view that export accepts, but stats takes no view at all.
    QTest::newRow("stats with a positional argument")
        << QStringList{"stats", "frequency"}
        << "kestrana: unexpected argument 'frequency'\n"
           "Try 'kestrana stats --help' for more information.\n";
    // The empty string is a real argument, and --data follows it on the command line. The option
    // must reject the empty value it was given.
    QTest::newRow("stats with --pdf of an empty name")
        << QStringList{"stats", "--pdf", ""}
        << "kestrana: option '--pdf' requires a FILE argument\n"
           "Try 'kestrana stats --help' for more information.\n";
    QTest::newRow("stats with --pdf and a bad span")
        << QStringList{"stats", "--pdf", "r.pdf", "--span", "6"}
        << "kestrana: --span '6' is outside 1..5 (1 = the past 200 draws, 5 = the past 10)\n"
           "Try 'kestrana stats --help' for more information.\n";
    // The name starts with a valid command, so this fails if commands are matched by their
    // beginning. With no subcommand recognized, the hint points to the general help.
    QTest::newRow("unknown command") << QStringList{"export2"}
                                     << "kestrana: unknown command 'export2' (the commands are "
                                        "import, log, undo, export, stats)\n"
                                        "Try 'kestrana --help' for more information.\n";
}

void SubcommandsTest::usageErrorsExit2AndPrintNothingOnStandardOutput() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // The draw file is named for every row, so a run that wrongly got past its arguments would
    // work in the temporary folder and not on the user's own draws.
    const Run run = Kestrana(args + QStringList{"--data", dir.filePath("d.sqlite3")}, NoDisplay());
    QCOMPARE(run.code, 2);
    QCOMPARE(run.out, QString());
    // Standard error is compared whole, not through OwnLines as in other tests, so one extra line
    // from anywhere fails the row.
    QCOMPARE(run.err, error);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void SubcommandsTest::helpOfASubcommand() {
    // No FILE.csv is given, which alone would be a usage error with status 2. Asking for help has
    // to win over that check, and its text belongs on standard output.
    const Run run = Kestrana({"import", "--help"}, NoDisplay());
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith(
        "Usage: kestrana import FILE.csv [--dry-run] [--correct] [--data FILE]\n"));
    QVERIFY(run.err.isEmpty());
}

// Without --data the commands use the program's own draw file under XDG_DATA_HOME.
void SubcommandsTest::theDefaultDrawFileIsUsedWithoutData() {
    QTemporaryDir home;
    QProcessEnvironment env = NoDisplay();
    // Both runs below get this same environment. That keeps the test away from the real user's
    // draws and lets log find what import wrote.
    env.insert("XDG_DATA_HOME", home.path());
    QTemporaryDir dir;
    const QString results = Write(dir, "r.csv", "1997-02-28,2,9,14,27,33\n");
    QCOMPARE(Kestrana({"import", results}, env).code, 0);
    // The temporary home starts empty, so the import has to create the program's folder as well as
    // the file in it.
    QVERIFY(QFile::exists(home.filePath("kestrana/draws.sqlite3")));
    const Run log = Kestrana({"log"}, env);
    QVERIFY(log.out.startsWith(home.filePath("kestrana/draws.sqlite3") + ": 1 change\n"));
}

// A view's picture and figures without a display: nothing on standard output, no draw file
// made, the program's version in the file, and the same bytes on a second run.
void SubcommandsTest::exportWritesOnlyItsFileTheSameOnEveryRun() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    for (const QString& format :
         {QStringLiteral("png"), QStringLiteral("csv"), QStringLiteral("json")}) {
        QByteArray first;
        // Two names per format, so the second run writes a new file and the first one's bytes stay
        // on disk.
        for (const QString& name : {QStringLiteral("a."), QStringLiteral("b.")}) {
            const QString path = dir.filePath(name + format);
            const Run run = Kestrana({"export", "conjunction", "--span", "2", "--number", "7",
                                      "--" + format, path, "--data", data},
                                     NoDisplay());
            QVERIFY2(run.code == 0, qPrintable(run.err));
            QCOMPARE(run.out, QString());
            QCOMPARE(OwnLines(run.err), QString());
            // Keeps the bytes of the first run. The comparison below therefore means something
            // only on the second pass, when b. is held against a.
            first = first.isEmpty() ? Bytes(path) : first;
            QCOMPARE(Bytes(path), first);
        }
    }
    // KR_VERSION is a string literal, joined to its neighbours at compile time, so the expected
    // text follows the version being built.
    QVERIFY(Bytes(dir.filePath("a.csv")).startsWith("# program: kestrana " KR_VERSION "\n"));
    // In a PNG the chunk type tEXt is followed directly by the keyword, so finding the two run
    // together shows an uncompressed text entry named program.
    QVERIFY(Bytes(dir.filePath("a.png")).contains("tEXtprogram"));
    QVERIFY(!QFile::exists(data));
}

// The history of a draw file with two new draws, exported, imported into a fresh draw file
// (which starts from the shipped draws) and exported from there again: the same file, byte for
// byte; importing it once more changes nothing.
void SubcommandsTest::anExportedHistoryImportsIntoAFreshFileAndExportsTheSame() {
    QTemporaryDir dir;
    const QString grown = dir.filePath("grown.sqlite3");
    const QString results = Write(
        dir, "r.csv", "date,n1,n2,n3,n4,n5\n1997-02-28,2,9,14,27,33\n3/3/1997,1,5,12,20,38\n");
    QCOMPARE(Kestrana({"import", results, "--data", grown}, NoDisplay()).code, 0);
    const QString history = dir.filePath("history.csv");
    QCOMPARE(Kestrana({"export", "history", "--csv", history, "--data", grown}, NoDisplay()).code,
             0);
    // The 374 shipped draws and the two imported ones make 376, with indexes 0 to 375. The
    // newlines at both ends make this match a complete line.
    QVERIFY(
        Bytes(history).contains("\n# history: 376 draws, 0 (1992-10-07) to 375 (1997-03-03)\n"));
    QVERIFY(
        Bytes(history).endsWith("\n374,1997-02-28,2,9,14,27,33\n375,1997-03-03,1,5,12,20,38\n"));

    const QString fresh = dir.filePath("fresh.sqlite3");
    // The fresh file already holds draws 0 to 373, so those rows of the history count as unchanged
    // and only 374 and 375 are added.
    const Run import = Kestrana({"import", history, "--data", fresh}, NoDisplay());
    QVERIFY2(import.code == 0, qPrintable(import.err));
    QVERIFY2(import.out.startsWith(history + ": 374 unchanged, 2 added, 0 corrected, 0 conflicts"),
             qPrintable(import.out));
    const QString again = dir.filePath("again.csv");
    QCOMPARE(Kestrana({"export", "history", "--csv", again, "--data", fresh}, NoDisplay()).code, 0);
    // This holds only while the exported history contains nothing particular to one draw file,
    // such as its path or the time of an import.
    QCOMPARE(Bytes(again), Bytes(history));
    const Run same = Kestrana({"import", again, "--data", fresh}, NoDisplay());
    QVERIFY2(same.out.startsWith(again + ": 376 unchanged, 0 added, 0 corrected, 0 conflicts"),
             qPrintable(same.out));
}

void SubcommandsTest::anExportThatCannotBeWrittenExits1() {
    QTemporaryDir dir;
    // The target of --png is an existing folder. The arguments are well formed, so this is a
    // failure with status 1 and not a usage error with status 2.
    const Run run =
        Kestrana({"export", "overdue", "--png", dir.path(), "--data", dir.filePath("d.sqlite3")},
                 NoDisplay());
    QCOMPARE(run.code, 1);
    QCOMPARE(OwnLines(run.err), "kestrana: cannot write " + dir.path() + ": it is a folder\n");
}

// The report goes to standard output, the same on two runs; a range with no draws is exit 1;
// no draw file is made by either.
void SubcommandsTest::statsReportsOnStandardOutputAndAnEmptyRangeExits1() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    // The draw file named here does not exist and is not created, so the report covers the shipped
    // draws.
    const QStringList args{"stats", "--simulations", "0", "--last", "50", "--data", data};
    const Run run = Kestrana(args, NoDisplay());
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(run.out.startsWith("# program: kestrana " KR_VERSION "\n# view: stats\n"));
    QCOMPARE(Kestrana(args, NoDisplay()).out, run.out);
    // Both dates are valid and in order, but the whole of 1980 lies before the first draw of
    // 1992-10-07. An empty range is therefore told apart from a mistyped one by its status, 1 and
    // not 2.
    const Run empty = Kestrana(
        {"stats", "--from", "1980-01-01", "--to", "1980-12-31", "--data", data}, NoDisplay());
    QCOMPARE(empty.code, 1);
    QCOMPARE(empty.out, QString());
    // The shipped history ends on 1997-02-26, which is why the files imported in the other tests
    // begin with 1997-02-28. If later draws were shipped, those rows and the indexes expected for
    // them would have to move too.
    QCOMPARE(OwnLines(empty.err), QString("kestrana: the range holds no draws: the history runs "
                                          "from 1992-10-07 to 1997-02-26\n"));
    QVERIFY(!QFile::exists(data));
}

// No application object is created here: the tests only start processes and read files, so this
// program needs no display either.
QTEST_APPLESS_MAIN(SubcommandsTest)
#include "tst_subcommands.moc"
