// The command line of the `kestrana` executable. The analyzer itself takes no options: with
// no arguments it is the program. The host adds the conventional --help and --version, a
// --zoom for the client surface, --data for the draw file, and the screenshot mode used by
// scripts and documentation.
// Parsing is a pure function of the arguments so it can be tested without a display.
#pragma once

#include <string>
#include <vector>

namespace kr::qt {

struct CommandLine {
    enum class Mode {
        Run,        // the program, in a real window
        Help,       // print the usage on standard output, exit 0
        Version,    // print the version on standard output, exit 0
        Screenshot, // offscreen run, play the script, write the window's PNG
        Error,      // bad arguments: print error on standard error, exit 2
    };
    Mode mode = Mode::Run;
    std::string screenshotPath; // Screenshot: the PNG to write
    std::string scriptPath;     // Screenshot: the step script; empty for none
    int zoom = 0;               // 0: chosen from the screen; otherwise 1..kMaxZoom
    // --data: the draw file. Empty: the program uses the default draw file
    // (storage/data_location.h); a screenshot run uses the shipped history and saves nothing.
    std::string dataPath;
    std::string error; // Error: one line, without the program name
};

inline constexpr int kMaxZoom = 8;

// Parses the arguments after the program name. Accepts "--opt VALUE" and "--opt=VALUE".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text (several lines, ends with a newline) and the --version text.
std::string UsageText();
std::string VersionText();

} // namespace kr::qt
