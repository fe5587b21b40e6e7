// A draw file with the journal of an interrupted save beside it, as a crash or a power cut
// leaves one: made through FailingVfs, so that the commit stops with the journal written and
// the file half rewritten.
#pragma once

#include "storage/draw_file.h"
#include "tests/support/draw_files.h"
#include "tests/support/failing_vfs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace kr::testing {

// Creates the file at path holding history (at least a few hundred draws, so that the save
// spans several pages), then starts a save that corrects every 100th draw and stops it
// half-way. The journal is then at path + "-journal".
inline void MakeInterruptedSave(const std::string& path, const DrawHistory& history) {
    ASSERT_TRUE(storage::DrawFile(path, TestFileOptions())
                    .Apply(history, std::span<const storage::HistoryChange>())
                    .Ok());
    FailingVfs vfs;
    storage::FileOptions options = TestFileOptions();
    options.vfs = FailingVfs::kName;
    vfs.FailWrites(FailingVfs::Files::Database, 1);
    std::vector<storage::HistoryChange> changes;
    for (std::size_t i = 0; i < history.size(); i += 100) {
        changes.push_back(
            Correction(static_cast<std::int32_t>(i), history[i], Numbers(1, 2, 3, 4, 5)));
    }
    ASSERT_FALSE(storage::DrawFile(path, options).Apply(history, changes).Ok());
    ASSERT_TRUE(std::filesystem::exists(path + "-journal")) << "no interrupted save";
}

} // namespace kr::testing
