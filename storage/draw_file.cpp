/*
 * Reads, creates and changes the draw file, leaving the checks, the log's rows and the schema to
 * helpers. A read goes through ReadNamed, which adds the file's name to a failure, and ReadWhole,
 * which tells a missing file from a faulty one. A write checks the changes against a history in
 * memory, then either builds a new file in Create or goes through WriteInto in an open session.
 * DrawFile::Apply opens that session for one save, while BeginCommandWrite hands it to a
 * CommandWrite, which holds it from the reading to the commit. The inner steps return failures
 * without the path, and the outer calls add it once.
 */
#include "storage/draw_file.h"

#include "core/atomic_file.h"
#include "core/message_text.h"
#include "storage/leftovers.h"
#include "storage/load_checks.h"
#include "storage/recovery.h"
#include "storage/schema.h"
#include "storage/write_session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace kr::storage {
namespace {

// The words of a failed move of a new file into place (core/atomic_file.h).
Status PlacementMessage(const PlacementFailure& failed, const std::string& folder) {
    // Copied into a string at once, because strerror may reuse its buffer at a later call.
    const std::string reason = std::strerror(failed.error);
    switch (failed.step) {
    case PlacementFailure::Step::Exists:
        return Status::Failure("another program created the file meanwhile");
    case PlacementFailure::Step::Move:
        break;
    case PlacementFailure::Step::OpenFolder:
        return Status::Failure("cannot open the folder " + EscapeForMessage(folder) + ": " + reason);
    case PlacementFailure::Step::SyncFolder:
        return Status::Failure("cannot sync the folder " + EscapeForMessage(folder) + ": " + reason);
    }
    return Status::Failure("cannot move the new file into place: " + reason);
}

} // namespace

DrawFile::DrawFile(std::string path, FileOptions options)
    : path_(std::move(path)), options_(std::move(options)) {}

Result<std::optional<StoredFile>> DrawFile::Read() const {
    return ReadNamed(Keep::HistoryAndLog);
}

// Load comes here directly and Changes by way of Read, so neither adds the name again.
Result<std::optional<StoredFile>> DrawFile::ReadNamed(Keep keep) const {
    Result<std::optional<StoredFile>> read = ReadWhole(keep);
    if (!read) {
        return read.GetStatus().WithContext(EscapeForMessage(path_) + ": ");
    }
    return read;
}

Result<std::optional<StoredFile>> DrawFile::ReadWhole(Keep keep) const {
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value()) {
        // A missing file is a success holding an empty optional. Callers therefore test twice:
        // first the Result for a failure, then its value for a file.
        return std::optional<StoredFile>();
    }
    Result<CheckedContents> contents = OpenChecked(path_, options_, keep);
    if (!contents) {
        return contents.GetStatus();
    }
    return std::optional<StoredFile>(std::move(contents.Value().stored));
}

Result<std::optional<DrawHistory>> DrawFile::Load() const {
    // The log is checked as by Read, but not kept: the history is all a load gives.
    Result<std::optional<StoredFile>> read = ReadNamed(Keep::History);
    if (!read) {
        return read.GetStatus();
    }
    if (!read.Value()) {
        return std::optional<DrawHistory>();
    }
    return std::optional<DrawHistory>(std::move(read.Value()->history));
}

Result<std::string> DrawFile::Recover() const {
    Result<std::string> journal = RecoverJournal(path_, options_);
    // The conversion runs only once the journal step has succeeded; otherwise that step's failure
    // is carried into wal. The one test below thus covers both, and past it both values can be
    // read.
    Result<std::string> wal = journal ? ConvertFromWal(path_, options_) : journal;
    if (!wal) {
        return wal.GetStatus().WithContext(EscapeForMessage(path_) + ": ");
    }
    std::string notice;
    // With texts A and B for the file d.sqlite3 the notice is "d.sqlite3: A; B"; with B alone it
    // is "d.sqlite3: B", and with neither it stays empty.
    for (const std::string* done : {&journal.Value(), &wal.Value()}) {
        if (!done->empty()) {
            notice += (notice.empty() ? EscapeForMessage(path_) + ": " : "; ") + *done;
        }
    }
    return notice;
}

