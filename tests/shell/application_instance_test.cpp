// The single-instance lock: one holder at a time, and a lock file that must be the user's
// own. Another user is simulated by naming a different owner than the file has, and, when
// the tests run as root, by giving the file or folder to another uid with chown.
#include "shell/single_instance.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kr {
namespace {

using Outcome = InstanceLock::Outcome;
using testing::TempFolder;

const uid_t kMe = ::geteuid();
constexpr uid_t kOtherUser = 4242; // a uid for files "of another user" (chown, as root)

bool IsRoot() {
    return kMe == 0;
}

// The uid that is not the owner of a file we made: simulates a file of another user.
uid_t NotMe() {
    return kMe + 1;
}

TEST(ApplicationInstance, SecondAcquireIsHeldUntilTheFirstIsReleased) {
    TempFolder dir;
    const std::string path = dir / "kestrana.lock";
    {
        InstanceLock::Attempt first = InstanceLock::Acquire(path, kMe);
        ASSERT_EQ(first.outcome, Outcome::Acquired) << first.problem.Message();
        ASSERT_TRUE(first.lock.has_value());
        for (int i = 0; i < 2; ++i) { // a failed try holds nothing
            const InstanceLock::Attempt again = InstanceLock::Acquire(path, kMe);
            EXPECT_EQ(again.outcome, Outcome::HeldByOther);
            EXPECT_FALSE(again.lock.has_value());
            EXPECT_TRUE(again.problem.Ok());
        }
    }
    EXPECT_EQ(InstanceLock::Acquire(path, kMe).outcome, Outcome::Acquired);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ApplicationInstance, AMovedLockKeepsHolding) {
    TempFolder dir;
    const std::string path = dir / "kestrana.lock";
    std::optional<InstanceLock> moved;
    {
        InstanceLock::Attempt first = InstanceLock::Acquire(path, kMe);
        ASSERT_EQ(first.outcome, Outcome::Acquired);
        moved.emplace(std::move(*first.lock));
    } // the moved-from lock is gone; the lock must still be held
    EXPECT_EQ(InstanceLock::Acquire(path, kMe).outcome, Outcome::HeldByOther);
    moved.reset();
    EXPECT_EQ(InstanceLock::Acquire(path, kMe).outcome, Outcome::Acquired);
}

TEST(ApplicationInstance, LocksOnDifferentPathsAreIndependent) {
    TempFolder dir;
    const InstanceLock::Attempt a = InstanceLock::Acquire(dir / "a.lock", kMe);
    const InstanceLock::Attempt b = InstanceLock::Acquire(dir / "b.lock", kMe);
    EXPECT_EQ(a.outcome, Outcome::Acquired);
    EXPECT_EQ(b.outcome, Outcome::Acquired);
}

// Every way a lock path can be unusable: the program runs unprotected and is told why, and
// nothing is created or changed through the path.
TEST(ApplicationInstance, AnUnusableLockIsReportedAndNothingIsMadeThroughIt) {
    TempFolder dir;
    const std::string folder = dir / "folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Links planted at the lock path: to a file of the victim's, and to one not there yet.
    std::ofstream(dir / "victim") << "precious";
    const std::string toFile = dir / "link-to-file";
    ASSERT_EQ(::symlink((dir / "victim").c_str(), toFile.c_str()), 0);
    const std::string toNothing = dir / "link-to-nothing";
    ASSERT_EQ(::symlink((dir / "created-by-link").c_str(), toNothing.c_str()), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "missing/kestrana.lock", "No such file or directory"},
        {folder, "Is a directory"},
        {fifo, "it is not a regular file"},
        {toFile, "it is a symbolic link"},
        {toNothing, "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const InstanceLock::Attempt attempt = InstanceLock::Acquire(c.path, kMe);
        EXPECT_EQ(attempt.outcome, Outcome::Unprotected);
        EXPECT_FALSE(attempt.lock.has_value());
        EXPECT_EQ(attempt.problem.Message(),
                  "cannot use the lock file " + c.path + ": " + c.reason);
        EXPECT_EQ(attempt.Warning("kestrana"), "kestrana: cannot use the lock file " + c.path +
                                                   ": " + c.reason +
                                                   "; running without single-instance protection");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "created-by-link"));
    std::ifstream victim(dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Another user's lock file can neither keep the program from starting (by holding it) nor
// be used by it: it is refused, and the program runs unprotected and says so.
TEST(ApplicationInstance, ALockFileOfAnotherUserIsRefusedEvenWhileHeld) {
    TempFolder dir;
    const std::string path = dir / "kestrana.lock";
    // Simulated by owner: the file is ours, the program runs as someone else.
    InstanceLock::Attempt holder = InstanceLock::Acquire(path, kMe);
    ASSERT_EQ(holder.outcome, Outcome::Acquired);
    const InstanceLock::Attempt asOther = InstanceLock::Acquire(path, NotMe());
    EXPECT_EQ(asOther.outcome, Outcome::Unprotected);
    EXPECT_EQ(asOther.problem.Message(), "cannot use the lock file " + path +
                                             ": it belongs to another user (uid " +
                                             std::to_string(kMe) + ")");
}

TEST(ApplicationInstance, ALockFileGivenToAnotherUserIsRefusedEvenWhileHeld) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    // For real: the file belongs to another uid, which holds the lock on it.
    TempFolder dir;
    const std::string path = dir / "kestrana.lock";
    std::ofstream(path) << "";
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
    const int theirs = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(theirs, 0);
    ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
    const InstanceLock::Attempt attempt = InstanceLock::Acquire(path, kMe);
    EXPECT_EQ(attempt.outcome, Outcome::Unprotected);
    EXPECT_NE(attempt.problem.Message().find("uid 4242"), std::string::npos)
        << attempt.problem.Message();
    ::close(theirs);
}

TEST(ApplicationInstance, ALockFileOthersCanOpenIsMadePrivate) {
    TempFolder dir;
    const std::string path = dir / "kestrana.lock";
    std::ofstream(path) << "";
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const InstanceLock::Attempt attempt = InstanceLock::Acquire(path, kMe);
    ASSERT_EQ(attempt.outcome, Outcome::Acquired) << attempt.problem.Message();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ApplicationInstance, TheDefaultPlaceIsTheRuntimeFolderOrAPrivateFolder) {
    LockPlace place;
    place.runtimeDir = "/run/user/4242";
    place.user = 4242;
    EXPECT_EQ(InstanceLock::DefaultPath(place), "/run/user/4242/kestrana.lock");
    place.runtimeDir.reset();
    place.tempRoot = "/tmp";
    EXPECT_EQ(InstanceLock::DefaultPath(place), "/tmp/kestrana-4242/kestrana.lock");
}

TEST(ApplicationInstance, WithoutARuntimeFolderThePrivateFolderIsMadeAndUsed) {
    TempFolder dir;
    LockPlace place;
    place.tempRoot = dir.Path().string();
    place.user = kMe;
    const std::string folder = dir / ("kestrana-" + std::to_string(kMe));
    InstanceLock::Attempt first = InstanceLock::AcquireDefault(place);
    ASSERT_EQ(first.outcome, Outcome::Acquired) << first.problem.Message();
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/kestrana.lock"));
    EXPECT_EQ(InstanceLock::AcquireDefault(place).outcome, Outcome::HeldByOther);

    place.runtimeDir = dir / "runtime";
    ASSERT_EQ(::mkdir(place.runtimeDir->c_str(), 0700), 0);
    EXPECT_EQ(InstanceLock::AcquireDefault(place).outcome, Outcome::Acquired);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "runtime/kestrana.lock"));

    place.runtimeDir = dir / "no-such-runtime"; // pointing nowhere: said, not fallen back from
    const InstanceLock::Attempt nowhere = InstanceLock::AcquireDefault(place);
    EXPECT_EQ(nowhere.outcome, Outcome::Unprotected);
    EXPECT_NE(nowhere.problem.Message().find("no-such-runtime/kestrana.lock"), std::string::npos)
        << nowhere.problem.Message();
}

