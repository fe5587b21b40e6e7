/*
 * Loads, saves and undoes draws in an SQLite file that holds the draws beside a log of their
 * changes. Reading opens the file read-only and checks its integrity and schema before its rows.
 * Writing to an existing file runs in one transaction: BeginWrite compares the stored history with
 * the caller's, Migrate upgrades an older schema, and WriteChanges writes draws and log rows
 * together, while Replay tests the changes in memory before a row is written. A first save builds
 * a complete file under a temporary name and moves it into place. An undo is itself a logged
 * change with old and new numbers swapped.
 */
#include "storage/draw_file.h"

#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/message_text.h"
#include "storage/sqlite.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kr::storage {
namespace {

// --- Schema -------------------------------------------------------------------------------

static_assert(kSchemaVersion == 2, "the statements below create schema version 2");

// draw_index is the rowid, so SQLite itself refuses a second draw with the same index. The last
// CHECK compares each pair of numbers once: n1 with four others, n2 with three, n3 with two and n4
// with n5, ten pairs for five numbers. The table does not bar gaps between indices; ReadHistory
// reports them, and Replay refuses changes that would make one.
constexpr std::string_view kCreateDraws = R"sql(CREATE TABLE draws (
    draw_index INTEGER PRIMARY KEY CHECK (draw_index >= 0),
    n1 INTEGER NOT NULL CHECK (n1 BETWEEN 1 AND 38),
    n2 INTEGER NOT NULL CHECK (n2 BETWEEN 1 AND 38),
    n3 INTEGER NOT NULL CHECK (n3 BETWEEN 1 AND 38),
    n4 INTEGER NOT NULL CHECK (n4 BETWEEN 1 AND 38),
    n5 INTEGER NOT NULL CHECK (n5 BETWEEN 1 AND 38),
    CHECK (n1 NOT IN (n2, n3, n4, n5) AND n2 NOT IN (n3, n4, n5) AND n3 NOT IN (n4, n5)
           AND n4 <> n5)
) STRICT)sql";

// The changes table of version 2 under the name `changes_v2`, the name the migration builds
// it under (CREATE TABLE takes no bound name); a new file renames it like the migration does.
// Old numbers are all NULL (an addition) or none; new numbers likewise (a removal), and only
// an undo removes; only an undo names the change it undoes, and every undo does.
constexpr std::string_view kCreateChanges = R"sql(CREATE TABLE changes_v2 (
    change_id INTEGER PRIMARY KEY,
    changed_at TEXT NOT NULL,
    draw_index INTEGER NOT NULL CHECK (draw_index >= 0),
    old_n1 INTEGER CHECK (old_n1 BETWEEN 1 AND 38),
    old_n2 INTEGER CHECK (old_n2 BETWEEN 1 AND 38),
    old_n3 INTEGER CHECK (old_n3 BETWEEN 1 AND 38),
    old_n4 INTEGER CHECK (old_n4 BETWEEN 1 AND 38),
    old_n5 INTEGER CHECK (old_n5 BETWEEN 1 AND 38),
    new_n1 INTEGER CHECK (new_n1 BETWEEN 1 AND 38),
    new_n2 INTEGER CHECK (new_n2 BETWEEN 1 AND 38),
    new_n3 INTEGER CHECK (new_n3 BETWEEN 1 AND 38),
    new_n4 INTEGER CHECK (new_n4 BETWEEN 1 AND 38),
    new_n5 INTEGER CHECK (new_n5 BETWEEN 1 AND 38),
    source TEXT NOT NULL CHECK (source IN ('entry', 'import', 'undo')),
    undoes INTEGER CHECK (undoes >= 1),
    CHECK ((old_n1 IS NULL) = (old_n2 IS NULL) AND (old_n1 IS NULL) = (old_n3 IS NULL)
           AND (old_n1 IS NULL) = (old_n4 IS NULL) AND (old_n1 IS NULL) = (old_n5 IS NULL)),
    CHECK ((new_n1 IS NULL) = (new_n2 IS NULL) AND (new_n1 IS NULL) = (new_n3 IS NULL)
           AND (new_n1 IS NULL) = (new_n4 IS NULL) AND (new_n1 IS NULL) = (new_n5 IS NULL)),
    CHECK (new_n1 IS NOT NULL OR (source = 'undo' AND old_n1 IS NOT NULL)),
    CHECK ((undoes IS NOT NULL) = (source = 'undo')),
    CHECK (new_n1 NOT IN (new_n2, new_n3, new_n4, new_n5) AND new_n2 NOT IN (new_n3, new_n4, new_n5)
           AND new_n3 NOT IN (new_n4, new_n5) AND new_n4 <> new_n5)
) STRICT)sql";

// A new file: both tables of version 2.
constexpr std::array<std::string_view, 4> kCreateSchema = {
    kCreateDraws,
    kCreateChanges,
    "ALTER TABLE changes_v2 RENAME TO changes",
    "PRAGMA user_version = 2",
};

// Version 1 to 2, inside the transaction of the first write: the changes table is rebuilt
// (SQLite cannot drop a NOT NULL), every row kept with its id, none an undo.
constexpr std::array<std::string_view, 5> kMigrateFrom1 = {
    kCreateChanges,
    "INSERT INTO changes_v2 (change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, "
    "old_n5, new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes) "
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, NULL FROM changes ORDER BY change_id",
    "DROP TABLE changes",
    "ALTER TABLE changes_v2 RENAME TO changes",
    "PRAGMA user_version = 2",
};

// The order is part of the contract with ReadHistory, which expects row i to carry index i and
// would report a gap if the rows came unsorted.
constexpr std::string_view kSelectDraws =
    "SELECT draw_index, n1, n2, n3, n4, n5 FROM draws ORDER BY draw_index";
