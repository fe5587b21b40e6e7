// The commands on the draw file, as `kestrana import`, `log` and `undo` run them, with small
// results files of our own: a clean import, errors that leave the store byte for byte as it
// was, a conflict left alone and then corrected, dry runs that write nothing, the log and
// undo of a correction and of an addition, and the history round trip through
// WriteHistoryCsv into a fresh store.
#include "app/draw_commands.h"
#include "core/history_csv.h"
#include "tests/support/draw_files.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kr {
namespace {

using kr::storage::ChangeSource;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;
using kr::testing::TempFolder;
using kr::testing::TestFileOptions;
using kr::testing::WriteBytes;
using ::testing::HasSubstr;

// Two draws after the shipped history's newest (Wednesday February 26, 1997), in both date
// forms, with a header.
constexpr const char* kNewDraws = "date;n1;n2;n3;n4;n5\n"
                                  "1997-02-28;2;9;14;27;33\n"
                                  "\"3/3/1997\";1;5;12;20;38\n";

class DrawCommandsTest : public ::testing::Test {
protected:
    storage::DrawFile Store() const { return storage::DrawFile(store, TestFileOptions()); }

    // A results file of the folder with the given content; its path.
    std::string Results(const std::string& name, const std::string& content) const {
        const std::string path = folder / name;
        WriteBytes(path, content);
        return path;
    }
    CommandReport Import(const std::string& results, bool dryRun = false, bool correct = false) {
        return RunImport(Store(), ImportRequest{results, dryRun, correct});
    }
    DrawHistory Stored() const { return Store().Load().Value().value_or(DrawHistory()); }

    TempFolder folder;
    std::string store = folder / "draws.sqlite3";
};

DrawHistory ShippedAnd(std::initializer_list<DrawRecord> added) {
    DrawHistory history = Shipped();
    history.insert(history.end(), added);
    return history;
}

TEST_F(DrawCommandsTest, ACleanImportOfNewDrawsCreatesTheStoreAndLogsThem) {
    const std::string results = Results("new.csv", kNewDraws);
    const CommandReport report = Import(results);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_EQ(report.text, results +
                               ": 0 unchanged, 2 added, 0 corrected, 0 conflicts, 0 errors\n" +
                               store + ": 2 draws added, 0 corrected\n");
    EXPECT_EQ(Stored(), ShippedAnd({Numbers(2, 9, 14, 27, 33), Numbers(1, 5, 12, 20, 38)}));
    const auto log = Store().Changes().Value();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].change, (storage::HistoryChange{375, std::nullopt, Numbers(1, 5, 12, 20, 38),
                                                     ChangeSource::Import}));

    // The same file again: every draw unchanged, nothing written.
    const std::string bytes = FileBytes(store);
    const CommandReport again = Import(results);
    ASSERT_TRUE(again.status.Ok());
    EXPECT_THAT(again.text, HasSubstr("2 unchanged, 0 added"));
    EXPECT_THAT(again.text, HasSubstr(store + ": nothing to write\n"));
    EXPECT_EQ(FileBytes(store), bytes);
}

// A few errors (the reader's own tests cover every kind): the report lists each with its line,
// the command fails, and the store is byte for byte what it was; with no store yet, none is
// created.
TEST_F(DrawCommandsTest, AnyErrorAndNothingIsWritten) {
    const std::string results = Results("bad.csv", "1997-02-28,2,9,14,27,33\n"
                                                   "1997-03-03,1,5,12,20,39\n"
                                                   "1997-03-10,1,2,3,4,5\n");
    CommandReport report = Import(results);
    EXPECT_FALSE(report.status.Ok());
    EXPECT_EQ(report.status.Message(),
              "nothing is imported into " + store + ": the file has 2 errors");
    EXPECT_THAT(report.text, HasSubstr(results + ":2: number 5 is 39, outside 1..38\n"));
    EXPECT_THAT(report.text, HasSubstr(results + ":3: 2 draws missing"));
    EXPECT_THAT(report.text, HasSubstr("2 errors; nothing is imported\n"));
    EXPECT_TRUE(folder.Names() == (std::vector<std::string>{"bad.csv"}));

    ASSERT_TRUE(Import(Results("new.csv", kNewDraws)).status.Ok());
    const std::string bytes = FileBytes(store);
    // Good lines before and after a bad one, and corrections asked for: still nothing.
    const std::string mixed = Results("mixed.csv", "1997-02-26,6,7,25,26,36\n"
                                                   "1997-03-05,1,2,3,4,4\n"
                                                   "1997-03-07,3,4,5,6,7\n");
    report = Import(mixed, false, true);
    EXPECT_FALSE(report.status.Ok());
    EXPECT_THAT(report.text, HasSubstr(mixed + ":2: number 4 appears twice"));
    EXPECT_EQ(FileBytes(store), bytes);
    EXPECT_EQ(Store().Changes().Value().size(), 2u);
}