// The predictable name in a shared folder, taken before us: a planted link, a folder of
// another user, a folder others may write into. Each is refused and left alone.
TEST(ApplicationInstance, APlantedPrivateFolderIsRefused) {
    TempFolder dir;
    struct Case {
        const char* what;
        std::function<void(const char* folder)> plant;
        uid_t user; // the user the program runs as, who names the folder
        std::string reason;
    };
    const std::string elsewhere = dir / "elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    const std::vector<Case> cases = {
        {"a link to a folder of the attacker's",
         [&](const char* f) { ASSERT_EQ(::symlink(elsewhere.c_str(), f), 0); }, kMe,
         "it is a symbolic link"},
        {"a file", [](const char* f) { std::ofstream(f) << ""; }, kMe, "it is not a folder"},
        {"a folder others may write into",
         [](const char* f) {
             ASSERT_EQ(::mkdir(f, 0700), 0);
             ASSERT_EQ(::chmod(f, 0777), 0);
         },
         kMe, "others may write into it"},
        {"a folder of another user (simulated by owner)",
         [](const char* f) { ASSERT_EQ(::mkdir(f, 0700), 0); }, NotMe(),
         "it belongs to another user (uid " + std::to_string(kMe) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string planted = dir / ("kestrana-" + std::to_string(c.user));
        c.plant(planted.c_str());
        LockPlace place;
        place.tempRoot = dir.Path().string();
        place.user = c.user;
        const InstanceLock::Attempt attempt = InstanceLock::AcquireDefault(place);
        EXPECT_EQ(attempt.outcome, Outcome::Unprotected);
        EXPECT_EQ(attempt.problem.Message(),
                  "cannot use the lock folder " + planted + ": " + c.reason);
        EXPECT_FALSE(std::filesystem::exists(planted + "/kestrana.lock"));
        std::filesystem::remove_all(planted);
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(ApplicationInstance, APrivateFolderGivenToAnotherUserIsRefused) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    TempFolder dir;
    const std::string folder = dir / ("kestrana-" + std::to_string(kMe));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
    LockPlace place;
    place.tempRoot = dir.Path().string();
    place.user = kMe;
    const InstanceLock::Attempt attempt = InstanceLock::AcquireDefault(place);
    EXPECT_EQ(attempt.outcome, Outcome::Unprotected);
    EXPECT_EQ(attempt.problem.Message(),
              "cannot use the lock folder " + folder + ": it belongs to another user (uid 4242)");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
} // namespace kr