// In the insert, update and delete statements ?1 is the draw index, and where numbers follow they
// are ?2 to ?6. WriteChanges relies on this to bind whichever statement it picked in the same way.
constexpr std::string_view kInsertDraw =
    "INSERT INTO draws (draw_index, n1, n2, n3, n4, n5) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view kUpdateDraw =
    "UPDATE draws SET n1 = ?2, n2 = ?3, n3 = ?4, n4 = ?5, n5 = ?6 WHERE draw_index = ?1";
constexpr std::string_view kDeleteDraw = "DELETE FROM draws WHERE draw_index = ?1";
// change_id is left out, so SQLite assigns one above the highest id in the table. A new change
// therefore sorts last in the log, which CheckUndos needs: an undo must come after the change it
// names.
constexpr std::string_view kInsertChange =
    "INSERT INTO changes (changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
// The log of each version, in the same columns (version 1 has no undo).
constexpr std::string_view kSelectChanges =
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes FROM changes ORDER BY change_id";
// The literal NULL stands where version 2 has the undoes column, so ReadLogRow can read column 14
// for either version.
constexpr std::string_view kSelectChangesOfVersion1 =
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, NULL FROM changes ORDER BY change_id";

// --- Helpers ------------------------------------------------------------------------------

std::string SystemError(int error) {
    return std::strerror(error);
}

// Reads columns first..first+4 of the current row as a draw record. A value that is not an
// integer, or lies outside 1..38, or repeats, is reported with "record: ..." as the store's
// own validation words it.
Result<DrawRecord> ReadRecord(const sql::Statement& row, int first) {
    // The row's five values for a failure's message; a sound row never needs them.
    const auto values = [&] {
        // Builds the five values as one text, with "?" for a value that is not an integer, for
        // example "3 ? 17 21 40".
        std::string text;
        for (int j = 0; j < kNumbersPerDraw; ++j) {
            text += j == 0 ? "" : " ";
            text += row.IsInteger(first + j) ? std::to_string(row.Integer(first + j)) : "?";
        }
        return text;
    };
    DrawRecord record;
    for (int j = 0; j < kNumbersPerDraw; ++j) {
        const int column = first + j;
        // The values are checked here although the table has constraints of its own: CheckSchema
        // compares the names of the tables, not their definitions, so a file made elsewhere may
        // lack those constraints.
        if (!row.IsInteger(column)) {
            return Status::Failure("record: number " + std::to_string(j + 1) +
                                   " is not a whole number (" + values() + ")");
        }
        const std::int64_t n = row.Integer(column);
        // The range test must come before the narrowing to eight bits below; a stored 257 would
        // otherwise turn into 1 and pass as a valid number.
        if (n < kLowestNumber || n > kHighestNumber) {
            return Status::Failure("record: number " + std::to_string(j + 1) + " is " +
                                   std::to_string(n) + ", outside 1..38 (" + values() + ")");
        }
        record.numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(n);
    }
    if (Status valid = ValidateRecord(record); !valid) {
        return valid; // a repeat
    }
    return record;
}

// Binds the five numbers to consecutive parameters, stopping at the first failure. With first = 2
// they go to ?2 to ?6. Number counts from 1, hence j + 1, while the parameter offset counts from
// 0.
Status BindRecord(sql::Statement& statement, int first, const DrawRecord& record) {
    for (int j = 0; j < kNumbersPerDraw; ++j) {
        if (Status bound = statement.Bind(first + j, std::int64_t{record.Number(j + 1)}); !bound) {
            return bound;
        }
    }
    return {};
}

// The schema version (kOldestSchemaVersion..kSchemaVersion), the two tables, and nothing
// else that could run code or hide data behind a name (views, triggers).
Result<int> CheckSchema(const sql::Connection& db) {
    std::int64_t found = 0;
    if (Status read = db.ForEachRow("PRAGMA user_version",
                                    [&](const sql::Statement& row) {
                                        found = row.Integer(0);
                                        return Status();
                                    });
        !read) {
        return read;
    }
    // The newer case is told apart from the too-old one so that the user learns the file is sound
    // but needs a newer program, instead of reading that it is no draw file.
    if (found > kSchemaVersion) {
        return Status::Failure("written by a newer version of the program (schema " +
                               std::to_string(found) + "; this version reads schema " +
                               std::to_string(kSchemaVersion) + " and older)");
    }
    if (found < kOldestSchemaVersion) {
        return Status::Failure("not a Kestrana draw file (schema version " + std::to_string(found) +
                               ")");
    }
    bool draws = false;
    bool changes = false;
    // Looks at each schema object except SQLite's own, whose names start with sqlite_. GLOB is
    // used because LIKE would take the underscore as a wildcard. Whatever is not one of the two
    // expected tables ends the scan with a failure, and that includes an index: adding one to the
    // schema means extending this test as well.
    Status objects = db.ForEachRow(
        "SELECT type, name FROM sqlite_schema WHERE name NOT GLOB 'sqlite_*'",
        [&](const sql::Statement& row) -> Status {
            const std::string type = row.Text(0);
            const std::string name = row.Text(1);
            if (type == "table" && name == "draws") {
                draws = true;
            } else if (type == "table" && name == "changes") {
                changes = true;
            } else {
                return Status::Failure("not a Kestrana draw file (it holds the " +
                                       EscapeForMessage(type) + " " + QuoteForMessage(name) + ")");
            }
            return {};
        });
    if (!objects) {
        return objects;
    }
    // Reached when nothing foreign was found, so what can still be wrong is a missing table. If
    // both are missing, the message names draws.
    if (!draws || !changes) {
        return Status::Failure("not a Kestrana draw file (the table '" +
                               std::string(draws ? "changes" : "draws") + "' is missing)");
    }
    return static_cast<int>(found);
}