TEST_F(DrawCommandsTest, AConflictIsLeftAloneUnlessCorrectionsAreAskedFor) {
    ASSERT_TRUE(Import(Results("new.csv", kNewDraws)).status.Ok());
    const std::string bytes = FileBytes(store);
    const std::string results =
        Results("official.csv", "1997-02-26,6,7,25,26,36\n1997-02-28,2,9,14,27,33\n");

    CommandReport report = Import(results);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_EQ(report.text, results +
                               ":1: conflict: Wednesday February 26, 1997 is stored as 6 24 "
                               "25 26 36, the file has 6 7 25 26 36; left alone\n" +
                               results +
                               ": 1 unchanged, 0 added, 0 corrected, 1 conflict, 0 "
                               "errors\n" +
                               store + ": nothing to write\n");
    EXPECT_EQ(FileBytes(store), bytes);

    report = Import(results, false, true);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_THAT(report.text, HasSubstr(results + ":1: correction: Wednesday February 26, 1997 was "
                                                 "6 24 25 26 36, becomes 6 7 25 26 36\n"));
    EXPECT_THAT(report.text, HasSubstr(store + ": 0 draws added, 1 corrected\n"));
    EXPECT_EQ(Stored()[373], Numbers(6, 7, 25, 26, 36));
    const auto log = Store().Changes().Value();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].change, (storage::HistoryChange{373, Shipped()[373], Numbers(6, 7, 25, 26, 36),
                                                     ChangeSource::Import}));
}

TEST_F(DrawCommandsTest, ADryRunReportsTheSameAndWritesNothing) {
    const std::string results = Results("new.csv", kNewDraws);
    CommandReport report = Import(results, true);
    ASSERT_TRUE(report.status.Ok());
    EXPECT_EQ(report.text, results +
                               ": 0 unchanged, 2 added, 0 corrected, 0 conflicts, 0 errors\n" +
                               store + ": dry run, nothing written\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.csv"}); // no store created

    ASSERT_TRUE(Import(Results("first.csv", "1997-02-28,2,9,14,27,33\n")).status.Ok());
    const std::string bytes = FileBytes(store);
    report = Import(Results("fix.csv", "1997-02-26,6,7,25,26,36\n1997-03-03,1,5,12,20,38\n"), true,
                    true);
    ASSERT_TRUE(report.status.Ok());
    EXPECT_THAT(report.text, HasSubstr("1 added, 1 corrected"));
    EXPECT_EQ(FileBytes(store), bytes);
    // A dry run with errors fails as the import would.
    EXPECT_FALSE(Import(Results("bad.csv", "1997-03-03,1,5,12,20,0\n"), true).status.Ok());
    EXPECT_EQ(FileBytes(store), bytes);
}

