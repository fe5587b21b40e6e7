// OpenChecked: a draw file opened to read, with the checks of every open run side by side.
//
// The checks read the file independently of each other: quick_check walks every page, the
// history and the log are each one query. On a full file each takes milliseconds to tens of
// them, which the window pays before its first paint, so quick_check and the log, in parts by
// change id, run on connections and threads of their own while the history is read on the
// first connection. Nothing is
// decided until all have ended, and the verdict is the one the checks give one after another:
// the first failure in the order quick_check, schema, history, log, or, if none failed, the
// file's contents. So a refused file is refused with the same message whatever finished
// first, and no caller is given a file any check refuses.
//
// Each check reads in its own statement, as it did on one connection; none holds a lock for
// longer than its own read. The parts of the log are read in statements of their own, so a
// save committed between two of them is seen by one and not the other; our saves only add rows
// to the log, above every id there was, so the parts still make the log of one moment: every
// part but the last is the same before and after such a save. Should a helper connection fail to
// open (no file handle left, say) its check runs on the first connection after the others, as if
// there were no threads; a thread that cannot be started runs its check on the calling thread when
// it is waited for.
#include "storage/change_log.h"
#include "storage/load_checks.h"
#include "storage/recovery.h"

#include <future>
#include <iterator>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

namespace kr::storage {
namespace {

// The read-only connection every check of an open reads through.
Result<sql::Connection> OpenToRead(const std::string& path, const std::string& vfs,
                                   int busyTimeoutMs) {
    sql::OpenMode mode;
    mode.readOnly = true;
    mode.vfs = vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (db) {
        db.Value().SetBusyTimeout(busyTimeoutMs);
    }
    return db;
}

// What one check found on a connection, and whether its failure was that connection meeting
// the journal of a save interrupted since CheckBeforeOpening looked.
template <typename T> struct Found {
    Result<T> result;
    bool needsRollback = false;
};

template <typename T, typename Check>
Found<T> RunOn(const sql::Connection& db, const Check& check) {
    Result<T> result = check(db);
    const bool rollback = !result && db.LastFailureNeedsRollback();
    return {std::move(result), rollback};
}

// A check running on a connection of its own; Take waits for it.
template <typename T, typename Check> class Beside {
public:
    Beside(const std::string& path, const FileOptions& options, Check check) : check_(check) {
        auto run = [path, vfs = options.vfs, busy = options.busyTimeoutMs,
                    check]() -> std::optional<Found<T>> {
            Result<sql::Connection> db = OpenToRead(path, vfs, busy);
            if (!db) {
                return std::nullopt;
            }
            return RunOn<T>(db.Value(), check);
        };
        try {
            running_ = std::async(std::launch::async, run);
        } catch (const std::system_error&) {
            running_ = std::async(std::launch::deferred, run);
        }
    }

    // What the check found; on `fallback` (the first connection, now free) when it had no
    // connection of its own.
    Found<T> Take(const sql::Connection& fallback) {
        std::optional<Found<T>> found = running_.get();
        return found ? std::move(*found) : RunOn<T>(fallback, check_);
    }

private:
    Check check_;
    std::future<std::optional<Found<T>>> running_;
};

template <typename T, typename Check>
Beside<T, Check> StartBeside(const std::string& path, const FileOptions& options, Check check) {
    return Beside<T, Check>(path, options, check);
}

// The log from its parts, read in the order of their ids: the first failure of a part, or,
// with the undos of all checked, their rows put together (none when the log is not kept).
Found<std::vector<LoggedChange>> WholeLog(std::vector<Found<std::vector<LoggedChange>>> parts,
                                          Keep keep) {
    std::vector<std::span<const LoggedChange>> rows;
    for (Found<std::vector<LoggedChange>>& part : parts) {
        if (!part.result) {
            return std::move(part);
        }
        rows.emplace_back(part.result.Value());
    }
    if (Status undos = CheckUndos(rows); !undos) {
        return {undos, false};
    }
    std::vector<LoggedChange> log;
    if (keep == Keep::HistoryAndLog) {
        for (Found<std::vector<LoggedChange>>& part : parts) {
            std::vector<LoggedChange>& more = part.result.Value();
            if (log.empty()) {
                log = std::move(more);
            } else {
                log.insert(log.end(), std::make_move_iterator(more.begin()),
                           std::make_move_iterator(more.end()));
            }
        }
    }
    return {std::move(log), false};
}

// How many parts of the log are read side by side. The log is the longest of the checks (its
// rows have fifteen columns; a draw has six), and in four parts each takes about as long as
// quick_check or the history on a full file.
constexpr std::size_t kLogParts = 4;

// quick_check as a check with a value, like the others.
Result<bool> PassesQuickCheck(const sql::Connection& db) {
    if (Status checked = QuickCheck(db); !checked) {
        return checked;
    }
    return true;
}

} // namespace

Result<CheckedContents> OpenChecked(const std::string& path, const FileOptions& options,
                                    Keep keep) {
    if (Status beside = CheckBeforeOpening(path, options); !beside) {
        return beside;
    }
    Result<sql::Connection> db = OpenToRead(path, options.vfs, options.busyTimeoutMs);
    if (!db) {
        return db.GetStatus();
    }
    const sql::Connection& first = db.Value();
    auto quick = StartBeside<bool>(path, options, &PassesQuickCheck);
    // The schema first: it says which log query to run, and a file that is no draw file is
    // read no further.
    const Found<int> version = RunOn<int>(first, &CheckSchema);
    std::optional<Found<DrawHistory>> history;
    std::optional<Found<std::vector<LoggedChange>>> log;
    if (version.result) {
        const int schema = version.result.Value();
        const ChangeTimes times = keep == Keep::History ? ChangeTimes::Left : ChangeTimes::Kept;
        const auto readPart = [schema, times](ChangeIds ids) {
            return [schema, ids, times](const sql::Connection& on) {
                return ReadLogRows(on, schema, ids, times);
            };
        };
        using LogPart = Beside<std::vector<LoggedChange>, decltype(readPart(ChangeIds{}))>;
        std::vector<LogPart> parts;
        for (const ChangeIds& ids : PartsOfLog(first, kLogParts)) {
            parts.push_back(StartBeside<std::vector<LoggedChange>>(path, options, readPart(ids)));
        }
        history = RunOn<DrawHistory>(first, &ReadHistory);
        std::vector<Found<std::vector<LoggedChange>>> read;
        for (LogPart& part : parts) {
            read.push_back(part.Take(first));
        }
        log = WholeLog(std::move(read), keep);
    }
    const Found<bool> integrity = quick.Take(first);

    // The verdict, in the order the checks run one after another.
    const auto refusal = [&path](const auto& found) -> Status {
        // A save interrupted since CheckBeforeOpening looked: the same refusal.
        return found.needsRollback ? JournalRefusal(path) : found.result.GetStatus();
    };
    if (!integrity.result) {
        return refusal(integrity);
    }
    if (!version.result) {
        return refusal(version);
    }
    if (!history->result) {
        return refusal(*history);
    }
    if (!log->result) {
        return refusal(*log);
    }
    return CheckedContents{version.result.Value(),
                           {std::move(history->result).Value(), std::move(log->result).Value()}};
}

} // namespace kr::storage
