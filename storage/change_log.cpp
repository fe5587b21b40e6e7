// The change log (see change_log.h). Sections, in order: reading one row (SourceNamed, the
// describer ReadLogRow of a faulty row, and SoundLogRow, the loop's reading of a sound one);
// the source names, time stamps and undo lookups; writing changes with their log rows
// (PrepareWrite .. WriteHistoryAndChanges); Replay and CheckLogHasRoom; reading the log whole
// or in parts (ReadLogRows, CheckUndos, ReadLog, PartsOfLog).
#include "storage/change_log.h"

#include "core/draw_validation.h"
#include "core/message_text.h"
#include "storage/draw_file.h"
#include "storage/schema.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ctime>
#include <utility>

namespace kr::storage {
namespace {

// The source the log names `name`, if it is one (SourceName's words, to the letter).
std::optional<ChangeSource> SourceNamed(std::string_view name) {
    for (const ChangeSource source :
         {ChangeSource::Entry, ChangeSource::Import, ChangeSource::Undo}) {
        if (name == SourceName(source)) {
            return source;
        }
    }
    return std::nullopt;
}

// Reads one log row (the columns of kSelectChanges), saying which rule a faulty row breaks,
// in the order the rules are told. The loop of ReadLog reads sound rows through SoundLogRow
// and asks this only for the row at fault.
Result<LoggedChange> ReadLogRow(const sql::Statement& row) {
    LoggedChange logged;
    logged.id = row.Integer(0);
    const std::string where = "change " + std::to_string(logged.id) + ": ";
    // SQLite numbers a new row one above the highest id; at the largest id it can store
    // (2^63 - 1) it picks ids at random, which breaks the log's order and the undo that walks
    // it. No log of real changes comes near 2^62, so a higher id is a planted one. An undo
    // names its change by an id of at least 1 (the table's CHECK), so a change below 1 could
    // never be undone.
    if (logged.id < 1 || logged.id >= kChangeIdLimit) {
        return Status::Failure(where + "the change id is outside 1..2^62 - 1, the ids a log of "
                                       "this program takes");
    }
    logged.when = row.Text(1);
    const std::int64_t index = row.Integer(2);
    if (!row.IsInteger(2) || index < 0 || index >= std::int64_t{kMaxHistoryLength}) {
        return Status::Failure(where + "no valid draw index");
    }
    logged.change.index = static_cast<std::int32_t>(index);
    const std::string source = row.Text(13);
    if (const std::optional<ChangeSource> known = SourceNamed(source)) {
        logged.change.source = *known;
    } else {
        return Status::Failure(where + "unknown source " + QuoteForMessage(source));
    }
    // Each set of five numbers is all there or all absent.
    for (const auto& [first, which] : {std::pair{3, "old"}, std::pair{8, "new"}}) {
        for (int j = 1; j < kNumbersPerDraw; ++j) {
            if (row.IsNull(first + j) != row.IsNull(first)) {
                return Status::Failure(where + "some of its " + which +
                                       " numbers are missing and some not");
            }
        }
    }
    if (!row.IsNull(3)) {
        Result<DrawRecord> before = ReadRecord(row, 3);
        if (!before) {
            return before.GetStatus().WithContext(where + "old ");
        }
        logged.change.before = before.Value();
    }
    // Only an undo removes a draw (it has old numbers and no new ones).
    const bool removal =
        logged.change.source == ChangeSource::Undo && logged.change.before && row.IsNull(8);
    if (!removal && row.IsNull(8) && logged.change.before) {
        return Status::Failure(where + "removes draw index " + std::to_string(index) +
                               ", which only an undo does");
    }
    if (!removal) {
        Result<DrawRecord> after = ReadRecord(row, 8);
        if (!after) {
            return after.GetStatus().WithContext(where + "new ");
        }
        logged.change.after = after.Value();
    }
    if (logged.change.source == ChangeSource::Undo) {
        if (!row.IsInteger(14)) {
            return Status::Failure(where + "an undo that names no change");
        }
        logged.undoes = row.Integer(14);
    } else if (!row.IsNull(14)) {
        return Status::Failure(where + "names a change to undo, but is no undo");
    }
    return logged;
}

// The old or the new numbers of a log row as SoundLogRow reads them.
struct LogNumbers {
    bool sound = false;               // all five NULL, or all five a valid record
    std::optional<DrawRecord> record; // that record; none when the numbers are absent
};

LogNumbers ReadLogNumbers(std::span<const sql::Cell, kRecordColumns> cells) {
    if (cells[0].kind == sql::Cell::Kind::Null) {
        for (const sql::Cell& cell : cells) {
            if (cell.kind != sql::Cell::Kind::Null) {
                return {};
            }
        }
        return {true, std::nullopt};
    }
    std::array<std::int64_t, kRecordColumns> numbers{};
    for (std::size_t j = 0; j < kRecordColumns; ++j) {
        if (cells[j].kind != sql::Cell::Kind::Integer) {
            return {};
        }
        numbers[j] = cells[j].integer;
    }
    std::optional<DrawRecord> record = SoundRecord(numbers);
    return {record.has_value(), record};
}

// One log row when it breaks none of ReadLogRow's rules, read with one call per column and no
// words made; nullopt for a row at fault, which ReadLogRow then describes. The two accept the
// same rows: a change id in 1..kChangeIdLimit - 1; a draw index, a whole number below
// kMaxHistoryLength; a known source; old and new numbers each all NULL or a valid record;
// new numbers missing only in an undo that has old ones (a removal); undoes a whole number
// exactly for an undo. The time is kept as `times` says; no rule concerns it.
std::optional<LoggedChange> SoundLogRow(const sql::Statement& row, ChangeTimes times) {
    LoggedChange logged;
    logged.id = row.Integer(0);
    if (logged.id < 1 || logged.id >= kChangeIdLimit) {
        return std::nullopt;
    }
    // Columns 2 (the index) to 14 (undoes): 3..7 the old numbers, 8..12 the new, 13 the source.
    std::array<sql::Cell, 13> cells{};
    row.Cells(2, cells);
    const sql::Cell& index = cells[0];
    if (index.kind != sql::Cell::Kind::Integer || index.integer < 0 ||
        index.integer >= std::int64_t{kMaxHistoryLength}) {
        return std::nullopt;
    }
    logged.change.index = static_cast<std::int32_t>(index.integer);
    if (const std::optional<ChangeSource> known = SourceNamed(row.TextView(13))) {
        logged.change.source = *known;
    } else {
        return std::nullopt;
    }
    const std::span<const sql::Cell> all(cells);
    LogNumbers before = ReadLogNumbers(all.subspan<1, kRecordColumns>());
    LogNumbers after = ReadLogNumbers(all.subspan<1 + kRecordColumns, kRecordColumns>());
    if (!before.sound || !after.sound) {
        return std::nullopt;
    }
    const bool undo = logged.change.source == ChangeSource::Undo;
    if (!after.record && !(undo && before.record)) {
        return std::nullopt; // only an undo removes a draw, and a removal has old numbers
    }
    logged.change.before = before.record;
    logged.change.after = after.record;
    const sql::Cell& undoes = cells[12];
    if (undoes.kind != (undo ? sql::Cell::Kind::Integer : sql::Cell::Kind::Null)) {
        return std::nullopt;
    }
    if (undo) {
        logged.undoes = undoes.integer;
    }
    if (times == ChangeTimes::Kept) {
        logged.when = row.TextView(1);
    }
    return logged;
}

} // namespace

std::string_view SourceName(ChangeSource source) {
    switch (source) {
    case ChangeSource::Entry:
        return "entry";
    case ChangeSource::Import:
        return "import";
    case ChangeSource::Undo:
        return "undo";
    }
    return "entry";
}

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::map<std::int64_t, std::int64_t> UndoneChanges(std::span<const LoggedChange> log) {
    std::map<std::int64_t, std::int64_t> undone;
    for (const LoggedChange& logged : log) {
        if (logged.undoes) {
            undone[*logged.undoes] = logged.id;
        }
    }
    return undone;
}

std::optional<LoggedChange> NextToUndo(std::span<const LoggedChange> log) {
    const std::map<std::int64_t, std::int64_t> undone = UndoneChanges(log);
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->change.source != ChangeSource::Undo && !undone.contains(it->id)) {
            return *it;
        }
    }
    return std::nullopt;
}

