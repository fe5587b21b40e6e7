// The change log and its undo, and the schema versions: undo of a correction and of an
// addition, repeated undos walking back newest first and never undoing an undo, an undo the
// history no longer allows refused with the file byte for byte as it was, logs that contradict
// themselves refused at reading, and files of version 1 (no undo) that load unchanged and are
// brought to version 2 by their first write, in the same transaction.
//
// Sections, one a test suite, in order: ChangeLogTest, BadLogTest.
#include "storage/draw_file.h"
#include "tests/support/draw_files.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kr::storage {
namespace {

using kr::testing::Addition;
using kr::testing::Correction;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;
using kr::testing::TestFileOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The file as version 1 of the program wrote it: its schema, the shipped history and one log
// row, the addition of draw 374.
void WriteVersion1File(const std::string& path) {
    std::string sql = R"sql(
CREATE TABLE draws (
    draw_index INTEGER PRIMARY KEY CHECK (draw_index >= 0),
    n1 INTEGER NOT NULL CHECK (n1 BETWEEN 1 AND 38),
    n2 INTEGER NOT NULL CHECK (n2 BETWEEN 1 AND 38),
    n3 INTEGER NOT NULL CHECK (n3 BETWEEN 1 AND 38),
    n4 INTEGER NOT NULL CHECK (n4 BETWEEN 1 AND 38),
    n5 INTEGER NOT NULL CHECK (n5 BETWEEN 1 AND 38),
    CHECK (n1 NOT IN (n2, n3, n4, n5) AND n2 NOT IN (n3, n4, n5) AND n3 NOT IN (n4, n5)
           AND n4 <> n5)
) STRICT;
CREATE TABLE changes (
    change_id INTEGER PRIMARY KEY,
    changed_at TEXT NOT NULL,
    draw_index INTEGER NOT NULL CHECK (draw_index >= 0),
    old_n1 INTEGER CHECK (old_n1 BETWEEN 1 AND 38),
    old_n2 INTEGER CHECK (old_n2 BETWEEN 1 AND 38),
    old_n3 INTEGER CHECK (old_n3 BETWEEN 1 AND 38),
    old_n4 INTEGER CHECK (old_n4 BETWEEN 1 AND 38),
    old_n5 INTEGER CHECK (old_n5 BETWEEN 1 AND 38),
    new_n1 INTEGER NOT NULL CHECK (new_n1 BETWEEN 1 AND 38),
    new_n2 INTEGER NOT NULL CHECK (new_n2 BETWEEN 1 AND 38),
    new_n3 INTEGER NOT NULL CHECK (new_n3 BETWEEN 1 AND 38),
    new_n4 INTEGER NOT NULL CHECK (new_n4 BETWEEN 1 AND 38),
    new_n5 INTEGER NOT NULL CHECK (new_n5 BETWEEN 1 AND 38),
    source TEXT NOT NULL CHECK (source IN ('entry', 'import')),
    CHECK ((old_n1 IS NULL) = (old_n2 IS NULL) AND (old_n1 IS NULL) = (old_n3 IS NULL)
           AND (old_n1 IS NULL) = (old_n4 IS NULL) AND (old_n1 IS NULL) = (old_n5 IS NULL)),
    CHECK (new_n1 NOT IN (new_n2, new_n3, new_n4, new_n5) AND new_n2 NOT IN (new_n3, new_n4, new_n5)
           AND new_n3 NOT IN (new_n4, new_n5) AND new_n4 <> new_n5)
) STRICT;
BEGIN;
)sql";
    const DrawHistory shipped = Shipped();
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        sql += "INSERT INTO draws VALUES (" + std::to_string(i);
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            sql += ", " + std::to_string(shipped[i].Number(j));
        }
        sql += ");\n";
    }
    sql += "INSERT INTO draws VALUES (374, 2, 9, 14, 27, 33);\n"
           "INSERT INTO changes (changed_at, draw_index, new_n1, new_n2, new_n3, new_n4, new_n5, "
           "source) VALUES ('2023-11-05T08:00:00Z', 374, 2, 9, 14, 27, 33, 'entry');\n"
           "COMMIT; PRAGMA user_version = 1;";
    {
        std::ofstream create(path); // an empty file for RawDatabase to open
    }
    RawDatabase raw(path);
    raw.Must(sql);
}

