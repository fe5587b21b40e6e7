// The single-instance lock.
#include "shell/single_instance.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kr {
namespace {

std::string TempLockPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("kr-test-" + std::to_string(::getpid()) + "-" + name + ".lock"))
        .string();
}

TEST(ApplicationInstance, SecondAcquireFailsUntilTheFirstIsReleased) {
    const std::string path = TempLockPath("twice");
    {
        std::optional<InstanceLock> first = InstanceLock::Acquire(path);
        ASSERT_TRUE(first.has_value());
        EXPECT_FALSE(InstanceLock::Acquire(path).has_value());
        EXPECT_FALSE(InstanceLock::Acquire(path).has_value()); // a failed try holds nothing
    }
    std::optional<InstanceLock> again = InstanceLock::Acquire(path);
    EXPECT_TRUE(again.has_value());
    std::filesystem::remove(path);
}

TEST(ApplicationInstance, AMovedLockKeepsHolding) {
    const std::string path = TempLockPath("moved");
    std::optional<InstanceLock> moved;
    {
        std::optional<InstanceLock> first = InstanceLock::Acquire(path);
        ASSERT_TRUE(first.has_value());
        moved.emplace(std::move(*first));
    } // the moved-from lock is gone; the lock must still be held
    EXPECT_FALSE(InstanceLock::Acquire(path).has_value());
    moved.reset();
    EXPECT_TRUE(InstanceLock::Acquire(path).has_value());
    std::filesystem::remove(path);
}

TEST(ApplicationInstance, LocksOnDifferentPathsAreIndependent) {
    const std::string a = TempLockPath("a");
    const std::string b = TempLockPath("b");
    std::optional<InstanceLock> first = InstanceLock::Acquire(a);
    std::optional<InstanceLock> second = InstanceLock::Acquire(b);
    EXPECT_TRUE(first.has_value());
    EXPECT_TRUE(second.has_value());
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(ApplicationInstance, AnUnopenableLockFileDoesNotStopTheProgram) {
    std::string error;
    const std::string path = "/nonexistent-kr-dir/sub/kestrana.lock";
    std::optional<InstanceLock> lock = InstanceLock::Acquire(path, &error);
    EXPECT_TRUE(lock.has_value());
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(ApplicationInstance, DefaultPathIsInTheRuntimeDirectory) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = saved != nullptr ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(InstanceLock::DefaultPath(), "/run/user/4242/kestrana.lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::DefaultPath(), "/tmp/kestrana-" + std::to_string(::getuid()) + ".lock");
    if (saved != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    }
}

} // namespace
} // namespace kr
