// The checks a draw file passes before a single draw reaches the program: whether a file
// stands at the path, its integrity (quick_check), its schema, and every draw against the
// store's rules. Every failure here says what is wrong without the file's name, which the
// caller puts in front.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"
#include "storage/draw_file.h"
#include "storage/sqlite.h"

#include <string>

namespace kr::storage {

// Whether a file stands at path (false when nothing does); anything there that is not a
// regular file is a failure.
Result<bool> FileExists(const std::string& path);

// The schema version (kOldestSchemaVersion..kSchemaVersion), the two tables, and nothing
// else that could run code or hide data behind a name (views, triggers).
Result<int> CheckSchema(const sql::Connection& db);

// PRAGMA quick_check: "ok", or the first fault it found.
Status QuickCheck(const sql::Connection& db);

// Every draw, checked: indices 0, 1, 2, ... without a gap, every record valid, at least
// kMinFileDraws and at most kMaxHistoryLength draws.
Result<DrawHistory> ReadHistory(const sql::Connection& db);

// A connection whose file passed the checks every reader runs, and its schema version.
struct CheckedFile {
    sql::Connection db;
    int version = 0;
};

// Opens read-only and runs the checks every reader runs: what stands beside the file
// (storage/recovery.h: a hot journal or WAL mode is refused before SQLite opens it),
// quick_check and the schema.
Result<CheckedFile> OpenChecked(const std::string& path, const FileOptions& options);

} // namespace kr::storage
