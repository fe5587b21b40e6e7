// Journals and WAL-mode files beside a draw file (see recovery.h). Sections, in order: the
// helpers (removal on failure, copying a file byte for byte); rolling a journal
// back on a copy and checking it (RollBackAndCheck); finding a journal or WAL mode and the
// refusals (JournalPath .. InWalMode); the check before opening; RecoverJournal;
// ConvertFromWal.
#include "storage/recovery.h"

#include "core/atomic_file.h"
#include "core/file_descriptor.h"
#include "core/message_text.h"
#include "storage/change_log.h"
#include "storage/load_checks.h"
#include "storage/sqlite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kr::storage {
namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Removes the files named unless Keep() was called.
class Removal {
public:
    Removal() = default;
    Removal(const Removal&) = delete;
    Removal& operator=(const Removal&) = delete;
    ~Removal() {
        if (!kept_) {
            for (const std::string& path : paths_) {
                ::unlink(path.c_str());
            }
        }
    }
    void Add(std::string path) { paths_.push_back(std::move(path)); }
    void Keep() { kept_ = true; }

private:
    std::vector<std::string> paths_;
    bool kept_ = false;
};

// The folder a path lies in ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Copies every byte of descriptor from into descriptor to and flushes to to the disk; 0 or
// the errno of the step that failed.
int CopyBytes(int from, int to) {
    int writeError = 0;
    const int readError = ReadChunks(from, 65536, [&](std::string_view piece) {
        while (!piece.empty()) {
            const ssize_t written = ::write(to, piece.data(), piece.size());
            if (written < 0 && errno != EINTR) {
                writeError = errno;
                return false;
            }
            piece.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
        }
        return true;
    });
    if (readError != 0 || writeError != 0) {
        return readError != 0 ? readError : writeError;
    }
    return ::fsync(to) == 0 ? 0 : errno;
}

// A copy of the file at from, byte for byte, as a new file at `to` (never over one), with
// permission bits mode. The copy is built under a temporary name and moved into place
// complete.
Status CopyFile(const std::string& from, const std::string& to, mode_t mode) {
    const UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (source.Get() < 0) {
        return Status::Failure("cannot read " + EscapeForMessage(from) + ": " +
                               SystemError(errno));
    }
    std::string temporary = to + ".part-XXXXXX";
    const UniqueFd target(::mkstemp(temporary.data()));
    if (target.Get() < 0) {
        return Status::Failure("cannot create " + EscapeForMessage(temporary) + ": " +
                               SystemError(errno));
    }
    Removal removal;
    removal.Add(temporary);
    int error = ::fchmod(target.Get(), mode) == 0 ? 0 : errno;
    error = error == 0 ? CopyBytes(source.Get(), target.Get()) : error;
    if (error != 0) {
        return Status::Failure("cannot copy " + EscapeForMessage(from) + " to " +
                               EscapeForMessage(to) + ": " + SystemError(error));
    }
    if (const std::optional<PlacementFailure> failed =
            MoveIntoPlace(temporary, to, FolderOf(to), Replacing::Refused)) {
        return Status::Failure("cannot create " + EscapeForMessage(to) + ": " +
                               SystemError(failed->error));
    }
    return {};
}

// Lets SQLite roll back the journal beside the copy at path (a connection that may write, on
// its first read), then checks the result as every opening checks a file: integrity, schema,
// every draw and the whole log.
Status RollBackAndCheck(const std::string& path, const FileOptions& options) {
    {
        sql::OpenMode mode;
        mode.vfs = options.vfs;
        Result<sql::Connection> db = sql::Connection::Open(path, mode);
        if (!db) {
            return db.GetStatus();
        }
        db.Value().SetBusyTimeout(options.busyTimeoutMs);
        if (Status read = db.Value().Run("SELECT count(*) FROM sqlite_schema"); !read) {
            return read;
        }
        if (Status closed = db.Value().Close(); !closed) {
            return closed;
        }
    }
    if (JournalStands(path)) {
        return Status::Failure("SQLite did not finish the rollback");
    }
    // The same whole check as every opening.
    if (Result<CheckedContents> checked = OpenChecked(path, options); !checked) {
        return checked.GetStatus();
    }
    return {};
}

} // namespace

std::string JournalPath(const std::string& path) {
    return path + "-journal";
}

