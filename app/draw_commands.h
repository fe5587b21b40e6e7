// The commands that work on the draw file without a window: `import` of a results file,
// `log` of the changes and `undo` of the newest one. Each takes its arguments already parsed
// (a host's command line does that) and returns what it did as a CommandReport: the text for
// standard output and a Status. No toolkit, no display: the Qt host prints the report, tests
// call the commands directly.
//
// The draw file is the program's store (storage/draw_file.h). When there is none yet the
// commands work against the shipped history, as the program does, and an import that writes
// creates the file holding the shipped history and the imported changes.
#pragma once

#include "core/results_import.h"
#include "core/status.h"
#include "storage/draw_file.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kr {

// What a command did. A failure means nothing was changed; its message is one line for
// standard error (the host adds the program's name and exits with status 1, or 2 for a usage
// error). The text is the
// report for standard output, every line ending in '\n'; a failure may have one too (an
// import's report lists its errors).
struct CommandReport {
    Status status;
    std::string text;
    // The failure is a usage error that only the command could find (an export's draw
    // outside the history): the host says how to get help and exits with status 2.
    bool usage = false;
    // What the command did to the file before its own work (storage::DrawFile::Recover), one
    // line for standard error; empty when it did nothing.
    std::string notice{};
};

// The largest results file read (a file of the longest history the ring header allows is
// about 1.5 MB).
inline constexpr std::size_t kMaxResultsFileBytes = 32 * 1024 * 1024;

// The bytes of the results file at path. Refused: a path that is not a regular file (a
// folder, a FIFO, a device), a file larger than kMaxResultsFileBytes, a file that cannot be
// read; the message names the file.
Result<std::string> ReadResultsFile(const std::string& path);

struct ImportRequest {
    std::string resultsPath; // the results file, named in the report as given
    bool dryRun = false;     // report only; nothing is written, no file created
    bool correct = false;    // conflicts become corrections (ImportOptions::correct)
};

// `kestrana import FILE.csv [--dry-run] [--correct]`: reads the results file, plans it
// against the file's history (or the shipped one when there is no file yet) and reports the
// plan (FormatImportReport). Unless it is a dry run or the plan has errors, writes the plan's
// changes into `file` in one transaction, each logged with source import; a plan with no
// changes writes nothing. Any error and nothing is written: the failure then says so, and the
// report still lists every error. A dry run with errors fails the same way. Except in a dry
// run, which only reads, the file is first recovered where needed (DrawFile::Recover), and
// the import is one session (storage::CommandWrite): the history is read, the plan made and
// its changes written and committed within one transaction.
CommandReport RunImport(const storage::DrawFile& file, const ImportRequest& request);

// `kestrana log`: every change of the file's log, oldest first (FormatChangeLog). No file yet
// is a success with a line that says so.
CommandReport RunLog(const storage::DrawFile& file);

// `kestrana undo`: reverts the newest change of the log that is not an undo and not undone
// yet (storage::DrawFile::Undo), and reports what it did and the undo's own change number.
// The file is first recovered where needed (DrawFile::Recover); the undo is then read,
// planned and written in one session (storage::CommandWrite).
CommandReport RunUndo(const storage::DrawFile& file);

// Columns of a text table, a row of cells each: left-aligned unless flagged right (`right`
// has a flag for every column); two spaces between columns and none after the last.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& right);

// The rows of the log's table: the header row ("change", "when (UTC)", "index", "date",
// "old", "new", "source"), then one row per change of `log` (oldest first), each field as
// FormatChangeLog writes it. The window's change-log list shows the same rows.
std::vector<std::vector<std::string>> ChangeLogRows(std::span<const storage::LoggedChange> log);

// The count that heads the log: "N changes", then ", M undone" when M of them are undone
// ("1 change", "6 changes, 2 undone"). The window's change-log list heads its rows with it.
std::string ChangeLogSummary(std::span<const storage::LoggedChange> log);

// The log as a table under the line "<fileName>: " and its ChangeLogSummary: one line per change with its
// number, when it was made (UTC), the draw's index and date as the program shows it, the old
// and the new numbers ("(new draw)" before an addition, "(removed)" after a removal), and the
// source with the undo: "entry", "import", "import, undone by 3", "undo of 2".
//
//   change  when (UTC)            index  date                         old            new source
//        1  2024-03-01T12:00:00Z    373  Wednesday February 26, 1997  6 24 25 26 36  6 7 25 26 36
//        import, undone by 2
std::string FormatChangeLog(std::span<const storage::LoggedChange> log, std::string_view fileName);

} // namespace kr
