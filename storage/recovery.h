// What may stand beside a draw file and change it behind SQLite's open: a rollback journal
// left by an interrupted save, and a file switched to WAL mode by another program.
//
// A journal says nothing sure about the file it belongs to: restoring a backup while an old
// crash's journal lies beside it pairs the file with another file's journal, and SQLite,
// applying it on the first read, overwrites pages and cuts the file to the other file's size.
// So no connection of ours ever meets a hot journal (one that SQLite would roll back):
//   - a command that only reads refuses the file (JournalRefusal), writing nothing;
//   - the window at start and every writing command first call RecoverJournal, which keeps
//     the file and its journal as they are under a backup name beside them, rolls the
//     journal back on a copy, checks the result whole as every opening checks a file, and
//     only then puts that result in place and removes the journal. When the check fails,
//     the backup goes again and the file and its journal stay exactly as they were.
// Whichever way, not a byte of the draw file is lost.
//
// A file in WAL mode: SQLite reading it creates `-wal` and `-shm` files beside it, even for
// a read-only connection, and fails on a read-only mount. A command that only reads refuses it
// (WalRefusal); a write converts it to the rollback journal our files use (journal_mode
// DELETE, the first pragma of every write), which takes in what the `-wal` file holds.
#pragma once

#include "core/status.h"
#include "storage/draw_file.h"

#include <chrono>
#include <string>

namespace kr::storage {

// The name of the rollback journal SQLite keeps beside the file at path.
std::string JournalPath(const std::string& path);

// Whether a journal stands beside the file at path (lstat: a link counts too).
bool JournalStands(const std::string& path);

// Whether SQLite would act on the journal beside the file at path when it opens it: roll it
// back (a hot journal: no program holds the file's lock, as one would during its save), or
// remove it (beside an empty file). Asked of a read-only connection, which changes nothing.
bool HasHotJournal(const std::string& path, const FileOptions& options);

// Checks what stands beside the file at path before any SQLite connection opens it: fails
// with JournalRefusal when SQLite would roll a journal back on opening (or would remove one
// beside an empty file), with WalRefusal when the file's header says WAL mode. A journal of
// a save that is still running (the other program holds the file's lock) is no refusal.
Status CheckBeforeOpening(const std::string& path, const FileOptions& options);

// The failures CheckBeforeOpening gives, without the file's name, each one line.
Status JournalRefusal(const std::string& path);
Status WalRefusal();

// Whether the file's header (bytes 18 and 19) says WAL mode; false for a file too short to
// have a header.
Result<bool> InWalMode(const std::string& path);

// The backup name of the file at path for a recovery at time: "<path>.bak-YYYYMMDDTHHMMSSZ"
// (UTC), with "-2", "-3", ... added when attempt is 2, 3, ...
std::string BackupPath(const std::string& path, std::chrono::system_clock::time_point time,
                       int attempt);

// The recovery described above. Returns what it did in one line without the file's name
// ("recovered an interrupted save: ..."), or an empty text when no hot journal stands beside
// the file (or there is no file). A failure says why nothing was changed.
Result<std::string> RecoverJournal(const std::string& path, const FileOptions& options);

// Converts a file in WAL mode to the rollback journal (journal_mode DELETE), which takes in
// what its -wal file holds and removes the -wal and -shm files. Returns what it did in one
// line without the file's name, or an empty text for a file not in WAL mode (or no file).
Result<std::string> ConvertFromWal(const std::string& path, const FileOptions& options);

} // namespace kr::storage
