#include "storage/sqlite.h"

#include "core/message_text.h"

#include <cstring>
#include <sqlite3.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace kr::storage::sql {
namespace {

// Whether this process may write the database file of db and create files in its folder, as
// rolling back its journal needs.
bool FileIsWritable(sqlite3* db) {
    const char* file = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
    if (file == nullptr || *file == '\0') {
        return false;
    }
    const std::string_view path(file);
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string_view::npos ? "." : std::string(path.substr(0, slash == 0 ? 1 : slash));
    return ::access(file, W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

// What result code rc means for the user of a file. The primary code decides; an I/O error
// with errno ENOSPC is a full disk as well. A journal that a read-only connection cannot roll
// back is blamed on the file being read-only only when it is: a file that could be written
// was opened only to read.
std::string Reason(int rc, int systemErrno, bool writable) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the file is locked by another program";
    case SQLITE_READONLY:
        if (rc == SQLITE_READONLY_ROLLBACK) {
            return writable ? "an interrupted save needs to be rolled back, which a command "
                              "that opens the file only to read does not do"
                            : "an interrupted save needs to be rolled back, but the file is "
                              "read-only";
        }
        return "the file is read-only";
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_IOERR:
        if (systemErrno == ENOSPC) {
            return "the disk is full";
        }
        return "reading or writing the file failed";
    case SQLITE_CANTOPEN:
        return "the file or its folder cannot be opened for writing";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "access to the file was denied";
    case SQLITE_CORRUPT:
        return "the file is damaged";
    case SQLITE_NOTADB:
        return "the file is not a database";
    case SQLITE_CONSTRAINT:
        return "a record breaks the file's rules";
    case SQLITE_NOMEM:
        return "out of memory";
    default:
        return "the database failed";
    }
}

// How many characters of SQLite's own message a failure shows.
constexpr std::size_t kDetailLimit = 200;

Status FailureOf(sqlite3* db, int rc) {
    // SQLite's message quotes the file it read (a table's name, a token of its schema), so it
    // is escaped like any other text from outside, and cut, to stay one readable line.
    std::string detail =
        EscapeForMessage(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), kDetailLimit);
    const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
    const int primary = rc & 0xff;
    if (systemErrno != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                             primary == SQLITE_FULL || primary == SQLITE_READONLY)) {
        detail += "; ";
        detail += std::strerror(systemErrno);
    }
    const bool writable = rc == SQLITE_READONLY_ROLLBACK && FileIsWritable(db);
    return Status::Failure(Reason(rc, systemErrno, writable) + " (" + detail + ")");
}

} // namespace

// --- Connection ---------------------------------------------------------------------------

bool TuneSqliteForThisProcess() {
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

Result<Connection> Connection::Open(const std::string& path, const OpenMode& mode) {
    int flags = mode.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!mode.readOnly && mode.create) {
        flags |= SQLITE_OPEN_CREATE;
    }
    flags |= SQLITE_OPEN_EXRESCODE;
    // A connection is used by one thread at a time, so it needs no mutex of its own around
    // every call (which cost a tenth of a write's instructions).
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, flags, mode.vfs.empty() ? nullptr : mode.vfs.c_str());
    if (rc != SQLITE_OK) {
        Status failed = FailureOf(db, rc);
        sqlite3_close(db); // also frees the handle of a failed open
        return failed;
    }
    Connection connection(db);
    // The file comes from outside the program: no statement may write the schema behind
    // SQLite's back, and nothing its schema holds may call a function with side effects.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return connection;
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    // Without this test a self-move would close the handle and leave the object empty.
    if (this != &other) {
        (void)Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Connection::~Connection() {
    (void)Close();
}

Status Connection::Close() {
    if (db_ == nullptr) {
        return {};
    }
    // With a statement still unfinalized, sqlite3_close returns SQLITE_BUSY and leaves the
    // connection open, hence the second close below.
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
        Status failed = FailureOf(db_, rc);
        sqlite3_close_v2(db_); // closes as soon as the last statement is finalized
        db_ = nullptr;
        return failed;
    }
    db_ = nullptr;
    return {};
}

Result<Statement> Connection::Prepare(std::string_view sql) const {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a zero byte. The null last
    // argument discards the position where parsing stopped, so sql should hold one statement.
    const int rc =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return FailureOf(db_, rc);
    }
    return Statement(stmt);
}

Status Connection::Run(std::string_view sql) const {
    Result<Statement> statement = Prepare(sql);
    if (!statement) {
        return statement.GetStatus();
    }
    return statement.Value().Run();
}

