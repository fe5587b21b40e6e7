// Whole-file writes: the target is replaced completely or not at all, and what is not a
// regular file is refused untouched.
#include "core/atomic_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <cerrno>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kr {
namespace {

using testing::FileBytes;
using testing::TempFolder;

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the bytes are in the file when Put returns. Binary mode keeps them unchanged.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Looks at the path itself with lstat, so a symbolic link is described as a link and a dangling
// one still succeeds. A failed call is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value, and the zeroed struct comes back.
struct stat Lstat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    TempFolder dir;
    const std::string path = dir / "out.bin";
    // The length is given because the literal holds a zero byte; built from the pointer alone, the
    // string would stop after "one".
    const std::string first("one\0two", 7);
    ASSERT_TRUE(WriteFileAtomically(path, first).Ok());
    EXPECT_EQ(FileBytes(path), first);

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Status replaced = WriteFileAtomically(path, std::string("second"));
    ASSERT_TRUE(replaced.Ok()) << replaced.Message();
    EXPECT_EQ(FileBytes(path), "second");
    // The mask drops the file-type bits and leaves the permission bits that chmod set.
    EXPECT_EQ(Lstat(path).st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.bin"}); // no temporary file left

    ASSERT_TRUE(WriteFileAtomically(path, std::string()).Ok()); // an empty file is a file
    EXPECT_EQ(FileBytes(path), "");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileByteForByte) {
    // A size limit makes the write fail part way, as a full disk would: the child process
    // may write at most 4096 bytes a file, and the new content is larger.
    TempFolder dir;
    const std::string path = dir / "keep.png";
    std::string old;
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero included. At 3000
    // bytes the old content also differs in length from a new file cut off at 4096.
    for (int i = 0; i < 3000; ++i) {
        old += static_cast<char>(i * 7);
    }
    Put(path, old);
    // The limit holds for a whole process, so it is set in a child; the parent keeps its own
    // limits and inspects the files afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal's default action would end the child before it could report a status.
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Status written = WriteFileAtomically(path, std::string(100000, 'x'));
        // An expectation failing in the child would not reach the parent, so the verdict travels
        // as the exit code: 0 for a failure that names both path and reason. Leaving by _exit
        // skips the destructors and exit handlers copied from the parent.
        const bool named = written.Message().find(path) != std::string::npos &&
                           written.Message().find("File too large") != std::string::npos;
        ::_exit(!written.Ok() && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit; a child ended by a signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail naming the path and reason";
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"keep.png"});
}

TEST(AtomicFile, WhatIsNotARegularFileIsRefusedUntouched) {
    TempFolder dir;
    const std::string folder = dir / "folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    Put(dir / "folder/inside", "kept");
    const std::string fifo = dir / "fifo";
    // Opening a FIFO for writing blocks while it has no reader, so a write that opened it before
    // looking at its type could hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Put(dir / "target", "target bytes");
    const std::string link = dir / "link";
    // The link text is relative to the link's own folder, so it resolves to the file made just
    // above.
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    const std::string dangling = dir / "dangling";
    ASSERT_EQ(::symlink("nowhere", dangling.c_str()), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    const char* const kLink = "it is a symbolic link; name the file it points to";
    std::vector<Case> cases = {
        {folder, "it is a folder"}, {fifo, "it is a FIFO"}, {link, kLink}, {dangling, kLink}};
    // A device node of our own (the numbers of /dev/null), where we may make one.
    const std::string device = dir / "device";
    // Making a device node usually needs privileges. Where the call fails, the device case is left
    // out and the test goes on.
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        cases.push_back({device, "it is a device"});
    }
    const std::vector<std::string> before = dir.Names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const struct stat was = Lstat(c.path);
        const Status written = WriteFileAtomically(c.path, std::string("new bytes"));
        EXPECT_FALSE(written.Ok());
        EXPECT_EQ(written.Message(), "cannot write " + c.path + ": " + c.reason);
        const struct stat is = Lstat(c.path);
        // A file renamed over the path would bring another inode number, so an equal one shows the
        // entry was not replaced.
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_EQ(is.st_mode, was.st_mode);
        EXPECT_EQ(is.st_rdev, was.st_rdev);
    }
    EXPECT_EQ(dir.Names(), before); // nothing made, nothing removed
    EXPECT_EQ(FileBytes(dir / "folder/inside"), "kept");
    EXPECT_EQ(FileBytes(dir / "target"), "target bytes");
}

TEST(AtomicFile, AMissingFolderOrNoFileNameIsAnErrorNamingThePath) {
    TempFolder dir;
    for (const std::string& path : {dir / "no-such-folder/x.png", dir / "", dir / "sub/.."}) {
        SCOPED_TRACE(path);
        const Status written = WriteFileAtomically(path, std::string("x"));
        EXPECT_FALSE(written.Ok());
        // rfind with start position 0 can match only at the beginning, which makes this a prefix
        // test; the reason after the colon is left open.
        EXPECT_EQ(written.Message().rfind("cannot write " + path + ": ", 0), 0u)
            << written.Message();
    }
    EXPECT_TRUE(dir.Names().empty());
}