// PRAGMA quick_check: "ok", or the first fault it found.
Status QuickCheck(const sql::Connection& db) {
    // This text stays when the query returns no row, so silence from SQLite counts as a failed
    // check and not as a pass.
    std::string verdict = "no answer";
    if (Status read = db.ForEachRow("PRAGMA quick_check(1)",
                                    [&](const sql::Statement& row) {
                                        verdict = row.Text(0);
                                        return Status();
                                    });
        !read) {
        return read;
    }
    for (char& c : verdict) {
        c = c == '\n' ? ' ' : c; // SQLite's report has several lines; the message has one
    }
    if (verdict != "ok") {
        return Status::Failure("the file is damaged: it fails the integrity check (" +
                               EscapeForMessage(verdict) + ")");
    }
    return {};
}

// Every draw, checked: indices 0, 1, 2, ... without a gap, every record valid, at least
// kMinFileDraws and at most kMaxHistoryLength draws.
Result<DrawHistory> ReadHistory(const sql::Connection& db) {
    DrawHistory history;
    Status read = db.ForEachRow(kSelectDraws, [&](const sql::Statement& row) -> Status {
        // The number of draws read so far is the index the next row must have. With rows 0, 1, 3
        // the third row finds two draws read, expects 2, gets 3 and is reported as "draw index 3
        // follows draw index 1". This is what lets the rest of the program use the position in the
        // history as the draw index.
        const std::int64_t expected = static_cast<std::int64_t>(history.size());
        if (!row.IsInteger(0)) {
            return Status::Failure("the draw after draw index " + std::to_string(expected - 1) +
                                   " has no whole-number index");
        }
        const std::int64_t index = row.Integer(0);
        if (index != expected) {
            return Status::Failure(
                "draw index " + std::to_string(index) +
                (expected == 0 ? std::string(" is the first draw: the indices must start at 0")
                               : " follows draw index " + std::to_string(expected - 1) +
                                     ": a gap in the indices"));
        }
        // Tested before the push: a file with exactly kMaxHistoryLength draws is accepted, and the
        // row after those is the one that fails.
        if (history.size() >= kMaxHistoryLength) {
            return Status::Failure("holds more than " + std::to_string(kMaxHistoryLength) +
                                   " draws, more than the ring header can describe");
        }
        Result<DrawRecord> record = ReadRecord(row, 1);
        if (!record) {
            return record.GetStatus().WithContext("draw index " + std::to_string(index) + ": ");
        }
        history.push_back(record.Value());
        return {};
    });
    if (!read) {
        return read;
    }
    // Can be judged only after the last row. An empty table also ends here, since the row callback
    // never ran.
    if (history.size() < kMinFileDraws) {
        return Status::Failure("holds " + std::to_string(history.size()) +
                               " draws; a draw file holds at least " +
                               std::to_string(kMinFileDraws));
    }
    return history;
}

// A connection whose file passed the checks every reader runs, and its schema version.
struct CheckedFile {
    // The version travels with the connection because ReadLog has to choose its query by it.
    sql::Connection db;
    int version = 0;
};