Status DrawFile::Apply(const DrawHistory& current, std::span<const HistoryChange> changes) const {
    return Save(current, changes).WithContext(EscapeForMessage(path_) + ": cannot save: ");
}

Status DrawFile::Save(const DrawHistory& current, std::span<const HistoryChange> changes) const {
    RemoveLeftovers(path_);
    // Comes before the file is looked for, so changes that do not fit take no lock and create no
    // file.
    if (Status fits = CheckChanges(current, changes); !fits) {
        return fits;
    }
    // One time for the whole save: every log row of an import carries the same one.
    const std::string when = Now();
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value()) {
        return Create(current, changes, when);
    }
    // A save into the existing file: one write transaction that first checks the file still
    // holds current.
    Result<WriteSession> session = BeginWriteUnchanged(path_, options_, current);
    if (!session) {
        return session.GetStatus();
    }
    return WriteInto(session.Value(), changes, when);
}

Status DrawFile::CheckChanges(const DrawHistory& current,
                              std::span<const HistoryChange> changes) const {
    // Replay accepts a change without an after, since an undo of an addition needs it, so removals
    // have to be refused here first.
    for (const HistoryChange& change : changes) {
        if (change.source == ChangeSource::Undo || !change.after) {
            return Status::Failure("draw index " + std::to_string(change.index) +
                                   ": an undo or a removal is written by Undo only");
        }
    }
    // Only whether the replay succeeds counts; its history is dropped. Each change is judged after
    // the ones before it: on 300 draws (0..299), additions at 300 and 301 fit together, but 301
    // alone does not.
    if (Result<DrawHistory> after = Replay(current, changes); !after) {
        return after.GetStatus();
    }
    return {};
}

Status DrawFile::WriteInto(WriteSession& session, std::span<const HistoryChange> changes,
                           const std::string& when) const {
    // This and the room check stand before Migrate, the first step that writes, so a refusal here
    // has altered nothing in the transaction.
    if (Status fits = CheckJournalFits(path_); !fits) {
        return fits;
    }
    if (Status room = CheckLogHasRoom(session.log, changes.size()); !room) {
        return room;
    }
    // Migration has to precede the log rows, as a version-1 table has no undoes column. Without
    // changes it is skipped, which keeps such a file at version 1.
    if (!changes.empty()) {
        if (Status migrated = Migrate(session.db, session.version); !migrated) {
            return migrated;
        }
    }
    if (Status written = WriteChanges(session.db, changes, when); !written) {
        return written;
    }
    // The migration, the draws and their log rows take effect together here; each earlier return
    // leaves them uncommitted.
    return session.transaction.Commit();
}

std::string DrawFile::Now() const {
    // Calling an empty std::function throws, so the option is tested first.
    return UtcTimestamp(options_.now ? options_.now() : std::chrono::system_clock::now());
}

Result<CommandWrite> DrawFile::BeginCommandWrite() const {
    // The lambda gives every early return one way out, where the path is put before the failure.
    Result<CommandWrite> begun = [&]() -> Result<CommandWrite> {
        RemoveLeftovers(path_);
        Result<bool> exists = FileExists(path_);
        if (!exists) {
            return exists.GetStatus();
        }
        if (!exists.Value()) {
            const std::span<const DrawRecord> shipped = ShippedHistory();
            // The null session marks that no file exists, and CommandWrite::Apply goes by it to
            // choose Create.
            return CommandWrite(*this, DrawHistory(shipped.begin(), shipped.end()), nullptr);
        }
        // No load has to come before a command's session, so the integrity check is asked for
        // here.
        Result<WriteSession> session = BeginWrite(path_, options_, WriteChecks::Integrity);
        if (!session) {
            return session.GetStatus();
        }
        // Copied before the call below, because arguments are evaluated in no fixed order and the
        // session might already have been moved from.
        DrawHistory history = session.Value().history;
        return CommandWrite(*this, std::move(history),
                            std::make_unique<WriteSession>(std::move(session).Value()));
    }();
    if (!begun) {
        return begun.GetStatus().WithContext(EscapeForMessage(path_) + ": ");
    }
    return begun;
}