std::vector<HistoryChange> ImportedChanges(const ImportPlan& plan) {
    std::vector<HistoryChange> changes;
    changes.reserve(plan.changes.size());
    for (const DrawChange& change : plan.changes) {
        changes.push_back({change.index, change.stored, change.imported, ChangeSource::Import});
    }
    return changes;
}

namespace {

// The statements of a write, prepared once for all its rows.
struct WriteStatements {
    sql::Statement insert;
    sql::Statement update;
    sql::Statement remove;
    sql::Statement log;
};

Result<WriteStatements> PrepareWrite(const sql::Connection& db) {
    Result<sql::Statement> insert = db.Prepare(kInsertDraw);
    Result<sql::Statement> update = db.Prepare(kUpdateDraw);
    Result<sql::Statement> remove = db.Prepare(kDeleteDraw);
    Result<sql::Statement> log = db.Prepare(kInsertChange);
    for (const Result<sql::Statement>* s : {&insert, &update, &remove, &log}) {
        if (!*s) {
            return s->GetStatus();
        }
    }
    return WriteStatements{std::move(insert).Value(), std::move(update).Value(),
                           std::move(remove).Value(), std::move(log).Value()};
}

Status WriteDraws(WriteStatements& statements, std::span<const DrawRecord> history) {
    sql::Statement& row = statements.insert;
    for (std::size_t i = 0; i < history.size(); ++i) {
        row.Reset();
        Status bound = row.Bind(1, static_cast<std::int64_t>(i));
        bound = bound ? BindRecord(row, 2, history[i]) : bound;
        bound = bound ? row.Run() : bound;
        if (!bound) {
            return bound;
        }
    }
    return {};
}

Status WriteLoggedChanges(const sql::Connection& db, WriteStatements& statements,
                          std::span<const HistoryChange> changes, const std::string& when,
                          std::optional<std::int64_t> undoes) {
    // The time and the undone change are the same for every row of the write: bound once,
    // they stay bound across the resets (sqlite3_reset keeps a statement's bindings).
    sql::Statement& row = statements.log;
    Status once = row.Bind(1, when);
    once = once ? (undoes ? row.Bind(14, *undoes) : row.BindNull(14)) : once;
    if (!once) {
        return once;
    }
    std::optional<ChangeSource> boundSource; // bound again only where it changes
    for (const HistoryChange& change : changes) {
        sql::Statement& write = !change.after   ? statements.remove
                                : change.before ? statements.update
                                                : statements.insert;
        write.Reset();
        if (Status bound = write.Bind(1, std::int64_t{change.index}); !bound) {
            return bound;
        }
        if (change.after) {
            if (Status bound = BindRecord(write, 2, *change.after); !bound) {
                return bound;
            }
        }
        if (Status written = write.Run(); !written) {
            return written;
        }
        if (db.ChangedRows() != 1) {
            return Status::Failure("draw index " + std::to_string(change.index) +
                                   " was not written");
        }

        row.Reset();
        Status bound = row.Bind(2, std::int64_t{change.index});
        for (int j = 0; bound && j < kNumbersPerDraw; ++j) {
            bound = change.before ? row.Bind(3 + j, std::int64_t{change.before->Number(j + 1)})
                                  : row.BindNull(3 + j);
        }
        for (int j = 0; bound && j < kNumbersPerDraw; ++j) {
            bound = change.after ? row.Bind(8 + j, std::int64_t{change.after->Number(j + 1)})
                                 : row.BindNull(8 + j);
        }
        if (bound && boundSource != change.source) {
            bound = row.Bind(13, SourceName(change.source));
            boundSource = change.source;
        }
        if (!bound) {
            return bound;
        }
        if (Status written = row.Run(); !written) {
            return written;
        }
    }
    return {};
}

} // namespace

