// A command's write as one session: the history it plans against is read inside the
// transaction it writes in, so no other program can change the file between the two, and a
// session that ends without writing leaves the file as it was.
#include "storage/draw_file.h"
#include "tests/support/draw_files.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kr::storage {
namespace {

using kr::testing::Addition;
using kr::testing::Correction;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;
using kr::testing::TestFileOptions;
using ::testing::HasSubstr;

class CommandWriteTest : public kr::testing::DrawFileFixture {
protected:
    void MakeFile() { ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok()); }
};

TEST_F(CommandWriteTest, NoOtherWriteComesBetweenTheReadAndTheWrite) {
    MakeFile();
    Result<CommandWrite> write = File().BeginCommandWrite();
    ASSERT_TRUE(write.Ok()) << write.Message();
    EXPECT_EQ(write.Value().History(), Shipped());

    // Another program cannot start a write while the session is open.
    RawDatabase other(path);
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_BUSY);

    const HistoryChange added = Addition(374, Numbers(2, 9, 14, 27, 33));
    ASSERT_TRUE(write.Value().Apply(std::span(&added, 1)).Ok());
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK); // the commit ended the session
    other.Must("ROLLBACK");

    DrawHistory expected = Shipped();
    expected.push_back(added.after.value());
    EXPECT_EQ(Loaded(), expected);
    ASSERT_EQ(File().Changes().Value().size(), 1u);
}

TEST_F(CommandWriteTest, ASessionEndedWithoutAWriteChangesNothing) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    {
        Result<CommandWrite> write = File().BeginCommandWrite();
        ASSERT_TRUE(write.Ok()) << write.Message();
    }
    EXPECT_EQ(FileBytes(path), bytes);
    RawDatabase other(path);
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    other.Must("ROLLBACK");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

TEST_F(CommandWriteTest, WithoutAFileItPlansOnTheShippedHistoryAndCreatesTheFile) {
    Result<CommandWrite> write = File().BeginCommandWrite();
    ASSERT_TRUE(write.Ok()) << write.Message();
    EXPECT_EQ(write.Value().History(), Shipped());
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_THAT(write.Value().Undo().Message(),
                HasSubstr(path + ": cannot undo: there is no draw file yet"));
    const HistoryChange added = Addition(374, Numbers(1, 2, 3, 4, 5));
    ASSERT_TRUE(write.Value().Apply(std::span(&added, 1)).Ok());
    EXPECT_EQ(Loaded().size(), 375u);
}

TEST_F(CommandWriteTest, UndoInTheSessionRevertsTheNewestChange) {
    const DrawHistory shipped = Shipped();
    const HistoryChange corrected = Correction(5, shipped[5], Numbers(1, 2, 3, 4, 5));
    ASSERT_TRUE(File().Apply(shipped, corrected).Ok());
    Result<CommandWrite> write = File().BeginCommandWrite();
    ASSERT_TRUE(write.Ok()) << write.Message();
    Result<LoggedChange> undone = write.Value().Undo();
    ASSERT_TRUE(undone.Ok()) << undone.Message();
    EXPECT_EQ(undone.Value().undoes, std::optional<std::int64_t>(1));
    EXPECT_EQ(Loaded(), shipped);
}

// A file the program can only read: the session still reads (a command can report its plan),
// and its write fails as read-only, writing nothing.
TEST_F(CommandWriteTest, AReadOnlyFileIsReadAndNotWritten) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    FileOptions options = TestFileOptions();
    options.readOnly = true;
    Result<CommandWrite> write = DrawFile(path, options).BeginCommandWrite();
    ASSERT_TRUE(write.Ok()) << write.Message();
    EXPECT_EQ(write.Value().History(), Shipped());
    const HistoryChange added = Addition(374, Numbers(1, 2, 3, 4, 5));
    const Status saved = write.Value().Apply(std::span(&added, 1));
    EXPECT_THAT(saved.Message(), HasSubstr(path + ": cannot save: "));
    EXPECT_THAT(saved.Message(), HasSubstr("read-only"));
    EXPECT_EQ(FileBytes(path), bytes);
}

// What Load refuses, the session refuses, naming the file and leaving it as it was. (Its
// connection may write, so SQLite's integrity check also verifies the tables' CHECK
// constraints, which it skips for a read-only connection: the words may differ.)
TEST_F(CommandWriteTest, ADamagedFileIsRefusedAsLoadRefusesIt) {
    struct Case {
        const char* what;
        const char* damage;
    };
    const Case cases[] = {
        {"a number outside 1..38", "PRAGMA ignore_check_constraints = ON; "
                                   "UPDATE draws SET n1 = 39 WHERE draw_index = 12"},
        {"a gap in the indices", "DELETE FROM draws WHERE draw_index = 100"},
        {"a newer schema", "PRAGMA user_version = 3"},
        {"a table of its own", "CREATE TABLE extra (x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        MakeFile();
        RawDatabase(path).Must(c.damage);
        const std::string bytes = FileBytes(path);
        ASSERT_FALSE(File().Load().Ok());
        Result<CommandWrite> write = File().BeginCommandWrite();
        ASSERT_FALSE(write.Ok());
        EXPECT_THAT(write.Message(), ::testing::StartsWith(path + ": "));
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

} // namespace
} // namespace kr::storage
