// Where the program keeps its draw file when the command line names none:
// $XDG_DATA_HOME/kestrana/draws.sqlite3, or ~/.local/share/kestrana/draws.sqlite3 when
// XDG_DATA_HOME is unset, empty or not an absolute path (the XDG base directory rules).
#pragma once

#include "core/status.h"

#include <functional>
#include <optional>
#include <string>

namespace kr::storage {

// Looks up an environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The EnvLookup of the process's own environment.
std::optional<std::string> ProcessEnvironment(const char* name);

// The default draw file's path. Fails when neither XDG_DATA_HOME nor HOME gives a folder.
Result<std::string> DefaultDrawFilePath(const EnvLookup& getenv);

} // namespace kr::storage
