// Writing a whole file so that a reader sees either the old file or the complete new one,
// never a part, and a failed write loses nothing. Every file the program writes (pictures,
// exports) goes through WriteFileAtomically. The draw file is the exception that keeps the
// same promise its own way (storage/draw_file.h): SQLite builds it under a temporary name at
// the first save and it is moved into place without replacing anything; later saves are
// SQLite transactions, which a rename over the file would break for any other program that
// has it open.
//
// How: the bytes go to a new temporary file in the target's own folder (so the rename below
// stays within one file system), are flushed to the disk (fsync), and the temporary file is
// then renamed over the target in one step. The temporary name is the target's name with a
// random suffix, the name cut short where needed so that the whole fits the folder's limit
// on names: a target whose name is close to that limit can still be written. Until that rename the
// target is untouched; on any failure only the temporary file is removed.
//
// What is refused, without touching it: a target that exists and is not a regular file (a
// folder, a device, a FIFO, a socket, a symbolic link). Renaming over such a thing would
// replace it (a device node, a link someone relies on) instead of writing a file, so the
// caller must name the file itself.
//
// A replaced file keeps its permission bits; a new one gets 0666 less the umask, like any
// file the user creates. Ownership is that of the writing process.
//
// Both ways of writing end in MoveIntoPlace, which holds the rules for putting a complete file
// at its name once: the caller chooses whether an existing file may be replaced, and the rest
// (the rename, the folder sync, what a failed sync does) follows from that choice.
#pragma once

#include "core/status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kr {

// Whether a move into place may replace a file that stands at the target.
enum class Replacing { Allowed, Refused };

// Why MoveIntoPlace failed: the step, and the system's errno for it.
struct PlacementFailure {
    enum class Step {
        Exists,     // Replacing::Refused and something stands at the target (errno EEXIST)
        Move,       // the rename (or the link standing in for it) failed
        OpenFolder, // the folder could not be opened to sync it
        SyncFolder, // the folder's fsync failed
    };
    Step step = Step::Move;
    int error = 0;
};

// Moves the complete file `from` to `to` in one step and syncs `folder` (the folder both are
// in), so that the move is on the disk. Returns nullopt when done.
//
// Replacing::Allowed renames over whatever stands at `to`. The old file is gone once the
// rename is done, so a failed folder sync is not reported: the new file is complete and in
// place, and taking it back would lose both.
//
// Replacing::Refused moves only when nothing stands at `to` (renameat2 with
// RENAME_NOREPLACE, or a hard link where the file system has no such rename), and never
// touches what stands there. As nothing was replaced, a failed folder sync takes the move
// back (the new name is removed) and is reported, so that the caller's step is either done
// and durable or not done at all.
std::optional<PlacementFailure> MoveIntoPlace(const std::string& from, const std::string& to,
                                              const std::string& folder, Replacing replacing);

// Flushes folder to the disk, so that a rename, a new file or a removal in it is durable;
// nullopt when done, else the step (OpenFolder or SyncFolder) that failed and its errno.
std::optional<PlacementFailure> SyncFolder(const std::string& folder);

// Writes bytes to path as described above. A failure names the path and the reason in one
// line ("cannot write out.png: No space left on device").
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

inline Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The longest file name, in bytes, that folder takes (pathconf's NAME_MAX). A folder that does
// not exist yet is answered for by the nearest folder above it that exists; 255 when none
// answers.
std::size_t FolderNameLimit(const std::string& folder);

// The longest start of name of at most bytes bytes that does not cut a UTF-8 character in two,
// for a name built from another that must stay within FolderNameLimit.
std::string_view NameStart(std::string_view name, std::size_t bytes);

} // namespace kr
