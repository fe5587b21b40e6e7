// What stands beside a draw file: the journal of an interrupted save (the file's own, or
// another file's), a save still running, a file another program switched to WAL mode. No
// journal is ever applied by a command that reads, nor without a backup and a whole check
// by one that writes, and not a byte of the file is lost either way.
#include "storage/draw_file.h"
#include "storage/recovery.h"
#include "tests/support/draw_files.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kr::storage {
namespace {

using kr::testing::Correction;
using kr::testing::FileBytes;
using kr::testing::MakeInterruptedSave;
using kr::testing::RawDatabase;
using kr::testing::SyntheticHistory;
using kr::testing::TestFileOptions;
using kr::testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

class RecoveryTest : public kr::testing::DrawFileFixture {
protected:
    // The file and its journal, byte for byte.
    std::pair<std::string, std::string> Pair() const {
        return {FileBytes(path), FileBytes(JournalPath(path))};
    }

    // Every reader refuses with the journal's name, and leaves both files as they were.
    void ExpectReadersRefuse() {
        const auto before = Pair();
        Result<std::optional<DrawHistory>> loaded = File().Load();
        ASSERT_FALSE(loaded.Ok());
        EXPECT_THAT(loaded.Message(), StartsWith(path + ": the journal " + path + "-journal"));
        EXPECT_THAT(loaded.Message(), HasSubstr("the window or any writing command"));
        EXPECT_EQ(loaded.Message().find('\n'), std::string::npos);
        Result<std::vector<LoggedChange>> log = File().Changes();
        ASSERT_FALSE(log.Ok());
        EXPECT_EQ(log.Message(), loaded.Message());
        // A save of the window refuses too, rather than let SQLite apply the journal.
        const Status saved = File().Apply(SyntheticHistory(1500), std::span<const HistoryChange>());
        EXPECT_THAT(saved.Message(), HasSubstr("the journal " + path + "-journal"));
        EXPECT_EQ(Pair(), before);
    }
};

TEST_F(RecoveryTest, TheFilesOwnJournalIsRecoveredWithABackupOfBoth) {
    const DrawHistory history = SyntheticHistory(1500);
    MakeInterruptedSave(path, history);
    const auto [file, journal] = Pair();
    ExpectReadersRefuse();

    Result<std::string> recovered = File().Recover();
    ASSERT_TRUE(recovered.Ok()) << recovered.Message();
    const std::string backup = path + ".bak-20240301T120000Z";
    EXPECT_EQ(recovered.Value(),
              path + ": recovered an interrupted save: its journal " + path +
                  "-journal was rolled back on a copy, checked whole and put in place; the file "
                  "and journal as they were are kept as " +
                  backup + " and " + backup + "-journal");
    EXPECT_EQ(Loaded(), history);
    EXPECT_FALSE(Exists(JournalPath(path)));
    EXPECT_EQ(FileBytes(backup), file);
    EXPECT_EQ(FileBytes(backup + "-journal"), journal);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"draws.sqlite3", "draws.sqlite3.bak-20240301T120000Z",
                                                        "draws.sqlite3.bak-20240301T120000Z-journal"}));
    // Nothing more to do the next time.
    ASSERT_TRUE(File().Recover().Ok());
    EXPECT_EQ(File().Recover().Value(), "");
    EXPECT_EQ(folder.Names().size(), 3u);
}

TEST_F(RecoveryTest, AnotherFilesJournalIsNeverApplied) {
    // A sound file, and beside it the journal of another file's interrupted save, as
    // restoring a backup over a crashed file leaves them.
    const DrawHistory history = SyntheticHistory(1500);
    ASSERT_TRUE(File().Apply(history, std::span<const HistoryChange>()).Ok());
    const std::string other = folder / "other.sqlite3";
    MakeInterruptedSave(other, SyntheticHistory(600));
    std::filesystem::rename(JournalPath(other), JournalPath(path));
    std::filesystem::remove(other);
    const auto before = Pair();
    ExpectReadersRefuse();

    Result<std::string> recovered = File().Recover();
    ASSERT_FALSE(recovered.Ok());
    EXPECT_THAT(recovered.Message(), StartsWith(path + ": the interrupted save its journal " +
                                                path + "-journal holds is not recovered"));
    EXPECT_THAT(recovered.Message(), HasSubstr("does not give a sound draw file"));
    EXPECT_EQ(recovered.Message().find('\n'), std::string::npos);
    EXPECT_EQ(Pair(), before);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"draws.sqlite3", "draws.sqlite3-journal"}));

    // Taking the journal away is the user's call; the file is then whole as it always was.
    std::filesystem::remove(JournalPath(path));
    EXPECT_EQ(Loaded(), history);
}

TEST_F(RecoveryTest, ARecoveryThatCannotWriteChangesNothing) {
    MakeInterruptedSave(path, SyntheticHistory(1500));
    const auto before = Pair();
    FileOptions options = TestFileOptions();
    options.readOnly = true;
    Result<std::string> recovered = DrawFile(path, options).Recover();
    ASSERT_FALSE(recovered.Ok());
    EXPECT_THAT(recovered.Message(), HasSubstr("the file is read-only; nothing is changed"));
    EXPECT_EQ(Pair(), before);
    EXPECT_EQ(folder.Names().size(), 2u);
}

