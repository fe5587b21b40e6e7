/*
 * Turns a parsed command line into one call of the application layer and the outcome into streams
 * and an exit status. A constant table ties each name to its help text, its options and a run
 * function; the parser reads the table through Subcommands, and FindSubcommand picks a row from
 * it. RunSubcommand then settles the path of the draw file, builds the file object and calls the
 * row's function, which repacks the arguments and returns a report. The run functions print no
 * report themselves: RunSubcommand writes out what they return. Option names are plain strings
 * that must agree between the option tables and the run functions.
 */
#include "hosts/qt/subcommands.h"

#include "app/exports.h"
#include "app/stats_report.h"

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace kr::qt {
namespace {

// --- import -------------------------------------------------------------------------------

constexpr std::array<SubcommandOption, 2> kImportOptions = {{
    {"dry-run", nullptr, "check the file and show the report; write nothing"},
    {"correct", nullptr,
     "replace stored draws the file gives other numbers for\n"
     "(conflicts); each correction is logged"},
}};

// The host parameter stays unnamed because an import needs nothing from it, but it must be in the
// signature to fit the run pointer of Subcommand. The const on file covers the object only: an
// import still writes to the draw file on disk.
CommandReport RunImportCommand(const SubcommandArguments& arguments, const storage::DrawFile& file,
                               const SubcommandHost&) {
    // at(0) relies on the table row asking for exactly one positional argument; with an empty list
    // it would throw std::out_of_range. Has answers false for a name it doesn't find, so a flag
    // renamed only in kImportOptions would be ignored here without any error.
    return RunImport(file, ImportRequest{arguments.positional.at(0), arguments.Has("dry-run"),
                                         arguments.Has("correct")});
}

// --- log, undo ----------------------------------------------------------------------------

CommandReport RunLogCommand(const SubcommandArguments&, const storage::DrawFile& file,
                            const SubcommandHost&) {
    // The row takes no positional arguments and lists no options, so there is nothing to pass on
    // but the file.
    return RunLog(file);
}

// Which change to revert is not an argument: it follows from the state of the file alone, so
// running the same command twice can revert two different changes.
CommandReport RunUndoCommand(const SubcommandArguments&, const storage::DrawFile& file,
                             const SubcommandHost&) {
    return RunUndo(file);
}

// --- export -------------------------------------------------------------------------------

constexpr std::array<SubcommandOption, 8> kExportOptions = {{
    {"span", "K",
     "the span of recent draws: 1 the past 200 .. 5 the past 10\n(skipping: 6 every draw)"},
    {"number", "N", "the tested number, 1..38"},
    {"draw", "I", "the selected draw, a history index (0 the first draw)"},
    {"seed", "S", "the seed of the random set, 0..8640099"},
    {"png", "FILE", "write the view's picture (638 x 440) as a PNG"},
    {"csv", "FILE", "write the view's figures (or the history) as CSV"},
    {"json", "FILE", "write the view's figures as JSON"},
    {"band", nullptr,
     "with --png, frequency and frequency-chart: draw the range\nchance gives over the chart"},
}};

// Does no checking of its own. The values go on as the text the user typed, so "--span 3" arrives
// as the string "3", and numbers and ranges are left to RunExport.
CommandReport RunExportCommand(const SubcommandArguments& arguments, const storage::DrawFile& file,
                               const SubcommandHost&) {
    // Gives an empty optional for an option that was not given, which keeps "not given" apart from
    // an empty value. A misspelt name here would look like an option nobody gave.
    const auto value = [&arguments](const char* name) { return arguments.Value(name); };
    // The order of the initializers matters: the seven values in the middle have the same type, so
    // swapping two of them, say png and csv, would still compile and send the text to the wrong
    // field.
    const ExportArguments args{arguments.positional.at(0),
                               value("span"),
                               value("number"),
                               value("draw"),
                               value("seed"),
                               value("png"),
                               value("csv"),
                               value("json"),
                               arguments.Has("band")};
    return RunExport(file, args, KR_VERSION);
}

// --- stats --------------------------------------------------------------------------------

constexpr std::array<SubcommandOption, 12> kStatsOptions = {{
    {"span", "K", "the range: the views' span, 1 the past 200 draws .. 5\nthe past 10"},
    {"last", "N", "the range: the N newest draws (N >= 1)"},
    {"from", "DATE", "the range: the draws on or after DATE, with --to"},
    {"to", "DATE", "the range: the draws on or before DATE, with --from"},
    {"ticket", "\"a b c d e\"", " a ticket of five distinct numbers 1..38 against the\nrange"},
    {"picks", "m", "the coldest and hottest numbers the back-test picks, 1..10\n(default 5)"},
    {"simulations", "M", "simulated histories, 0..1000000 (default 10000; 0 skips\nthe step)"},
    {"seed", "S", "the seed of the simulation (default 1)"},
    {"threads", "T",
     "threads of the simulation and the back-test (default\n"
     "every core); the result is the same for any count"},
    {"json", "FILE", "write the figures as JSON"},
    {"csv", "DIR", "write the figures as CSV files into DIR (created if\nmissing)"},
    {"pdf", "FILE",
     "write the report as a PDF: the tables, the chart of the\ncounts, the provenance on every page"},
}};

// The one run function that uses the host: it hands on the host's PDF maker as it is, even when
// that is empty, and leaves the consequences to RunStats.
CommandReport RunStatsCommand(const SubcommandArguments& arguments, const storage::DrawFile& file,
                              const SubcommandHost& host) {
    const auto value = [&arguments](const char* name) { return arguments.Value(name); };
    // Twelve values of one type, matched by position only. They stand in the order of
    // kStatsOptions, which makes a missing or swapped entry easier to spot when an option is
    // added.
    const StatsArguments args{value("span"),    value("last"),  value("from"),        value("to"),
                              value("ticket"),  value("picks"), value("simulations"), value("seed"),
                              value("threads"), value("json"),  value("csv"),
                              value("pdf")};
    // The progress on standard error only when it is a terminal (never into a file or a pipe).
    return RunStats(file, args, KR_VERSION,
                    TerminalProgress(std::cerr, ::isatty(STDERR_FILENO) != 0,
                                     [] { return std::chrono::steady_clock::now(); }),
                    host.statsReportPdf);
}

// --- The table ----------------------------------------------------------------------------

const std::array<Subcommand, 5> kSubcommands = {{
    {"import", "FILE.csv", 1, "import official results into the draw file",
     "Checks every line of FILE.csv, a file of official results, against the draws\n"
     "and shows what it finds: draws unchanged, added after the newest one, corrected,\n"
     "conflicts and errors, each error with its line. Then, unless there is an error\n"
     "or --dry-run is given, writes the new draws (and with --correct the corrections)\n"
     "into the draw file, all in one step, each logged as an import. Any error and\n"
     "nothing is written.\n"
     "\n"
     "The file: one draw a line, a date and five numbers 1..38, separated by commas,\n"
     "semicolons or tabs; dates as YYYY-MM-DD or M/D/YYYY; quoted fields allowed; an\n"
     "optional header row and '#' comment lines at the top.",
     kImportOptions, RunImportCommand},
    {"log",
     "",
     0,
     "list every change of the draw file",
     "Lists every change of the draw file, oldest first: its number, when it was made\n"
     "(UTC), the draw's index and date, the old and the new numbers, and where it came\n"
     "from (data entry, an import, or an undo), with the undo that reverted it.",
     {},
     RunLogCommand},
    {"undo",
     "",
     0,
     "revert the newest change that is not undone yet",
     "Reverts the newest change of the draw file that is not undone yet, and logs the\n"
     "undo as a change of its own. A correction gets its old numbers back; an added\n"
     "draw is removed, only while it is the newest draw. Undo again to revert the\n"
     "change before it; an undo itself is never undone (enter or import the draw\n"
     "again instead).",
     {},
     RunUndoCommand},
    {"export", "VIEW", 1, "write a view's picture or figures, or the history, to a file",
     "Writes what the view VIEW shows, as the program draws it after opening it with\n"
     "the choices given: its picture (--png), or its figures (--csv, --json). The\n"
     "views and the choices each takes (the others are refused):\n"
     "  main (picture only); frequency --span K (1..5); regression --number N;\n"
     "  conjunction --span K --number N; overdue; patterns --number N;\n"
     "  skipping --span K (1..6) --number N; random --seed S;\n"
     "  frequency-chart-date, frequency-chart, trend-date --draw I;\n"
     "  trend --draw I --number N; entry-date, entry --draw I (the 200 newest);\n"
     "  history (--csv only): every draw with its index and date, a file that\n"
     "  import reads back.\n"
     "Without a choice the view shows what it opens on. Every file says where it came\n"
     "from: the program's version, the SHA-256 of the draw history (as 'export\n"
     "history' writes it, without its '#' lines), its draws and the choices. The same\n"
     "draws and choices give the same bytes.",
     kExportOptions, RunExportCommand},
    {"stats", "", 0, "how much of the history is chance: figures against chance alone",
     "Reports the figures of a range of the draws (the whole history by default)\n"
     "beside what chance alone gives: each number's count with its p and its band,\n"
     "how even the counts are, the gaps between occurrences, pairs and triples,\n"
     "repeats from the draw before, the sums and shapes of the draws, a ticket\n"
     "against the history, simulated histories, and whether the 'OVERDUE' ratings\n"
     "pick winners; then every test's p together, adjusted for testing many. None\n"
     "of it predicts a draw. The draw file is only read. Dates as YYYY-MM-DD or\n"
     "M/D/YYYY. The PDF (--pdf) is the report the statistics window prints, made\n"
     "without a display.",
     kStatsOptions, RunStatsCommand},
}};

} // namespace

// The span points into the constant table and copies nothing, so it and the rows stay valid while
// the program runs.
std::span<const Subcommand> Subcommands() {
    return kSubcommands;
}

// The match is exact and case-sensitive: "import" finds its row, while "Import" and "imp" give
// nullptr. The result points into the table, so the caller must not free it.
const Subcommand* FindSubcommand(std::string_view name) {
    for (const Subcommand& subcommand : kSubcommands) {
        // With a string_view on the left this compares characters, not the addresses of the two
        // strings.
        if (name == subcommand.name) {
            return &subcommand;
        }
    }
    return nullptr;
}

int RunSubcommand(const Subcommand& subcommand, const SubcommandArguments& arguments,
                  const storage::EnvLookup& getenv, std::ostream& out, std::ostream& err,
                  const SubcommandHost& host, const storage::FileOptions& fileOptions) {
    // A copy, because the arguments are const and the default path may have to take its place.
    std::string path = arguments.dataPath;
    // The environment is consulted only when no path was given, so a run with --data does not
    // depend on a default being found.
    if (path.empty()) {
        Result<std::string> fallback = storage::DefaultDrawFilePath(getenv);
        // Without a path there is no file to work on, so the command is never started and nothing
        // goes to out.
        if (!fallback) {
            err << "kestrana: " << fallback.Message() << "\n";
            return 1;
        }
        path = std::move(fallback).Value();
    }
    // The DrawFile is a temporary that lives until this statement ends. A run function may use it
    // freely during the call but must not keep a reference to it in the report.
    const CommandReport report = subcommand.run(arguments, storage::DrawFile(path, fileOptions), host);
    // The notice is separate from the status: it is shown for a successful command too and does
    // not change the exit status.
    if (!report.notice.empty()) {
        err << "kestrana: " << report.notice << "\n";
    }
    // The text is written before the status is looked at, so a command that fails can still show
    // its report. The flush puts it ahead of the error message when both streams end up in the
    // same terminal.
    out << report.text << std::flush;
    if (!report.status.Ok()) {
        err << "kestrana: " << report.status.Message() << "\n";
        // The usage mark counts only together with a failed status; on a report whose status is Ok
        // it has no effect and the result is 0.
        if (report.usage) {
            err << TryHelpText(&subcommand);
            return 2;
        }
        return 1;
    }
    return 0;
}

std::string TryHelpText(const Subcommand* subcommand) {
    // For the import row this gives "Try 'kestrana import --help' for more information.", and for
    // nullptr the name and its space drop out together. The parentheses are needed because + binds
    // tighter than ?:, and the inner std::string because two C strings can't be added.
    return std::string("Try 'kestrana ") + (subcommand ? std::string(subcommand->name) + " " : "") +
           "--help' for more information.\n";
}

} // namespace kr::qt
