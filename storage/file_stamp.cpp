/*
 * Stamps a file through a single descriptor, so that fstat and pread describe the same file even
 * when another is moved onto the path in between, and answers any failure before the counter with
 * a default stamp.
 */
#include "storage/file_stamp.h"

#include "core/file_descriptor.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kr::storage {
namespace {

constexpr off_t kChangeCounterOffset = 24; // SQLite's header: the file change counter

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

FileStamp StampOf(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs = Nanoseconds(info.st_mtim);
    stamp.statusChangedNs = Nanoseconds(info.st_ctim);
    std::array<unsigned char, 4> counter{};
    ssize_t got = -1;
    // A signal may interrupt the read before any byte arrives; only that error is tried again.
    do {
        got = ::pread(fd.Get(), counter.data(), counter.size(), kChangeCounterOffset);
    } while (got < 0 && errno == EINTR);
    // A short or failed read leaves the counter at 0. Each byte is widened before its shift: 00 00
    // 01 02 gives 258.
    if (got == static_cast<ssize_t>(counter.size())) {
        stamp.changeCounter = (std::uint32_t{counter[0]} << 24) |
                              (std::uint32_t{counter[1]} << 16) | (std::uint32_t{counter[2]} << 8) |
                              std::uint32_t{counter[3]};
    }
    return stamp;
}

} // namespace kr::storage
