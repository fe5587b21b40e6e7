// The draw file's log of changes: what one change is, how the log stores and reads it, and
// how changes fit a history. Reading checks the log whole (every undo reverts an earlier
// change that is no undo, once, with the numbers that change wrote); writing puts each change
// and its log row into an open transaction.
#pragma once

#include "core/draw_store.h"
#include "core/results_import.h"
#include "core/status.h"
#include "storage/sqlite.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kr::storage {

// Where a change came from: data entry, an import of results, or DrawFile::Undo.
enum class ChangeSource { Entry, Import, Undo };

// "entry", "import" or "undo", as the log stores it.
std::string_view SourceName(ChangeSource source);

// One change to the history as the draw file stores and logs it.
struct HistoryChange {
    std::int32_t index = 0;           // the history index corrected, or the new draw's index
    std::optional<DrawRecord> before; // the numbers replaced; none for an addition
    // The numbers the draw holds afterwards; none when the change removed the draw, which
    // only an undo of an addition does (Apply takes no removal).
    std::optional<DrawRecord> after;
    ChangeSource source = ChangeSource::Entry;

    friend bool operator==(const HistoryChange&, const HistoryChange&) = default;
};

// A change as the log holds it.
struct LoggedChange {
    std::int64_t id = 0; // ascending in the order the changes were made
    std::string when;    // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    HistoryChange change;
    std::optional<std::int64_t> undoes; // source Undo: the id of the change it reverted

    friend bool operator==(const LoggedChange&, const LoggedChange&) = default;
};

// For a log as Changes() gives it (oldest first): the id of the undo that reverted each
// undone change, by the undone change's id.
std::map<std::int64_t, std::int64_t> UndoneChanges(std::span<const LoggedChange> log);

// The changes of an import plan without errors (core/results_import.h) as Apply takes them,
// in the plan's order, each of source Import: a correction's stored numbers are its before,
// the file's numbers its after.
std::vector<HistoryChange> ImportedChanges(const ImportPlan& plan);

// The change Undo reverts next: the newest change that is not an undo and not undone; none
// when every change is (or the log is empty).
std::optional<LoggedChange> NextToUndo(std::span<const LoggedChange> log);

// "YYYY-MM-DDTHH:MM:SSZ" of a time point, in UTC, to the second.
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

// Writes the changes into the open transaction of db, each with its log row; undoes is the
// id of the change an undo reverts (for the one change Undo writes).
Status WriteChanges(const sql::Connection& db, std::span<const HistoryChange> changes,
                    const std::string& when, std::optional<std::int64_t> undoes = std::nullopt);

// For a new file's empty tables: writes `history` as its draws (no log rows), then the
// changes as WriteChanges does; each statement is prepared once for both.
Status WriteHistoryAndChanges(const sql::Connection& db, std::span<const DrawRecord> history,
                              std::span<const HistoryChange> changes, const std::string& when);

// The history after the changes, or why a change does not fit the history before it. A
// removal (no after) takes the newest draw away, never below kMinFileDraws.
Result<DrawHistory> Replay(const DrawHistory& current, std::span<const HistoryChange> changes);

// Change ids of a sound log lie in 1..kChangeIdLimit - 1; a log that holds another is
// refused at reading as a damaged file.
inline constexpr std::int64_t kChangeIdLimit = std::int64_t{1} << 62;

// Whether added more rows keep the log's ids below kChangeIdLimit, SQLite numbering each new
// row one above the highest id (the last of a log read by ReadLog, which orders by id).
Status CheckLogHasRoom(std::span<const LoggedChange> log, std::size_t added);

// The whole log of an open file of schema `version`, checked: every row a valid change with
// an id in 1..kChangeIdLimit - 1, and every undo consistent (see DrawFile::Changes).
Result<std::vector<LoggedChange>> ReadLog(const sql::Connection& db, int version);

// Change ids first..last, both included; every id there is by default.
struct ChangeIds {
    std::int64_t first = std::numeric_limits<std::int64_t>::min();
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
};

// Whether ReadLogRows keeps each change's time (LoggedChange::when) or leaves it empty, for a
// reader that only checks the log: no rule concerns the time, and its text is the one
// allocation a row would cost.
enum class ChangeTimes { Kept, Left };

// ReadLog in parts, which may be read on connections of their own: the rows of each part
// checked one by one (ReadLogRows), then the undos of all parts, in order of their ids
// (CheckUndos). Together they find what ReadLog finds, and the first faulty row of the first
// part that has one is the first faulty row of the whole log.
Result<std::vector<LoggedChange>> ReadLogRows(const sql::Connection& db, int version, ChangeIds ids,
                                              ChangeTimes times = ChangeTimes::Kept);
Status CheckUndos(std::span<const std::span<const LoggedChange>> parts);
Status CheckUndos(std::span<const LoggedChange> log);

// The log's ids in `parts` parts of about as many ids each (cut between its lowest and highest
// id), in ascending order, together every id there is: the first part holds the lowest id of
// the log and the last its highest (a part between may hold none where ids are sparse). Fewer
// parts when the log is narrower than that (highest - lowest), and one part of every id when
// it has one id or none or its bounds cannot be read (the reading of the rows then says why).
std::vector<ChangeIds> PartsOfLog(const sql::Connection& db, std::size_t parts);

} // namespace kr::storage