class ChangeLogTest : public kr::testing::DrawFileFixture {
protected:
    std::vector<LoggedChange> Log() const {
        Result<std::vector<LoggedChange>> log = File().Changes();
        EXPECT_TRUE(log.Ok()) << log.Message();
        return log.Ok() ? log.Value() : std::vector<LoggedChange>();
    }
    // Undo on the file's own history, which must succeed.
    LoggedChange MustUndo() {
        Result<LoggedChange> undone = File().Undo(Loaded());
        EXPECT_TRUE(undone.Ok()) << undone.Message();
        return undone.Ok() ? undone.Value() : LoggedChange();
    }
};

TEST_F(ChangeLogTest, UndoOfACorrectionBringsTheOldNumbersBackAndIsLogged) {
    const DrawRecord shipped373 = Shipped()[373];
    ASSERT_TRUE(File()
                    .Apply(Shipped(), Correction(373, shipped373, Numbers(6, 7, 25, 26, 36),
                                                 ChangeSource::Import))
                    .Ok());
    const LoggedChange undo = MustUndo();
    EXPECT_EQ(Loaded(), Shipped());

    const std::vector<LoggedChange> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], undo);
    EXPECT_EQ(undo.when, "2024-03-01T12:00:00Z");
    EXPECT_EQ(undo.undoes, log[0].id);
    EXPECT_EQ(undo.change,
              Correction(373, Numbers(6, 7, 25, 26, 36), shipped373, ChangeSource::Undo));
    EXPECT_EQ(UndoneChanges(log), (std::map<std::int64_t, std::int64_t>{{log[0].id, undo.id}}));
}

TEST_F(ChangeLogTest, UndoOfAnAdditionRemovesTheNewestDraw) {
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    const LoggedChange undo = MustUndo();
    EXPECT_EQ(Loaded(), Shipped());
    EXPECT_EQ(undo.change.index, 374);
    EXPECT_EQ(undo.change.before, Numbers(2, 9, 14, 27, 33));
    EXPECT_FALSE(undo.change.after.has_value()); // a removal
    EXPECT_EQ(Log().back(), undo);
    RawDatabase raw(path);
    EXPECT_EQ(raw.Integer("SELECT count(*) FROM draws"), 374);
    EXPECT_EQ(raw.Integer("SELECT count(*) FROM changes WHERE new_n1 IS NULL"), 1);
}

// Undos walk back through the log, newest first; an undo is never undone, so once every
// change is undone there is nothing left, and the history is the one the file started from.
TEST_F(ChangeLogTest, RepeatedUndosWalkBackAndNeverUndoAnUndo) {
    const DrawRecord shipped10 = Shipped()[10];
    DrawHistory history = Shipped();
    ASSERT_TRUE(File().Apply(history, Addition(374, Numbers(1, 2, 3, 4, 5))).Ok()); // 1
    history = Loaded();
    ASSERT_TRUE(File().Apply(history, Correction(10, shipped10, Numbers(1, 2, 3, 4, 6))).Ok());
    history = Loaded();
    ASSERT_TRUE(File().Apply(history, Addition(375, Numbers(7, 8, 9, 10, 11))).Ok()); // 3

    EXPECT_EQ(MustUndo().undoes, 3); // 4: draw 375 goes
    EXPECT_EQ(MustUndo().undoes, 2); // 5: draw 10 back
    // A new change after undos is undone first.
    history = Loaded();
    ASSERT_TRUE(File()
                    .Apply(history, Correction(374, Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 9)))
                    .Ok());          // 6
    EXPECT_EQ(MustUndo().undoes, 6); // 7
    EXPECT_EQ(MustUndo().undoes, 1); // 8: draw 374 goes
    EXPECT_EQ(Loaded(), Shipped());

    const std::string bytes = FileBytes(path);
    Result<LoggedChange> none = File().Undo(Shipped());
    ASSERT_FALSE(none.Ok());
    EXPECT_EQ(none.Message(),
              path + ": cannot undo: every change of the log is undone or an undo itself");
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(NextToUndo(Log()).has_value());
    EXPECT_EQ(UndoneChanges(Log()),
              (std::map<std::int64_t, std::int64_t>{{1, 8}, {2, 5}, {3, 4}, {6, 7}}));
}

