// The probe and the draw file: --data FILE runs on a saved file, a damaged file ends the
// probe with status 1 and one line naming it, and without --data nothing is written.
#include "hosts/headless/probe.h"
#include "probe_json.h"
#include "shell/single_instance.h"
#include "storage/draw_file.h"
#include "tests/support/draw_files.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace kr {
namespace {

using kr::testing::Shipped;
using kr::testing::TempFolder;
using ::testing::HasSubstr;

// Runs the probe's main function in process on a draw file that is saved, not yet made or damaged,
// then compares its status, its two output streams and what is left on disk. The fixture's Probe
// puts a lock option before the test's arguments and gathers a result, from which DrawCount reads
// the number of draws. The last test starts the built binary through the shell instead, so that
// the probe gets an environment of its own.
struct ProbeRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ProbeDataTest : public ::testing::Test {
protected:
    ProbeRun Probe(std::vector<std::string> args, const std::string& script = "dump state\n") {
        // The lock file goes into lockFolder, apart from folder, so a test can check that the
        // probe left nothing in folder. The option goes in front, so a test's last argument is
        // also the last one the probe sees.
        args.insert(args.begin(), {"--lock", lockFolder / "probe.lock"});
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ProbeRun run;
        LockPlace place = LockPlace::FromEnvironment();
        place.runtimeDir = lockFolder.Path().string(); // never used: --lock names the lock
        run.status = probe::ProbeMain(
            args, in, out, err, [](const char*) { return std::nullopt; }, place);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    long long DrawCount(const ProbeRun& run) {
        bool ok = false;
        // Takes the first line alone, or the whole output if it has no line end. A state without
        // drawCount gives 0, through Json's null value.
        const testing::Json state = testing::ParseJson(run.out.substr(0, run.out.find('\n')), ok);
        EXPECT_TRUE(ok) << run.out;
        return state["drawCount"].number;
    }

    TempFolder folder;
    TempFolder lockFolder;
    std::string path = folder / "draws.sqlite3";
};

TEST_F(ProbeDataTest, RunsOnASavedFile) {
    // The shipped history has 374 draws, so index 374 is the next place and the count becomes 375.
    const storage::HistoryChange added{374, std::nullopt, DrawRecord{{2, 9, 14, 27, 33}},
                                       storage::ChangeSource::Entry};
    ASSERT_TRUE(storage::DrawFile(path).Apply(Shipped(), added).Ok());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data", path}, std::vector<std::string>{"--data=" + path}}) {
        const ProbeRun run = Probe(args);
        ASSERT_EQ(run.status, probe::kExitOk) << run.err;
        EXPECT_EQ(DrawCount(run), 375);
    }
}

TEST_F(ProbeDataTest, WithANameForAFileNotMadeYetRunsOnTheShippedHistory) {
    const ProbeRun run = Probe({"--data", path});
    ASSERT_EQ(run.status, probe::kExitOk) << run.err;
    EXPECT_EQ(DrawCount(run), 374);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ProbeDataTest, ADamagedFileEndsTheProbeWithOneLineAndIsLeftAsItWas) {
    // An empty list of changes still makes the file with the shipped draws, which gives the UPDATE
    // below a row 12 to change.
    ASSERT_TRUE(
        storage::DrawFile(path).Apply(Shipped(), std::span<const storage::HistoryChange>()).Ok());
    {
        kr::testing::RawDatabase raw(path);
        // SQLite would hold the UPDATE to the table's CHECK constraints, so they are switched off
        // on this connection first.
        raw.Must("PRAGMA ignore_check_constraints = ON; "
                 "UPDATE draws SET n3 = 39 WHERE draw_index = 12");
    }
    // Read once raw has gone out of scope, so these are the bytes the probe will find.
    const std::string bytes = kr::testing::FileBytes(path);
    const ProbeRun run = Probe({"--data", path});
    EXPECT_EQ(run.status, probe::kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "kestrana-probe: " + path +
                  ": draw index 12: record: number 3 is 39, outside 1..38 (2 5 39 34 37)\n");
    EXPECT_EQ(kr::testing::FileBytes(path), bytes);
}

TEST_F(ProbeDataTest, DataWithoutAFileIsAUsageError) {
    const ProbeRun run = Probe({"--data"});
    EXPECT_EQ(run.status, probe::kExitUsage);
    EXPECT_THAT(run.err, HasSubstr("--data needs a file"));
}

// The built probe, with HOME and XDG_DATA_HOME pointing into a folder of the test's own:
// without --data it reads no draw file there and writes none.
TEST_F(ProbeDataTest, WithoutDataTheProbeWritesNoFile) {
    const std::string home = folder / "home";
    const std::string data = folder / "data";
    // is_empty throws on a missing path, so both folders must exist before the run.
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(data);
    // The assignments stand after the pipe, so they reach the probe and not printf. The status of
    // the pipeline is that of its last command, the probe.
    const std::string command = "printf 'dump state\\n' | HOME='" + home + "' XDG_DATA_HOME='" +
                                data + "' '" + KR_PROBE_EXE + "' --lock '" +
                                (lockFolder / "bin.lock") + "' > /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

} // namespace
} // namespace kr
