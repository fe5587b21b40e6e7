// The occurrences the store keeps beside the history, after each way the program's history
// changes: a save from data entry (a new draw and a correction), an import of results (new
// draws and corrections), and an undo of the file's newest change followed by the next start
// on the file. Each time they match counts made from scratch over the history then held.
#include "app/draw_commands.h"
#include "tests/support/draw_records.h"
#include "tests/support/occurrences_check.h"
#include "tests/support/program_on_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

using kr::storage::ChangeSource;
using kr::testing::ExpectOccurrencesOf;
using kr::testing::Numbers;
using kr::testing::TempFolder;

void ExpectInStep(const AnalyzerApplication& app) {
    ExpectOccurrencesOf(app.Store().History(), app.Store().Occurrences());
}

TEST(KeptOccurrences, FollowSavesImportsAndUndos) {
    TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    {
        std::unique_ptr<HeadlessProgram> program = kr::testing::ProgramOnFile(path);
        AnalyzerApplication& app = program->App();
        ExpectInStep(app);

        ASSERT_TRUE(app.SaveDraw(374, Numbers(2, 9, 14, 27, 33), ChangeSource::Entry).Ok());
        ExpectInStep(app);
        ASSERT_TRUE(app.SaveDraw(300, Numbers(1, 2, 3, 37, 38), ChangeSource::Entry).Ok());
        ExpectInStep(app);

        // Draw 374 corrected and two new draws.
        const ImportPlan plan = PlanImport("date,n1,n2,n3,n4,n5\n"
                                           "1997-02-28,2,9,14,27,34\n"
                                           "1997-03-03,1,5,12,20,38\n"
                                           "1997-03-05,6,7,8,9,10\n",
                                           "r.csv", app.Store().History(), ImportOptions{true});
        ASSERT_TRUE(plan.Ok());
        ASSERT_TRUE(app.ImportResults(plan).Ok());
        ASSERT_EQ(app.Store().DrawCount(), 377);
        ExpectInStep(app);

        // A save refused by the store's checks changes nothing.
        EXPECT_FALSE(app.SaveDraw(377, Numbers(1, 1, 2, 3, 4), ChangeSource::Entry).Ok());
        ExpectInStep(app);
    }
    // The newest change undone three times (the two imported draws removed, newest first, then
    // the import's correction of draw 374), the program started on the file after each.
    const storage::DrawFile file(path);
    for (int undo = 1; undo <= 3; ++undo) {
        SCOPED_TRACE(undo);
        ASSERT_TRUE(RunUndo(file).status.Ok());
        std::unique_ptr<HeadlessProgram> program = kr::testing::ProgramOnFile(path);
        ExpectInStep(program->App());
    }
    std::unique_ptr<HeadlessProgram> program = kr::testing::ProgramOnFile(path);
    EXPECT_EQ(program->App().Store().DrawCount(), 375);
    EXPECT_EQ(program->App().Store().History()[374], Numbers(2, 9, 14, 27, 33));
}

} // namespace
} // namespace kr