TEST_F(ChangeLogTest, NothingToUndoWithoutAFileOrWithAnEmptyLog) {
    Result<LoggedChange> none = File().Undo(Shipped());
    EXPECT_EQ(none.Message(),
              path + ": cannot undo: there is no draw file yet, so no change to undo");
    EXPECT_TRUE(folder.Names().empty());

    ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
    EXPECT_EQ(File().Undo(Shipped()).Message(), path + ": cannot undo: the log holds no change");
}

// Draws the log does not know of (written by another program straight into the file) keep
// an addition from being taken back, and a correction whose draw holds other numbers now is
// not reverted over them.
TEST_F(ChangeLogTest, AnUndoTheHistoryNoLongerAllowsIsRefusedAndChangesNothing) {
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    RawDatabase(path).Must("INSERT INTO draws VALUES (375, 1, 2, 3, 4, 5)");
    std::string bytes = FileBytes(path);
    Result<LoggedChange> refused = File().Undo(Loaded());
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Message(),
              path + ": cannot undo: change 1: it added draw index 374 (Friday February 28, "
                     "1997), which is no longer the newest draw: the newest is draw index 375 "
                     "(Monday March  3, 1997); nothing is changed");
    EXPECT_EQ(FileBytes(path), bytes);

    RawDatabase(path).Must("DELETE FROM draws WHERE draw_index = 375; "
                           "UPDATE draws SET n5 = 34 WHERE draw_index = 374");
    bytes = FileBytes(path);
    ASSERT_TRUE(
        File()
            .Apply(Loaded(), Correction(374, Numbers(2, 9, 14, 27, 34), Numbers(2, 9, 14, 27, 35)))
            .Ok());
    RawDatabase(path).Must("UPDATE draws SET n5 = 36 WHERE draw_index = 374");
    bytes = FileBytes(path);
    refused = File().Undo(Loaded());
    EXPECT_EQ(refused.Message(), path + ": cannot undo: change 2: draw index 374: holds 2 9 14 "
                                        "27 36, not 2 9 14 27 35");
    EXPECT_EQ(FileBytes(path), bytes);
}

