// The save step of the application: a correction or an addition reaches the draw file first
// and only then the store and the AppState (history, ring, drawCount, RecentDraws), and a
// save that fails changes nothing anywhere. The message dialog the failure is shown in.
#include "hosts/headless/headless_program.h"
#include "hosts/headless/probe.h"
#include "platform/dialog_layout.h"
#include "probe_json.h"
#include "shell/draw_data.h"
#include "tests/support/draw_files.h"
#include "tests/support/program_on_file.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace kr {
namespace {

using kr::storage::ChangeSource;
using kr::testing::FileBytes;
using kr::testing::Numbers;
using kr::testing::Shipped;
using kr::testing::TempFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// What a save may change, taken whole so that a test sees any other change too.
struct Snapshot {
    DrawHistory history;
    RecentRing ring;
    std::int32_t drawCount = 0;
    RecentDraws recent;

    static Snapshot Of(AnalyzerApplication& app) {
        return {app.Store().History(), app.Store().Ring(), app.State().drawCount,
                app.State().recentDraws};
    }
};

void ExpectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.history, b.history);
    EXPECT_EQ(a.ring.ringPos, b.ring.ringPos);
    EXPECT_EQ(a.ring.ringWraps, b.ring.ringWraps);
    EXPECT_EQ(a.ring.slots, b.ring.slots);
    EXPECT_EQ(a.drawCount, b.drawCount);
    EXPECT_EQ(a.recent.rows, b.recent.rows);
}

class DrawSaveTest : public ::testing::Test {
protected:
    // A program on the draw file at path (created at the first save).
    std::unique_ptr<HeadlessProgram> OnFile(storage::FileOptions options = {}) {
        return kr::testing::ProgramOnFile(path, std::move(options));
    }
    DrawHistory Reloaded() const {
        return storage::DrawFile(path).Load().Value().value_or(DrawHistory());
    }

    TempFolder folder;
    std::string path = folder / "draws.sqlite3";
};

// One of the 200 recent draws corrected: its history index, its RecentDraws slot and its
// ring slot take the numbers; nothing else moves. Slots from the shipped header: slot 1 is
// index 174 in ring slot 175, slot 26 index 199 in ring slot 200, slot 27 index 200 in ring
// slot 1, slot 200 index 373 in ring slot 174.
TEST_F(DrawSaveTest, ACorrectionChangesItsThreePlacesAndNothingElse) {
    struct Case {
        std::int32_t index;
        int slot;
        int ringSlot;
    };
    for (const Case c :
         {Case{174, 1, 175}, Case{199, 26, 200}, Case{200, 27, 1}, Case{373, 200, 174}}) {
        SCOPED_TRACE(c.index);
        std::filesystem::remove(path);
        std::unique_ptr<HeadlessProgram> program = OnFile();
        AnalyzerApplication& app = program->App();
        const Snapshot before = Snapshot::Of(app);
        const DrawRecord numbers = Numbers(3, 8, 17, 29, 38);
        ASSERT_NE(before.history[static_cast<std::size_t>(c.index)], numbers);

        ASSERT_TRUE(app.SaveDraw(c.index, numbers, ChangeSource::Entry).Ok());

        Snapshot expected = before;
        expected.history[static_cast<std::size_t>(c.index)] = numbers;
        expected.recent.Slot(c.slot) = numbers;
        expected.ring.slots[static_cast<std::size_t>(c.ringSlot)] = numbers;
        ExpectSame(Snapshot::Of(app), expected);
        EXPECT_EQ(app.State().drawCount, 374);
        EXPECT_EQ(app.Store().Ring().ringPos, 174);
        EXPECT_EQ(app.Store().Ring().ringWraps, 1);
        EXPECT_EQ(Reloaded(), expected.history); // on disk as well
    }
}

TEST_F(DrawSaveTest, AnAdditionGrowsTheHistoryAndRebuildsTheRecentDraws) {
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    const Snapshot before = Snapshot::Of(app);
    const DrawRecord numbers = Numbers(2, 9, 14, 27, 33);

    ASSERT_TRUE(app.SaveDraw(374, numbers, ChangeSource::Entry).Ok());

    EXPECT_EQ(app.State().drawCount, 375);
    EXPECT_EQ(app.Store().DrawCount(), 375);
    EXPECT_EQ(app.Store().History().back(), numbers);
    const RecentRing ring = app.Store().Ring();
    EXPECT_EQ(ring.ringPos, 175);
    EXPECT_EQ(ring.ringWraps, 1);
    EXPECT_EQ(ring.slots[175], numbers);
    const RecentDraws& recent = app.State().recentDraws;
    EXPECT_EQ(recent.Slot(200), numbers);
    EXPECT_EQ(recent.Slot(201), DrawRecord{});
    for (int s = 1; s <= 199; ++s) {
        ASSERT_EQ(recent.Slot(s), before.recent.Slot(s + 1)) << "slot " << s;
    }
    EXPECT_EQ(recent.Slot(1), Shipped()[175]);

    DrawHistory expected = Shipped();
    expected.push_back(numbers);
    EXPECT_EQ(Reloaded(), expected);
    EXPECT_EQ(app.File()->Changes().Value().size(), 1u);
}