// Opens read-only and runs the checks every reader runs: quick_check and the schema. When
// SQLite finds the journal of an interrupted save, which a read-only connection cannot roll
// back, *interrupted is set as well as the failure.
Result<CheckedFile> OpenChecked(const std::string& path, const FileOptions& options,
                                bool* interrupted = nullptr) {
    sql::OpenMode mode;
    mode.readOnly = true;
    mode.vfs = options.vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (!db) {
        return db.GetStatus();
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    // The integrity check is the first statement on the connection, so it is where SQLite first
    // reads the file and meets a leftover journal. Opening the connection alone does not reveal
    // it.
    if (Status checked = QuickCheck(db.Value()); !checked) {
        // The error code belongs to the connection's latest failed call, so it has to be read
        // here, before another statement replaces it. Other failures, such as a damaged file, set
        // the flag to false, and Load then attempts no rollback.
        if (interrupted != nullptr) {
            *interrupted =
                sqlite3_extended_errcode(db.Value().Handle()) == SQLITE_READONLY_ROLLBACK;
        }
        return checked;
    }
    Result<int> version = CheckSchema(db.Value());
    if (!version) {
        return version.GetStatus();
    }
    return CheckedFile{std::move(db).Value(), version.Value()};
}

// Opens the file for writing once so that SQLite rolls back the save a crash interrupted
// (the hot journal beside it), then closes it.
Status RollBackInterruptedSave(const std::string& path, const FileOptions& options) {
    sql::OpenMode mode;
    mode.vfs = options.vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (!db) {
        return db.GetStatus();
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    // The query's result does not matter. Any read makes SQLite look for a hot journal and roll it
    // back first, which opening the file alone would not do.
    if (Status read = db.Value().Run("SELECT count(*) FROM sqlite_schema"); !read) {
        return read.WithContext("rolling back an interrupted save: ");
    }
    // Closed explicitly so that a failure to close is reported to Load, which a destructor could
    // not do.
    return db.Value().Close();
}

// Whether a file stands at path (false when nothing does); anything there that is not a
// regular file is a failure.
Result<bool> FileExists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Nothing at the path is a normal answer, also when the folder itself is missing: Load
        // then returns no history, and a save goes to Create, which makes the folders. Other
        // errors, such as a denied permission, must not look like a missing file, or a save would
        // try to create one over it.
        if (errno == ENOENT) {
            return false;
        }
        return Status::Failure("cannot look the file up: " + SystemError(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Failure("not a regular file");
    }
    return true;
}

// Writes the changes into the open transaction of db, each with its log row; undoes is the
// id of the change an undo reverts (for the one change Undo writes).
Status WriteChanges(const sql::Connection& db, std::span<const HistoryChange> changes,
                    const std::string& when, std::optional<std::int64_t> undoes = std::nullopt) {
    // Leaving early matters for a version 1 file: SaveInto does not migrate it when there are no
    // changes, and preparing the log insert would fail there because its changes table has no
    // undoes column.
    if (changes.empty()) {
        return {}; // nothing to prepare, on a file of any version
    }
    Result<sql::Statement> insert = db.Prepare(kInsertDraw);
    Result<sql::Statement> update = db.Prepare(kUpdateDraw);
    Result<sql::Statement> remove = db.Prepare(kDeleteDraw);
    Result<sql::Statement> log = db.Prepare(kInsertChange);
    // The four statements are prepared once and reused for each change. Their results are tested
    // together before any Value call, so a schema mismatch shows up before the first row is
    // written.
    for (const Result<sql::Statement>* s : {&insert, &update, &remove, &log}) {
        if (!*s) {
            return s->GetStatus();
        }
    }
    for (const HistoryChange& change : changes) {
        // The numbers present decide the statement: old and new make an update, new alone an
        // insert, old alone a delete. Replay has already refused a change with neither.
        sql::Statement& write = !change.after   ? remove.Value()
                                : change.before ? update.Value()
                                                : insert.Value();
        // A statement that has run must be reset before SQLite accepts new bindings, so this is
        // needed from the second change of the same kind on.
        write.Reset();
        if (Status bound = write.Bind(1, std::int64_t{change.index}); !bound) {
            return bound;
        }
        if (change.after) {
            if (Status bound = BindRecord(write, 2, *change.after); !bound) {
                return bound;
            }
        }
        if (Status written = write.Run(); !written) {
            return written;
        }
        // An UPDATE or DELETE that matches no row is a success to SQLite. Counting the rows turns
        // it into a failure, so no log row is written for a draw that did not change.
        if (sqlite3_changes(db.Handle()) != 1) {
            return Status::Failure("draw index " + std::to_string(change.index) +
                                   " was not written");
        }

        sql::Statement& row = log.Value();
        row.Reset();
        // From here each step runs only while bound holds success, so the first failure is kept
        // and returned once below. Old numbers take parameters 3 to 7 and new ones 8 to 12; a
        // missing side is bound as five NULLs, which the table's all-or-none checks demand.
        Status bound = row.Bind(1, when);
        bound = bound ? row.Bind(2, std::int64_t{change.index}) : bound;
        for (int j = 0; bound && j < kNumbersPerDraw; ++j) {
            bound = change.before ? row.Bind(3 + j, std::int64_t{change.before->Number(j + 1)})
                                  : row.BindNull(3 + j);
        }
        for (int j = 0; bound && j < kNumbersPerDraw; ++j) {
            bound = change.after ? row.Bind(8 + j, std::int64_t{change.after->Number(j + 1)})
                                 : row.BindNull(8 + j);
        }
        bound = bound ? row.Bind(13, SourceName(change.source)) : bound;
        // The table ties the two last columns together: a row with source 'undo' must name a
        // change, and any other row must hold NULL here.
        bound = bound ? (undoes ? row.Bind(14, *undoes) : row.BindNull(14)) : bound;
        if (!bound) {
            return bound;
        }
        if (Status written = row.Run(); !written) {
            return written;
        }
    }
    return {};
}

// The history after the changes, or why a change does not fit the history before it. A
// removal (no after) takes the newest draw away, never below kMinFileDraws.
Result<DrawHistory> Replay(const DrawHistory& current, std::span<const HistoryChange> changes) {
    // Works on a copy, so the caller's history stays as it was even when a later change fails.
    // Each change is tested against the result of those before it: with 300 draws, additions at
    // 300 and 301 fit in one batch, and a second change to the same draw must name the first one's
    // new numbers as its old ones.
    DrawHistory history = current;
    for (const HistoryChange& change : changes) {
        const std::string where = "draw index " + std::to_string(change.index) + ": ";
        if (change.after) {
            if (Status valid = ValidateRecord(*change.after); !valid) {
                return valid.WithContext(where);
            }
        } else if (!change.before) {
            return Status::Failure(where + "a change without numbers before or after");
        }
        const std::size_t size = history.size();
        if (change.before) {
            // The sign is tested before the cast, since a negative index would become a huge
            // unsigned value. Passing this test also proves that size is at least 1, so size - 1
            // below cannot wrap.
            if (change.index < 0 || static_cast<std::size_t>(change.index) >= size) {
                return Status::Failure(where + "no such draw (the history holds " +
                                       std::to_string(size) + ")");
            }
            DrawRecord& stored = history[static_cast<std::size_t>(change.index)];
            // Comparing the old numbers catches a change that was prepared against another state
            // of the draw, and keeps the log true: its old numbers are those really replaced.
            if (stored != *change.before) {
                return Status::Failure(where + "holds " + RecordText(stored) + ", not " +
                                       RecordText(*change.before));
            }
            if (change.after) {
                stored = *change.after;
            } else if (static_cast<std::size_t>(change.index) + 1 != size) {
                // Removing from the middle would leave a gap in the indices. With 300 draws, index
                // 299 passes because 299 + 1 = 300, and index 298 is refused.
                return Status::Failure(where + "only the newest draw (index " +
                                       std::to_string(size - 1) + ") can be removed");
            } else if (size - 1 < kMinFileDraws) {
                return Status::Failure(where + "cannot be removed: a draw file holds at least " +
                                       std::to_string(kMinFileDraws) + " draws");
            } else {
                history.pop_back();
            }
        } else {
            // An addition must continue the sequence exactly: with 300 draws (0 to 299) the new
            // one takes index 300. A lower index would collide with a stored draw and a higher one
            // would leave a gap.
            if (change.index < 0 || static_cast<std::size_t>(change.index) != size) {
                return Status::Failure(where + "a new draw must take index " +
                                       std::to_string(size));
            }
            if (size >= kMaxHistoryLength) {
                return Status::Failure(where + "history full: the ring header describes at most " +
                                       std::to_string(kMaxHistoryLength) + " draws");
            }
            history.push_back(*change.after);
        }
    }
    return history;
}

// Brings a file of an older schema version to kSchemaVersion inside the open transaction.
Status Migrate(const sql::Connection& db, int version) {
    // A file that already has version 2 passes through untouched. The steps run in the caller's
    // transaction, so a failure halfway leaves the old table and version number in the file once
    // that transaction is rolled back.
    if (version == 1) {
        for (std::string_view statement : kMigrateFrom1) {
            if (Status run = db.Run(statement); !run) {
                return run.WithContext("bringing the file to schema version 2: ");
            }
        }
    }
    return {};
}

// Reads one log row (the columns of kSelectChanges).
Result<LoggedChange> ReadLogRow(const sql::Statement& row) {
    // The column positions match the parameters of kInsertChange: columns count from 0 but start
    // with change_id, parameters count from 1 without it. So 3 to 7 are the old numbers, 8 to 12
    // the new ones, 13 the source and 14 the undone change in both places.
    LoggedChange logged;
    logged.id = row.Integer(0);
    const std::string where = "change " + std::to_string(logged.id) + ": ";
    logged.when = row.Text(1);
    const std::int64_t index = row.Integer(2);
    // The index is checked as a 64-bit value before the cast below narrows it to 32 bits, where an
    // oversized one could come out looking valid.
    if (!row.IsInteger(2) || index < 0 || index >= std::int64_t{kMaxHistoryLength}) {
        return Status::Failure(where + "no valid draw index");
    }
    logged.change.index = static_cast<std::int32_t>(index);
    const std::string source = row.Text(13);
    if (source == SourceName(ChangeSource::Entry)) {
        logged.change.source = ChangeSource::Entry;
    } else if (source == SourceName(ChangeSource::Import)) {
        logged.change.source = ChangeSource::Import;
    } else if (source == SourceName(ChangeSource::Undo)) {
        logged.change.source = ChangeSource::Undo;
    } else {
        return Status::Failure(where + "unknown source " + QuoteForMessage(source));
    }
    // The first old number decides whether there are old numbers at all. If it is set, ReadRecord
    // demands all five, so a half-filled set is a failure and not an addition.
    if (!row.IsNull(3)) {
        Result<DrawRecord> before = ReadRecord(row, 3);
        if (!before) {
            return before.GetStatus().WithContext(where + "old ");
        }
        logged.change.before = before.Value();
    }
    // Only an undo removes a draw (it has old numbers and no new ones).
    const bool removal =
        logged.change.source == ChangeSource::Undo && logged.change.before && row.IsNull(8);
    // With old numbers present and no new ones, the row can fail to be a removal only through its
    // source: it is an entry or an import. A row with neither side is left to ReadRecord below,
    // which has no new numbers to read.
    if (!removal && row.IsNull(8) && logged.change.before) {
        return Status::Failure(where + "removes draw index " + std::to_string(index) +
                               ", which only an undo does");
    }
    if (!removal) {
        Result<DrawRecord> after = ReadRecord(row, 8);
        if (!after) {
            return after.GetStatus().WithContext(where + "new ");
        }
        logged.change.after = after.Value();
    }
    // Source and undoes must agree in both directions, as the version 2 table demands. For version
    // 1 the query supplies NULL, so a row there that claims to be an undo fails here.
    if (logged.change.source == ChangeSource::Undo) {
        if (!row.IsInteger(14)) {
            return Status::Failure(where + "an undo that names no change");
        }
        logged.undoes = row.Integer(14);
    } else if (!row.IsNull(14)) {
        return Status::Failure(where + "names a change to undo, but is no undo");
    }
    return logged;
}

// Every undo of the log reverts an earlier change that is no undo, and only once, writing
// back the numbers that change replaced.
Status CheckUndos(std::span<const LoggedChange> log) {
    // Maps a change id to its place in the log. It is filled while the loop runs, so a lookup
    // finds the rows up to the current one, and an undo that names a later change is not found.
    std::map<std::int64_t, std::size_t> position;
    // Maps an undone change to the undo that reverted it, so that a second undo of the same change
    // can name the first in its message.
    std::map<std::int64_t, std::int64_t> undone;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const LoggedChange& logged = log[i];
        position[logged.id] = i;
        if (!logged.undoes) {
            continue;
        }
        const std::string where = "change " + std::to_string(logged.id) + ": ";
        const auto target = position.find(*logged.undoes);
        // The current row is already in the map, so a row that undoes itself would be found; the
        // second test rejects it.
        if (target == position.end() || target->first == logged.id) {
            return Status::Failure(where + "undoes change " + std::to_string(*logged.undoes) +
                                   ", which is no earlier change");
        }
        const HistoryChange& reverted = log[target->second].change;
        if (reverted.source == ChangeSource::Undo) {
            return Status::Failure(where + "undoes change " + std::to_string(*logged.undoes) +
                                   ", itself an undo");
        }
        if (const auto twice = undone.find(*logged.undoes); twice != undone.end()) {
            return Status::Failure(where + "undoes change " + std::to_string(*logged.undoes) +
                                   ", which change " + std::to_string(twice->second) +
                                   " undid already");
        }
        // Old and new are compared crosswise. If change 7 replaced A by B, its undo must replace B
        // by A. For an addition, which has no old numbers, the undo must have no new ones, and
        // comparing the optionals covers that case too.
        if (logged.change.index != reverted.index || logged.change.before != reverted.after ||
            logged.change.after != reverted.before) {
            return Status::Failure(where + "does not write back what change " +
                                   std::to_string(*logged.undoes) + " replaced");
        }
        undone[*logged.undoes] = logged.id;
    }
    return {};
}

// The whole log of an open file of schema `version`, checked.
Result<std::vector<LoggedChange>> ReadLog(const sql::Connection& db, int version) {
    std::vector<LoggedChange> changes;
    Status read = db.ForEachRow(version == 1 ? kSelectChangesOfVersion1 : kSelectChanges,
                                [&](const sql::Statement& row) -> Status {
                                    Result<LoggedChange> logged = ReadLogRow(row);
                                    if (!logged) {
                                        return logged.GetStatus();
                                    }
                                    changes.push_back(std::move(logged).Value());
                                    return {};
                                });
    if (!read) {
        return read;
    }
    // Runs after the whole log is read because the rule joins rows: ReadLogRow judges one row
    // alone and cannot tell whether the change it names exists.
    if (Status undos = CheckUndos(changes); !undos) {
        return undos;
    }
    return changes;
}

// Must run before the transaction begins, as both callers do: SQLite refuses to change the
// synchronous setting inside a transaction.
Status SetWritePragmas(const sql::Connection& db) {
    // The rollback journal keeps the file whole on its own between saves; FULL syncs the
    // journal and the file at every commit.
    if (Status journal = db.Run("PRAGMA journal_mode = DELETE"); !journal) {
        return journal;
    }
    return db.Run("PRAGMA synchronous = FULL");
}

// Syncs the folder, so that a rename or a new file in it is on the disk.
Status SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Status::Failure("cannot open the folder " + EscapeForMessage(folder.string()) +
                               ": " + SystemError(errno));
    }
    const int rc = ::fsync(fd);
    // Saved at once, since close may overwrite errno before the message is built.
    const int error = errno;
    ::close(fd);
    if (rc != 0) {
        return Status::Failure("cannot sync the folder " + EscapeForMessage(folder.string()) +
                               ": " + SystemError(error));
    }
    return {};
}

