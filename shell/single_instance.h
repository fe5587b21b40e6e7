// One running copy of the program per user. The lock is an advisory lock (flock) on a file
// of the user's own: the operating system releases it when the process ends, however it
// ends, so a crash never leaves a stale lock behind to block the next start.
//
// The lock file must be the user's: it is opened without following a symbolic link and must
// be a regular file owned by the user, so another user can neither hold it (and keep the
// program from starting) nor plant a link that makes the program create a file elsewhere.
// Without a runtime folder ($XDG_RUNTIME_DIR) it lives in a private folder in /tmp, made
// with mode 0700 and checked to be a real folder of the user's that nobody else can write.
//
// A lock that cannot be taken for any other reason than a running copy (a missing folder, a
// path that names a folder, a file of another user) leaves the program unprotected: the
// attempt says why, the host says it once on standard error and the program goes on, as a
// missing lock must not keep a user from working.
#pragma once

#include "core/status.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kr {

class InstanceLock;

// Where the lock lives when none is named.
struct LockPlace {
    std::optional<std::string> runtimeDir; // $XDG_RUNTIME_DIR when set and not empty
    std::string tempRoot = "/tmp";         // holds the private folder without a runtime folder
    uid_t user = 0;                        // whose lock it is (the effective user)

    // From the process's environment and user.
    static LockPlace FromEnvironment();
};

class InstanceLock {
public:
    enum class Outcome {
        Acquired,    // this copy holds the lock
        HeldByOther, // another running copy holds it: end at once
        Unprotected, // the lock could not be used; run without it and say why
    };
    struct Attempt;

    // Takes the lock on the file at path, creating it (mode 0600) when missing. user is the
    // owner the file must have.
    static Attempt Acquire(const std::string& path, uid_t user);
    // Takes the lock where place says: runtimeDir/kestrana.lock, or
    // tempRoot/kestrana-<user>/kestrana.lock after making that folder private (see above).
    static Attempt AcquireDefault(const LockPlace& place);

    // The path AcquireDefault uses.
    static std::string DefaultPath(const LockPlace& place);

    // The socket on which the lock's holder takes requests of later starts: beside the lock
    // file, in the same private folder.
    static std::string SocketPath(const std::string& lockPath);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

struct [[nodiscard]] InstanceLock::Attempt {
    Outcome outcome = Outcome::Unprotected;
    std::optional<InstanceLock> lock; // Acquired: the held lock, released when destroyed
    Status problem;                   // Unprotected: why, one line naming the path

    // The one line a host prints on standard error for an Unprotected attempt, without the
    // end of line: "TOOL: PROBLEM; running without single-instance protection".
    std::string Warning(std::string_view tool) const;
};

// What a later start asks of the lock's holder over its socket, and the holder's answer:
// bring the window to the front. One line each, so that a reader knows where a message ends.
inline constexpr std::string_view kShowRequest = "show\n";
inline constexpr std::string_view kShownAnswer = "shown\n";

// Asks the copy that holds the lock to bring its window to the front, over the socket at
// socketPath. True when it answered kShownAnswer within timeoutMs milliseconds; false when
// nothing listens there (a holder without a window, such as the probe), it refused, or it
// did not answer in time. Plain POSIX calls: the later start asks before Qt starts.
bool AskHolderToShow(const std::string& socketPath, int timeoutMs);

// The one line a later start prints on standard error when the holder did not answer,
// without the end of line: "TOOL: another copy of the program holds the lock PATH and did not answer; ...".
std::string HeldByOtherNotice(std::string_view tool, const std::string& lockPath);

} // namespace kr
