// The draw file: the whole draw history in one SQLite file, with a log of every change made
// to it. The program runs on the file's history when there is one and on its own shipped
// history until the first save creates the file; from then on the file alone is a complete,
// portable copy.
//
// Schema (version 2, in PRAGMA user_version):
//
//   draws    one row per draw: draw_index (0 = the first draw, no gaps), n1..n5 in stored
//            order; CHECK constraints keep every number in 1..38 and the five distinct.
//   changes  one row per change, oldest first: change_id (ascending), changed_at (UTC,
//            "YYYY-MM-DDTHH:MM:SSZ"), draw_index, old_n1..old_n5 (all NULL for an addition),
//            new_n1..new_n5 (all NULL for a removal, which only an undo of an addition
//            makes), source ("entry", "import" or "undo"), undoes (the change_id an undo
//            reverted; NULL for every other source). The rows the file was created with
//            are the history it started from and have no log rows.
//
// Version 1 had no undo: its changes table lacks `undoes`, every new_n is NOT NULL and the
// source is "entry" or "import". A version-1 file loads and lists as it is, unchanged on
// disk; the first write into it (a save, an import, an undo) rebuilds its changes table as
// version 2 inside the same transaction as the change, keeping every log row, so the file is
// either still version 1 or version 2 with the change.
//
// Tables are STRICT, so a number is stored as an integer or not at all. The file keeps
// SQLite's rollback journal (journal_mode DELETE, never WAL, so no side files stay next to
// it) and every write runs with synchronous FULL: an acknowledged save is on the disk and
// survives a crash or a power cut; an interrupted one is rolled back by Recover, which keeps
// a backup first and checks the result before it takes its place.
//
// Loading treats the file as untrusted: it is opened read-only and checked whole
// (quick_check, schema version, tables, every record against the store's rules) before a
// single draw reaches the program, and a file that fails is never written to. Loading never
// writes: a journal beside the file, or a file in WAL mode, is refused (see Recover).
//
// Undo reverts the newest change of the log that is neither an undo itself nor undone
// already, and logs the reversal as a change of source "undo": repeated undos walk back
// through the log, newest first, and an undo is never undone (to make a change again, enter
// or import it again). A correction gets its old numbers back; an addition is taken back by
// removing the draw, which must still be the newest draw.
//
// Saving (Apply) is one transaction: the file's history must still be the history the
// program runs on (nothing else changed it meanwhile), then the change and its log row are
// written and committed. The first save creates the file in a temporary file in the same
// folder and moves it into place in one step, so a file at the path is always complete.
//
// The parts, one job each: storage/schema.* (the tables, the migration, the pragmas of a
// write, a record's columns), storage/load_checks.* (the checks every opening runs),
// storage/change_log.* (the log's rows, read and written, and how changes fit a history),
// storage/write_session.* (one write transaction and what it reads first), storage/undo.cpp
// (DrawFile::Undo), and this file's DrawFile. Moving a new file into place is
// core/atomic_file.h's MoveIntoPlace, shared with every other file the program writes.
#pragma once

#include "core/draw_store.h"
#include "core/results_import.h"
#include "core/status.h"
#include "storage/change_log.h"
#include "storage/sqlite.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kr::storage {

// The schema version this program writes, and the oldest it reads. A file with a higher
// version comes from a newer program and is refused; it is never written.
inline constexpr int kSchemaVersion = 2;
inline constexpr int kOldestSchemaVersion = 1;

// The fewest draws a file must hold: RecentDraws slots 1..200 must all be real draws, or the
// analyses of recent draws would count blank (zero) numbers.
inline constexpr std::size_t kMinFileDraws = kRingSlots;


struct WriteSession; // storage/write_session.h
class CommandWrite;

struct FileOptions {
    // Opens the file read-only even to save, as if file or folder could not be written (for
    // tests; a save then fails as it would on a read-only medium).
    bool readOnly = false;
    // The SQLite VFS by name; empty for SQLite's default (tests inject failing writes).
    std::string vfs;
    // How long a save waits for another program's lock on the file before it gives up.
    int busyTimeoutMs = 2000;
    // The time stamped on log rows; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> now;
};

// What a draw file holds, checked whole: the history and its log, oldest change first.
struct StoredFile {
    DrawHistory history;
    std::vector<LoggedChange> log;
};

// What a read keeps of a file it checked whole: the history and the log, or the history only
// (StoredFile::log then stays empty; the log is read and checked all the same).
enum class Keep { HistoryAndLog, History };

class DrawFile {
public:
    explicit DrawFile(std::string path, FileOptions options = {});

    const std::string& Path() const { return path_; }
    const FileOptions& Options() const { return options_; }

    // Every failure below starts with the file's name, escaped for a one-line message
    // (core/message_text.h) like every other text from outside the program.
    //
    // Every open, to read or to write, checks the same things once, and a file that fails any
    // of them is never written to: its integrity (quick_check), its schema (the version, the
    // two tables, the changes table defined as this program defines it), every draw (below),
    // and the whole log (every row a valid change, change ids in 1..2^62 - 1 so that the next
    // id SQLite picks still follows them, every undo consistent; see Changes). A symbolic
    // link at Path() stands for the file it points to; one that points where no file is, is
    // refused with its target named. (A save of the window leaves out quick_check, which the
    // load before it ran.)
    //
    // The history and the log as one open checks them; nullopt when there is no file at
    // Path() yet. Load and Changes each give one part of it.
    Result<std::optional<StoredFile>> Read() const;

