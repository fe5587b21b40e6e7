// The draws a program runs on and where its saves go: the history (the draw file's, or the
// shipped one) and, when saves are kept, the draw file. Hosts open it before they start the
// application; a load error ends the program before any window opens.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"
#include "storage/draw_file.h"

#include <optional>
#include <string>

namespace kr {

struct DrawData {
    // The shipped history; saves change the memory only.
    DrawData() = default;
    // store's history; saves change the memory only (tests, a synthetic history).
    DrawData(DrawStore draws) : store(std::move(draws)) {}

    DrawStore store;
    // Where saves go; none keeps them in memory (the probe without --data, tests).
    std::optional<storage::DrawFile> file;
    // What opening the file did to it before loading (storage::DrawFile::Recover), one line
    // naming the file, for the host to show; empty when it did nothing.
    std::string notice;
};

// The draws the program runs on from `file`: its history when the file exists, otherwise
// the shipped history. A failure is the file's load error; the file is only read.
Result<DrawStore> LoadDrawStore(const storage::DrawFile& file);

// The draw file at path: its history when the file exists, otherwise the shipped history,
// the file being created at the first save. The file is first recovered from an interrupted
// save or converted from WAL mode where needed (storage::DrawFile::Recover, said in notice).
// A failure is the file's recovery or load error, which names the file and the record at
// fault; the file is left as it is.
Result<DrawData> OpenDrawData(const std::string& path, storage::FileOptions options = {});

} // namespace kr