// Moves from to `to` unless `to` exists: renameat2 with RENAME_NOREPLACE, or a hard link
// where the file system has no such rename.
Status MoveIntoPlace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    int error = errno;
    // These two errors say that the file system or the kernel lacks the no-replace rename. A hard
    // link also fails when the target exists, so neither way can overwrite a file. Between link
    // and unlink the finished file briefly has both names.
    if (error == EINVAL || error == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return {};
        }
        // Takes the link's error in place of the rename's, so the EEXIST test below serves both
        // ways.
        error = errno;
    }
    if (error == EEXIST) {
        return Status::Failure("another program created the file meanwhile");
    }
    return Status::Failure("cannot move the new file into place: " + SystemError(error));
}

// An open write transaction on an existing file that holds the history the program runs
// on. The transaction is declared after the connection, so it ends (rolled back unless
// committed) before the connection closes.
struct WriteSession {
    sql::Connection db;
    sql::Transaction transaction;
    int version = 0; // the schema version the file had when the transaction began
};

// How every write opens the file: read-write unless the options make it read-only, through
// the options' VFS.
sql::OpenMode WriteMode(const FileOptions& options) {
    sql::OpenMode mode;
    mode.readOnly = options.readOnly;
    mode.vfs = options.vfs;
    return mode;
}

