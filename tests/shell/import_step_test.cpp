// The import step of the application (the preview dialog's "Import"): the plan's corrections
// and additions reach the draw file first, in one transaction, and only then the store,
// RecentDraws and drawCount; an import that cannot be made changes nothing anywhere.
#include "tests/support/draw_files.h"
#include "tests/support/program_on_file.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kr {
namespace {

using kr::storage::ChangeSource;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;
using kr::testing::TempFolder;
using ::testing::HasSubstr;

// Draw 373 corrected (the shipped 6 24 25 26 36), two new draws after it.
constexpr std::string_view kResults = "date,n1,n2,n3,n4,n5\n"
                                      "1997-02-26,6,7,25,26,36\n"
                                      "1997-02-28,2,9,14,27,33\n"
                                      "1997-03-03,1,5,12,20,38\n";

class ImportStepTest : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessProgram> OnFile() { return kr::testing::ProgramOnFile(path); }

    TempFolder folder;
    std::string path = folder / "draws.sqlite3";
};

TEST_F(ImportStepTest, TheFileFirstThenTheStoreRecentDrawsAndDrawCount) {
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    const ImportPlan plan =
        PlanImport(kResults, "r.csv", app.Store().History(), ImportOptions{true});
    ASSERT_TRUE(plan.Ok());
    ASSERT_TRUE(app.ImportResults(plan).Ok());

    DrawHistory expected = Shipped();
    expected[373] = Numbers(6, 7, 25, 26, 36);
    expected.push_back(Numbers(2, 9, 14, 27, 33));
    expected.push_back(Numbers(1, 5, 12, 20, 38));
    EXPECT_EQ(app.Store().History(), expected);
    EXPECT_EQ(app.State().drawCount, 376);
    EXPECT_EQ(app.State().recentDraws.Slot(198), Numbers(6, 7, 25, 26, 36));
    EXPECT_EQ(app.State().recentDraws.Slot(200), Numbers(1, 5, 12, 20, 38));
    EXPECT_EQ(app.State().recentDraws.Slot(1), Shipped()[176]);
    EXPECT_EQ(app.State().recentDraws.Slot(201), DrawRecord{});

    EXPECT_EQ(storage::DrawFile(path).Load().Value().value(), expected);
    const auto log = storage::DrawFile(path).Changes().Value();
    ASSERT_EQ(log.size(), 3u);
    for (const auto& logged : log) {
        EXPECT_EQ(logged.change.source, ChangeSource::Import);
    }
}

// Another program wrote a draw into the file since it was loaded: the commit is refused, and
// the program's history stays as it was (the file too).
TEST_F(ImportStepTest, AFailedCommitChangesNothing) {
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    ASSERT_TRUE(
        storage::DrawFile(path).Apply(Shipped(), std::span<const storage::HistoryChange>()).Ok());
    RawDatabase(path).Must("INSERT INTO draws VALUES (374, 1, 2, 3, 4, 5)");
    const std::string bytes = FileBytes(path);
    const RecentDraws recent = app.State().recentDraws;

    const ImportPlan plan = PlanImport(kResults, "r.csv", app.Store().History());
    const Status imported = app.ImportResults(plan);
    EXPECT_THAT(imported.Message(), HasSubstr("changed by another program"));
    EXPECT_EQ(app.Store().History(), Shipped());
    EXPECT_EQ(app.State().drawCount, 374);
    EXPECT_EQ(app.State().recentDraws.rows, recent.rows);
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(ImportStepTest, APlanWithErrorsOrOfAnotherHistoryIsRefused) {
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    const ImportPlan faulty = PlanImport("1997-02-28,2,9,14,27,39\n", "r.csv", Shipped());
    EXPECT_THAT(app.ImportResults(faulty).Message(), HasSubstr("nothing is imported"));
    DrawHistory shorter = Shipped();
    shorter.pop_back();
    const ImportPlan stale = PlanImport("1997-02-26,6,24,25,26,36\n", "r.csv", shorter);
    ASSERT_TRUE(stale.Ok());
    EXPECT_THAT(app.ImportResults(stale).Message(), HasSubstr("checked against 373"));
    EXPECT_EQ(app.Store().History(), Shipped());
    EXPECT_TRUE(folder.Names().empty()); // no file was created
}

} // namespace
} // namespace kr