Status WriteChanges(const sql::Connection& db, std::span<const HistoryChange> changes,
                    const std::string& when, std::optional<std::int64_t> undoes) {
    if (changes.empty()) {
        return {}; // nothing to prepare, on a file of any version
    }
    Result<WriteStatements> statements = PrepareWrite(db);
    if (!statements) {
        return statements.GetStatus();
    }
    return WriteLoggedChanges(db, statements.Value(), changes, when, undoes);
}

Status WriteHistoryAndChanges(const sql::Connection& db, std::span<const DrawRecord> history,
                              std::span<const HistoryChange> changes, const std::string& when) {
    Result<WriteStatements> statements = PrepareWrite(db);
    if (!statements) {
        return statements.GetStatus();
    }
    if (Status written = WriteDraws(statements.Value(), history); !written) {
        return written;
    }
    return WriteLoggedChanges(db, statements.Value(), changes, when, std::nullopt);
}

Result<DrawHistory> Replay(const DrawHistory& current, std::span<const HistoryChange> changes) {
    DrawHistory history = current;
    for (const HistoryChange& change : changes) {
        const std::string where = "draw index " + std::to_string(change.index) + ": ";
        if (change.after) {
            if (Status valid = ValidateRecord(*change.after); !valid) {
                return valid.WithContext(where);
            }
        } else if (!change.before) {
            return Status::Failure(where + "a change without numbers before or after");
        }
        const std::size_t size = history.size();
        if (change.before) {
            if (change.index < 0 || static_cast<std::size_t>(change.index) >= size) {
                return Status::Failure(where + "no such draw (the history holds " +
                                       std::to_string(size) + ")");
            }
            DrawRecord& stored = history[static_cast<std::size_t>(change.index)];
            if (stored != *change.before) {
                return Status::Failure(where + "holds " + RecordText(stored) + ", not " +
                                       RecordText(*change.before));
            }
            if (change.after) {
                stored = *change.after;
            } else if (static_cast<std::size_t>(change.index) + 1 != size) {
                return Status::Failure(where + "only the newest draw (index " +
                                       std::to_string(size - 1) + ") can be removed");
            } else if (size - 1 < kMinFileDraws) {
                return Status::Failure(where + "cannot be removed: a draw file holds at least " +
                                       std::to_string(kMinFileDraws) + " draws");
            } else {
                history.pop_back();
            }
        } else {
            if (change.index < 0 || static_cast<std::size_t>(change.index) != size) {
                return Status::Failure(where + "a new draw must take index " +
                                       std::to_string(size));
            }
            if (size >= kMaxHistoryLength) {
                return Status::Failure(where + "history full: the ring header describes at most " +
                                       std::to_string(kMaxHistoryLength) + " draws");
            }
            history.push_back(*change.after);
        }
    }
    return history;
}

