// One running copy of the program per user. The lock is an advisory lock (flock) on a file
// in the user's runtime directory: the operating system releases it when the process ends,
// however it ends, so a crash never leaves a stale lock behind to block the next start.
#pragma once

#include <optional>
#include <string>

namespace kr {

class InstanceLock {
public:
    // Takes the lock on `path`. Returns nothing when another process (or another open of the
    // same file in this process) holds it. A lock file that cannot be opened at all does not
    // stop the program: the result is then a lock that holds nothing, and `error` says why.
    static std::optional<InstanceLock> Acquire(const std::string& path,
                                               std::string* error = nullptr);

    // $XDG_RUNTIME_DIR/kestrana.lock, or /tmp/kestrana-<uid>.lock without a runtime directory.
    static std::string DefaultPath();

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace kr
