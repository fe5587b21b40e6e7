// The runs of `kestrana` that open no window and need no display, and so end before any Qt
// application exists: --help and --version (of the program or of a subcommand), a usage
// error, and the subcommands (subcommands.h) on the draw file.
#pragma once

#include "hosts/qt/command_line.h"
#include "storage/data_location.h"

#include <iosfwd>
#include <optional>

namespace kr::qt {

// Runs line when its mode opens no window and returns the exit status: the help or version
// text on out and 0; a usage error after "kestrana: " on err, with the line that points to
// --help, and 2; a subcommand as RunSubcommand runs it (the draw file from getenv unless
// --data names one) with what host lends it. std::nullopt, with nothing written, for the modes
// with a window (Run, Screenshot).
std::optional<int> RunWithoutWindow(const CommandLine& line, const storage::EnvLookup& getenv,
                                    std::ostream& out, std::ostream& err,
                                    const SubcommandHost& host);

} // namespace kr::qt
