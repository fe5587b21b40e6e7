/*
 * Decides whether a draw file may be used and hands over its contents, or the first failure met as
 * a message. CheckContents takes the schema version first, since ReadLog needs it to read the log,
 * and reads the draws in between; a failed step ends the run. FileExists and CheckJournalFits look
 * only at the path and its folder, so they need no connection. Text that comes from the file or
 * from a link is escaped or quoted before it enters a message.
 */
#include "storage/load_checks.h"

#include "core/atomic_file.h"
#include "core/message_text.h"
#include "storage/schema.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <utility>

namespace kr::storage {

Result<bool> FileExists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Kept before lstat below, which may overwrite errno; the later branches judge the error
        // of stat.
        const int error = errno;
        // stat follows links, so it reports ENOENT both for an empty path and for a link whose
        // target is missing. lstat looks at the link itself and tells the two apart.
        if (error == ENOENT && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            std::error_code unread;
            const std::filesystem::path target = std::filesystem::read_symlink(path, unread);
            return Status::Failure(
                "a symbolic link to " +
                (unread ? std::string("a place") : EscapeForMessage(target.string())) +
                ", where there is no file");
        }
        if (error == ENOENT) {
            return false;
        }
        return Status::Failure(std::string("cannot look the file up: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Failure("not a regular file");
    }
    return true;
}

Result<int> CheckSchema(const sql::Connection& db) {
    // Held in 64 bits until both range checks have passed, so the casts to int further down cannot
    // turn a huge version into one that looks valid.
    std::int64_t found = 0;
    if (Status read = db.ForEachRow("PRAGMA user_version",
                                    [&](const sql::Statement& row) {
                                        found = row.Integer(0);
                                        return Status();
                                    });
        !read) {
        return read;
    }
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
    // Leaves out the objects SQLite makes for itself, such as automatic indexes. In GLOB the
    // underscore stands for itself, unlike in LIKE, so a name such as "sqliteX" is still examined.
    // Any index, view, trigger or further table ends in the last branch and is refused.
    Status objects = db.ForEachRow(
        "SELECT type, name, sql FROM sqlite_schema WHERE name NOT GLOB 'sqlite_*'",
        [&](const sql::Statement& row) -> Status {
            const std::string type = row.Text(0);
            const std::string name = row.Text(1);
            if (type == "table" && name == "draws") {
                draws = true;
            } else if (type == "table" && name == "changes") {
                if (!IsChangesTableOf(static_cast<int>(found), row.Text(2))) {
                    return Status::Failure("not a Kestrana draw file (its table 'changes' is "
                                           "not defined as schema version " +
                                           std::to_string(found) + " defines it)");
                }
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
    // When both tables are missing, the message names 'draws'.
    if (!draws || !changes) {
        return Status::Failure("not a Kestrana draw file (the table '" +
                               std::string(draws ? "changes" : "draws") + "' is missing)");
    }
    return static_cast<int>(found);
}

// PRAGMA quick_check: "ok", or the first fault it found.
Status QuickCheck(const sql::Connection& db) {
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
// kMinFileDraws and at most kMaxHistoryLength draws. One loop over the rows straight into the
// history; the words of a fault are made only for the row at fault.
Result<DrawHistory> ReadHistory(const sql::Connection& db) {
    Result<sql::Statement> rows = db.Prepare(kSelectDraws);
    if (!rows) {
        return rows.GetStatus();
    }
    sql::Statement& row = rows.Value();
    DrawHistory history;
    std::array<std::int64_t, 1 + kNumbersPerDraw> values{}; // index, then the five numbers
    for (;;) {
        Result<bool> step = row.Step();
        if (!step) {
            return step.GetStatus();
        }
        if (!step.Value()) {
            break;
        }
        // The count of draws accepted so far is also the index the next row must carry: after 0,
        // 1, 2 it is 3. This relies on the query giving the rows in index order.
        const std::int64_t expected = static_cast<std::int64_t>(history.size());
        const bool integers = row.Integers(0, values);
        std::optional<DrawRecord> record;
        // The tests run left to right: values is looked at only when the row's columns were read
        // as integers, and the record is built only for a row with the right index and room left
        // in the history. An empty record sends the row on to the fault messages below.
        if (integers && values[0] == expected && history.size() < kMaxHistoryLength &&
            (record = SoundRecord(std::span(values).subspan<1>()))) {
            history.push_back(*record);
            continue;
        }
        // The fault of this row, in the order the rules are told.
        if (!row.IsInteger(0)) {
            return Status::Failure("the draw after draw index " + std::to_string(expected - 1) +
                                   " has no whole-number index");
        }
        const std::int64_t index = row.Integer(0);
        // Catches repeated indices as well as skipped ones: with 0, 1, 2 accepted, both a second 2
        // and a 4 differ from the expected 3.
        if (index != expected) {
            return Status::Failure(
                "draw index " + std::to_string(index) +
                (expected == 0 ? std::string(" is the first draw: the indices must start at 0")
                               : " follows draw index " + std::to_string(expected - 1) +
                                     ": a gap in the indices"));
        }
        // Reached with the right index only, so a history of exactly kMaxHistoryLength draws
        // passes and the first row beyond it fails.
        if (history.size() >= kMaxHistoryLength) {
            return Status::Failure("holds more than " + std::to_string(kMaxHistoryLength) +
                                   " draws, more than the ring header can describe");
        }
        // Reads the record again, from column 1 on, for a precise message. Should ReadRecord
        // accept what the test above refused, the general message is used, so a refused row still
        // fails the file.
        Result<DrawRecord> described = ReadRecord(row, 1);
        return (described ? Status::Failure("record: not a valid draw") : described.GetStatus())
            .WithContext("draw index " + std::to_string(index) + ": ");
    }
    // Can be judged only once the rows have run out; an empty table is reported here as 0 draws.
    if (history.size() < kMinFileDraws) {
        return Status::Failure("holds " + std::to_string(history.size()) +
                               " draws; a draw file holds at least " +
                               std::to_string(kMinFileDraws));
    }
    return history;
}

Result<CheckedContents> CheckContents(const sql::Connection& db) {
    Result<int> version = CheckSchema(db);
    if (!version) {
        return version.GetStatus();
    }
    Result<DrawHistory> history = ReadHistory(db);
    if (!history) {
        return history.GetStatus();
    }
    Result<std::vector<LoggedChange>> log = ReadLog(db, version.Value());
    if (!log) {
        return log.GetStatus();
    }
    return CheckedContents{version.Value(), {std::move(history).Value(), std::move(log).Value()}};
}

Status CheckJournalFits(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path without a slash lies in the current folder. For a file directly under the root, the
    // part before the slash is empty, so "/" is spelled out.
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    // Counted in bytes, without the slash: "data/draws.db" has 13, less 4 for the folder and 1 for
    // the slash, which leaves 8.
    const std::size_t name = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    const std::size_t limit = FolderNameLimit(folder);
    // The suffix takes 8 bytes, so where the limit is 255 a name of 247 bytes still fits and one
    // of 248 does not.
    if (name + kJournalSuffix.size() <= limit) {
        return {};
    }
    return Status::Failure("the file's name is too long for the journal SQLite keeps beside it "
                           "while saving (" +
                           std::to_string(name) + " bytes and \"" + std::string(kJournalSuffix) +
                           "\" make " + std::to_string(name + kJournalSuffix.size()) +
                           "; the folder takes names of at most " + std::to_string(limit) +
                           " bytes): choose a shorter name");
}

} // namespace kr::storage
