#include "shell/single_instance.h"

#include "core/message_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kr {

namespace {

using Attempt = InstanceLock::Attempt;
using Outcome = InstanceLock::Outcome;

Attempt Unprotected(const std::string& path, const std::string& reason) {
    Attempt attempt;
    attempt.outcome = Outcome::Unprotected;
    attempt.problem =
        Status::Failure("cannot use the lock file " + EscapeForMessage(path) + ": " + reason);
    return attempt;
}

std::string OwnedBy(uid_t uid) {
    return "it belongs to another user (uid " + std::to_string(uid) + ")";
}

// Makes folder (mode 0700) unless it exists, and checks that it is a real folder of user's
// that no one else can write into: otherwise another user could swap the lock file in it.
Status MakePrivateFolder(const std::string& folder, uid_t user) {
    const auto fail = [&](const std::string& reason) {
        return Status::Failure("cannot use the lock folder " + EscapeForMessage(folder) + ": " +
                               reason);
    };
    // EEXIST is no failure here: a folder left by an earlier start is normal. The 0700 mode
    // applies just to a folder made now, so the checks below run on a found one too.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return fail(std::strerror(errno));
    }
    struct stat st {};
    // lstat looks at the entry itself; stat would follow a link and report the link's target as a
    // real folder.
    if (::lstat(folder.c_str(), &st) != 0) {
        return fail(std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode)) {
        return fail(S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a folder");
    }
    if (st.st_uid != user) {
        return fail(OwnedBy(st.st_uid));
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return fail("others may write into it");
    }
    return Status::Success();
}

} // namespace

LockPlace LockPlace::FromEnvironment() {
    LockPlace place;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        place.runtimeDir = runtime;
    }
    place.user = ::geteuid();
    return place;
}

Attempt InstanceLock::Acquire(const std::string& path, uid_t user) {
    // O_NOFOLLOW: a planted link is refused, not followed; O_NONBLOCK: a planted FIFO cannot
    // hold the open.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return Unprotected(path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    // From here the descriptor has an owner, so each early return below closes it.
    InstanceLock lock(fd);
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one locked even if
    // the path is renamed meanwhile.
    if (::fstat(fd, &st) != 0) {
        return Unprotected(path, std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return Unprotected(path, "it is not a regular file");
    }
    if (st.st_uid != user) {
        return Unprotected(path, OwnedBy(st.st_uid));
    }
    // A lock file others can open could be locked by them; ours is for us alone.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
        return Unprotected(path, std::strerror(errno));
    }
    // LOCK_NB makes a held lock come back at once as EWOULDBLOCK instead of waiting for the other
    // copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            Attempt held;
            held.outcome = Outcome::HeldByOther;
            return held;
        }
        return Unprotected(path, std::strerror(errno));
    }
    Attempt acquired;
    acquired.outcome = Outcome::Acquired;
    acquired.lock.emplace(std::move(lock));
    return acquired;
}

std::string InstanceLock::DefaultPath(const LockPlace& place) {
    if (place.runtimeDir) {
        return *place.runtimeDir + "/kestrana.lock";
    }
    return place.tempRoot + "/kestrana-" + std::to_string(place.user) + "/kestrana.lock";
}

std::string InstanceLock::SocketPath(const std::string& lockPath) {
    const std::size_t slash = lockPath.rfind('/');
    return (slash == std::string::npos ? std::string() : lockPath.substr(0, slash + 1)) +
           "kestrana.socket";
}

bool AskHolderToShow(const std::string& socketPath, int timeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must fit; a longer one names no socket we serve.
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Non-blocking throughout: a holder that hangs (or a full backlog) costs at most the
    // timeout, never a start that never ends.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return false; // nothing listens (ENOENT, ECONNREFUSED) or the backlog is full
    }
    if (::send(fd, kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(kShowRequest.size())) {
        return false;
    }
    // The answer may come in pieces; read until it is complete, wrong, or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string answer;
    while (answer.size() < kShownAnswer.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[16];
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            return false; // closed before the whole answer
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer == kShownAnswer;
}

std::string HeldByOtherNotice(std::string_view tool, const std::string& lockPath) {
    return std::string(tool) + ": another copy of the program holds the lock " +
           EscapeForMessage(lockPath) + " and did not answer; this start ends";
}

Attempt InstanceLock::AcquireDefault(const LockPlace& place) {
    const std::string path = DefaultPath(place);
    if (!place.runtimeDir) {
        // Cuts the file name off: /tmp/kestrana-1000/kestrana.lock gives /tmp/kestrana-1000.
        if (Status folder = MakePrivateFolder(path.substr(0, path.rfind('/')), place.user);
            !folder) {
            Attempt attempt;
            attempt.problem = std::move(folder);
            return attempt;
        }
    }
    return Acquire(path, place.user);
}

std::string InstanceLock::Attempt::Warning(std::string_view tool) const {
    return std::string(tool) + ": " + problem.Message() +
           "; running without single-instance protection";
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
    // Without this the moved-from object's destructor would close the descriptor and release the
    // lock its new owner relies on.
    other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Closing the descriptor releases the lock; the file itself stays for the next start.
InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace kr
