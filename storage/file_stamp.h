// What tells one state of the draw file on disk from another without reading it through
// SQLite: the file's identity (device and inode, new when a file is moved into place), its
// size, its modification and status-change times, and SQLite's file change counter (the
// big-endian 4 bytes at offset 24 of the header, which every commit in rollback-journal mode
// increments). The program keeps the stamp of the file as it last wrote or read it, so that
// a change it made itself is known as such and need not be read back.
#pragma once

#include <cstdint>
#include <string>

namespace kr::storage {

struct FileStamp {
    bool exists = false; // false: no file at the path, or one that cannot be examined
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;            // bytes
    std::int64_t modifiedNs = 0;      // st_mtim, nanoseconds since the epoch
    std::int64_t statusChangedNs = 0; // st_ctim, nanoseconds since the epoch
    std::uint32_t changeCounter = 0;  // 0 when the file is shorter than its header
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path as it is now (a symbolic link stands for its target, as for
// DrawFile). Reads 28 bytes of it; never writes.
FileStamp StampOf(const std::string& path);

} // namespace kr::storage
