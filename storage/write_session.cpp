#include "storage/write_session.h"

#include "storage/load_checks.h"
#include "storage/recovery.h"
#include "storage/schema.h"

#include <utility>

namespace kr::storage {

sql::OpenMode WriteMode(const FileOptions& options) {
    sql::OpenMode mode;
    mode.readOnly = options.readOnly;
    mode.vfs = options.vfs;
    return mode;
}

Result<WriteSession> BeginWrite(const std::string& path, const FileOptions& options,
                                WriteChecks checks) {
    // A connection that may write rolls a hot journal back on its first read: never one that
    // DrawFile::Recover has not checked.
    if (HasHotJournal(path, options)) {
        return JournalRefusal(path);
    }
    Result<sql::Connection> db = sql::Connection::Open(path, WriteMode(options));
    if (!db) {
        return db.GetStatus();
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    if (Status pragmas = SetWritePragmas(db.Value()); !pragmas) {
        return pragmas;
    }
    // A command on a file it can only read still reads and plans (an import lists its
    // errors); its write then fails as read-only. A save of the window fails at once.
    const bool readsFirst = checks == WriteChecks::Integrity && db.Value().IsReadOnly();
    Result<sql::Transaction> transaction = sql::Transaction::Begin(
        db.Value(), readsFirst ? sql::Transaction::Lock::AtFirstWrite : sql::Transaction::Lock::Now);
    if (!transaction) {
        return transaction.GetStatus();
    }
    WriteSession session{std::move(db).Value(), std::move(transaction).Value(), 0, {}, {}};
    // SQLite reads a table's CHECK constraints only on a connection that may write, where
    // quick_check then tests every row against them too. They are set aside for the check, so
    // that a file is refused for the same reason, the record at fault named, as when it is
    // opened to read, and are in force again before anything is written.
    if (Status set = session.db.Run("PRAGMA ignore_check_constraints = ON"); !set) {
        return set;
    }
    if (checks == WriteChecks::Integrity) {
        if (Status whole = QuickCheck(session.db); !whole) {
            return whole;
        }
    }
    Result<CheckedContents> contents = CheckContents(session.db);
    if (!contents) {
        return contents.GetStatus();
    }
    if (Status reset = session.db.Run("PRAGMA ignore_check_constraints = OFF"); !reset) {
        return reset;
    }
    session.version = contents.Value().version;
    session.history = std::move(contents.Value().stored.history);
    session.log = std::move(contents.Value().stored.log);
    return session;
}

Result<WriteSession> BeginWriteUnchanged(const std::string& path, const FileOptions& options,
                                         const DrawHistory& current) {
    Result<WriteSession> session = BeginWrite(path, options);
    if (session && session.Value().history != current) {
        return Status::Failure("the file was changed by another program since it was loaded");
    }
    return session;
}

} // namespace kr::storage
