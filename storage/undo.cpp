// Undo: reverting the newest change of the log that is neither an undo nor undone, and
// logging the reversal, in one write transaction (storage/draw_file.h describes the rules).
#include "core/draw_calendar.h"
#include "core/message_text.h"
#include "storage/draw_file.h"
#include "storage/leftovers.h"
#include "storage/load_checks.h"
#include "storage/schema.h"
#include "storage/write_session.h"

#include <string>

namespace kr::storage {
namespace {

// Both ways into an undo share this text, so a missing file is reported in the same words by each.
constexpr const char* kNoFileToUndo = "there is no draw file yet, so no change to undo";

} // namespace

Result<LoggedChange> DrawFile::Undo(const DrawHistory& current) const {
    Result<LoggedChange> undone = UndoNewest(current);
    if (!undone) {
        return undone.GetStatus().WithContext(EscapeForMessage(path_) + ": cannot undo: ");
    }
    return undone;
}

// The caller planned against `current`, so BeginWriteUnchanged refuses a file whose history
// differs from it, and UndoIn can then treat `current` as what the file holds.
Result<LoggedChange> DrawFile::UndoNewest(const DrawHistory& current) const {
    Result<bool> exists = FileExists(path_);
    if (!exists) {
        return exists.GetStatus();
    }
    if (!exists.Value()) {
        return Status::Failure(kNoFileToUndo);
    }
    RemoveLeftovers(path_);
    Result<WriteSession> session = BeginWriteUnchanged(path_, options_, current);
    if (!session) {
        return session.GetStatus();
    }
    return UndoIn(session.Value(), current);
}

// Calls UndoIn on the session already open, because DrawFile::Undo would begin a second write
// transaction on the same file.
Result<LoggedChange> CommandWrite::Undo() {
    Result<LoggedChange> undone = session_ ? file_.UndoIn(*session_, history_)
                                           : Result<LoggedChange>(Status::Failure(kNoFileToUndo));
    if (!undone) {
        return undone.GetStatus().WithContext(EscapeForMessage(file_.Path()) + ": cannot undo: ");
    }
    return undone;
}

// Every refusal before Migrate comes before anything is written. A failure after it returns
// without committing, so the changes are rolled back when the session ends.
Result<LoggedChange> DrawFile::UndoIn(WriteSession& session, const DrawHistory& current) const {
    if (Status fits = CheckJournalFits(path_); !fits) {
        return fits;
    }
    const sql::Connection& file = session.db;
    const std::vector<LoggedChange>& log = session.log; // checked as the session began
    // An undo keeps the row it reverses and adds one of its own.
    if (Status room = CheckLogHasRoom(log, 1); !room) {
        return room;
    }
    const std::optional<LoggedChange> target = NextToUndo(log);
    if (!target) {
        return Status::Failure(log.empty() ? std::string("the log holds no change")
                                           : "every change of the log is undone or an undo itself");
    }
    const std::string which = "change " + std::to_string(target->id) + ": ";
    const HistoryChange& done = target->change;
    const std::size_t size = current.size();
    // No `before` means the change added a draw, and only the last draw can be taken off. For
    // index 374, a history of 375 draws passes (374 + 1 = 375) and one of 376 is refused.
    if (!done.before && static_cast<std::size_t>(done.index) + 1 != size) {
        // Only draws added outside the program's log can have come after it.
        const auto dated = [](std::size_t index) {
            return "draw index " + std::to_string(index) + " (" +
                   FormatDrawDate(ComputeDrawDate(static_cast<std::int32_t>(index)), " ") + ")";
        };
        return Status::Failure(which + "it added " + dated(static_cast<std::size_t>(done.index)) +
                               ", which is no longer the newest draw: the newest is " +
                               dated(size - 1) + "; nothing is changed");
    }
    // Old and new change places: a correction gets its earlier numbers back, and an addition,
    // having no `before`, becomes a removal.
    const HistoryChange reversal{done.index, done.after, done.before, ChangeSource::Undo};
    // Only the status matters here: a reversal that cannot be applied to `current` fails before
    // the file is touched.
    if (Result<DrawHistory> after = Replay(current, std::span(&reversal, 1)); !after) {
        return after.GetStatus().WithContext(which);
    }
    if (Status migrated = Migrate(file, session.version); !migrated) {
        return migrated;
    }
    const std::string when = Now();
    if (Status written = WriteChanges(file, std::span(&reversal, 1), when, target->id); !written) {
        return written;
    }
    // SQLite replaces this value at the connection's next insert, so it is read straight after the
    // write.
    const std::int64_t id = file.LastInsertRowId();
    if (Status committed = session.transaction.Commit(); !committed) {
        return committed;
    }
    return LoggedChange{id, when, reversal, target->id};
}

} // namespace kr::storage
