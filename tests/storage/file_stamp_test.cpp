// The draw file's stamp: equal while nothing touches the file, different after any change a
// reader could miss by size alone (a commit that keeps the size, a file moved into place with
// the same bytes, a modification time put back).
#include "storage/draw_file.h"
#include "storage/file_stamp.h"
#include "tests/support/draw_files.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace kr::storage {
namespace {

using kr::testing::TempFolder;

// A file of `bytes` at path.
void Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fclose(file), 0);
}

TEST(FileStamp, AMissingFileHasNoStampAndAnUntouchedOneKeepsItsOwn) {
    TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    EXPECT_FALSE(StampOf(path).exists);
    EXPECT_EQ(StampOf(path), FileStamp{});
    std::string header(32, '\0');
    header[24] = '\x01';
    header[27] = '\x02';
    Write(path, header);
    const FileStamp stamp = StampOf(path);
    EXPECT_TRUE(stamp.exists);
    EXPECT_EQ(stamp.size, 32);
    EXPECT_EQ(stamp.changeCounter, 0x01000002u); // big-endian, as SQLite writes it
    EXPECT_EQ(StampOf(path), stamp);
    EXPECT_FALSE(StampOf(folder.Path().string()).exists); // a folder is no file
}

// Each change keeps the size: the stamp must still tell the file apart.
TEST(FileStamp, EveryChangeThatKeepsTheSizeChangesTheStamp) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path, TempFolder& folder)> change;
    };
    const std::string bytes(64, 'a');
    const Case cases[] = {
        {"the change counter rewritten with the modification time put back",
         [](const std::string& path, TempFolder&) {
             struct stat before {};
             ASSERT_EQ(::stat(path.c_str(), &before), 0);
             std::string changed(64, 'a');
             changed[27] = 'b';
             Write(path, changed);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"the same bytes moved into place",
         [&bytes](const std::string& path, TempFolder& folder) {
             const std::string fresh = folder / "fresh";
             Write(fresh, bytes);
             struct stat before {};
             ASSERT_EQ(::stat(path.c_str(), &before), 0);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, fresh.c_str(), times, 0), 0);
             std::filesystem::rename(fresh, path);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "draws.sqlite3";
        Write(path, bytes);
        const FileStamp before = StampOf(path);
        c.change(path, folder);
        const FileStamp after = StampOf(path);
        EXPECT_TRUE(after.exists) << c.name;
        EXPECT_EQ(after.size, before.size) << c.name;
        EXPECT_NE(after, before) << c.name;
    }
}

TEST(FileStamp, EachCommitOfTheDrawFileCountsInTheHeader) {
    TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    const DrawFile file(path, kr::testing::TestFileOptions());
    const DrawHistory start = kr::testing::SyntheticHistory(kMinFileDraws);
    ASSERT_TRUE(file.Apply(start, std::span<const HistoryChange>()).Ok()); // creates the file
    const FileStamp created = StampOf(path);
    DrawHistory now = start;
    const DrawRecord record{1, 2, 3, 4, 5};
    ASSERT_TRUE(
        file.Apply(now, kr::testing::Addition(static_cast<std::int32_t>(now.size()), record)).Ok());
    const FileStamp added = StampOf(path);
    EXPECT_EQ(added.changeCounter, created.changeCounter + 1);
    EXPECT_NE(added, created);
    EXPECT_EQ(StampOf(path), added); // reading leaves it as it is
    ASSERT_TRUE(file.Load().Ok());
    EXPECT_EQ(StampOf(path), added);
}

} // namespace
} // namespace kr::storage