// Whether a journal stands beside the file at all (lstat, so a link counts too).
bool JournalStands(const std::string& path) {
    struct stat info {};
    return ::lstat(JournalPath(path).c_str(), &info) == 0;
}

bool HasHotJournal(const std::string& path, const FileOptions& options) {
    if (!JournalStands(path)) {
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && info.st_size == 0) {
        return true; // SQLite removes the journal of an empty file instead of applying it
    }
    // A read-only connection cannot roll a hot journal back and says so
    // (SQLITE_READONLY_ROLLBACK) without touching either file. Any other failure is left to
    // the checks of the opening that follows.
    sql::OpenMode mode;
    mode.readOnly = true;
    mode.vfs = options.vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (!db) {
        return false;
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    return !db.Value().Run("SELECT count(*) FROM sqlite_schema") &&
           db.Value().LastFailureNeedsRollback();
}


Status JournalRefusal(const std::string& path) {
    return Status::Failure(
        "the journal " + EscapeForMessage(JournalPath(path)) +
        " of an interrupted save lies beside it, and a journal may belong to another file, so "
        "this command does not apply it and writes nothing; the window or any writing command "
        "(import, undo) recovers the file, keeping a backup of both first");
}

Status WalRefusal() {
    return Status::Failure(
        "the file is in WAL mode (journal_mode WAL, set by another program), which this command "
        "does not read, as reading it leaves -wal and -shm files beside it; a writing command "
        "(import, undo) or the window converts it to the rollback journal (journal_mode "
        "DELETE); nothing was read or written");
}

Result<bool> InWalMode(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        return Status::Failure("cannot read the file: " + SystemError(errno));
    }
    unsigned char header[20] = {};
    const ssize_t n = ::pread(file.Get(), header, sizeof header, 0);
    if (n < 0) {
        return Status::Failure("cannot read the file: " + SystemError(errno));
    }
    // The file format's write and read versions: 1 for the rollback journal, 2 for WAL.
    return n == static_cast<ssize_t>(sizeof header) && (header[18] == 2 || header[19] == 2);
}

Status CheckBeforeOpening(const std::string& path, const FileOptions& options) {
    if (HasHotJournal(path, options)) {
        return JournalRefusal(path);
    }
    Result<bool> wal = InWalMode(path);
    if (!wal) {
        return wal.GetStatus();
    }
    return wal.Value() ? WalRefusal() : Status();
}

std::string BackupPath(const std::string& path, std::chrono::system_clock::time_point time,
                       int attempt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return path + ".bak-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
}