// ringPos 200 with 400 draws: the next draw takes ring slot 1, ringWraps grows, drawCount
// is still ringWraps * 200 + ringPos.
TEST_F(DrawSaveTest, AnAdditionAfterRingSlot200WrapsToSlot1) {
    const DrawHistory synthetic = kr::testing::SyntheticHistory(400);
    ASSERT_TRUE(
        storage::DrawFile(path).Apply(synthetic, std::span<const storage::HistoryChange>()).Ok());
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    ASSERT_EQ(app.State().drawCount, 400);
    ASSERT_EQ(app.Store().Ring().ringPos, 200);
    ASSERT_EQ(app.Store().Ring().ringWraps, 1);
    const DrawRecord numbers = Numbers(4, 11, 19, 23, 30);

    ASSERT_TRUE(app.SaveDraw(400, numbers, ChangeSource::Entry).Ok());

    const RecentRing ring = app.Store().Ring();
    EXPECT_EQ(ring.ringPos, 1);
    EXPECT_EQ(ring.ringWraps, 2);
    EXPECT_EQ(app.State().drawCount, 401);
    EXPECT_EQ(ring.slots[1], numbers);
    EXPECT_EQ(ring.slots[2], synthetic[201]); // the oldest draw still in the ring
    EXPECT_EQ(app.State().recentDraws.Slot(1), synthetic[201]);
    EXPECT_EQ(app.State().recentDraws.Slot(199), synthetic[399]);
    EXPECT_EQ(app.State().recentDraws.Slot(200), numbers);
    EXPECT_EQ(app.State().recentDraws.Slot(201), DrawRecord{});
    EXPECT_EQ(Reloaded().size(), 401u);
}

TEST_F(DrawSaveTest, WithoutAFileASaveChangesTheMemoryOnly) {
    HeadlessProgram program;
    AnalyzerApplication& app = program.App();
    ASSERT_EQ(app.File(), nullptr);
    ASSERT_TRUE(app.SaveDraw(374, Numbers(2, 9, 14, 27, 33), ChangeSource::Entry).Ok());
    EXPECT_EQ(app.State().drawCount, 375);
    EXPECT_EQ(app.State().recentDraws.Slot(200), Numbers(2, 9, 14, 27, 33));
}

TEST_F(DrawSaveTest, AFailedSaveChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::int32_t index;
        DrawRecord numbers;
        const char* error;
    };
    const Case cases[] = {
        {"number 0", 374, Numbers(0, 9, 14, 27, 33), "draw index 374: record: number 1 is 0"},
        {"number 39", 373, Numbers(6, 24, 25, 26, 39), "history index 373: record: number 5 is 39"},
        {"repeat", 373, Numbers(6, 24, 24, 26, 36), "number 24 appears twice"},
        {"past the new draw", 375, Numbers(1, 2, 3, 4, 5), "draw index 375: no such draw"},
        {"negative index", -1, Numbers(1, 2, 3, 4, 5), "draw index -1: no such draw"},
    };
    std::unique_ptr<HeadlessProgram> program = OnFile();
    AnalyzerApplication& app = program->App();
    const Snapshot before = Snapshot::Of(app);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status saved = app.SaveDraw(c.index, c.numbers, ChangeSource::Entry);
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.Message(), HasSubstr(c.error));
        ExpectSame(Snapshot::Of(app), before);
    }
    EXPECT_TRUE(folder.Names().empty()); // nothing was written, not even the first file
}

TEST_F(DrawSaveTest, AFileThatCannotBeWrittenChangesNothingInMemory) {
    // An existing file, then the same program opened on it read-only (as on a read-only
    // medium), and one whose file another program holds locked.
    ASSERT_TRUE(
        storage::DrawFile(path).Apply(Shipped(), std::span<const storage::HistoryChange>()).Ok());
    const std::string bytes = FileBytes(path);

    storage::FileOptions readOnly;
    readOnly.readOnly = true;
    std::unique_ptr<HeadlessProgram> program = OnFile(readOnly);
    Snapshot before = Snapshot::Of(program->App());
    Status saved = program->App().SaveDraw(374, Numbers(2, 9, 14, 27, 33), ChangeSource::Entry);
    EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: the file is read-only"));
    ExpectSame(Snapshot::Of(program->App()), before);

    program = OnFile();
    before = Snapshot::Of(program->App());
    {
        kr::testing::RawDatabase other(path);
        other.Must("BEGIN IMMEDIATE");
        saved = program->App().SaveDraw(373, Numbers(6, 7, 25, 26, 36), ChangeSource::Entry);
        EXPECT_THAT(saved.Message(),
                    StartsWith(path + ": cannot save: the file is locked by another program"));
        ExpectSame(Snapshot::Of(program->App()), before);
        other.Must("ROLLBACK");
    }
    EXPECT_EQ(FileBytes(path), bytes);
}

// The failure reaches the user in a message dialog built at run time, which the headless
// runner records like any other dialog and the probe reports with its text.
TEST_F(DrawSaveTest, AFailureIsShownInAMessageDialog) {
    HeadlessProgram program;
    const std::string text = "/x/draws.sqlite3: cannot save: the disk is full";
    EXPECT_EQ(
        program.Desktop().RunDialog(*program.Main(), ui::MessageDialog("Enter New Data", text)),
        ui::DialogEnd::Ok);
    const HeadlessDialog* shown = program.LastDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, ui::kMessageDialogName);
    EXPECT_EQ(shown->caption, "Enter New Data");
    ASSERT_NE(shown->dialog, nullptr);
    ASSERT_EQ(shown->dialog->controls.size(), 2u);
    EXPECT_EQ(shown->dialog->controls[0].text, text);
    EXPECT_EQ(shown->dialog->controls[1].kind, ui::ControlKind::DefPushButton);
    EXPECT_EQ(shown->dialog->controls[1].id, 1);
    EXPECT_EQ(shown->dialog->controls[1].text, "OK");

    bool ok = false;
    const testing::Json state = testing::ParseJson(probe::StateJson(program), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(state["dialog"]["name"].string, "MESSAGE");
    ASSERT_EQ(state["dialog"]["texts"].array.size(), 1u);
    EXPECT_EQ(state["dialog"]["texts"][0].string, text);
}

} // namespace
} // namespace kr