// The undo is one transaction like every save: a history that is not the file's, a read-only
// file or a full disk leave it as it was.
TEST_F(ChangeLogTest, AFailedUndoLeavesTheFileAsItWas) {
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    const std::string bytes = FileBytes(path);
    EXPECT_THAT(File().Undo(Shipped()).Message(), HasSubstr("changed by another program"));

    FileOptions readOnly = TestFileOptions();
    readOnly.readOnly = true;
    EXPECT_FALSE(DrawFile(path, readOnly).Undo(Loaded()).Ok());

    kr::testing::FailingVfs vfs;
    FileOptions full = TestFileOptions();
    full.vfs = kr::testing::FailingVfs::kName;
    vfs.FailWrites(kr::testing::FailingVfs::Files::All, 1);
    EXPECT_THAT(DrawFile(path, full).Undo(Loaded()).Message(), HasSubstr("the disk is full"));
    vfs.Heal();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(ChangeLogTest, ApplyTakesNoUndoAndNoRemoval) {
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    const std::string bytes = FileBytes(path);
    const DrawHistory history = Loaded();
    const HistoryChange removal{374, Numbers(2, 9, 14, 27, 33), std::nullopt, ChangeSource::Entry};
    const HistoryChange undo =
        Correction(374, Numbers(2, 9, 14, 27, 33), Numbers(2, 9, 14, 27, 34), ChangeSource::Undo);
    for (const HistoryChange& change : {removal, undo}) {
        EXPECT_THAT(File().Apply(history, change).Message(),
                    HasSubstr("an undo or a removal is written by Undo only"));
    }
    EXPECT_EQ(FileBytes(path), bytes);
}

// --- Logs that contradict themselves ------------------------------------------------------

struct BadLog {
    const char* name;
    const char* sql; // run with CHECK constraints off, on a log of changes 1 (an addition of
                     // draw 374) and 2 (its undo)
    const char* error;
};

const BadLog kBadLogs[] = {
    {"UndoOfALaterChange", "UPDATE changes SET undoes = 7 WHERE change_id = 2",
     "change 2: undoes change 7, which is no earlier change"},
    {"UndoOfAnUndo",
     "INSERT INTO changes SELECT 3, changed_at, draw_index, new_n1, new_n2, new_n3, new_n4, "
     "new_n5, old_n1, old_n2, old_n3, old_n4, old_n5, 'undo', 2 FROM changes WHERE change_id = 2",
     "change 3: undoes change 2, itself an undo"},
    {"UndoneTwice",
     "INSERT INTO changes SELECT 3, changed_at, draw_index, old_n1, old_n2, "
     "old_n3, old_n4, old_n5, new_n1, new_n2, new_n3, new_n4, new_n5, source, "
     "undoes FROM changes WHERE change_id = 2",
     "change 3: undoes change 1, which change 2 undid already"},
    {"UndoWithOtherNumbers", "UPDATE changes SET old_n5 = 34 WHERE change_id = 2",
     "change 2: does not write back what change 1 replaced"},
    {"RemovalByEntry", "UPDATE changes SET source = 'entry', undoes = NULL WHERE change_id = 2",
     "change 2: removes draw index 374, which only an undo does"},
    {"UndoNamingNothing", "UPDATE changes SET undoes = NULL WHERE change_id = 2",
     "change 2: an undo that names no change"},
    {"OldNumberZero", "UPDATE changes SET old_n3 = 0 WHERE change_id = 2",
     "change 2: old record: number 3 is 0, outside 1..38 (2 9 0 27 33)"},
    {"StrayOldNumber", "UPDATE changes SET old_n2 = 5 WHERE change_id = 1",
     "change 1: some of its old numbers are missing and some not"},
    {"StrayNewNumber", "UPDATE changes SET new_n3 = 7 WHERE change_id = 2",
     "change 2: some of its new numbers are missing and some not"},
    {"OldNumbersRepeatFirstAndLast", "UPDATE changes SET old_n5 = old_n1 WHERE change_id = 2",
     "change 2: old record: number 2 appears twice, as number 1 and number 5 (2 9 14 27 2)"},
    {"NewNumbersRepeatFirstAndLast", "UPDATE changes SET new_n5 = new_n1 WHERE change_id = 1",
     "change 1: new record: number 2 appears twice, as number 1 and number 5 (2 9 14 27 2)"},
    {"NewNumberAbove38", "UPDATE changes SET new_n4 = 39 WHERE change_id = 1",
     "change 1: new record: number 4 is 39, outside 1..38 (2 9 14 39 33)"},
    {"AdditionWithoutNumbers",
     "UPDATE changes SET new_n1 = NULL, new_n2 = NULL, new_n3 = NULL, new_n4 = NULL, "
     "new_n5 = NULL WHERE change_id = 1",
     "change 1: new record: number 1 is not a whole number (? ? ? ? ?)"},
    {"RemovalWithoutOldNumbers",
     "UPDATE changes SET old_n1 = NULL, old_n2 = NULL, old_n3 = NULL, old_n4 = NULL, "
     "old_n5 = NULL WHERE change_id = 2",
     "change 2: new record: number 1 is not a whole number (? ? ? ? ?)"},
    {"UnknownSource", "UPDATE changes SET source = 'redo' WHERE change_id = 1",
     "change 1: unknown source 'redo'"},
    {"EntryNamingAChangeToUndo", "UPDATE changes SET undoes = 1 WHERE change_id = 1",
     "change 1: names a change to undo, but is no undo"},
    {"DrawIndexBeyondTheLongestHistory",
     "UPDATE changes SET draw_index = 51200 WHERE change_id = 1", "change 1: no valid draw index"},
    {"NegativeDrawIndex", "UPDATE changes SET draw_index = -1 WHERE change_id = 2",
     "change 2: no valid draw index"},
    // SQLite numbers a new row one above the highest id; at 2^63 - 1 it picks at random.
    {"ChangeIdAtTheLargest",
     "UPDATE changes SET change_id = 9223372036854775807 WHERE change_id = 2",
     "change 9223372036854775807: the change id is outside 1..2^62 - 1, the ids a log of this "
     "program takes"},
    {"ChangeIdAt2To62", "UPDATE changes SET change_id = 4611686018427387904 WHERE change_id = 2",
     "change 4611686018427387904: the change id is outside 1..2^62 - 1, the ids a log of this "
     "program takes"},
    {"ChangeIdZero", "UPDATE changes SET change_id = 0 WHERE change_id = 1",
     "change 0: the change id is outside 1..2^62 - 1, the ids a log of this program takes"},
    {"NegativeChangeId", "UPDATE changes SET change_id = -3 WHERE change_id = 1",
     "change -3: the change id is outside 1..2^62 - 1, the ids a log of this program takes"},
};

class BadLogTest : public ChangeLogTest, public ::testing::WithParamInterface<BadLog> {};

TEST_P(BadLogTest, IsRefusedAtReadingAndNothingIsUndone) {
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    MustUndo();
    RawDatabase(path).Must(std::string("PRAGMA ignore_check_constraints = ON; ") + GetParam().sql);
    const std::string bytes = FileBytes(path);
    Result<std::vector<LoggedChange>> log = File().Changes();
    ASSERT_FALSE(log.Ok());
    EXPECT_EQ(log.Message(), path + ": " + GetParam().error);
    // Every command opens the file with the same checks: the load (the window, the probe,
    // an export) and a save refuse it too, not only the log and the undo.
    EXPECT_EQ(File().Load().Message(), path + ": " + GetParam().error);
    EXPECT_THAT(File().Undo(Shipped()).Message(),
                StartsWith(path + ": cannot undo: " + GetParam().error));
    EXPECT_THAT(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
                StartsWith(path + ": cannot save: " + GetParam().error));
    EXPECT_EQ(FileBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Each, BadLogTest, ::testing::ValuesIn(kBadLogs),
                         [](const ::testing::TestParamInfo<BadLog>& row) {
                             return std::string(row.param.name);
                         });

// A log just below the highest id it takes: it loads, a save takes the last id, and a save
// that would go beyond is refused with the file as it was.
TEST_F(ChangeLogTest, ChangeIdsStayBelow2To62) {
    constexpr std::int64_t kLast = (std::int64_t{1} << 62) - 1;
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33))).Ok());
    RawDatabase(path).Must("UPDATE changes SET change_id = " + std::to_string(kLast - 1));
    DrawHistory history = Loaded();
    ASSERT_TRUE(
        File()
            .Apply(history, Correction(374, Numbers(2, 9, 14, 27, 33), Numbers(2, 9, 14, 27, 34)))
            .Ok());
    history = Loaded();
    const std::vector<LoggedChange> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].id, kLast - 1);
    EXPECT_EQ(log[1].id, kLast);

    const std::string bytes = FileBytes(path);
    const std::string full = "the log's change ids would reach 2^62 (its highest is " +
                             std::to_string(kLast) + "), which no log of this program takes";
    EXPECT_EQ(
        File()
            .Apply(history, Correction(374, Numbers(2, 9, 14, 27, 34), Numbers(2, 9, 14, 27, 35)))
            .Message(),
        path + ": cannot save: " + full);
    EXPECT_EQ(File().Undo(history).Message(), path + ": cannot undo: " + full);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Log(), log);
}