Result<WriteSession> BeginWrite(const std::string& path, const FileOptions& options,
                                const DrawHistory& current) {
    Result<sql::Connection> db = sql::Connection::Open(path, WriteMode(options));
    if (!db) {
        return db.GetStatus();
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    if (Status pragmas = SetWritePragmas(db.Value()); !pragmas) {
        return pragmas;
    }
    // Begun before the schema and the draws are read, so that the state compared with current is
    // the one the changes are written to. Reading first would let another program save in between.
    Result<sql::Transaction> transaction = sql::Transaction::Begin(db.Value());
    if (!transaction) {
        return transaction.GetStatus();
    }
    WriteSession session{std::move(db).Value(), std::move(transaction).Value(), 0};
    Result<int> version = CheckSchema(session.db);
    if (!version) {
        return version.GetStatus();
    }
    session.version = version.Value();
    Result<DrawHistory> stored = ReadHistory(session.db);
    if (!stored) {
        return stored.GetStatus();
    }
    // The caller's changes were made against current. If another copy saved meanwhile, the write
    // is refused as a whole instead of merged; the program has to load the file again.
    if (stored.Value() != current) {
        return Status::Failure("the file was changed by another program since it was loaded");
    }
    return session;
}

} // namespace

// These words are stored in the file, listed in the table's CHECK and matched again by ReadLogRow.
// A changed word would make existing log rows unreadable, and a new source needs a change in all
// three places and in the schema.
std::string_view SourceName(ChangeSource source) {
    switch (source) {
    case ChangeSource::Entry:
        return "entry";
    case ChangeSource::Import:
        return "import";
    case ChangeSource::Undo:
        return "undo";
    }
    return "entry";
}

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // The text takes 20 characters for a four-digit year, plus the terminator. Fractions of a
    // second are dropped, so two saves within one second carry the same time; the order of the log
    // comes from change_id.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

DrawFile::DrawFile(std::string path, FileOptions options)
    : path_(std::move(path)), options_(std::move(options)) {}

Result<std::optional<DrawHistory>> DrawFile::Load() const {
    // The lambda gathers the early returns, so the path is put before any failure in one place
    // below.
    Result<std::optional<DrawHistory>> loaded = [&]() -> Result<std::optional<DrawHistory>> {
        Result<bool> exists = FileExists(path_);
        if (!exists) {
            return exists.GetStatus();
        }
        if (!exists.Value()) {
            // A missing file is a success holding an empty optional, which the caller can tell
            // from a failure to read an existing file.
            return std::optional<DrawHistory>();
        }
        bool interrupted = false;
        Result<CheckedFile> db = OpenChecked(path_, options_, &interrupted);
        // After the rollback the file is opened and checked afresh, once. The second call passes
        // no flag, so a file that still fails is reported instead of being rolled back again.
        if (!db && interrupted) {
            if (Status rolled = RollBackInterruptedSave(path_, options_); !rolled) {
                return rolled;
            }
            db = OpenChecked(path_, options_);
        }
        if (!db) {
            return db.GetStatus();
        }
        Result<DrawHistory> history = ReadHistory(db.Value().db);
        if (!history) {
            return history.GetStatus();
        }
        return std::optional<DrawHistory>(std::move(history).Value());
    }();
    if (!loaded) {
        return loaded.GetStatus().WithContext(EscapeForMessage(path_) + ": ");
    }
    return loaded;
}