Result<std::string> RecoverJournal(const std::string& path, const FileOptions& options) {
    Result<bool> exists = FileExists(path);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value() || !HasHotJournal(path, options)) {
        return std::string();
    }
    if (options.readOnly || ::access(path.c_str(), W_OK) != 0) {
        return Status::Failure("cannot recover the interrupted save its journal " +
                               EscapeForMessage(JournalPath(path)) +
                               " holds: the file is read-only; nothing is changed");
    }
    const std::string journal = JournalPath(path);
    // Two programs recovering the same file at once would each put a result in place.
    const UniqueFd held(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (held.Get() < 0 || ::flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
        return Status::Failure("cannot recover the interrupted save its journal " +
                               EscapeForMessage(journal) + " holds: " +
                               (held.Get() < 0 ? SystemError(errno)
                                               : std::string("another program is recovering it")) +
                               "; nothing is changed");
    }
    if (!HasHotJournal(path, options)) {
        return std::string(); // the other program has just finished
    }
    struct stat info {};
    if (::fstat(held.Get(), &info) != 0) {
        return Status::Failure("cannot look the file up: " + SystemError(errno));
    }
    const auto failed = [&](const Status& why) {
        return why.WithContext("the interrupted save its journal " + EscapeForMessage(journal) +
                               " holds is not recovered, and the file and its journal are left "
                               "as they were: ");
    };

    // 1. The file and its journal as they are, under a backup name beside them: the journal
    // first, so that the backup's file never stands without it.
    const auto now = options.now ? options.now() : std::chrono::system_clock::now();
    std::string backup;
    Removal backups;
    for (int attempt = 1;; ++attempt) {
        backup = BackupPath(path, now, attempt);
        struct stat taken {};
        if (::lstat(backup.c_str(), &taken) != 0 && ::lstat(JournalPath(backup).c_str(), &taken) != 0) {
            break;
        }
        if (attempt == 100) {
            return failed(Status::Failure("no free backup name beside it"));
        }
    }
    const mode_t mode = info.st_mode & 07777;
    if (Status copied = CopyFile(journal, JournalPath(backup), mode); !copied) {
        return failed(copied);
    }
    backups.Add(JournalPath(backup));
    if (Status copied = CopyFile(path, backup, mode); !copied) {
        return failed(copied);
    }
    backups.Add(backup);

    // 2. The rollback, on a copy of both, and the whole check of its result.
    std::string work = path + ".recover-XXXXXX";
    {
        const UniqueFd made(::mkstemp(work.data()));
        if (made.Get() < 0) {
            return failed(Status::Failure("cannot create a file beside it: " + SystemError(errno)));
        }
    }
    Removal copies;
    copies.Add(work);
    copies.Add(JournalPath(work));
    ::unlink(work.c_str()); // CopyFile makes the file new
    // The copy is the program's own to write until it is put in place with the file's bits.
    Status copied = CopyFile(path, work, S_IRUSR | S_IWUSR);
    copied = copied ? CopyFile(journal, JournalPath(work), S_IRUSR | S_IWUSR) : copied;
    if (!copied) {
        return failed(copied);
    }
    if (Status checked = RollBackAndCheck(work, options); !checked) {
        return failed(Status::Failure("rolled back, it does not give a sound draw file (" +
                                      checked.Message() +
                                      "), so it may be another file's; if so, move it away"));
    }
    if (::chmod(work.c_str(), mode) != 0) {
        return failed(Status::Failure("cannot set the copy's permissions: " + SystemError(errno)));
    }

    // 3. The checked result in place of the file (whose bytes the backup keeps), then the
    // journal goes. Should the program stop between the two, the journal rolls back onto its
    // own result, which changes nothing, and the next start recovers it again.
    const std::string folder = FolderOf(path);
    if (const std::optional<PlacementFailure> moved =
            MoveIntoPlace(work, path, folder, Replacing::Allowed)) {
        return failed(Status::Failure("cannot put the result in place: " +
                                      SystemError(moved->error)));
    }
    backups.Keep();
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        return Status::Failure("the interrupted save is rolled back, but its journal " +
                               EscapeForMessage(journal) + " cannot be removed: " +
                               SystemError(errno) + "; the file and journal as they were are kept as " +
                               EscapeForMessage(backup) + " and " +
                               EscapeForMessage(JournalPath(backup)));
    }
    (void)SyncFolder(folder); // the result is in place and whole either way
    return "recovered an interrupted save: its journal " + EscapeForMessage(journal) +
           " was rolled back on a copy, checked whole and put in place; the file and journal as "
           "they were are kept as " +
           EscapeForMessage(backup) + " and " + EscapeForMessage(JournalPath(backup));
}

Result<std::string> ConvertFromWal(const std::string& path, const FileOptions& options) {
    Result<bool> exists = FileExists(path);
    if (!exists || !exists.Value()) {
        return exists ? Result<std::string>(std::string()) : Result<std::string>(exists.GetStatus());
    }
    Result<bool> wal = InWalMode(path);
    if (!wal) {
        return wal.GetStatus();
    }
    if (!wal.Value()) {
        return std::string();
    }
    const auto failed = [](const Status& why) {
        return why.WithContext("the file is in WAL mode and cannot be converted to the rollback "
                               "journal: ");
    };
    // A connection that cannot write would still read the file, leaving -wal and -shm files.
    if (options.readOnly || ::access(path.c_str(), W_OK) != 0) {
        return failed(Status::Failure("the file is read-only; nothing is changed"));
    }
    sql::OpenMode mode;
    mode.vfs = options.vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (!db) {
        return failed(db.GetStatus());
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    std::string now;
    if (Status set = db.Value().ForEachRow("PRAGMA journal_mode = DELETE",
                                           [&](const sql::Statement& row) {
                                               now = row.Text(0);
                                               return Status();
                                           });
        !set) {
        return failed(set);
    }
    if (Status closed = db.Value().Close(); !closed) {
        return failed(closed);
    }
    if (now != "delete") {
        return failed(Status::Failure("SQLite kept journal mode " + QuoteForMessage(now)));
    }
    return std::string("converted from WAL mode to the rollback journal (journal_mode DELETE), "
                       "as this program keeps its files");
}

} // namespace kr::storage
