// The command line of the `kestrana` executable, parsed by the rules of option_parser.h.
//
//   kestrana [--data FILE] [--zoom N]                 the analyzer in its window
//   kestrana --screenshot FILE [--script FILE] ...    a picture of the window, no display
//   kestrana COMMAND [ARGUMENTS] [--data FILE]        one subcommand (subcommands.h), no
//                                                     window, no display
//   kestrana [COMMAND] --help, kestrana --version
//
// The analyzer itself takes no options: with no arguments it is the program. The host adds
// the conventional --help and --version, a --zoom for the client surface, --data for the
// draw file, the screenshot mode used by scripts and documentation, and the subcommands.
// Options take "--opt VALUE" or "--opt=VALUE"; a subcommand is the first argument that is not
// an option, and the options after it are the subcommand's.
//
// Parsing is a pure function of the arguments: it needs no application object and no
// display, so it is tested as it is, and a subcommand runs without any window system.
#pragma once

#include "hosts/qt/subcommands.h"
#include "hosts/qt/zoom.h"

#include <string>
#include <vector>

namespace kr::qt {

struct CommandLine {
    enum class Mode {
        Run,        // the program, in a real window
        Help,       // print the usage on standard output, exit 0 (of `subcommand` if set)
        Version,    // print the version on standard output, exit 0
        Screenshot, // offscreen run, play the script, write the window's PNG
        Subcommand, // run `subcommand` on `arguments`, no window
        Error,      // bad arguments: print error on standard error, exit 2
    };
    Mode mode = Mode::Run;
    std::string screenshotPath; // Screenshot: the PNG to write
    std::string scriptPath;     // Screenshot: the step script; empty for none
    int zoom = 0;               // 0: chosen from the screen; otherwise 1..kMaxZoom
    // --data: the draw file. Empty: the program uses the default draw file
    // (storage/data_location.h); a screenshot run uses the shipped history and saves nothing.
    std::string dataPath;
    // Subcommand (and Help or Error of one): the row of the subcommand table.
    const qt::Subcommand* subcommand = nullptr;
    SubcommandArguments arguments; // Subcommand: its arguments, --data in arguments.dataPath
    std::string error;             // Error: one line, without the program name
};

// Parses the arguments after the program name, each as ArgumentText (option_parser.h) gives it.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text of the program (several lines, ends with a newline), of one subcommand,
// and the --version text.
std::string UsageText();
std::string UsageText(const Subcommand& subcommand);
std::string VersionText();

// The line after a usage error: "Try 'kestrana --help' for more information." with the
// subcommand's name when the error is one of its arguments.
std::string TryHelpText(const CommandLine& line);

} // namespace kr::qt
