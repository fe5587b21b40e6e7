// Helpers for tests of the draw file: SQL run straight on a file (to damage it or to hold its
// lock, as another program would), a synthetic history, the changes a save is made of, a fixed
// time for their log rows, the options a test opens a file with and a fixture on one file in a
// folder of its own. It brings the draw records and the file bytes helpers along.
#pragma once

#include "core/draw_store.h"
#include "storage/draw_file.h"
#include "tests/support/draw_records.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace kr::testing {

// A connection of its own to a file, outside the program's storage layer: CHECK constraints
// can be switched off and the schema rewritten, as a damaged or foreign file would have it.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
        sqlite3_busy_timeout(db_, 0);
    }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    ~RawDatabase() { sqlite3_close(db_); }

    // Runs sql (several statements allowed); returns SQLite's result code.
    int Run(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        if (error != nullptr) {
            last_ = error;
            sqlite3_free(error);
        }
        return rc;
    }
    // Runs sql that must succeed.
    void Must(const std::string& sql) { ASSERT_EQ(Run(sql), SQLITE_OK) << sql << ": " << last_; }
    // The first column of the first row of a query, as an integer.
    long long Integer(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    }
    const std::string& LastError() const { return last_; }

private:
    sqlite3* db_ = nullptr;
    std::string last_;
};

// A history of count valid draws that differ from each other (unique for count < 1728):
// draw i holds 1 + i % 12, 13 + (i / 12) % 12, 25 + (i / 144) % 12, 37 and 38.
inline DrawHistory SyntheticHistory(std::size_t count) {
    DrawHistory history;
    for (std::size_t i = 0; i < count; ++i) {
        history.push_back(DrawRecord{{static_cast<std::uint8_t>(1 + i % 12),
                                      static_cast<std::uint8_t>(13 + (i / 12) % 12),
                                      static_cast<std::uint8_t>(25 + (i / 144) % 12), 37, 38}});
    }
    return history;
}

// 2024-03-01T12:00:00Z, the time of log rows in tests (storage::FileOptions::now).
inline std::chrono::system_clock::time_point March1() {
    return std::chrono::system_clock::from_time_t(1709294400);
}

// A draw file's options in tests: log rows stamped March1(), and a file another program has
// locked failing at once instead of being waited for.
inline storage::FileOptions TestFileOptions() {
    storage::FileOptions options;
    options.now = March1;
    options.busyTimeoutMs = 0;
    return options;
}

// A test on one draw file, draws.sqlite3 in a folder of its own, opened with TestFileOptions.
class DrawFileFixture : public ::testing::Test {
protected:
    storage::DrawFile File() const { return storage::DrawFile(path, TestFileOptions()); }

    // The history the file holds; it must load (no file yet loads as an empty history).
    DrawHistory Loaded() const {
        Result<std::optional<DrawHistory>> loaded = File().Load();
        EXPECT_TRUE(loaded.Ok()) << loaded.Message();
        return loaded.Ok() && loaded.Value() ? *loaded.Value() : DrawHistory();
    }

    TempFolder folder;
    std::string path = folder / "draws.sqlite3";
};

inline storage::HistoryChange
Addition(std::int32_t index, DrawRecord after,
         storage::ChangeSource source = storage::ChangeSource::Entry) {
    return storage::HistoryChange{index, std::nullopt, after, source};
}

inline storage::HistoryChange
Correction(std::int32_t index, DrawRecord before, DrawRecord after,
           storage::ChangeSource source = storage::ChangeSource::Entry) {
    return storage::HistoryChange{index, before, after, source};
}

} // namespace kr::testing