TEST_F(DrawCommandsTest, AResultsFileThatCannotBeReadIsAFailure) {
    const std::string fifo = folder / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder / "large.csv"; // one byte over the limit, sparse
    std::filesystem::resize_file(Results("large.csv", ""), kMaxResultsFileBytes + 1);
    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c : {Case{folder / "none.csv", folder / "none.csv: cannot read the file: No "
                                                             "such file or directory"},
                          Case{folder.Path().string(),
                               folder.Path().string() + ": is a folder, not a results file"},
                          Case{fifo, fifo + ": is not a regular file"},
                          Case{large, large + ": is larger than a results file can be (at most "
                                              "32 MiB)"}}) {
        const CommandReport report = Import(c.path);
        EXPECT_EQ(report.status.Message(), c.message);
        EXPECT_EQ(report.text, "");
    }
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(DrawCommandsTest, LogAndUndoOfACorrectionAndOfAnAddition) {
    EXPECT_EQ(RunLog(Store()).text, store + ": no draw file yet; the program runs on its shipped "
                                            "history and no change is logged\n");
    EXPECT_EQ(RunUndo(Store()).status.Message(),
              store + ": cannot undo: there is no draw file yet, so no change to undo");

    ASSERT_TRUE(Import(Results("new.csv", "1997-02-28,2,9,14,27,33\n")).status.Ok());
    ASSERT_TRUE(Import(Results("fix.csv", "1997-02-26,6,7,25,26,36\n"), false, true).status.Ok());

    CommandReport undo = RunUndo(Store());
    ASSERT_TRUE(undo.status.Ok()) << undo.status.Message();
    EXPECT_EQ(undo.text, store +
                             ": undid change 2: draw index 373 (Wednesday February 26, 1997) "
                             "holds 6 24 25 26 36 again, not 6 7 25 26 36; logged as change 3\n");
    EXPECT_EQ(Stored(), ShippedAnd({Numbers(2, 9, 14, 27, 33)}));
    undo = RunUndo(Store());
    ASSERT_TRUE(undo.status.Ok()) << undo.status.Message();
    EXPECT_EQ(undo.text, store + ": undid change 1: removed draw index 374 (Friday February 28, "
                                 "1997), 2 9 14 27 33; logged as change 4\n");
    EXPECT_EQ(Stored(), Shipped());

    const CommandReport log = RunLog(Store());
    ASSERT_TRUE(log.status.Ok());
    EXPECT_EQ(log.text,
              store + ": 4 changes, 2 undone\n"
                      "change  when (UTC)            index  date                         old      "
                      "      new            source\n"
                      "     1  2024-03-01T12:00:00Z    374  Friday February 28, 1997     (new "
                      "draw)     2 9 14 27 33   import, undone by 4\n"
                      "     2  2024-03-01T12:00:00Z    373  Wednesday February 26, 1997  6 24 25 "
                      "26 36  6 7 25 26 36   import, undone by 3\n"
                      "     3  2024-03-01T12:00:00Z    373  Wednesday February 26, 1997  6 7 25 "
                      "26 36   6 24 25 26 36  undo of 2\n"
                      "     4  2024-03-01T12:00:00Z    374  Friday February 28, 1997     2 9 14 "
                      "27 33   (removed)      undo of 1\n");
    // Nothing is left to undo: a failure, and the store stays as it is.
    const std::string bytes = FileBytes(store);
    EXPECT_THAT(RunUndo(Store()).status.Message(), HasSubstr("every change of the log is undone"));
    EXPECT_EQ(FileBytes(store), bytes);
}

// An addition that is no longer the newest draw (a draw was written into the file outside the
// program, with no log row) is not taken back, and nothing changes.
TEST_F(DrawCommandsTest, UndoIsRefusedForAnAdditionNoLongerNewest) {
    ASSERT_TRUE(Import(Results("new.csv", "1997-02-28,2,9,14,27,33\n")).status.Ok());
    RawDatabase(store).Must("INSERT INTO draws VALUES (375, 1, 5, 12, 20, 38)");
    const std::string bytes = FileBytes(store);
    const CommandReport undo = RunUndo(Store());
    EXPECT_EQ(undo.status.Message(),
              store + ": cannot undo: change 1: it added draw index 374 (Friday February 28, "
                      "1997), which is no longer the newest draw: the newest is draw index 375 "
                      "(Monday March  3, 1997); nothing is changed");
    EXPECT_EQ(FileBytes(store), bytes);
}

// The history written by WriteHistoryCsv (with a correction and new draws in it) imported
// into a fresh store gives that history back, and a second import finds it unchanged.
TEST_F(DrawCommandsTest, TheHistoryRoundTripsThroughItsCsvIntoAFreshStore) {
    DrawHistory history = ShippedAnd(
        {Numbers(2, 9, 14, 27, 33), Numbers(1, 5, 12, 20, 38), Numbers(38, 1, 37, 2, 36)});
    history[100] = Numbers(1, 2, 3, 4, 5);
    const std::vector<std::string> comments = {"exported for a test"};
    const std::string results = Results("history.csv", WriteHistoryCsv(history, comments));

    CommandReport report = Import(results);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_THAT(report.text, HasSubstr("373 unchanged, 3 added, 0 corrected, 1 conflict"));
    report = Import(results, false, true);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_THAT(report.text, HasSubstr("376 unchanged, 0 added, 1 corrected"));
    EXPECT_EQ(Stored(), history);

    EXPECT_THAT(Import(results, false, true).text,
                HasSubstr("377 unchanged, 0 added, 0 corrected, 0 conflicts, 0 errors"));
    EXPECT_EQ(WriteHistoryCsv(Stored(), comments), FileBytes(results));
}

// A damaged store is named, left alone, and nothing is imported into it.
TEST_F(DrawCommandsTest, ADamagedStoreIsNotImportedInto) {
    WriteBytes(store, std::string(4096, 'x'));
    const CommandReport report = Import(Results("new.csv", kNewDraws));
    EXPECT_THAT(report.status.Message(), HasSubstr(store + ": the file is not a database"));
    EXPECT_EQ(FileBytes(store), std::string(4096, 'x'));
    EXPECT_THAT(RunLog(Store()).status.Message(), HasSubstr("the file is not a database"));
}