    // The history the file holds, checked whole; nullopt when there is no file at Path() yet
    // (the program then runs on its shipped history). A failure names the file and the
    // record or rule at fault ("/x/draws.sqlite3: draw index 12: number 3 is 39, outside
    // 1..38 (4 9 39 12 30)") and the file is left as it is.
    //
    // Opening is read-only, and nothing beside the file is ever applied: a hot journal or a
    // file in WAL mode is refused before SQLite opens it (see Recover).
    Result<std::optional<DrawHistory>> Load() const;

    // What the window at start and every writing command run before Load: the recovery of a
    // journal an interrupted save left beside the file, and the conversion of a file in WAL
    // mode (storage/recovery.h). Returns what was done in one line that names the file, or
    // an empty text when there was nothing to do. A failure says why nothing was changed.
    Result<std::string> Recover() const;

    // Applies changes in order, each with its log row, in one transaction. current is the
    // history the program runs on: the file's, or the shipped history when there is no file
    // yet, in which case the file is created holding current and then the changes. Each
    // change must fit the history as the changes before it left it: a correction names an
    // existing index and before holds its present numbers; an addition has the next index
    // and no before; every after is a valid record (a change without one, or of source
    // Undo, is refused: only Undo writes those); the history stays within
    // kMaxHistoryLength draws. The file's history must equal current, or nothing is written
    // ("... was changed by another program since it was loaded").
    //
    // With no changes, a missing file is created holding current (and an existing one is
    // only checked, a version-1 file left as it is). A failure says what happened (locked by
    // another program, read-only, disk full) and leaves the file as it was.
    //
    // A file whose name leaves no room, within its folder's limit on names, for SQLite's
    // journal beside it (the name and "-journal") cannot be saved safely and is refused with a
    // message that says so, before anything is written; the same holds for Undo.
    Status Apply(const DrawHistory& current, std::span<const HistoryChange> changes) const;
    Status Apply(const DrawHistory& current, const HistoryChange& change) const {
        return Apply(current, std::span<const HistoryChange>(&change, 1));
    }

    // The log, oldest change first; an empty list when there is no file yet. The log is
    // checked as it is read: every undo reverts an earlier change that is no undo, once, with
    // the numbers that change wrote.
    Result<std::vector<LoggedChange>> Changes() const;

    // Reverts NextToUndo of the log and logs the reversal (source Undo, undoes its id), in
    // one transaction, and returns the undo as logged. current is the history the program
    // runs on; as for Apply the file must still hold it. A correction gets its old numbers
    // back, provided the draw still holds the numbers the correction wrote; an addition is
    // removed, provided it is still the newest draw and the file keeps kMinFileDraws. A
    // failure (no file, nothing to undo, a draw changed since, the file's own faults) says
    // which change and why, and leaves the file as it was.
    Result<LoggedChange> Undo(const DrawHistory& current) const;

    // The session of a command that writes (CommandWrite). A failure is worded as Load's,
    // naming the file; the file is left as it was.
    Result<CommandWrite> BeginCommandWrite() const;

private:
    friend class CommandWrite;

    // The steps behind Apply, Undo and Changes; their failures do not name the file yet.
    Status Save(const DrawHistory& current, std::span<const HistoryChange> changes) const;
    // Why changes cannot be applied to current (DrawFile::Apply's rules), if they cannot.
    Status CheckChanges(const DrawHistory& current, std::span<const HistoryChange> changes) const;
    // The changes written into the open session, and the commit.
    Status WriteInto(WriteSession& session, std::span<const HistoryChange> changes,
                     const std::string& when) const;
    // The undo of NextToUndo written into the open session, whose history is current.
    Result<LoggedChange> UndoIn(WriteSession& session, const DrawHistory& current) const;
    std::string Now() const;
    Status Create(const DrawHistory& current, std::span<const HistoryChange> changes,
                  const std::string& when) const;
    Result<std::optional<StoredFile>> ReadWhole(Keep keep) const;
    Result<std::optional<StoredFile>> ReadNamed(Keep keep) const;
    Result<LoggedChange> UndoNewest(const DrawHistory& current) const;

    std::string path_;
    FileOptions options_;
};

// One write of a command, as one session: BeginCommandWrite opens the write transaction and
// reads the history inside it, checked as Load checks it; the command plans against History()
// and writes with Apply or Undo, which commit. Nothing can change the file between the read
// and the write, so nothing is read twice. Ending the object without a write rolls the
// transaction back, having written nothing.
class CommandWrite {
public:
    CommandWrite(CommandWrite&& other) noexcept;
    CommandWrite& operator=(CommandWrite&&) = delete;
    ~CommandWrite();

    // The file's history as the transaction read it, or the shipped history when there is no
    // file yet (the write then creates it, as DrawFile::Apply does).
    const DrawHistory& History() const { return history_; }

    // DrawFile::Apply against History(), and the commit; its failures are worded alike.
    Status Apply(std::span<const HistoryChange> changes);
    // DrawFile::Undo against History(), and the commit; its failures are worded alike.
    Result<LoggedChange> Undo();

private:
    friend class DrawFile;
    CommandWrite(DrawFile file, DrawHistory history, std::unique_ptr<WriteSession> session);

    DrawFile file_;
    DrawHistory history_;
    std::unique_ptr<WriteSession> session_; // none when there is no file yet
};

} // namespace kr::storage