TEST_F(RecoveryTest, TheJournalOfASaveStillRunningIsNoRefusal) {
    const DrawHistory history = SyntheticHistory(1500);
    ASSERT_TRUE(File().Apply(history, std::span<const HistoryChange>()).Ok());
    RawDatabase other(path);
    other.Must("BEGIN IMMEDIATE");
    other.Must("UPDATE draws SET n1 = 2 WHERE draw_index = 0");
    ASSERT_TRUE(Exists(JournalPath(path)));
    EXPECT_EQ(Loaded(), history); // the file as the last completed save left it
    Result<std::string> recovered = File().Recover();
    ASSERT_TRUE(recovered.Ok()) << recovered.Message();
    EXPECT_EQ(recovered.Value(), "");
    other.Must("ROLLBACK");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

TEST_F(RecoveryTest, AJournalBesideAnEmptyFileIsKept) {
    // SQLite would remove such a journal on opening the file.
    WriteBytes(path, "");
    WriteBytes(JournalPath(path), std::string(512, '\x01'));
    Result<std::optional<DrawHistory>> loaded = File().Load();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.Message(), HasSubstr("the journal " + path + "-journal"));
    EXPECT_EQ(FileBytes(JournalPath(path)), std::string(512, '\x01'));
}

TEST_F(RecoveryTest, BackupNamesAreUtcAndNeverTaken) {
    const auto time = kr::testing::March1();
    EXPECT_EQ(BackupPath("/d/draws.sqlite3", time, 1), "/d/draws.sqlite3.bak-20240301T120000Z");
    EXPECT_EQ(BackupPath("/d/draws.sqlite3", time, 3), "/d/draws.sqlite3.bak-20240301T120000Z-3");

    // A second recovery in the same second keeps the first one's backup.
    const DrawHistory history = SyntheticHistory(1500);
    MakeInterruptedSave(path, history);
    WriteBytes(path + ".bak-20240301T120000Z", "an older backup");
    Result<std::string> recovered = File().Recover();
    ASSERT_TRUE(recovered.Ok()) << recovered.Message();
    EXPECT_THAT(recovered.Value(), HasSubstr("kept as " + path + ".bak-20240301T120000Z-2 and"));
    EXPECT_EQ(FileBytes(path + ".bak-20240301T120000Z"), "an older backup");
    EXPECT_EQ(Loaded(), history);
}

// A file another program switched to WAL mode.
class WalFileTest : public kr::testing::DrawFileFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(File().Apply(history, std::span<const HistoryChange>()).Ok());
        RawDatabase(path).Must("PRAGMA journal_mode = WAL");
    }
    const DrawHistory history = SyntheticHistory(400);
};

TEST_F(WalFileTest, ReadersRefuseAndLeaveNoSideFiles) {
    ASSERT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
    const std::string bytes = FileBytes(path);
    ASSERT_TRUE(InWalMode(path).Value());
    for (const std::string& message :
         {File().Load().Message(), File().Changes().Message()}) {
        EXPECT_EQ(message, path + ": " + WalRefusal().Message());
    }
    EXPECT_THAT(WalRefusal().Message(), HasSubstr("a writing command (import, undo) or the window"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(WalFileTest, AFileThatCannotBeWrittenIsNotConverted) {
    FileOptions options = TestFileOptions();
    options.readOnly = true;
    const std::string bytes = FileBytes(path);
    Result<std::string> converted = DrawFile(path, options).Recover();
    ASSERT_FALSE(converted.Ok());
    EXPECT_EQ(converted.Message(), path + ": the file is in WAL mode and cannot be converted to "
                                          "the rollback journal: the file is read-only; nothing "
                                          "is changed");
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

TEST_F(WalFileTest, AWriteConvertsItToTheRollbackJournal) {
    // Recover, as the window and every writing command run it first.
    Result<std::string> recovered = File().Recover();
    ASSERT_TRUE(recovered.Ok()) << recovered.Message();
    EXPECT_EQ(recovered.Value(), path + ": converted from WAL mode to the rollback journal "
                                        "(journal_mode DELETE), as this program keeps its files");
    EXPECT_FALSE(InWalMode(path).Value());
    EXPECT_EQ(Loaded(), history);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});

    // And a save into a WAL file converts it within its own write.
    RawDatabase(path).Must("PRAGMA journal_mode = WAL");
    ASSERT_TRUE(InWalMode(path).Value());
    DrawHistory grown = history;
    grown.push_back(kr::testing::Numbers(1, 2, 3, 4, 5));
    ASSERT_TRUE(File().Apply(history, kr::testing::Addition(400, grown.back())).Ok());
    EXPECT_FALSE(InWalMode(path).Value());
    EXPECT_EQ(Loaded(), grown);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

} // namespace
} // namespace kr::storage