Status DrawFile::Apply(const DrawHistory& current, std::span<const HistoryChange> changes) const {
    return Save(current, changes).WithContext(EscapeForMessage(path_) + ": cannot save: ");
}

Status DrawFile::Save(const DrawHistory& current, std::span<const HistoryChange> changes) const {
    for (const HistoryChange& change : changes) {
        // A save writes its log rows without the id of an undone change, and the table refuses an
        // undo without one. Removals exist only as undos, so both are turned away here before the
        // file is touched.
        if (change.source == ChangeSource::Undo || !change.after) {
            return Status::Failure("draw index " + std::to_string(change.index) +
                                   ": an undo or a removal is written by Undo only");
        }
    }
    // A rehearsal in memory: the resulting history is dropped and only the verdict counts. It
    // reports a bad change in plain words before a file is opened or created.
    if (Result<DrawHistory> after = Replay(current, changes); !after) {
        return after.GetStatus();
    }
    // Taken once, so all the log rows of one save carry the same time.
    const std::string when =
        UtcTimestamp(options_.now ? options_.now() : std::chrono::system_clock::now());
    // The answer may be outdated by the time it is used. A file that appears after a "no" is
    // caught in Create, whose final move refuses to replace it.
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (exists.Value()) {
        return SaveInto(current, changes, when);
    }
    return Create(current, changes, when);
}

// A save into the existing file: one write transaction that first checks the file still
// holds current.
Status DrawFile::SaveInto(const DrawHistory& current, std::span<const HistoryChange> changes,
                          const std::string& when) const {
    Result<WriteSession> session = BeginWrite(path_, options_, current);
    if (!session) {
        return session.GetStatus();
    }
    const sql::Connection& file = session.Value().db;
    // An empty save leaves an old file at its version. With changes the migration must come before
    // WriteChanges, whose log insert names a column that version 1 does not have.
    if (!changes.empty()) {
        if (Status migrated = Migrate(file, session.Value().version); !migrated) {
            return migrated;
        }
    }
    if (Status written = WriteChanges(file, changes, when); !written) {
        return written;
    }
    // The draws, their log rows and a migration become permanent here together. Any earlier return
    // destroys the session and rolls all of it back.
    return session.Value().transaction.Commit();
}

// The first save: the whole file is built beside its place under a temporary name and moved
// there complete, so a file at the path is never a part of one.
Status DrawFile::Create(const DrawHistory& current, std::span<const HistoryChange> changes,
                        const std::string& when) const {
    const std::filesystem::path target(path_);
    // A bare file name such as draws.sqlite3 has no parent path; "." gives the later folder sync
    // something to open.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Status::Failure("cannot create the folder " + EscapeForMessage(folder.string()) +
                               ": " + error.message());
    }
    // The temporary name extends the target's own, so both lie in the same folder and thus on one
    // file system, which the rename and the hard link require. mkstemp replaces the six X in the
    // string itself, and the code below uses the result.
    std::string temporary = path_ + ".new-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Status::Failure("cannot create a file in " + EscapeForMessage(folder.string()) +
                               ": " + SystemError(errno));
    }
    ::close(fd);
    // Whatever fails below, the temporary file and its journal go (once moved into place,
    // the temporary name is gone and the unlink finds nothing).
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            ::unlink(path.c_str());
            ::unlink((path + "-journal").c_str());
        }
    } cleanup{temporary};

    // SQLite treats the empty file mkstemp left as a new database. The connection is declared
    // after cleanup, so on an early return it closes before the files are unlinked.
    Result<sql::Connection> db = sql::Connection::Open(temporary, WriteMode(options_));
    if (!db) {
        return db.GetStatus();
    }
    sql::Connection& file = db.Value();
    if (Status pragmas = SetWritePragmas(file); !pragmas) {
        return pragmas;
    }
    {
        // The inner block ends the transaction and the insert statement before the connection is
        // closed below; SQLite does not fully close a connection that still has open statements.
        Result<sql::Transaction> transaction = sql::Transaction::Begin(file);
        if (!transaction) {
            return transaction.GetStatus();
        }
        for (std::string_view statement : kCreateSchema) {
            if (Status created = file.Run(statement); !created) {
                return created;
            }
        }
        Result<sql::Statement> insert = file.Prepare(kInsertDraw);
        if (!insert) {
            return insert.GetStatus();
        }
        // Writes the history as it was before the changes, giving each draw its position as index.
        // These rows get no log entry, so the draws the program started with cannot be undone; the
        // changes that follow are logged as in a later save.
        for (std::size_t i = 0; i < current.size(); ++i) {
            sql::Statement& row = insert.Value();
            row.Reset();
            Status bound = row.Bind(1, static_cast<std::int64_t>(i));
            bound = bound ? BindRecord(row, 2, current[i]) : bound;
            bound = bound ? row.Run() : bound;
            if (!bound) {
                return bound;
            }
        }
        if (Status written = WriteChanges(file, changes, when); !written) {
            return written;
        }
        if (Status committed = transaction.Value().Commit(); !committed) {
            return committed;
        }
    }
    // Closed before the move, so SQLite is done with the temporary name and its journal by the
    // time the file appears under its real one.
    if (Status closed = file.Close(); !closed) {
        return closed;
    }
    // Does not replace a file that another program put there since Save looked; the save then
    // fails, and cleanup removes the temporary file.
    if (Status moved = MoveIntoPlace(temporary, path_); !moved) {
        return moved;
    }
    if (Status synced = SyncFolder(folder); !synced) {
        // The new file might not survive a power cut: take it back, so that the save is not
        // left half-done whatever happens next.
        ::unlink(path_.c_str());
        return synced;
    }
    return {};
}

