// The checks a draw file passes before a single draw reaches the program, the same at every
// open, to read or to write: whether a file stands at the path, its integrity (quick_check),
// its schema, every draw against the store's rules and the whole log. Every failure here
// says what is wrong without the file's name, which the caller puts in front.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"
#include "storage/draw_file.h"
#include "storage/sqlite.h"

#include <string>
#include <string_view>

namespace kr::storage {

// Whether a file stands at path (false when nothing does); anything there that is not a
// regular file is a failure. A symbolic link counts as what it points to; one that points
// where nothing is, is a failure that names its target (a first save through it would fail
// as if another program had created the file meanwhile).
Result<bool> FileExists(const std::string& path);

// The schema version (kOldestSchemaVersion..kSchemaVersion), the two tables, and nothing
// else that could run code or hide data behind a name (views, triggers). The changes table
// must be defined to the letter as this program defines it for that version (IsChangesTableOf
// in storage/schema.h): every write
// logs into it, and a crafted constraint there (one naming no column, or one no row meets)
// would let a file load and then fail every save, as SQLite reads CHECK constraints only on
// a connection that may write. The draws table is held to its rows instead, each read and
// checked by ReadHistory.
Result<int> CheckSchema(const sql::Connection& db);

// PRAGMA quick_check: "ok", or the first fault it found.
Status QuickCheck(const sql::Connection& db);

// Every draw, checked: indices 0, 1, 2, ... without a gap, every record valid, at least
// kMinFileDraws and at most kMaxHistoryLength draws.
Result<DrawHistory> ReadHistory(const sql::Connection& db);

// What one open found in a file that passed every check, and its schema version.
struct CheckedContents {
    int version = 0;
    StoredFile stored;
};

// The checks of every open but quick_check, on an open connection: CheckSchema, ReadHistory
// and ReadLog, in that order.
Result<CheckedContents> CheckContents(const sql::Connection& db);

// Opens read-only and runs the checks of every open: what stands beside the file
// (storage/recovery.h: a hot journal or WAL mode is refused before SQLite opens it), then
// QuickCheck and CheckContents. Those run side by side, quick_check and the log each on a
// connection and a thread of their own (storage/open_checked.cpp); the result is the one they
// give run one after another, the first failure in that order or the file's contents, of which
// it keeps what `keep` says.
Result<CheckedContents> OpenChecked(const std::string& path, const FileOptions& options,
                                    Keep keep = Keep::HistoryAndLog);

// Whether the folder's limit on names leaves room for the journal SQLite keeps beside the
// file while a save runs (the file's name and "-journal"); a failure says so, with the
// numbers. Without the room SQLite would fail in the middle of the save.
Status CheckJournalFits(const std::string& path);

// What SQLite adds to a file's name for its rollback journal.
inline constexpr std::string_view kJournalSuffix = "-journal";

} // namespace kr::storage
