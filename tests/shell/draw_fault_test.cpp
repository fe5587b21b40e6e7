// Faults at the draw file's boundary that come from outside the program while it runs: the
// file locked by another process, and the file replaced by something that is no draw file.
// Each save fails with its clear message, the program keeps what it had in memory, and the
// file is left as the other program made it.
#include "hosts/headless/headless_program.h"
#include "shell/draw_data.h"
#include "tests/support/draw_files.h"
#include "tests/support/program_on_file.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kr {
namespace {

using kr::storage::ChangeSource;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::TempFolder;
using kr::testing::WriteBytes;
using ::testing::HasSubstr;

class DrawFaultTest : public ::testing::Test {
protected:
    // A draw file holding the shipped history and one saved draw.
    void SetUp() override {
        std::unique_ptr<HeadlessProgram> first = Program();
        ASSERT_TRUE(first->App().SaveDraw(374, Numbers(1, 2, 3, 4, 5), ChangeSource::Entry).Ok());
    }
    std::unique_ptr<HeadlessProgram> Program() { return kr::testing::ProgramOnFile(path); }

    TempFolder folder;
    std::string path = folder / "draws.sqlite3";
};

// Another process holds the file's write lock: the save fails, nothing moves, and once that
// process has gone the same save goes through.
TEST_F(DrawFaultTest, AFileLockedByAnotherProcessFailsTheSaveAndLosesNothing) {
    std::unique_ptr<HeadlessProgram> program = Program();
    const DrawHistory before = program->App().Store().History();

    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other program: takes the write lock, says so, and holds it until told.
        RawDatabase other(path);
        const char ok =
            other.Run("BEGIN IMMEDIATE; UPDATE draws SET n1 = n1 WHERE draw_index = 0") == 0 ? 'y'
                                                                                             : 'n';
        (void)!::write(locked[1], &ok, 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        other.Run("ROLLBACK");
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    const std::string bytes = FileBytes(path);

    const Status saved = program->App().SaveDraw(375, Numbers(6, 7, 8, 9, 10), ChangeSource::Entry);
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), HasSubstr("the file is locked by another program"));
    EXPECT_EQ(program->App().Store().History(), before);
    EXPECT_EQ(program->State().drawCount, 375);
    EXPECT_EQ(FileBytes(path), bytes);

    ASSERT_EQ(::write(release[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(program->App().SaveDraw(375, Numbers(6, 7, 8, 9, 10), ChangeSource::Entry).Ok());
    EXPECT_EQ(program->State().drawCount, 376);
    for (int fd : {locked[0], locked[1], release[0], release[1]}) {
        ::close(fd);
    }
}

// Another program puts something else where the file was, in place or by a rename: the save
// fails naming the file, the program keeps its draws in memory, and what is there now is not
// overwritten.
TEST_F(DrawFaultTest, AFileReplacedByGarbageIsNotOverwritten) {
    for (const bool byRename : {false, true}) {
        SCOPED_TRACE(byRename ? "replaced by a rename" : "overwritten in place");
        std::unique_ptr<HeadlessProgram> program = Program();
        const DrawHistory before = program->App().Store().History();
        const std::string garbage(4096, '\x5a');
        if (byRename) {
            const std::string other = folder / "other";
            WriteBytes(other, garbage);
            std::filesystem::rename(other, path);
        } else {
            WriteBytes(path, garbage);
        }
        const Status saved =
            program->App().SaveDraw(375, Numbers(6, 7, 8, 9, 10), ChangeSource::Entry);
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.Message(), HasSubstr(path));
        EXPECT_EQ(program->App().Store().History(), before);
        EXPECT_EQ(program->State().drawCount, 375);
        EXPECT_EQ(FileBytes(path), garbage);
        // Put a good file back for the next round.
        std::filesystem::remove(path);
        std::unique_ptr<HeadlessProgram> again = Program();
        ASSERT_TRUE(again->App().SaveDraw(374, Numbers(1, 2, 3, 4, 5), ChangeSource::Entry).Ok());
    }
}

} // namespace
} // namespace kr