// The schema keeps the log's shape itself, against any program writing through SQLite.
TEST_F(ChangeLogTest, TheSchemaRefusesLogRowsTheProgramNeverWrites) {
    ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
    RawDatabase raw(path);
    const std::string columns = "INSERT INTO changes (changed_at, draw_index, old_n1, old_n2, "
                                "old_n3, old_n4, old_n5, new_n1, new_n2, new_n3, new_n4, new_n5, "
                                "source, undoes) VALUES ('x', 1, ";
    for (const char* values : {
             "1, 2, 3, 4, 5, NULL, NULL, NULL, NULL, NULL, 'entry', NULL)", // removal by entry
             "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'undo', 1)", // nothing
             "1, 2, 3, 4, 5, 1, 2, 3, 4, 6, 'undo', NULL)", // an undo of no change
             "1, 2, 3, 4, 5, 1, 2, 3, 4, 6, 'import', 1)",  // an import that undoes
             "1, 2, 3, 4, 5, 1, 2, 3, 4, NULL, 'undo', 1)", // four new numbers
             "1, 2, 3, 4, 5, 1, 2, 3, 4, 6, 'redo', NULL)", // an unknown source
         }) {
        EXPECT_NE(raw.Run(columns + values), SQLITE_OK) << values;
    }
    EXPECT_EQ(raw.Run(columns + "1, 2, 3, 4, 5, NULL, NULL, NULL, NULL, NULL, 'undo', 1)"),
              SQLITE_OK);
}

