// What a killed first save leaves beside the draw file, and the next write's removal of it:
// exactly the temporary files of that name nobody holds locked, and their journals.
#include "storage/draw_file.h"
#include "storage/leftovers.h"
#include "tests/support/draw_files.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kr::storage {
namespace {

using kr::testing::Shipped;
using kr::testing::TestFileOptions;
using kr::testing::WriteBytes;

TEST(LeftoverNames, OnlyTheFirstSavesPatternBesideItsOwnFile) {
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {"draws.sqlite3.new-Ab3xY9", true},
        {"draws.sqlite3.new-Ab3xY9-journal", true},
        {"draws.sqlite3.new-000000", true},
        {"draws.sqlite3", false},
        {"draws.sqlite3-journal", false},
        {"draws.sqlite3.new-Ab3xY", false},        // five letters
        {"draws.sqlite3.new-Ab3xY9Z", false},      // seven
        {"draws.sqlite3.new-Ab3x-9", false},       // not mkstemp's letters
        {"draws.sqlite3.new-Ab3xY9-wal", false},
        {"draws.sqlite3.new-Ab3xY9-journal-journal", false},
        {"other.sqlite3.new-Ab3xY9", false},       // another file's
        {"xdraws.sqlite3.new-Ab3xY9", false},
        {"draws.sqlite3.bak-20240301T120000Z", false},
        {"draws.sqlite3.new-", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeftoverName(c.name, "draws.sqlite3"), c.leftover) << c.name;
    }
}

class LeftoversTest : public kr::testing::DrawFileFixture {};

TEST_F(LeftoversTest, TheNextWriteRemovesWhatNobodyHoldsLocked) {
    ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
    for (const char* name : {"draws.sqlite3.new-aaaaaa", "draws.sqlite3.new-aaaaaa-journal",
                             "draws.sqlite3.new-bbbbbb", "draws.sqlite3.new-cccccc-journal",
                             "draws.sqlite3.new-held00", "draws.sqlite3.new-held00-journal",
                             "draws.sqlite3.new-aaaaa", "other.sqlite3.new-aaaaaa", "notes.txt"}) {
        WriteBytes(folder / name, "left over");
    }
    ::symlink("notes.txt", (folder / "draws.sqlite3.new-link00").c_str());
    // Another program's creation, still running: it holds its temporary file locked.
    const int held = ::open((folder / "draws.sqlite3.new-held00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"draws.sqlite3", "draws.sqlite3.new-aaaaa",
                                        "draws.sqlite3.new-held00",
                                        "draws.sqlite3.new-held00-journal",
                                        "draws.sqlite3.new-link00", "notes.txt",
                                        "other.sqlite3.new-aaaaaa"}));
    ::close(held);
}

// A first save stopped half-way, as a kill would stop it: its temporary file stays locked
// while the process lives, so no other write takes it; once the process is gone, the next
// write removes it and its journal.
TEST_F(LeftoversTest, AKilledCreationLeavesNothingForGood) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kr::testing::FailingVfs vfs;
        FileOptions options = TestFileOptions();
        options.vfs = kr::testing::FailingVfs::kName;
        vfs.SignalAtWrite(kr::testing::FailingVfs::Files::Database, 2, SIGSTOP);
        (void)DrawFile(path, options).Apply(Shipped(), std::span<const HistoryChange>());
        ::_exit(0); // not reached while stopped; killed there
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the creation ran to its end";
    const std::vector<std::string> during = folder.Names();
    ASSERT_FALSE(during.empty());
    EXPECT_TRUE(IsLeftoverName(during.front(), "draws.sqlite3")) << during.front();

    RemoveLeftovers(path); // as another program's write would
    EXPECT_EQ(folder.Names(), during);

    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(folder.Names(), during); // a killed creation leaves its files

    ASSERT_TRUE(File().Apply(Shipped(), std::span<const HistoryChange>()).Ok());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

} // namespace
} // namespace kr::storage