// The commands open a file with the same checks: a draw the load refuses, or a log row the log
// refuses, is refused by every command alike, with the same reason, and nothing is written.
TEST_F(DrawCommandsTest, EveryCommandRefusesWhatAnyCommandRefuses) {
    struct Case {
        const char* name;
        const char* sql; // run with CHECK constraints off on a store of one imported draw
        const char* reason;
    };
    const Case cases[] = {
        {"DrawNumber39", "UPDATE draws SET n2 = 39 WHERE draw_index = 10",
         "draw index 10: record: number 2 is 39, outside 1..38"},
        {"LogNumber0", "UPDATE changes SET new_n1 = 0 WHERE change_id = 1",
         "change 1: new record: number 1 is 0, outside 1..38 (0 9 14 27 33)"},
        {"LogAtTheLargestId", "UPDATE changes SET change_id = 9223372036854775807",
         "change 9223372036854775807: the change id is outside 1..2^62 - 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(store);
        ASSERT_TRUE(Import(Results("new.csv", "1997-02-28,2,9,14,27,33\n")).status.Ok());
        RawDatabase(store).Must(std::string("PRAGMA ignore_check_constraints = ON; ") + c.sql);
        const std::string bytes = FileBytes(store);
        const std::string reason = store + ": " + c.reason;
        EXPECT_THAT(RunLog(Store()).status.Message(), HasSubstr(reason));
        EXPECT_THAT(RunUndo(Store()).status.Message(), HasSubstr(reason));
        EXPECT_THAT(Import(Results("more.csv", "1997-03-03,1,5,12,20,38\n")).status.Message(),
                    HasSubstr(reason));
        EXPECT_THAT(Store().Load().Message(), HasSubstr(reason));
        EXPECT_EQ(FileBytes(store), bytes);
    }
}

} // namespace
} // namespace kr

namespace kr {
namespace {

// A store the program can only read: an import still reads it and reports its plan, errors
// and all, within its one session; only the write fails, and nothing is written.
TEST_F(DrawCommandsTest, AReadOnlyStoreIsPlannedAgainstAndNotWritten) {
    ASSERT_TRUE(Import(Results("new.csv", kNewDraws)).status.Ok());
    const std::string bytes = FileBytes(store);
    storage::FileOptions options = TestFileOptions();
    options.readOnly = true;
    const storage::DrawFile readOnly(store, options);
    const std::string bad = Results("bad.csv", "1997-03-05,1,2,3,4,4\n");
    CommandReport report = RunImport(readOnly, ImportRequest{bad, false, false});
    EXPECT_EQ(report.status.Message(), "nothing is imported into " + store + ": the file has 1 error");
    EXPECT_THAT(report.text, HasSubstr(bad + ":1: number 4 appears twice"));
    report = RunImport(readOnly, ImportRequest{Results("next.csv", "1997-03-05,1,2,3,4,5\n"),
                                               false, false});
    EXPECT_THAT(report.status.Message(), HasSubstr(store + ": cannot save: the file is read-only"));
    EXPECT_EQ(FileBytes(store), bytes);
}

// The journal of an interrupted save beside the store: the commands that only read refuse
// it in one line and write nothing; a writing command recovers it first and says so.
TEST_F(DrawCommandsTest, AJournalIsRefusedByReadersAndRecoveredByWriters) {
    const DrawHistory history = kr::testing::SyntheticHistory(1500);
    kr::testing::MakeInterruptedSave(store, history);
    const std::string file = FileBytes(store);
    const std::string journal = FileBytes(store + "-journal");
    const std::string results = Results("next.csv", "2021-03-15;2;9;14;27;33\n");
    for (const CommandReport& report : {RunLog(Store()), Import(results, /*dryRun=*/true)}) {
        ASSERT_FALSE(report.status.Ok());
        EXPECT_EQ(report.status.Message().rfind(store + ": the journal " + store + "-journal", 0), 0u)
            << report.status.Message();
        EXPECT_EQ(report.status.Message().find('\n'), std::string::npos);
        EXPECT_EQ(report.notice, "");
    }
    EXPECT_EQ(FileBytes(store), file);
    EXPECT_EQ(FileBytes(store + "-journal"), journal);

    const CommandReport undone = RunUndo(Store());
    EXPECT_EQ(undone.notice.rfind(store + ": recovered an interrupted save", 0), 0u) << undone.notice;
    EXPECT_THAT(undone.notice, HasSubstr("kept as " + store + ".bak-20240301T120000Z and"));
    EXPECT_THAT(undone.status.Message(), HasSubstr("the log holds no change"));
    EXPECT_EQ(Stored(), history);
    EXPECT_EQ(FileBytes(store + ".bak-20240301T120000Z"), file);
    EXPECT_EQ(FileBytes(store + ".bak-20240301T120000Z-journal"), journal);
}

} // namespace
} // namespace kr
