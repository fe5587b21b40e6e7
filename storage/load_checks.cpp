#include "storage/load_checks.h"

#include "core/message_text.h"
#include "storage/recovery.h"
#include "storage/schema.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <utility>

namespace kr::storage {

Result<bool> FileExists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        return Status::Failure(std::string("cannot look the file up: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Failure("not a regular file");
    }
    return true;
}

Result<int> CheckSchema(const sql::Connection& db) {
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
    Status objects = db.ForEachRow(
        "SELECT type, name FROM sqlite_schema WHERE name NOT GLOB 'sqlite_*'",
        [&](const sql::Statement& row) -> Status {
            const std::string type = row.Text(0);
            const std::string name = row.Text(1);
            if (type == "table" && name == "draws") {
                draws = true;
            } else if (type == "table" && name == "changes") {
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

namespace {

// The draw of row values 1..5 when they make a valid record (every number in 1..38, none
// twice): the whole check of a stored draw, made once as the row is read.
std::optional<DrawRecord> SoundRecord(std::span<const std::int64_t> numbers) {
    DrawRecord record;
    std::uint64_t seen = 0; // bit n for number n
    for (std::size_t j = 0; j < numbers.size(); ++j) {
        const std::int64_t n = numbers[j];
        if (n < kLowestNumber || n > kHighestNumber || (seen >> n & 1u) != 0) {
            return std::nullopt;
        }
        seen |= std::uint64_t{1} << n;
        record.numbers[j] = static_cast<std::uint8_t>(n);
    }
    return record;
}

} // namespace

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
        const std::int64_t expected = static_cast<std::int64_t>(history.size());
        const bool integers = row.Integers(0, values);
        std::optional<DrawRecord> record;
        if (integers && values[0] == expected && history.size() < kMaxHistoryLength &&
            (record = SoundRecord(std::span(values).subspan(1)))) {
            history.push_back(*record);
            continue;
        }
        // The fault of this row, in the order the rules are told.
        if (!row.IsInteger(0)) {
            return Status::Failure("the draw after draw index " + std::to_string(expected - 1) +
                                   " has no whole-number index");
        }
        const std::int64_t index = row.Integer(0);
        if (index != expected) {
            return Status::Failure(
                "draw index " + std::to_string(index) +
                (expected == 0 ? std::string(" is the first draw: the indices must start at 0")
                               : " follows draw index " + std::to_string(expected - 1) +
                                     ": a gap in the indices"));
        }
        if (history.size() >= kMaxHistoryLength) {
            return Status::Failure("holds more than " + std::to_string(kMaxHistoryLength) +
                                   " draws, more than the ring header can describe");
        }
        Result<DrawRecord> described = ReadRecord(row, 1);
        return (described ? Status::Failure("record: not a valid draw") : described.GetStatus())
            .WithContext("draw index " + std::to_string(index) + ": ");
    }
    if (history.size() < kMinFileDraws) {
        return Status::Failure("holds " + std::to_string(history.size()) +
                               " draws; a draw file holds at least " +
                               std::to_string(kMinFileDraws));
    }
    return history;
}

Result<CheckedFile> OpenChecked(const std::string& path, const FileOptions& options) {
    if (Status beside = CheckBeforeOpening(path, options); !beside) {
        return beside;
    }
    sql::OpenMode mode;
    mode.readOnly = true;
    mode.vfs = options.vfs;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    if (!db) {
        return db.GetStatus();
    }
    db.Value().SetBusyTimeout(options.busyTimeoutMs);
    if (Status checked = QuickCheck(db.Value()); !checked) {
        // A save interrupted since CheckBeforeOpening looked: the same refusal.
        return db.Value().LastFailureNeedsRollback() ? JournalRefusal(path) : checked;
    }
    Result<int> version = CheckSchema(db.Value());
    if (!version) {
        return version.GetStatus();
    }
    return CheckedFile{std::move(db).Value(), version.Value()};
}

} // namespace kr::storage
