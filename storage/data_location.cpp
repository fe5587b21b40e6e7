/*
 * Derives the default draw file path from an environment lookup that the caller passes in, trying
 * XDG_DATA_HOME before HOME. A value that is not absolute counts as unset, so a relative
 * XDG_DATA_HOME falls through to HOME.
 */
#include "storage/data_location.h"

#include <cstdlib>

namespace kr::storage {

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

Result<std::string> DefaultDrawFilePath(const EnvLookup& getenv) {
    auto absolute = [&](const char* name) -> std::optional<std::string> {
        // An empty lookup function finds nothing, which leads to the failure below rather than to
        // an exception from calling it.
        std::optional<std::string> value = getenv ? getenv(name) : std::nullopt;
        if (value && !value->empty() && value->front() == '/') {
            return value;
        }
        return std::nullopt;
    };
    std::string folder;
    if (std::optional<std::string> data = absolute("XDG_DATA_HOME")) {
        folder = *data;
    } else if (std::optional<std::string> home = absolute("HOME")) {
        folder = *home + "/.local/share";
    } else {
        return Status::Failure("no folder for the draw file: neither XDG_DATA_HOME nor HOME is "
                               "set to an absolute path (name a file with --data FILE)");
    }
    // Avoids a doubled slash in the result: "/data//" becomes "/data".
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back(); // "/" itself becomes "", so the path still starts with one '/'
    }
    return folder + "/kestrana/draws.sqlite3";
}

} // namespace kr::storage
