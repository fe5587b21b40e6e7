/*
 * Plans, applies, reverts and lists changes to the draw history, and words each outcome as a
 * CommandReport. An import flows from the bounded file read through the plan to a single Apply; an
 * undo goes from recovery through a write session to one sentence about the reverted draw. Both
 * recover the draw file before they begin a session, and pass the recovery notice on even when a
 * later step fails. The log's rows, summary and table are built separately, so that other callers
 * can use each alone.
 */
#include "app/draw_commands.h"

#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/file_descriptor.h"
#include "core/import_report.h"
#include "core/message_text.h"
#include "shell/draw_data.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace kr {
namespace {

std::string CountOf(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string DrawDateText(std::int32_t index) {
    return FormatDrawDate(ComputeDrawDate(index), " ");
}

} // namespace

std::string FormatTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& right) {
    // There is one width per flag in `right`, and rows index it unchecked, so no row may have more
    // cells than `right` has flags. A shorter row is fine.
    std::vector<std::size_t> width(right.size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            width[c] = std::max(width[c], row[c].size());
        }
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The width is the maximum over the column, so this subtraction cannot wrap below
            // zero. Sizes are bytes, so a multi-byte character counts as more than one column.
            const std::string pad(width[c] - row[c].size(), ' ');
            line += c == 0 ? "" : "  ";
            line += right[c] ? pad + row[c] : row[c] + pad;
        }
        // Drops the padding of a left-aligned last column. For a line of blanks only, the search
        // returns npos, and npos + 1 is 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}


Result<std::string> ReadResultsFile(const std::string& path) {
    const std::string name = EscapeForMessage(path) + ": ";
    // O_NONBLOCK: opening a FIFO must not wait for a writer (it is refused below).
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) {
        return Status::Failure(name + "cannot read the file: " + std::strerror(errno));
    }
    struct stat info {};
    // The open descriptor is examined, not the path, so the type and size belong to the very file
    // that is read below.
    if (::fstat(file.Get(), &info) != 0) {
        return Status::Failure(name + "cannot read the file: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Failure(name + (S_ISDIR(info.st_mode) ? "is a folder, not a results file"
                                                             : "is not a regular file"));
    }
    const auto tooLarge = [&] {
        return Status::Failure(name + "is larger than a results file can be (at most " +
                               std::to_string(kMaxResultsFileBytes / (1024 * 1024)) + " MiB)");
    };
    // This check comes before the reserve, which therefore asks for at most kMaxResultsFileBytes.
    // A file of exactly that size is accepted.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxResultsFileBytes) {
        return tooLarge();
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    bool grewTooLarge = false;
    const int error = ReadChunks(file.Get(), 65536, [&](std::string_view piece) {
        // A file that grows while it is read is held to the same limit.
        grewTooLarge = bytes.size() + piece.size() > kMaxResultsFileBytes;
        // A piece that would pass the limit is not appended at all, so `bytes` never exceeds it;
        // the same flag is returned to ReadChunks as the sign to stop.
        if (!grewTooLarge) {
            bytes.append(piece);
        }
        return !grewTooLarge;
    });
    if (error != 0) {
        return Status::Failure(name + "cannot read the file: " + std::strerror(error));
    }
    if (grewTooLarge) {
        return tooLarge();
    }
    return bytes;
}

CommandReport RunImport(const storage::DrawFile& file, const ImportRequest& request) {
    // The results file is read before the draw file is touched, so a bad path fails without a
    // recovery or a write session.
    Result<std::string> bytes = ReadResultsFile(request.resultsPath);
    if (!bytes) {
        return {bytes.GetStatus(), ""};
    }
    // The history the import is planned against: the file's, or the shipped one before the
    // file. A dry run only reads; an import reads it inside the transaction it writes in.
    std::string notice;
    // Exactly one of these two is filled: `loaded` in a dry run, `write` otherwise. They are
    // declared outside the branches so that the chosen one lives as long as the history taken from
    // it is used.
    std::optional<DrawStore> loaded;
    std::optional<storage::CommandWrite> write;
    if (request.dryRun) {
        Result<DrawStore> current = LoadDrawStore(file);
        if (!current) {
            return {current.GetStatus(), ""};
        }
        loaded = std::move(current).Value();
    } else {
        Result<std::string> recovered = file.Recover();
        if (!recovered) {
            return {recovered.GetStatus(), ""};
        }
        notice = std::move(recovered).Value();
        Result<storage::CommandWrite> begun = file.BeginCommandWrite();
        if (!begun) {
            // Recovery has already happened by now, so its notice goes into the report although
            // the import fails.
            return {begun.GetStatus(), "", false, notice};
        }
        write.emplace(std::move(begun).Value());
    }
    const DrawHistory& history = write ? write->History() : loaded->History();
    const ImportPlan plan =
        PlanImport(bytes.Value(), request.resultsPath, history, ImportOptions{request.correct});
    CommandReport report{Status(), FormatImportReport(plan), false, notice};
    const std::string store = EscapeForMessage(file.Path());
    // Errors are tested before the dry run, so that both kinds of import fail alike. The report
    // keeps the plan's text, and Apply is never reached.
    if (!plan.Ok()) {
        report.status = Status::Failure(
            "nothing is imported into " + store + ": the file has " +
            CountOf(static_cast<std::size_t>(plan.counts.errors), "error", "errors"));
        return report;
    }
    if (request.dryRun) {
        report.text += store + ": dry run, nothing written\n";
        return report;
    }
    if (plan.changes.empty()) {
        report.text += store + ": nothing to write\n";
        return report;
    }
    // Dry runs have returned by now, so `write` holds a session and can be dereferenced.
    const std::vector<storage::HistoryChange> changes = storage::ImportedChanges(plan);
    // On failure the text keeps the plan's report but gets no line of counts, so it does not claim
    // that draws were added.
    if (Status applied = write->Apply(changes); !applied) {
        report.status = applied;
        return report;
    }
    report.text += store + ": " +
                   CountOf(static_cast<std::size_t>(plan.counts.added), "draw", "draws") +
                   " added, " + std::to_string(plan.counts.corrected) + " corrected\n";
    return report;
}

