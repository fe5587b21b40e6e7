/*
 * Answers a command line by its mode alone: an exit status means the run is over, std::nullopt
 * leaves it to the caller.
 */
#include "hosts/qt/windowless_run.h"

#include <ostream>

namespace kr::qt {

std::optional<int> RunWithoutWindow(const CommandLine& line, const storage::EnvLookup& getenv,
                                    std::ostream& out, std::ostream& err,
                                    const SubcommandHost& host) {
    switch (line.mode) {
    case CommandLine::Mode::Help:
        out << (line.subcommand ? UsageText(*line.subcommand) : UsageText());
        return 0;
    case CommandLine::Mode::Version:
        out << VersionText();
        return 0;
    case CommandLine::Mode::Error:
        err << "kestrana: " << line.error << "\n" << TryHelpText(line);
        return 2;
    case CommandLine::Mode::Subcommand:
        // This mode needs line.subcommand set; under Help it may be empty.
        return RunSubcommand(*line.subcommand, line.arguments, getenv, out, err, host);
    case CommandLine::Mode::Run:
    case CommandLine::Mode::Screenshot:
        break;
    }
    // A mode without a case above would also end here and pass for a window run.
    return std::nullopt;
}

} // namespace kr::qt
