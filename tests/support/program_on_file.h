// A headless program running on a draw file, as `kestrana --data FILE` runs: the file's history
// when it exists, the shipped one otherwise (the file then created at the first save). Saves
// do not wait for another program's lock, so a locked file fails at once.
#pragma once

#include "hosts/headless/headless_program.h"
#include "shell/draw_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kr::testing {

inline std::unique_ptr<HeadlessProgram> ProgramOnFile(const std::string& path,
                                                      storage::FileOptions options = {}) {
    options.busyTimeoutMs = 0;
    Result<DrawData> data = OpenDrawData(path, options);
    EXPECT_TRUE(data.Ok()) << data.Message();
    return std::make_unique<HeadlessProgram>(data.Ok() ? std::move(data).Value() : DrawData());
}

} // namespace kr::testing
