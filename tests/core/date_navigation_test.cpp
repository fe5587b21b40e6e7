// The navigation of the date-selection views, without windows: each command clamps at its
// bound and then asks for the date panel once, moved or not; nothing happens while a
// second-level view is open.
#include "core/commands.h"
#include "core/date_navigation.h"
#include "tests/support/recording_target.h"

#include <gtest/gtest.h>
#include <vector>

namespace kr {
namespace {

using test::RecordingTarget;

// A step over a list of drawLimit draws. The indices before and after lie in 0..drawLimit-1, so
// 374 draws end at 373.
struct DrawCase {
    int command;
    int drawLimit;
    int before;
    int after;
};

TEST(ApplyDateNavigation, ModesFiveAndEightClampAndAlwaysRedraw) {
    // Each bound is approached from both sides. Back 8 from 9 gives 1, from 8 exactly 0, and from
    // 7 stops at 0 instead of -1; forward 100 from 273 lands on 373, while from 274 it would reach
    // 374 and is held at 373. The rows with 40000 draws use indices above 32767, which a signed
    // 16-bit number could not hold.
    const DrawCase cases[] = {
        // command, drawLimit, selectedDraw before -> after
        {idDrawBack1, 374, 0, 0},
        {idDrawBack1, 374, 200, 199},
        {idDrawAhead1, 374, 373, 373},
        {idDrawAhead1, 374, 372, 373},
        {idDrawBack8, 374, 7, 0},
        {idDrawBack8, 374, 8, 0},
        {idDrawBack8, 374, 9, 1},
        {idDrawAhead8, 374, 370, 373},
        {idDrawAhead8, 374, 365, 373},
        {idDrawAhead8, 374, 364, 372},
        {idFirstEnteredDraw, 374, 250, 0},
        {idLastEnteredDraw, 374, 5, 373},
        {cmGoBack100, 374, 150, 50},
        {cmGoBack100, 374, 99, 0},
        {cmGoBack100, 374, 100, 0},
        {cmGoBack200, 374, 373, 173},
        {cmGoBack500, 374, 373, 0},
        {cmGoBack1000, 374, 373, 0},
        {cmGoForward100, 374, 0, 100},
        {cmGoForward100, 374, 273, 373},
        {cmGoForward100, 374, 274, 373},
        {cmGoForward200, 374, 173, 373},
        {cmGoForward500, 374, 0, 373},
        {cmGoForward1000, 374, 0, 373},
        // A grown history: every step reaches every draw.
        {cmGoForward1000, 40000, 0, 1000},
        {cmGoForward1000, 40000, 38999, 39999},
        {cmGoBack1000, 40000, 39999, 38999},
        {idDrawAhead8, 40000, 39990, 39998},
        {idDrawAhead8, 40000, 39992, 39999},
        {idLastEnteredDraw, 40000, 0, 39999},
    };
    // Both views run the same table, since they share the same bounds and steps.
    for (int mode : {ModeNumber(ViewMode::FrequencyChartDate), ModeNumber(ViewMode::TrendDate)}) {
        for (const DrawCase& c : cases) {
            AppState state;
            state.viewMode = static_cast<std::int16_t>(mode);
            state.drawCount = c.drawLimit;
            state.drawLimit = c.drawLimit;
            state.selectedDraw = c.before;
            // A fresh target for each case, so the comparison with a single cmShowDate proves
            // exactly one request, even where the index did not move.
            RecordingTarget target;
            // True means the command was handled, not that the selection changed: back 1 from 0
            // stays at 0 and still returns true.
            EXPECT_TRUE(ApplyDateNavigation(state, c.command, target));
            EXPECT_EQ(state.selectedDraw, c.after)
                << "command " << c.command << " from " << c.before << " in mode " << mode;
            EXPECT_EQ(target.calls, std::vector<int>{cmShowDate}) << c.command;
            EXPECT_EQ(state.drawLimit, c.drawLimit);
            EXPECT_EQ(state.viewMode, mode);
        }
    }
}

// A step in the entry-date view, where the position is a slot from 1 to 201 and the draw index
// follows from it as drawCount - 201 + slot. With 374 draws, slot 1 is draw 174, slot 200 the
// newest stored draw 373, and slot 201 the index 374 just past it.
struct SlotCase {
    int command;
    int slotBefore;
    int slotAfter;
    int drawAfter; // with drawCount 374
};

TEST(ApplyDateNavigation, EntryDateViewMovesSlotAndDrawTogether) {
    // Clamping acts on the slot and the draw follows: back 8 from slot 5 would be -3, is held at 1
    // and gives draw 174. From slot 201, idLastEnteredDraw moves backwards, to 200.
    const SlotCase cases[] = {
        // command, entrySlot before -> entrySlot, selectedDraw
        {idDrawAhead1, 200, 201, 374}, // the new draw after the newest
        {idDrawAhead1, 201, 201, 374}, // no further
        {idDrawBack1, 1, 1, 174},           {idDrawBack1, 200, 199, 372},
        {idDrawBack8, 201, 193, 366},       {idDrawBack8, 9, 1, 174},
        {idDrawBack8, 8, 1, 174},           {idDrawBack8, 5, 1, 174},
        {idDrawAhead8, 193, 201, 374},      {idDrawAhead8, 194, 201, 374},
        {idDrawAhead8, 192, 200, 373},      {idDrawAhead8, 1, 9, 182},
        {idLastEnteredDraw, 201, 200, 373}, // the newest stored draw, never the new one
        {idLastEnteredDraw, 1, 200, 373},
    };
    for (const SlotCase& c : cases) {
        AppState state;
        state.viewMode = ModeNumber(ViewMode::EntryDate);
        state.drawCount = 374;
        state.entrySlot = static_cast<std::int16_t>(c.slotBefore);
        // Slot and draw have to agree before the command runs, as they do in the view: slot 200
        // starts at draw 373. drawLimit is left at its default, because this view is bounded by
        // drawCount.
        state.selectedDraw = 374 - 201 + c.slotBefore;
        RecordingTarget target;
        EXPECT_TRUE(ApplyDateNavigation(state, c.command, target));
        EXPECT_EQ(state.entrySlot, c.slotAfter)
            << "command " << c.command << " from slot " << c.slotBefore;
        EXPECT_EQ(state.selectedDraw, c.drawAfter)
            << "command " << c.command << " from slot " << c.slotBefore;
        EXPECT_EQ(target.calls, std::vector<int>{cmShowDate}) << c.command;
    }
}

TEST(ApplyDateNavigation, EntryDateViewFollowsAGrownHistory) {
    // One state is carried through all the steps, so their order matters: each starts where the
    // one before it stopped.
    AppState state;
    state.viewMode = ModeNumber(ViewMode::EntryDate);
    state.drawCount = 40000;
    state.entrySlot = 5;
    // Slot 5 is draw 39804. Back 8 is held at slot 1, draw 39800, the oldest the view reaches with
    // 40000 draws.
    state.selectedDraw = 40000 - 201 + 5;
    RecordingTarget target;
    ASSERT_TRUE(ApplyDateNavigation(state, idDrawBack8, target));
    EXPECT_EQ(state.entrySlot, 1);
    EXPECT_EQ(state.selectedDraw, 39800);
    ASSERT_TRUE(ApplyDateNavigation(state, idDrawAhead8, target));
    ASSERT_TRUE(ApplyDateNavigation(state, idLastEnteredDraw, target));
    EXPECT_EQ(state.selectedDraw, 39999);
    // From slot 200 a step of 8 would give 208; it is held at 201, whose draw equals drawCount.
    ASSERT_TRUE(ApplyDateNavigation(state, idDrawAhead8, target));
    EXPECT_EQ(state.entrySlot, 201);
    EXPECT_EQ(state.selectedDraw, 40000);
}

TEST(ApplyDateNavigation, DoesNothingWhileASecondLevelViewIsOpen) {
    const int commands[] = {idDrawBack1,        idDrawAhead1,      idDrawBack8, idDrawAhead8,
                            idFirstEnteredDraw, idLastEnteredDraw, cmGoBack100, cmGoBack1000,
                            cmGoForward100,     cmGoForward1000};
    // These modes are refused whatever the command, so each command is tried in each of them.
    for (int mode : {11, 12, 13}) {
        for (int command : commands) {
            AppState state;
            state.viewMode = static_cast<std::int16_t>(mode);
            state.drawCount = 374;
            state.drawLimit = 374;
            // Draw 200 and slot 27 belong together, as 374 - 201 + 27 = 200, and both are far from
            // their bounds. Each listed command would therefore move the selection if it were let
            // through, and no clamp can hide that.
            state.selectedDraw = 200;
            state.entrySlot = 27;
            RecordingTarget target;
            EXPECT_FALSE(ApplyDateNavigation(state, command, target)) << command;
            EXPECT_EQ(state.selectedDraw, 200) << mode << " " << command;
            EXPECT_EQ(state.entrySlot, 27) << mode << " " << command;
            EXPECT_TRUE(target.calls.empty()) << mode << " " << command;
        }
    }
}

TEST(ApplyDateNavigation, CommandsAViewLacksChangeNothing) {
    struct Case {
        int mode;
        int command;
    };
    // The entry-date view takes the single and 8-draw steps but not the jump to the first draw or
    // the jumps by hundreds. Modes 0, 2 and 10 take none of the navigation, and the last rows are
    // commands that are not navigation at all, sent to views that do navigate.
    const Case cases[] = {
        {ModeNumber(ViewMode::EntryDate), idFirstEnteredDraw},
        {ModeNumber(ViewMode::EntryDate), cmGoBack100},
        {ModeNumber(ViewMode::EntryDate), cmGoForward1000},
        {0, idDrawBack1},
        {2, idDrawAhead1},
        {10, cmGoBack100},
        {ModeNumber(ViewMode::FrequencyChartDate), idExitView},
        {ModeNumber(ViewMode::TrendDate), idOpenSecondLevel},
        {ModeNumber(ViewMode::TrendDate), 305},
        {ModeNumber(ViewMode::TrendDate), 400},
    };
    for (const Case& c : cases) {
        AppState state;
        state.viewMode = static_cast<std::int16_t>(c.mode);
        state.drawCount = 374;
        state.drawLimit = 374;
        state.selectedDraw = 200;
        state.entrySlot = 27;
        RecordingTarget target;
        // False separates a command that does not apply from one that was clamped without moving,
        // which returns true and asks for a redraw. Here the target has to stay empty.
        EXPECT_FALSE(ApplyDateNavigation(state, c.command, target)) << c.mode << " " << c.command;
        EXPECT_EQ(state.selectedDraw, 200) << c.mode << " " << c.command;
        EXPECT_EQ(state.entrySlot, 27) << c.mode << " " << c.command;
        EXPECT_TRUE(target.calls.empty()) << c.mode << " " << c.command;
    }
}

} // namespace
} // namespace kr
