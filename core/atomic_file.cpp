/*
 * Builds a whole file under a temporary name and renames it to its target, with the name fitting
 * and folder flushing this needs. WriteFileAtomically checks the target and creates the temporary
 * file, then sets its mode, writes, flushes, closes and moves it, in that order; once created, the
 * temporary file is removed by a guard object on any return before the move succeeds. The other
 * public functions keep no state between calls. System errors are passed on as errno values and
 * become text in FailedErrno.
 */
#include "core/atomic_file.h"

#include "core/message_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kr {

namespace {

Status Failed(const std::string& path, const std::string& reason) {
    return Status::Failure("cannot write " + EscapeForMessage(path) + ": " + reason);
}

// Takes the error by value, so errno is read before the cleanup that follows a return can change
// it.
Status FailedErrno(const std::string& path, int error) {
    return Failed(path, std::strerror(error));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    if (S_ISLNK(mode)) {
        return "it is a symbolic link; name the file it points to";
    }
    return "it is not a regular file";
}

// Closes a descriptor and removes the temporary file unless Keep() was called.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // Closes the descriptor; returns 0 or the error of close.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails: Linux has released the number by then, and a second close
        // could hit a descriptor opened since.
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Keep() { kept_ = true; }

private:
    int fd_;
    std::string path_;
    bool kept_ = false;
};

// Writes all of bytes to fd; returns 0 or the error.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal came before any byte was written, so the same call is repeated.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write may take only part: of 10,000 bytes with 4,096 taken, 5,904 remain for the next
        // pass.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    // The slash stays with the folder, so "/a.png" gives "/" and not an empty string.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return Failed(path, "the path names no file");
    }

    struct stat existing {};
    // lstat looks at a link itself, where stat would follow it and hide it from the check below.
    const bool replacing = ::lstat(path.c_str(), &existing) == 0;
    if (!replacing && errno != ENOENT) {
        return FailedErrno(path, errno);
    }
    if (replacing && !S_ISREG(existing.st_mode)) {
        return Failed(path, KindOf(existing.st_mode));
    }

    // A fresh name beside the target, within the folder's limit on names; O_EXCL makes sure
    // the file is new and our own.
    const std::size_t nameLimit = FolderNameLimit(folder);
    std::random_device random;
    int fd = -1;
    std::string temporary;
    // Only a name already taken leads to another attempt, with a new random number; other errors
    // return at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        const int suffixBytes =
            std::snprintf(suffix, sizeof suffix, ".tmp-%d-%08x", static_cast<int>(::getpid()),
                          static_cast<unsigned>(random()));
        // With process id 1234 the suffix is 18 bytes, so 19 are taken and a limit of 255 leaves
        // 236 for the stem.
        const std::size_t taken = 1 + static_cast<std::size_t>(suffixBytes); // the dot too
        const std::string_view stem = NameStart(name, nameLimit > taken ? nameLimit - taken : 0);
        temporary = (slash == std::string::npos ? std::string() : folder) + "." +
                    std::string(stem) + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            return FailedErrno(path, errno);
        }
    }
    if (fd < 0) {
        return Failed(path, "no free temporary name in its folder");
    }
    TemporaryFile file(fd, temporary);

    // The mask drops the file type bits. Unlike the mode given to open, fchmod is not reduced by
    // the umask.
    if (replacing && ::fchmod(file.Fd(), existing.st_mode & 07777) != 0) {
        return FailedErrno(path, errno);
    }
    if (const int error = WriteAll(file.Fd(), bytes); error != 0) {
        return FailedErrno(path, error);
    }
    // Must precede the rename, or a power cut could leave the target's name on incomplete data.
    if (::fsync(file.Fd()) != 0) {
        return FailedErrno(path, errno);
    }
    if (const int error = file.Close(); error != 0) {
        return FailedErrno(path, error);
    }
    if (const std::optional<PlacementFailure> failed =
            MoveIntoPlace(file.Path(), path, folder, Replacing::Allowed)) {
        return FailedErrno(path, failed->error);
    }
    // The temporary name went with the rename, so the destructor has nothing left to remove.
    file.Keep();
    return Status::Success();
}

std::size_t FolderNameLimit(const std::string& folder) {
    std::filesystem::path asked =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    for (;;) {
        // pathconf also returns -1 for "no limit" and then leaves errno alone; the reset keeps an
        // old ENOENT from being mistaken for a missing folder.
        errno = 0;
        const long limit = ::pathconf(asked.c_str(), _PC_NAME_MAX);
        if (limit > 0) {
            return static_cast<std::size_t>(limit);
        }
        if (errno != ENOENT) {
            return NAME_MAX;
        }
        // Not there yet: the folder above it answers (a folder made in it is on its file
        // system), up to the root or the working folder.
        std::filesystem::path above = asked.lexically_normal().parent_path();
        if (above.empty()) {
            above = ".";
        }
        // The root is its own parent and "." comes back to itself, so the climb ends here.
        if (above == asked) {
            return NAME_MAX;
        }
        asked = std::move(above);
    }
}

std::string_view NameStart(std::string_view name, std::size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    // As name is longer than bytes, name[end] is a valid index. "aé" is 3 bytes: cut at 2, it
    // lands on the second byte of "é" and backs up to 1, giving "a".
    std::size_t end = bytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character cut in two.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return name.substr(0, end);
}

std::optional<PlacementFailure> MoveIntoPlace(const std::string& from, const std::string& to,
                                              const std::string& folder, Replacing replacing) {
    using Step = PlacementFailure::Step;
    if (replacing == Replacing::Allowed) {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return PlacementFailure{Step::Move, errno};
        }
    } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        int error = errno;
        // The kernel or file system lacks the no-replace rename. link also fails with EEXIST when
        // the target exists, so the refusal still holds.
        if (error == EINVAL || error == ENOSYS) {
            if (::link(from.c_str(), to.c_str()) == 0) {
                ::unlink(from.c_str());
                error = 0;
            } else {
                error = errno;
            }
        }
        if (error != 0) {
            return PlacementFailure{error == EEXIST ? Step::Exists : Step::Move, error};
        }
    }

    // The move is durable once the folder is flushed.
    const std::optional<PlacementFailure> unsynced = SyncFolder(folder);
    if (!unsynced || replacing == Replacing::Allowed) {
        return std::nullopt;
    }
    // The new file might not survive a power cut: take the move back, so that the caller's
    // step is not left half-done whatever happens next. Nothing stood at `to` before.
    ::unlink(to.c_str());
    // By now `from` is gone too, so a caller that tries again must build the file anew.
    return unsynced;
}

std::optional<PlacementFailure> SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return PlacementFailure{PlacementFailure::Step::OpenFolder, errno};
    }
    // The error is saved before close can overwrite errno.
    const int error = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    if (error != 0) {
        return PlacementFailure{PlacementFailure::Step::SyncFolder, error};
    }
    return std::nullopt;
}

} // namespace kr