Status CheckLogHasRoom(std::span<const LoggedChange> log, std::size_t added) {
    const std::int64_t highest = log.empty() ? 0 : log.back().id;
    if (static_cast<std::uint64_t>(kChangeIdLimit - highest) > added) {
        return {};
    }
    return Status::Failure("the log's change ids would reach 2^62 (its highest is " +
                           std::to_string(highest) + "), which no log of this program takes");
}

Result<std::vector<LoggedChange>> ReadLogRows(const sql::Connection& db, int version, ChangeIds ids,
                                              ChangeTimes times) {
    Result<sql::Statement> rows =
        db.Prepare(version == 1 ? kSelectChangesOfVersion1 : kSelectChanges);
    if (!rows) {
        return rows.GetStatus();
    }
    sql::Statement& row = rows.Value();
    if (Status bound = row.Bind(1, ids.first); !bound) {
        return bound;
    }
    if (Status bound = row.Bind(2, ids.last); !bound) {
        return bound;
    }
    // Room for as many rows as there are ids, up to a bound: the ids of a log are about one
    // apart, and reserving keeps a long log from being moved as it grows. What is reserved and
    // not used is never touched, so it costs no memory. (The number of ids is counted in
    // unsigned arithmetic, where it cannot overflow; 0 stands for all 2^64.)
    constexpr std::uint64_t kReservedAtMost = std::uint64_t{1} << 16;
    const std::uint64_t span =
        static_cast<std::uint64_t>(ids.last) - static_cast<std::uint64_t>(ids.first) + 1;
    std::vector<LoggedChange> changes;
    changes.reserve(
        static_cast<std::size_t>(span == 0 ? kReservedAtMost : std::min(span, kReservedAtMost)));
    for (;;) {
        Result<bool> step = row.Step();
        if (!step) {
            return step.GetStatus();
        }
        if (!step.Value()) {
            break;
        }
        if (std::optional<LoggedChange> logged = SoundLogRow(row, times)) {
            changes.push_back(std::move(*logged));
            continue;
        }
        Result<LoggedChange> described = ReadLogRow(row);
        return described ? Status::Failure("change " + std::to_string(described.Value().id) +
                                           ": not a valid change")
                         : described.GetStatus();
    }
    return changes;
}