// --- The two forms of the source check ----------------------------------------------------
// New files check a log row's source with comparisons joined by OR, which SQLite evaluates in
// place; files made before hold the same check as an IN list of constants, for which SQLite
// builds a temporary index at every row. A file of either form loads, is written and undone
// as it is, with its schema untouched, and refuses a row of an unknown source.

constexpr std::string_view kSourceAsComparisons =
    "source = 'entry' OR source = 'import' OR source = 'undo'";
constexpr std::string_view kSourceAsList = "source IN ('entry', 'import', 'undo')";

// `text` as an SQL string literal.
std::string SqlText(std::string_view text) {
    std::string literal = "'";
    for (char c : text) {
        literal += c == '\'' ? "''" : std::string(1, c);
    }
    return literal + "'";
}

// Whether the changes table's CREATE statement holds `text`.
bool ChangesTableHolds(const std::string& path, std::string_view text) {
    return RawDatabase(path).Integer("SELECT instr(sql, " + SqlText(text) +
                                     ") > 0 FROM sqlite_schema WHERE name = 'changes'") == 1;
}

TEST_F(ChangeLogTest, EitherFormOfTheSourceCheckLoadsWritesAndRefusesAnUnknownSource) {
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore ? "a file made with the IN list" : "a new file");
        std::filesystem::remove(path);
        ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
        EXPECT_TRUE(ChangesTableHolds(path, kSourceAsComparisons));
        EXPECT_FALSE(ChangesTableHolds(path, kSourceAsList));
        const std::string_view form = madeBefore ? kSourceAsList : kSourceAsComparisons;
        if (madeBefore) {
            RawDatabase(path).Must("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                   "replace(sql, " +
                                   SqlText(kSourceAsComparisons) + ", " + SqlText(kSourceAsList) +
                                   ") WHERE name = 'changes'; PRAGMA writable_schema = OFF");
            ASSERT_TRUE(ChangesTableHolds(path, kSourceAsList));
        }
        const HistoryChange changes[] = {
            Correction(10, Shipped()[10], Numbers(1, 2, 3, 4, 5), ChangeSource::Import),
            Addition(374, Numbers(2, 9, 14, 27, 33), ChangeSource::Import),
        };
        const Status written = File().Apply(Shipped(), changes);
        ASSERT_TRUE(written.Ok()) << written.Message();
        DrawHistory expected = Shipped();
        expected[10] = Numbers(1, 2, 3, 4, 5);
        expected.push_back(Numbers(2, 9, 14, 27, 33));
        EXPECT_EQ(Loaded(), expected);
        EXPECT_EQ(MustUndo().undoes, 2);
        expected.pop_back();
        EXPECT_EQ(Loaded(), expected);
        const std::vector<LoggedChange> log = Log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].change, changes[0]);
        EXPECT_EQ(log[1].change, changes[1]);
        EXPECT_EQ(log[2].change.source, ChangeSource::Undo);

        EXPECT_TRUE(ChangesTableHolds(path, form));
        RawDatabase raw(path);
        EXPECT_EQ(raw.Integer("PRAGMA user_version"), 2);
        const std::string row = "INSERT INTO changes (changed_at, draw_index, new_n1, new_n2, "
                                "new_n3, new_n4, new_n5, source) VALUES ('x', 1, 1, 2, 3, 4, 5, ";
        EXPECT_NE(raw.Run(row + "'redo')"), SQLITE_OK);
        EXPECT_NE(raw.Run(row + "'Entry')"), SQLITE_OK);
        EXPECT_EQ(raw.Run(row + "'entry')"), SQLITE_OK) << raw.LastError();
    }
}

// --- Version 1 files ------------------------------------------------------------------------

TEST_F(ChangeLogTest, AVersion1FileLoadsAndListsUnchanged) {
    WriteVersion1File(path);
    const std::string bytes = FileBytes(path);
    DrawHistory expected = Shipped();
    expected.push_back(Numbers(2, 9, 14, 27, 33));
    EXPECT_EQ(Loaded(), expected);
    EXPECT_THAT(Log(),
                ElementsAre(LoggedChange{1, "2023-11-05T08:00:00Z",
                                         Addition(374, Numbers(2, 9, 14, 27, 33)), std::nullopt}));
    // A save of nothing only checks it.
    const Status checked = File().Apply(expected, std::span<const HistoryChange>());
    ASSERT_TRUE(checked.Ok()) << checked.Message();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(RawDatabase(path).Integer("PRAGMA user_version"), 1);
}

