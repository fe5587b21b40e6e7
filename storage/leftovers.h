// The first save's temporary file and what a killed first save leaves of it.
//
// The first save builds the draw file as "<path>.new-XXXXXX" (mkstemp's six letters and
// digits) beside it, with SQLite's "-journal" of that name while it writes. Where the draw
// file's name is so close to the folder's limit on names that these would pass it, the name
// is cut short, at a character, before ".new-": every name stays within the limit. The creation
// holds an advisory lock (flock) on the temporary file for as long as the file exists, so a
// temporary file that nobody holds locked is a leftover of a creation that was killed: the
// next write removes every such file and its journal (RemoveLeftovers), and nothing else.
#pragma once

#include "core/status.h"

#include <string>

namespace kr::storage {

// The temporary file of a first save: created empty and locked; removed with its journal,
// and only then unlocked, when the object ends, unless it was moved away meanwhile.
class LockedTemporary {
public:
    // A new "<path>.new-XXXXXX" beside path, locked.
    static Result<LockedTemporary> Create(const std::string& path);

    LockedTemporary(LockedTemporary&& other) noexcept;
    LockedTemporary& operator=(LockedTemporary&&) = delete;
    LockedTemporary(const LockedTemporary&) = delete;
    LockedTemporary& operator=(const LockedTemporary&) = delete;
    ~LockedTemporary();

    const std::string& Path() const { return path_; }

private:
    LockedTemporary(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};

// Whether name is the name of a first save's temporary file of the draw file named file (its
// last component), or of that temporary file's journal.
bool IsLeftoverName(const std::string& name, const std::string& file);

// Removes, beside the draw file at path, every temporary file of a first save that no process
// holds locked, and its journal, and the journals whose temporary file is gone. A file that
// cannot be opened or locked, or that is no regular file, is left alone.
void RemoveLeftovers(const std::string& path);

} // namespace kr::storage