CommandWrite::CommandWrite(DrawFile file, DrawHistory history,
                           std::unique_ptr<WriteSession> session)
    : file_(std::move(file)), history_(std::move(history)), session_(std::move(session)) {}

// Defined here, where WriteSession is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CommandWrite::CommandWrite(CommandWrite&& other) noexcept = default;
CommandWrite::~CommandWrite() = default;

// Bypasses DrawFile::Save, so it runs CheckChanges itself. history_ stays as it was read and does
// not take in the changes, so one object serves one write.
Status CommandWrite::Apply(std::span<const HistoryChange> changes) {
    const Status saved = [&]() -> Status {
        if (Status fits = file_.CheckChanges(history_, changes); !fits) {
            return fits;
        }
        const std::string when = file_.Now();
        if (!session_) {
            return file_.Create(history_, changes, when);
        }
        return file_.WriteInto(*session_, changes, when);
    }();
    return saved.WithContext(EscapeForMessage(file_.Path()) + ": cannot save: ");
}

// The first save: the whole file is built beside its place under a temporary name and moved
// there complete, so a file at the path is never a part of one.
Status DrawFile::Create(const DrawHistory& current, std::span<const HistoryChange> changes,
                        const std::string& when) const {
    // Tests the final name, not the temporary one, and does so before any folder is made.
    if (Status fits = CheckJournalFits(path_); !fits) {
        return fits;
    }
    const std::filesystem::path target(path_);
    // A bare name such as "draws.sqlite3" has an empty parent path; "." stands in for it, as an
    // empty path can be neither created nor opened as a folder.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    // A folder that already exists is no error, and the error_code overload reports a failure
    // instead of throwing it.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Status::Failure("cannot create the folder " + EscapeForMessage(folder.string()) +
                               ": " + error.message());
    }
    // Locked for as long as it exists, so that only a killed creation leaves it to the
    // leftovers' removal; whatever fails below, it and its journal go.
    Result<LockedTemporary> locked = LockedTemporary::Create(path_);
    if (!locked) {
        return locked.GetStatus().WithContext("cannot create a file in " +
                                              EscapeForMessage(folder.string()) + ": ");
    }
    const std::string& temporary = locked.Value().Path();

    Result<sql::Connection> db = sql::Connection::Open(temporary, WriteMode(options_));
    if (!db) {
        return db.GetStatus();
    }
    sql::Connection& file = db.Value();
    // Set before the transaction begins, since SQLite does not change the synchronous setting or
    // the journal mode within one.
    if (Status pragmas = SetWritePragmas(file); !pragmas) {
        return pragmas;
    }
    {
        // The inner block ends the transaction object before the connection is closed below.
        Result<sql::Transaction> transaction = sql::Transaction::Begin(file);
        if (!transaction) {
            return transaction.GetStatus();
        }
        if (Status created = CreateSchema(file); !created) {
            return created;
        }
        if (Status written = WriteHistoryAndChanges(file, current, changes, when); !written) {
            return written;
        }
        if (Status committed = transaction.Value().Commit(); !committed) {
            return committed;
        }
    }
    // Closed explicitly so that a failure to close stops the save, and before the move so that
    // this connection does not hold the file open while its name changes.
    if (Status closed = file.Close(); !closed) {
        return closed;
    }
    // Never over a file that appeared meanwhile; a failed folder sync takes the move back, so
    // that the save is either done and on the disk or not done.
    if (const std::optional<PlacementFailure> failed =
            MoveIntoPlace(temporary, path_, folder.string(), Replacing::Refused)) {
        return PlacementMessage(*failed, folder.string());
    }
    return {};
}

Result<std::vector<LoggedChange>> DrawFile::Changes() const {
    // Read has already named the file in its failure, so nothing is added here.
    Result<std::optional<StoredFile>> read = Read();
    if (!read) {
        return read.GetStatus();
    }
    if (!read.Value()) {
        return std::vector<LoggedChange>();
    }
    return std::move(read.Value()->log);
}

} // namespace kr::storage
