// The subcommands of `kestrana`: `kestrana NAME [ARGUMENTS] [OPTIONS]` runs one command on the
// draw file with no window and no display, and ends. Each is one row of a table: its name,
// its arguments and options (command_line.cpp declares them to the option parser and writes
// its --help from them), and the function that runs it on the parsed arguments. Every
// subcommand also takes --help and --data FILE, which the parser adds to each. The work
// itself is done below the hosts (app/draw_commands.h); a run function only turns parsed
// arguments into that call.
//
// Adding a subcommand: a row in kSubcommands (subcommands.cpp) and its run function. The main
// --help lists the rows in table order.
#pragma once

#include "app/draw_commands.h"
#include "app/stats_report.h"
#include "storage/data_location.h"
#include "storage/draw_file.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kr::qt {

// An option of a subcommand besides --help and --data: "--name" or "--name VALUE".
struct SubcommandOption {
    const char* name;        // "dry-run", without the dashes
    const char* valueName;   // "FILE" for an option with a value; nullptr for a flag
    const char* description; // for --help; '\n' starts a new line
};

// The arguments of one subcommand as parsed.
struct SubcommandArguments {
    std::vector<std::string> positional;       // after the subcommand's name, in order
    std::set<std::string> flags;               // the flags given, by name
    std::map<std::string, std::string> values; // the options with a value given, by name
    std::string dataPath;                      // --data FILE; empty for the default draw file

    bool Has(const std::string& flag) const { return flags.contains(flag); }
    // The value of option `name`; none when it was not given.
    std::optional<std::string> Value(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

// What the program lends a subcommand besides its arguments and its draw file.
struct SubcommandHost {
    // The bytes of `stats --pdf`'s report. Its pages are painted by Qt Gui, which the
    // executable loads (window_module.h) only for a run that writes one; when empty, --pdf is
    // a failure.
    StatsPdfMaker statsReportPdf;
};

struct Subcommand {
    const char* name;        // "import"
    const char* arguments;   // its positional arguments in the usage line, "FILE.csv"; "" for none
    int positionalCount;     // exactly this many positional arguments
    const char* summary;     // one line for `kestrana --help`
    const char* description; // the paragraphs of `kestrana NAME --help`; '\n' ends a line
    std::span<const SubcommandOption> options;
    // Runs the command on its parsed arguments and the draw file they name.
    CommandReport (*run)(const SubcommandArguments& arguments, const storage::DrawFile& file,
                         const SubcommandHost& host);
};

// The table, in the order --help lists it.
std::span<const Subcommand> Subcommands();

// The row named name; nullptr when there is none.
const Subcommand* FindSubcommand(std::string_view name);

// The line after a usage error: "Try 'kestrana --help' for more information.", with the
// subcommand's name when the error is one of its arguments (subcommand not nullptr).
std::string TryHelpText(const Subcommand* subcommand);

// Runs subcommand on its arguments: the draw file is --data FILE or the default one (from
// getenv), the report goes to out and a failure, after "kestrana: ", to err (a usage error
// the command found with TryHelpText after it). Returns the exit status: 0 done, 1 nothing
// done because of an error, 2 a usage error.
int RunSubcommand(const Subcommand& subcommand, const SubcommandArguments& arguments,
                  const storage::EnvLookup& getenv, std::ostream& out, std::ostream& err,
                  const SubcommandHost& host, const storage::FileOptions& fileOptions = {});

} // namespace kr::qt