std::vector<std::vector<std::string>> ChangeLogRows(std::span<const storage::LoggedChange> log) {
    // Maps the number of an undone change to the number of its undo. If change 2 undoes import 1,
    // the map holds 1 -> 2: row 1 reads "import, undone by 2" and row 2 "undo of 1".
    const std::map<std::int64_t, std::int64_t> undone = storage::UndoneChanges(log);
    std::vector<std::vector<std::string>> rows = {
        {"change", "when (UTC)", "index", "date", "old", "new", "source"}};
    for (const storage::LoggedChange& logged : log) {
        const storage::HistoryChange& change = logged.change;
        std::string source(storage::SourceName(change.source));
        if (logged.undoes) {
            source += " of " + std::to_string(*logged.undoes);
        }
        if (const auto by = undone.find(logged.id); by != undone.end()) {
            source += ", undone by " + std::to_string(by->second);
        }
        rows.push_back({std::to_string(logged.id), EscapeForMessage(logged.when),
                        std::to_string(change.index), DrawDateText(change.index),
                        change.before ? RecordText(*change.before) : "(new draw)",
                        change.after ? RecordText(*change.after) : "(removed)", source});
    }
    return rows;
}

std::string ChangeLogSummary(std::span<const storage::LoggedChange> log) {
    const std::map<std::int64_t, std::int64_t> undone = storage::UndoneChanges(log);
    return CountOf(log.size(), "change", "changes") +
           (undone.empty() ? "" : ", " + std::to_string(undone.size()) + " undone");
}

std::string FormatChangeLog(std::span<const storage::LoggedChange> log, std::string_view fileName) {
    std::string text = EscapeForMessage(fileName) + ": " + ChangeLogSummary(log) + "\n";
    // An empty log gives only the line ending in "0 changes", without a table header under it.
    if (log.empty()) {
        return text;
    }
    // The flags match the seven columns of ChangeLogRows in order, with the change number and the
    // index aligned right. A column added there needs a flag here, since FormatTable indexes by
    // cell.
    return text + FormatTable(ChangeLogRows(log), {true, false, true, false, false, false, false});
}

CommandReport RunLog(const storage::DrawFile& file) {
    // One open, checked whole like every other command's: the log is listed only from a file
    // the other commands would load as well.
    Result<std::optional<storage::StoredFile>> read = file.Read();
    if (!read) {
        return {read.GetStatus(), ""};
    }
    // An empty optional means that there is no draw file yet, which is reported as a success and
    // kept apart from a failed read.
    if (!read.Value()) {
        return {Status(), EscapeForMessage(file.Path()) +
                              ": no draw file yet; the program runs on its shipped "
                              "history and no change is logged\n"};
    }
    return {Status(), FormatChangeLog(read.Value()->log, file.Path())};
}

CommandReport RunUndo(const storage::DrawFile& file) {
    Result<std::string> recovered = file.Recover();
    if (!recovered) {
        return {recovered.GetStatus(), ""};
    }
    const std::string& notice = recovered.Value();
    Result<storage::CommandWrite> write = file.BeginCommandWrite();
    if (!write) {
        return {write.GetStatus(), "", false, notice};
    }
    Result<storage::LoggedChange> undo = write.Value().Undo();
    if (!undo) {
        return {undo.GetStatus(), "", false, notice};
    }
    // This is the undo's own log entry, so its sides are reversed from the change it reverts:
    // `before` is the value taken back and `after` the one restored.
    const storage::LoggedChange& logged = undo.Value();
    const storage::HistoryChange& change = logged.change;
    const std::string draw =
        "draw index " + std::to_string(change.index) + " (" + DrawDateText(change.index) + ")";
    std::string what;
    // No `after` means that the undone change had added the draw, so the undo removed it.
    // Otherwise the earlier numbers are back, and both records are shown.
    if (!change.after) {
        what = "removed " + draw + ", " + RecordText(change.before.value_or(DrawRecord{}));
    } else {
        what = draw + " holds " + RecordText(*change.after) + " again, not " +
               RecordText(change.before.value_or(DrawRecord{}));
    }
    // Two numbers are reported: `undoes` is the change that was reverted, `id` the entry the undo
    // itself got in the log.
    return {Status(), EscapeForMessage(file.Path()) + ": undid change " +
                          std::to_string(logged.undoes.value_or(0)) + ": " + what +
                          "; logged as change " + std::to_string(logged.id) + "\n",
            false, notice};
}

} // namespace kr
