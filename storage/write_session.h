// One write into an existing draw file: the file opened for writing, SQLite's pragmas for a
// durable save, a write transaction begun (BEGIN IMMEDIATE, so a busy file is found before
// anything changes), and the file checked inside that transaction as every open checks it
// (storage/load_checks.h: schema, every draw, the whole log), so that what the write plans
// against is what it commits into, and no write goes into a file a reader would refuse.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"
#include "storage/draw_file.h"
#include "storage/sqlite.h"

#include <string>
#include <vector>

namespace kr::storage {

// An open write transaction on an existing file and the history it held when the
// transaction began. The transaction is declared after the connection, so it ends (rolled
// back unless committed) before the connection closes.
struct WriteSession {
    sql::Connection db;
    sql::Transaction transaction;
    int version = 0;               // the schema version the file had when the transaction began
    DrawHistory history;           // the file's history, checked
    std::vector<LoggedChange> log; // the file's log, oldest first, checked
};

// How every write opens the file: read-write unless the options make it read-only, through
// the options' VFS.
sql::OpenMode WriteMode(const FileOptions& options);

// What a write checks when it begins, besides the schema, every draw and the log.
enum class WriteChecks {
    Schema,    // a save of the window, whose file was checked whole when it was loaded
    Integrity, // a command's one session, which Load did not precede: quick_check as well
};

// Opens path for writing and begins the write transaction, then checks the file and reads
// the history. For a command (WriteChecks::Integrity) on a file SQLite can only read, the
// transaction only reads until its first write, which then fails as read-only, so that what
// needs no write still works. A failure leaves the file as it was.
Result<WriteSession> BeginWrite(const std::string& path, const FileOptions& options,
                                WriteChecks checks = WriteChecks::Schema);

// BeginWrite for a caller that planned against `current` outside the transaction: the file
// must still hold it ("the file was changed by another program since it was loaded").
Result<WriteSession> BeginWriteUnchanged(const std::string& path, const FileOptions& options,
                                         const DrawHistory& current);

} // namespace kr::storage