Status Connection::ForEachRow(std::string_view sql,
                              const std::function<Status(const Statement& row)>& onRow) const {
    Result<Statement> statement = Prepare(sql);
    if (!statement) {
        return statement.GetStatus();
    }
    for (;;) {
        Result<bool> row = statement.Value().Step();
        if (!row) {
            return row.GetStatus();
        }
        if (!row.Value()) {
            return {};
        }
        // The row is valid only during this call, as the next Step replaces it; onRow must copy
        // what it wants to keep.
        if (Status taken = onRow(statement.Value()); !taken) {
            return taken;
        }
    }
}

void Connection::SetBusyTimeout(int milliseconds) const {
    sqlite3_busy_timeout(db_, milliseconds);
}

std::int64_t Connection::ChangedRows() const {
    return sqlite3_changes64(db_);
}

std::int64_t Connection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

bool Connection::IsReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool Connection::LastFailureNeedsRollback() const {
    return sqlite3_extended_errcode(db_) == SQLITE_READONLY_ROLLBACK;
}

Status Connection::Failure(int rc) const {
    return FailureOf(db_, rc);
}

// --- Statement ----------------------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement::~Statement() {
    // Finalizing null does nothing, so default and moved-from statements need no test. The result
    // repeats an error Step has already returned.
    sqlite3_finalize(stmt_);
}

Status Statement::Check(int rc) const {
    if (rc == SQLITE_OK) {
        return {};
    }
    return FailureOf(sqlite3_db_handle(stmt_), rc);
}

Status Statement::Bind(int parameter, std::int64_t value) {
    return Check(sqlite3_bind_int64(stmt_, parameter, value));
}

Status Statement::Bind(int parameter, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    return Check(sqlite3_bind_text(stmt_, parameter, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT));
}

Status Statement::BindNull(int parameter) {
    return Check(sqlite3_bind_null(stmt_, parameter));
}

Result<bool> Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    return Check(rc);
}

Status Statement::Run() {
    for (;;) {
        Result<bool> row = Step();
        if (!row) {
            return row.GetStatus();
        }
        if (!row.Value()) {
            return {};
        }
    }
}

void Statement::Reset() {
    // Needed before binding again once the statement has been stepped. The ignored result only
    // repeats the last Step's error.
    sqlite3_reset(stmt_);
}

bool Statement::IsInteger(int column) const {
    // Ask for the type before Integer or Text reads the column, because a conversion there can
    // leave the reported type undefined.
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

// The readers of many columns below take each column's value once (sqlite3_column_value) and
// ask the value for its type and integer, instead of calling sqlite3_column_type and then
// sqlite3_column_int64: each sqlite3_column_* call checks the column and the connection's
// error state again, which cost more than the reading itself in a loop over 50,000 rows. The
// value is unprotected (no mutex held), which matters only where a connection is shared
// between threads; ours never is (SQLITE_OPEN_NOMUTEX, one thread per connection).
bool Statement::Integers(int first, std::span<std::int64_t> values) const {
    for (std::size_t k = 0; k < values.size(); ++k) {
        sqlite3_value* value = sqlite3_column_value(stmt_, first + static_cast<int>(k));
        if (sqlite3_value_type(value) != SQLITE_INTEGER) {
            return false;
        }
        values[k] = sqlite3_value_int64(value);
    }
    return true;
}

void Statement::Cells(int first, std::span<Cell> cells) const {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        sqlite3_value* value = sqlite3_column_value(stmt_, first + static_cast<int>(k));
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cells[k] = {Cell::Kind::Integer, sqlite3_value_int64(value)};
            break;
        case SQLITE_NULL:
            cells[k] = {Cell::Kind::Null, 0};
            break;
        default:
            cells[k] = {Cell::Kind::Other, 0};
            break;
        }
    }
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Integer(int column) const {
    // SQLite converts instead of failing: NULL reads as 0, so IsInteger has to tell a stored 0
    // from it.
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
    return std::string(TextView(column));
}

std::string_view Statement::TextView(int column) const {
    // The text first, then its length in bytes, as SQLite asks (the text may be made by
    // converting the value, which sets the length).
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    const unsigned char* text = sqlite3_value_text(value);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// --- Transaction --------------------------------------------------------------------------

Result<Transaction> Transaction::Begin(const Connection& connection, Lock lock) {
    if (Status begun = connection.Run(lock == Lock::Now ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
        !begun) {
        return begun;
    }
    return Transaction(connection);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Transaction::~Transaction() {
    // Autocommit is off only while a transaction is open. SQLite may already have rolled back by
    // itself, for example on a full disk, and then there is nothing left to undo.
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        // Nothing to report to: a rollback that fails leaves the journal, which SQLite rolls
        // back when the file is next opened for writing.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

Status Transaction::Commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return FailureOf(db_, rc);
    }
    // Cleared only after success, so that after a failed COMMIT the destructor still has the
    // handle to roll back with.
    db_ = nullptr;
    return {};
}

} // namespace kr::storage::sql