// Every undo of the log reverts an earlier change that is no undo, and only once, writing
// back the numbers that change replaced. Each part is in ascending order of ids (ReadLogRows
// reads it so; ids are unique) and holds lower ids than the next, so a change is found by
// halving, and an earlier change is one of a lower id.
Status CheckUndos(std::span<const std::span<const LoggedChange>> parts) {
    // Where each part starts in the whole log, and for each row of the log the id of the undo
    // that reverted it; 0 while none has (ids of undos are >= 1).
    std::vector<std::size_t> starts;
    std::size_t rows = 0;
    for (const std::span<const LoggedChange> part : parts) {
        starts.push_back(rows);
        rows += part.size();
    }
    std::vector<std::int64_t> undoneBy(rows, 0);
    // The change of id `id` and its row in the whole log, if the log holds it.
    const auto find =
        [&](std::int64_t id) -> std::optional<std::pair<const LoggedChange*, std::size_t>> {
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const std::span<const LoggedChange> part = parts[p];
            if (part.empty() || part.back().id < id) {
                continue;
            }
            const auto found = std::lower_bound(
                part.begin(), part.end(), id,
                [](const LoggedChange& c, std::int64_t wanted) { return c.id < wanted; });
            if (found->id != id) {
                return std::nullopt;
            }
            return std::pair{&*found, starts[p] + static_cast<std::size_t>(found - part.begin())};
        }
        return std::nullopt;
    };
    for (const std::span<const LoggedChange> part : parts) {
        for (const LoggedChange& logged : part) {
            if (!logged.undoes) {
                continue;
            }
            const std::int64_t target = *logged.undoes;
            const std::string where = "change " + std::to_string(logged.id) + ": ";
            const auto found = find(target);
            if (!found || target >= logged.id) {
                return Status::Failure(where + "undoes change " + std::to_string(target) +
                                       ", which is no earlier change");
            }
            const HistoryChange& reverted = found->first->change;
            std::int64_t& undoer = undoneBy[found->second];
            if (reverted.source == ChangeSource::Undo) {
                return Status::Failure(where + "undoes change " + std::to_string(target) +
                                       ", itself an undo");
            }
            if (undoer != 0) {
                return Status::Failure(where + "undoes change " + std::to_string(target) +
                                       ", which change " + std::to_string(undoer) +
                                       " undid already");
            }
            if (logged.change.index != reverted.index || logged.change.before != reverted.after ||
                logged.change.after != reverted.before) {
                return Status::Failure(where + "does not write back what change " +
                                       std::to_string(target) + " replaced");
            }
            undoer = logged.id;
        }
    }
    return {};
}

Status CheckUndos(std::span<const LoggedChange> log) {
    return CheckUndos(std::span<const std::span<const LoggedChange>>(&log, 1));
}

Result<std::vector<LoggedChange>> ReadLog(const sql::Connection& db, int version) {
    Result<std::vector<LoggedChange>> changes = ReadLogRows(db, version, ChangeIds{});
    if (!changes) {
        return changes;
    }
    if (Status undos = CheckUndos(changes.Value()); !undos) {
        return undos;
    }
    return changes;
}

std::vector<ChangeIds> PartsOfLog(const sql::Connection& db, std::size_t parts) {
    std::optional<std::pair<std::int64_t, std::int64_t>> bounds;
    const Status read = db.ForEachRow(kSelectChangeIdBounds, [&](const sql::Statement& row) {
        if (row.IsInteger(0) && row.IsInteger(1)) {
            bounds.emplace(row.Integer(0), row.Integer(1));
        }
        return Status();
    });
    if (!read || !bounds || bounds->first >= bounds->second || parts < 2) {
        return {ChangeIds{}};
    }
    // Ids are counted from the lowest in unsigned arithmetic, where nothing overflows: the
    // width (highest - lowest) is below 2^64, and so is each cut's distance from the lowest,
    // width / n * k + width % n * k / n (k < n), at most width * k / n. A cut is the last id
    // of its part; with no more parts than the width, the cuts rise by at least 1 and stay
    // below the highest id, so no part is an empty range and the last holds the highest id.
    const auto [lowest, highest] = *bounds;
    const std::uint64_t width =
        static_cast<std::uint64_t>(highest) - static_cast<std::uint64_t>(lowest);
    const std::uint64_t n = std::min<std::uint64_t>(parts, width);
    std::vector<ChangeIds> split(static_cast<std::size_t>(n));
    for (std::uint64_t k = 1; k < n; ++k) {
        // The cut as an id: lowest + distance taken modulo 2^64, exact as it lies in the log's
        // range of ids.
        const std::uint64_t distance = width / n * k + width % n * k / n;
        const auto cut = static_cast<std::int64_t>(static_cast<std::uint64_t>(lowest) + distance);
        split[static_cast<std::size_t>(k - 1)].last = cut;
        split[static_cast<std::size_t>(k)].first = cut + 1; // cut < highest <= the largest id
    }
    return split;
}

} // namespace kr::storage