// A version-1 file is held to version 1's changes table to the letter, as a version-2 file
// to version 2's: a constraint added there would let it load and then fail its first write.
TEST_F(ChangeLogTest, AVersion1FileWithAnotherChangesTableIsRefused) {
    WriteVersion1File(path);
    RawDatabase(path).Must("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                           "replace(sql, ') STRICT', ', CHECK (no_such_column > 0)) STRICT') "
                           "WHERE name = 'changes'");
    const std::string bytes = FileBytes(path);
    const std::string reason = "not a Kestrana draw file (its table 'changes' is not defined as "
                               "schema version 1 defines it)";
    EXPECT_EQ(File().Load().Message(), path + ": " + reason);
    EXPECT_EQ(File().Changes().Message(), path + ": " + reason);
    DrawHistory history = Shipped();
    history.push_back(Numbers(2, 9, 14, 27, 33));
    EXPECT_THAT(File().Apply(history, Addition(375, Numbers(1, 2, 3, 4, 5))).Message(),
                StartsWith(path + ": cannot save: "));
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(ChangeLogTest, TheFirstWriteBringsAVersion1FileToVersion2KeepingItsLog) {
    WriteVersion1File(path);
    const DrawHistory history = Loaded();
    ASSERT_TRUE(File().Apply(history, Correction(10, history[10], Numbers(1, 2, 3, 4, 5))).Ok());
    RawDatabase raw(path);
    EXPECT_EQ(raw.Integer("PRAGMA user_version"), 2);
    EXPECT_EQ(raw.Integer("SELECT count(*) FROM sqlite_schema WHERE name = 'changes_v2'"), 0);
    const std::vector<LoggedChange> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (LoggedChange{1, "2023-11-05T08:00:00Z",
                                    Addition(374, Numbers(2, 9, 14, 27, 33)), std::nullopt}));
    EXPECT_EQ(log[1].id, 2);
    // The change the old version logged can be undone now, after the newer one.
    EXPECT_EQ(MustUndo().undoes, 2);
    EXPECT_EQ(MustUndo().undoes, 1);
    EXPECT_EQ(Loaded(), Shipped());
}

TEST_F(ChangeLogTest, AnUndoBringsAVersion1FileToVersion2) {
    WriteVersion1File(path);
    EXPECT_EQ(MustUndo().undoes, 1);
    EXPECT_EQ(RawDatabase(path).Integer("PRAGMA user_version"), 2);
    EXPECT_EQ(Loaded(), Shipped());
}

// A write that fails after the migration's statements leaves the file at version 1 with its
// log: the migration is a part of the write's transaction.
TEST_F(ChangeLogTest, AFailedFirstWriteLeavesTheVersion1FileAsItWas) {
    WriteVersion1File(path);
    const std::string bytes = FileBytes(path);
    const DrawHistory history = Loaded();
    kr::testing::FailingVfs vfs;
    FileOptions options = TestFileOptions();
    options.vfs = kr::testing::FailingVfs::kName;
    for (int allowed : {0, 1, 2}) {
        vfs.FailWrites(kr::testing::FailingVfs::Files::All, allowed);
        EXPECT_FALSE(DrawFile(path, options)
                         .Apply(history, Correction(10, history[10], Numbers(1, 2, 3, 4, 5)))
                         .Ok());
        vfs.Heal();
        EXPECT_EQ(FileBytes(path), bytes);
    }
    EXPECT_EQ(RawDatabase(path).Integer("PRAGMA user_version"), 1);
}

TEST_F(ChangeLogTest, ImportedChangesKeepThePlansOrderAndNumbers) {
    const ImportPlan plan = PlanImport("2/26/1997,6,7,25,26,36\n2/28/1997,2,9,14,27,33\n", "r.csv",
                                       Shipped(), ImportOptions{true});
    ASSERT_TRUE(plan.Ok());
    EXPECT_THAT(
        ImportedChanges(plan),
        ElementsAre(
            Correction(373, Shipped()[373], Numbers(6, 7, 25, 26, 36), ChangeSource::Import),
            HistoryChange{374, std::nullopt, Numbers(2, 9, 14, 27, 33), ChangeSource::Import}));
}

} // namespace
} // namespace kr::storage
