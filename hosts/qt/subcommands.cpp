#include "hosts/qt/subcommands.h"

#include <array>
#include <ostream>

namespace kr::qt {
namespace {

// --- import -------------------------------------------------------------------------------

constexpr std::array<SubcommandOption, 2> kImportOptions = {{
    {"dry-run", nullptr, "check the file and show the report; write nothing"},
    {"correct", nullptr,
     "replace stored draws the file gives other numbers for\n"
     "(conflicts); each correction is logged"},
}};

CommandReport RunImportCommand(const SubcommandArguments& arguments,
                               const storage::DrawFile& file) {
    return RunImport(file, ImportRequest{arguments.positional.at(0), arguments.Has("dry-run"),
                                         arguments.Has("correct")});
}

// --- log, undo ----------------------------------------------------------------------------

CommandReport RunLogCommand(const SubcommandArguments&, const storage::DrawFile& file) {
    return RunLog(file);
}

CommandReport RunUndoCommand(const SubcommandArguments&, const storage::DrawFile& file) {
    return RunUndo(file);
}

// --- The table ----------------------------------------------------------------------------

const std::array<Subcommand, 3> kSubcommands = {{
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
}};

} // namespace

std::span<const Subcommand> Subcommands() {
    return kSubcommands;
}

const Subcommand* FindSubcommand(std::string_view name) {
    for (const Subcommand& subcommand : kSubcommands) {
        if (name == subcommand.name) {
            return &subcommand;
        }
    }
    return nullptr;
}

int RunSubcommand(const Subcommand& subcommand, const SubcommandArguments& arguments,
                  const storage::EnvLookup& getenv, std::ostream& out, std::ostream& err,
                  const storage::FileOptions& fileOptions) {
    std::string path = arguments.dataPath;
    if (path.empty()) {
        Result<std::string> fallback = storage::DefaultDrawFilePath(getenv);
        if (!fallback) {
            err << "kestrana: " << fallback.Message() << "\n";
            return 1;
        }
        path = std::move(fallback).Value();
    }
    const CommandReport report = subcommand.run(arguments, storage::DrawFile(path, fileOptions));
    out << report.text << std::flush;
    if (!report.status.Ok()) {
        err << "kestrana: " << report.status.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace kr::qt
