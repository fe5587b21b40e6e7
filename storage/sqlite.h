// A thin RAII layer of our own over SQLite's C API: a connection, a prepared statement and a
// write transaction, each owning its handle, every failure returned as a kr::Status.
//
// Why not a C++ wrapper such as SQLiteCpp (Debian's libsqlitecpp-dev): it reports every
// failure by throwing SQLite::Exception, and this program reports failures with Status and
// Result and lets no exception cross a module boundary, so each call would need a try/catch
// that turns the exception back into the result code the C API had returned in the first
// place. The store also needs parts of the C API that a wrapper hides or makes awkward: the
// read-only open flag and a chosen VFS (tests inject failing writes through one), the
// extended result codes (to tell a locked file from a full disk from a read-only one) and
// the operating system's errno behind an I/O error. What we need is small, and over the C
// API it stays a few hundred lines that read like the SQLite documentation.
//
// Rules kept here: SQL text is always a constant of the program; every value from outside
// goes in through Bind (prepared statements with bound parameters, never text built from
// data). A Statement must not outlive its Connection. Failure messages say what happened
// and what SQLite said ("the file is locked by another program (database is locked)"); the
// caller puts the file's name and its own step in front. What SQLite said quotes the file
// (its schema's names and tokens), so it is escaped and cut like every other echoed input
// (core/message_text.h): a failure is always one line without control characters.
#pragma once

#include "core/status.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kr::storage::sql {

class Statement;

// One column of a row as Statement::Cells reads it: an INTEGER with its value, a NULL, or
// something else (text, a real, a blob), whose value the reader asks for by column if it
// wants it.
struct Cell {
    enum class Kind : std::uint8_t { Integer, Null, Other };
    Kind kind = Kind::Other;
    std::int64_t integer = 0; // the value of an Integer; 0 otherwise
};

// Settings of SQLite for the whole process, made once at the start of a program before any
// connection opens (SQLite takes them only then): it keeps no count of the memory it
// allocates. The program never reads those counts, and SQLite keeps them under one mutex
// for the process, for which the connections of an open's checks, each on a thread of its
// own, would wait on every allocation. False when SQLite was already in use (the settings
// are then left as they were).
bool TuneSqliteForThisProcess();

// How a connection is opened.
struct OpenMode {
    bool readOnly = false; // SQLITE_OPEN_READONLY; otherwise read-write
    bool create = false;   // SQLITE_OPEN_CREATE (only with read-write)
    std::string vfs;       // the VFS to use by name; empty for SQLite's default
};

class Connection {
public:
    // Opens the database file at path. Extended result codes are on, and as the file comes
    // from outside the program the defensive mode and an untrusted schema are set, triggers
    // and views off (no writes to the schema behind SQLite's back, nothing in the file's
    // schema that runs code).
    static Result<Connection> Open(const std::string& path, const OpenMode& mode);

    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    bool IsOpen() const { return db_ != nullptr; }

    // Prepares one statement of constant text.
    Result<Statement> Prepare(std::string_view sql) const;
    // Prepares and runs one statement of constant text that takes no parameters; rows it
    // returns are stepped over.
    Status Run(std::string_view sql) const;
    // Prepares a query of constant text that takes no parameters and calls onRow for each
    // row, in order. Stops at the first failure, the query's or one onRow returns.
    Status ForEachRow(std::string_view sql,
                      const std::function<Status(const Statement& row)>& onRow) const;

    // How long a statement waits for another connection's lock before it fails as busy.
    void SetBusyTimeout(int milliseconds) const;

    // The rows the last INSERT, UPDATE or DELETE on this connection changed.
    std::int64_t ChangedRows() const;
    // The rowid of the last row this connection inserted (an INTEGER PRIMARY KEY's value).
    std::int64_t LastInsertRowId() const;
    // Whether the connection can only read the file (opened read-only, or SQLite found the
    // file or its folder not writable and opened it read-only).
    bool IsReadOnly() const;
    // Whether the last failure on this connection was a read-only connection finding the
    // journal of an interrupted save, which only a connection that may write can roll back.
    bool LastFailureNeedsRollback() const;

    // The failure for result code rc of the last call on this connection: what happened in
    // words a user understands, then SQLite's own message and the system's reason for an
    // I/O error ("the disk is full (database or disk is full)").
    Status Failure(int rc) const;

    // Closes now; a failure (a statement still open) is reported, and the handle is gone
    // either way.
    Status Close();

private:
    friend class Transaction; // runs BEGIN, COMMIT and ROLLBACK on the handle
    explicit Connection(sqlite3* db) : db_(db) {}
    sqlite3* Handle() const { return db_; }
    sqlite3* db_ = nullptr;
};

// A prepared statement. Parameters are numbered from 1, columns from 0, as in SQLite. It
// refers to its connection's handle, so the Connection object may move, but must stay open.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Status Bind(int parameter, std::int64_t value);
    Status Bind(int parameter, std::string_view text);
    Status BindNull(int parameter);

    // Runs the statement to its next row: true with a row to read, false when it is done.
    Result<bool> Step();
    // Runs a statement that returns no rows (or whose rows are not wanted) to its end.
    Status Run();
    // Back to the start, keeping the bindings, so the statement can run again.
    void Reset();

    // The value of column (from 0) in the current row.
    bool IsInteger(int column) const; // stored as an INTEGER, not text, real, blob or NULL
    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    // The text of column as SQLite holds it, valid until the next Step, Reset or read of the
    // same column; empty for NULL.
    std::string_view TextView(int column) const;
    // Columns first..first + values.size() - 1 into `values` when every one is an INTEGER
    // (one call for a row's numbers in a tight loop); false, with `values` unspecified, when
    // any is not.
    bool Integers(int first, std::span<std::int64_t> values) const;
    // Columns first..first + cells.size() - 1 into `cells`, what each holds (see Cell), for a
    // row whose columns may be NULL read in a tight loop.
    void Cells(int first, std::span<Cell> cells) const;

private:
    friend class Connection;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    Status Check(int rc) const;

    sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction: BEGIN IMMEDIATE takes the file's write lock at once, so a busy file
// is found before anything is changed. Commit ends it; a transaction that was not committed
// is rolled back when it goes out of scope.
class Transaction {
public:
    // When the write lock is taken: at once (BEGIN IMMEDIATE), or by the first write
    // (BEGIN DEFERRED: until then the transaction only reads, under a shared lock).
    enum class Lock { Now, AtFirstWrite };

    static Result<Transaction> Begin(const Connection& connection, Lock lock = Lock::Now);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // COMMIT. A failed commit leaves the transaction to be rolled back.
    Status Commit();

private:
    explicit Transaction(const Connection& connection) : db_(connection.Handle()) {}
    sqlite3* db_ = nullptr; // nullptr once committed or moved from
};

} // namespace kr::storage::sql
