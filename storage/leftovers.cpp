#include "storage/leftovers.h"

#include "core/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kr::storage {
namespace {

constexpr std::string_view kInfix = ".new-";
constexpr std::string_view kJournal = "-journal";
constexpr std::size_t kRandomLetters = 6; // mkstemp's XXXXXX

// The start of the draw file's name that its temporary names begin with: the whole name, or,
// for a name close to the folder's limit on names, its start cut at a character, so that the
// temporary name and its journal's stay within the limit too.
std::string TemporaryStem(const std::string& name, const std::string& folder) {
    const std::size_t added = kInfix.size() + kRandomLetters + kJournal.size();
    const std::size_t limit = FolderNameLimit(folder);
    return std::string(NameStart(name, limit > added ? limit - added : 0));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at path (and its journal) when no process holds it locked.
void RemoveIfUnlocked(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        SameFile(opened, named)) {
        ::unlink((path + std::string(kJournal)).c_str());
        ::unlink(path.c_str());
    }
    ::close(fd); // also releases the lock
}

} // namespace

Result<LockedTemporary> LockedTemporary::Create(const std::string& path) {
    // A cleaner of another program may take the new file for a leftover in the moment
    // between its creation and its lock: the name then no longer names it, and a fresh one is
    // made.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, nameStart);
    const std::string stem =
        path.substr(0, nameStart) + TemporaryStem(path.substr(nameStart), folder);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temporary = stem + std::string(kInfix) + std::string(kRandomLetters, 'X');
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            return Status::Failure(std::strerror(errno));
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            ::close(fd);
            return Status::Failure(std::strerror(error));
        }
        if (::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
            SameFile(opened, named)) {
            return LockedTemporary(fd, std::move(temporary));
        }
        ::close(fd);
    }
    return Status::Failure("another program keeps removing new files there");
}

LockedTemporary::LockedTemporary(LockedTemporary&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

LockedTemporary::~LockedTemporary() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still locked, so that no cleaner can take it for a leftover; once moved
    // into place, the name is gone and the unlinks find nothing.
    ::unlink(path_.c_str());
    ::unlink((path_ + std::string(kJournal)).c_str());
    ::close(fd_);
}

bool IsLeftoverName(const std::string& name, const std::string& file) {
    std::string_view rest(name);
    if (file.empty() || !rest.starts_with(file)) {
        return false;
    }
    rest.remove_prefix(file.size());
    if (!rest.starts_with(kInfix)) {
        return false;
    }
    rest.remove_prefix(kInfix.size());
    if (rest.ends_with(kJournal)) {
        rest.remove_suffix(kJournal.size());
    }
    if (rest.size() != kRandomLetters) {
        return false;
    }
    for (const char c : rest) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) {
            return false;
        }
    }
    return true;
}

void RemoveLeftovers(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const std::string file = TemporaryStem(target.filename().string(), folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsLeftoverName(entry->d_name, file)) {
            found.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : found) {
        const std::string leftover = (std::filesystem::path(folder) / name).string();
        if (name.ends_with(kJournal)) {
            // A journal whose temporary file is gone belongs to no database any more.
            const std::string owner = leftover.substr(0, leftover.size() - kJournal.size());
            struct stat info {};
            if (::lstat(owner.c_str(), &info) != 0 && errno == ENOENT) {
                struct stat journal {};
                if (::lstat(leftover.c_str(), &journal) == 0 && S_ISREG(journal.st_mode)) {
                    ::unlink(leftover.c_str());
                }
            }
            continue;
        }
        RemoveIfUnlocked(leftover);
    }
}

} // namespace kr::storage