TEST(AtomicFile, ANameUpToTheFoldersLimitIsWrittenAndOneBeyondIsRefused) {
    // The temporary name adds a suffix of some twenty bytes, which must not push a name close
    // to the limit over it.
    TempFolder dir;
    const std::size_t limit = FolderNameLimit(dir.Path().string());
    ASSERT_GE(limit, 64u);
    struct Case {
        std::size_t bytes;
        bool written;
    };
    for (const Case c : {Case{limit - 11, true}, Case{limit, true}, Case{limit + 1, false}}) {
        SCOPED_TRACE(c.bytes);
        const std::string name(c.bytes - 4, 'n');
        const std::string path = dir / (name + ".csv");
        const Status written = WriteFileAtomically(path, std::string("a,b\n"));
        EXPECT_EQ(written.Ok(), c.written) << written.Message();
        if (c.written) {
            EXPECT_EQ(FileBytes(path), "a,b\n");
            EXPECT_EQ(dir.Names(), std::vector<std::string>{name + ".csv"});
            ASSERT_EQ(::unlink(path.c_str()), 0);
        } else {
            EXPECT_EQ(written.Message(), "cannot write " + path + ": File name too long");
        }
    }
    EXPECT_TRUE(dir.Names().empty()); // no temporary file left behind
}

TEST(AtomicFile, TheNameLimitOfAFolderNotMadeYetIsThatOfTheFolderAboveIt) {
    TempFolder dir;
    const std::size_t limit = FolderNameLimit(dir.Path().string());
    EXPECT_EQ(FolderNameLimit(dir / "not/made/yet"), limit);
    EXPECT_EQ(FolderNameLimit(dir / "not/made/yet/"), limit);
    EXPECT_TRUE(dir.Names().empty());
}

TEST(AtomicFile, ANameStartNeverCutsACharacterInTwo) {
    struct Case {
        std::string_view name;
        std::size_t bytes;
        std::string_view start;
    };
    const Case cases[] = {
        {"draws.csv", 20, "draws.csv"},
        {"draws.csv", 9, "draws.csv"},
        {"draws.csv", 5, "draws"},
        {"draws.csv", 0, ""},
        {"a\xc3\xa9"
         "b",
         2, "a"}, // not half of the two bytes of U+00E9
        {"a\xc3\xa9"
         "b",
         3, "a\xc3\xa9"},                                // the whole character fits
        {"\xe2\x82\xac\xe2\x82\xac", 5, "\xe2\x82\xac"}, // a euro sign and two bytes of another
        {"\xf0\x9f\x8e\xb2x", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.bytes));
        EXPECT_EQ(NameStart(c.name, c.bytes), c.start);
    }
}

TEST(AtomicFile, AnUnwritableFolderIsAnErrorAndStaysEmpty) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    TempFolder dir;
    const std::string locked = dir / "locked";
    // Mode 0500 lets the owner list and enter the folder but not create in it, so the emptiness
    // check below can still read it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
    const Status written = WriteFileAtomically(locked + "/x.png", std::string("x"));
    EXPECT_FALSE(written.Ok());
    EXPECT_NE(written.Message().find("Permission denied"), std::string::npos) << written.Message();
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// The one set of rules for moving a complete file into place, for each choice a caller makes.
TEST(MoveIntoPlace, ReplacesOnlyWhenAllowedAndNeverLosesWhatStoodThere) {
    struct Case {
        const char* what;
        Replacing replacing;
        bool targetExists;
        std::optional<PlacementFailure::Step> failure; // nullopt: moved
        const char* targetAfter;                       // the target's bytes afterwards
        bool sourceLeft;                               // the source still at its name
    };
    const Case cases[] = {
        {"new name, replacing allowed", Replacing::Allowed, false, std::nullopt, "new", false},
        {"new name, replacing refused", Replacing::Refused, false, std::nullopt, "new", false},
        {"over a file, replacing allowed", Replacing::Allowed, true, std::nullopt, "new", false},
        {"over a file, replacing refused", Replacing::Refused, true,
         PlacementFailure::Step::Exists, "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string from = dir / "file.tmp";
        const std::string to = dir / "file";
        Put(from, "new");
        if (c.targetExists) {
            Put(to, "old");
        }
        const std::optional<PlacementFailure> failed =
            MoveIntoPlace(from, to, dir.Path().string(), c.replacing);
        EXPECT_EQ(failed ? std::optional(failed->step) : std::nullopt, c.failure);
        if (failed && c.failure == PlacementFailure::Step::Exists) {
            EXPECT_EQ(failed->error, EEXIST);
        }
        EXPECT_EQ(FileBytes(to), c.targetAfter);
        EXPECT_EQ(::access(from.c_str(), F_OK) == 0, c.sourceLeft);
    }
}

TEST(MoveIntoPlace, AFolderThatCannotBeSyncedTakesBackOnlyAMoveThatReplacedNothing) {
    // The folder named for the sync does not exist, so the sync fails after the move.
    TempFolder dir;
    const std::string from = dir / "file.tmp";
    const std::string to = dir / "file";
    const std::string missing = dir / "no-such-folder";

    Put(from, "new");
    const std::optional<PlacementFailure> refused =
        MoveIntoPlace(from, to, missing, Replacing::Refused);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->step, PlacementFailure::Step::OpenFolder);
    EXPECT_EQ(refused->error, ENOENT);
    EXPECT_EQ(::access(to.c_str(), F_OK), -1); // taken back: the step is not done
    EXPECT_EQ(::access(from.c_str(), F_OK), -1);

    // A replacing move is never taken back: the old file is gone, the new one is whole.
    Put(from, "new");
    Put(to, "old");
    EXPECT_FALSE(MoveIntoPlace(from, to, missing, Replacing::Allowed).has_value());
    EXPECT_EQ(FileBytes(to), "new");
}

} // namespace
} // namespace kr