Result<std::vector<LoggedChange>> DrawFile::Changes() const {
    Result<std::vector<LoggedChange>> changes = ReadChanges();
    if (!changes) {
        return changes.GetStatus().WithContext(EscapeForMessage(path_) + ": ");
    }
    return changes;
}

Result<std::vector<LoggedChange>> DrawFile::ReadChanges() const {
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value()) {
        // No file means no change has been saved yet, so the log is empty and not a failure.
        return std::vector<LoggedChange>();
    }
    Result<CheckedFile> db = OpenChecked(path_, options_);
    if (!db) {
        return db.GetStatus();
    }
    return ReadLog(db.Value().db, db.Value().version);
}

Result<LoggedChange> DrawFile::Undo(const DrawHistory& current) const {
    Result<LoggedChange> undone = UndoNewest(current);
    if (!undone) {
        return undone.GetStatus().WithContext(EscapeForMessage(path_) + ": cannot undo: ");
    }
    return undone;
}

// Reverts the newest change that is neither an undo nor undone already, and returns the new log
// entry. Repeated calls walk back through the log: after changes 1, 2, 3 the first call undoes 3
// and writes 4, the next undoes 2 and writes 5. There is no redo, since undos are never picked.
Result<LoggedChange> DrawFile::UndoNewest(const DrawHistory& current) const {
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value()) {
        return Status::Failure("there is no draw file yet, so no change to undo");
    }
    Result<WriteSession> session = BeginWrite(path_, options_, current);
    if (!session) {
        return session.GetStatus();
    }
    const sql::Connection& file = session.Value().db;
    // Read inside the write transaction and before the migration, hence with the version the file
    // had at the start. No other program can add a change between choosing the target and writing
    // its undo.
    Result<std::vector<LoggedChange>> log = ReadLog(file, session.Value().version);
    if (!log) {
        return log.GetStatus();
    }
    const std::optional<LoggedChange> target = NextToUndo(log.Value());
    if (!target) {
        return Status::Failure(log.Value().empty()
                                   ? std::string("the log holds no change")
                                   : "every change of the log is undone or an undo itself");
    }
    const std::string which = "change " + std::to_string(target->id) + ": ";
    const HistoryChange& done = target->change;
    const std::size_t size = current.size();
    // Undoing an addition removes its draw, which works just for the newest one. With 300 draws,
    // an addition at index 299 can be undone and one at 298 cannot. Replay would refuse this too;
    // testing it here gives a message with both dates.
    if (!done.before && static_cast<std::size_t>(done.index) + 1 != size) {
        // Only draws added outside the program's log can have come after it.
        const auto dated = [](std::size_t index) {
            return "draw index " + std::to_string(index) + " (" +
                   FormatDrawDate(ComputeDrawDate(static_cast<std::int32_t>(index)), " ") + ")";
        };
        return Status::Failure(which + "it added " + dated(static_cast<std::size_t>(done.index)) +
                               ", which is no longer the newest draw: the newest is " +
                               dated(size - 1) + "; nothing is changed");
    }
    // Old and new numbers trade places. For a correction this restores the earlier numbers; for an
    // addition the new side becomes empty, which WriteChanges carries out as a delete.
    const HistoryChange reversal{done.index, done.after, done.before, ChangeSource::Undo};
    // Tests the reversal before anything is written: the draw must still hold the numbers the
    // change gave it, and a removal must not take the file below its minimum.
    if (Result<DrawHistory> after = Replay(current, std::span(&reversal, 1)); !after) {
        return after.GetStatus().WithContext(which);
    }
    if (Status migrated = Migrate(file, session.Value().version); !migrated) {
        return migrated;
    }
    const std::string when =
        UtcTimestamp(options_.now ? options_.now() : std::chrono::system_clock::now());
    if (Status written = WriteChanges(file, std::span(&reversal, 1), when, target->id); !written) {
        return written;
    }
    // The log insert is the last insert WriteChanges runs, and change_id is the table's rowid, so
    // this is the id of the new undo entry. Another insert placed in between would make it wrong.
    const std::int64_t id = sqlite3_last_insert_rowid(file.Handle());
    if (Status committed = session.Value().transaction.Commit(); !committed) {
        return committed;
    }
    return LoggedChange{id, when, reversal, target->id};
}

// Maps each undone change to the id of its undo. It does no checks of its own; in a log that came
// through ReadLog a change appears at most once, because CheckUndos refuses a second undo.
std::map<std::int64_t, std::int64_t> UndoneChanges(std::span<const LoggedChange> log) {
    std::map<std::int64_t, std::int64_t> undone;
    for (const LoggedChange& logged : log) {
        if (logged.undoes) {
            undone[*logged.undoes] = logged.id;
        }
    }
    return undone;
}

std::optional<LoggedChange> NextToUndo(std::span<const LoggedChange> log) {
    const std::map<std::int64_t, std::int64_t> undone = UndoneChanges(log);
    // Walks from the newest entry back. For a log of change 1, change 2 and undo 3 of change 2, it
    // skips 3 as an undo and 2 as undone, and returns 1.
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->change.source != ChangeSource::Undo && !undone.contains(it->id)) {
            return *it;
        }
    }
    return std::nullopt;
}

// Turns an import plan into changes for Apply: what the file stores becomes the old side and the
// imported draw the new one. The plan's order is kept because Replay applies the changes in
// sequence, and additions have to arrive with rising indices.
std::vector<HistoryChange> ImportedChanges(const ImportPlan& plan) {
    std::vector<HistoryChange> changes;
    changes.reserve(plan.changes.size());
    for (const DrawChange& change : plan.changes) {
        changes.push_back({change.index, change.stored, change.imported, ChangeSource::Import});
    }
    return changes;
}

} // namespace kr::storage
