/*
 * Checks how ApplySelectionCommand turns a command number into a change of the tested number or of
 * the draws to test, and which redraw follows. Each test sets up an AppState, passes it in with a
 * RecordingTarget, and then compares the state and the recorded calls. A handled command returns
 * true and records one redraw; a command that is not handled returns false and leaves state and
 * target untouched.
 */
#include "core/commands.h"
#include "core/selection_commands.h"
#include "tests/support/recording_target.h"

#include <gtest/gtest.h>
#include <vector>

namespace kr {
namespace {

using test::RecordingTarget;
constexpr int kInvalidate = RecordingTarget::kInvalidate;

// One command applied to one starting state. The expected redraw is either kInvalidate or the
// command cmShowSkipTable.
struct CommandCase {
    int viewMode;
    int command;
    int testedBefore;
    int expectTested;
    int expectDrawsToTest;
    int expectRedraw;
};

TEST(ApplySelectionCommand, SetsTheFieldAndRedrawsByTheRule) {
    // Commands 601 to 638 pick the number command - 600, 101 to 106 set command - 100 draws, and
    // 717 to 721 set command - 716. 1015 steps down and 1016 up, wrapping between 1 and 38. In
    // mode 9 these send cmShowSkipTable, except for the span buttons.
    const CommandCase cases[] = {
        // mode, command, tested before -> tested, drawsToTest, redraw
        {2, 601, 20, 1, 3, kInvalidate},      {2, 617, 1, 17, 3, kInvalidate},
        {2, 638, 1, 38, 3, kInvalidate},      {9, 617, 1, 17, 3, cmShowSkipTable},
        {12, 625, 4, 25, 3, kInvalidate},     {9, 101, 5, 5, 1, cmShowSkipTable},
        {9, 106, 5, 5, 6, cmShowSkipTable},   {9, 103, 5, 5, 3, cmShowSkipTable},
        {2, 104, 5, 5, 4, kInvalidate},       {1, 717, 5, 5, 1, kInvalidate},
        {1, 721, 5, 5, 5, kInvalidate},       {3, 719, 5, 5, 3, kInvalidate},
        {9, 718, 5, 5, 2, kInvalidate}, // span buttons never send cmShowSkipTable
        {2, 1015, 1, 38, 3, kInvalidate},     {2, 1015, 2, 1, 3, kInvalidate},
        {2, 1015, 38, 37, 3, kInvalidate},    {2, 1016, 38, 1, 3, kInvalidate},
        {2, 1016, 37, 38, 3, kInvalidate},    {2, 1016, 1, 2, 3, kInvalidate},
        {9, 1015, 1, 38, 3, cmShowSkipTable}, {9, 1016, 38, 1, 3, cmShowSkipTable},
        {12, 1016, 10, 11, 3, kInvalidate},
    };
    for (const auto& c : cases) {
        AppState state;
        state.viewMode = static_cast<std::int16_t>(c.viewMode);
        state.testedNumber = static_cast<std::int16_t>(c.testedBefore);
        // A fixed start of 3 shows that the number commands leave this field alone.
        state.drawsToTest = 3;
        RecordingTarget target;
        EXPECT_TRUE(ApplySelectionCommand(state, c.command, target)) << c.command;
        EXPECT_EQ(state.testedNumber, c.expectTested) << "command " << c.command;
        EXPECT_EQ(state.drawsToTest, c.expectDrawsToTest) << "command " << c.command;
        // Comparing the whole list also catches a second redraw or one of the wrong kind.
        EXPECT_EQ(target.calls, std::vector<int>{c.expectRedraw})
            << "command " << c.command << " in mode " << c.viewMode;
        EXPECT_EQ(state.viewMode, c.viewMode);
    }
}

TEST(ApplySelectionCommand, EveryNumberToTestCommandMapsToItsNumber) {
    for (int command = 601; command <= 638; ++command) {
        AppState state;
        state.viewMode = 2;
        RecordingTarget target;
        ASSERT_TRUE(ApplySelectionCommand(state, command, target));
        EXPECT_EQ(state.testedNumber, command - 600);
    }
}

TEST(ApplySelectionCommand, RepeatedChoiceRedrawsEachTime) {
    AppState state;
    state.viewMode = 1;
    RecordingTarget target;
    // The second call finds the value already set to 3 and must still redraw, so an early return
    // for an unchanged value would fail here.
    EXPECT_TRUE(ApplySelectionCommand(state, idSpan50, target));
    EXPECT_TRUE(ApplySelectionCommand(state, idSpan50, target));
    EXPECT_EQ(state.drawsToTest, 3);
    EXPECT_EQ(target.calls, (std::vector<int>{kInvalidate, kInvalidate}));
}

TEST(ApplySelectionCommand, StepsWrapAroundTheWholeRange) {
    AppState state;
    state.viewMode = 2;
    state.testedNumber = 1;
    RecordingTarget target;
    // 38 steps up go once round the range: 1 to 38, then back to 1. The single step down then
    // wraps the other way, and each of the 39 steps redraws.
    for (int i = 0; i < 38; ++i) {
        ApplySelectionCommand(state, idNumberUp, target);
    }
    EXPECT_EQ(state.testedNumber, 1);
    ApplySelectionCommand(state, idNumberDown, target);
    EXPECT_EQ(state.testedNumber, 38);
    EXPECT_EQ(target.calls.size(), 39u);
}

TEST(ApplySelectionCommand, OtherCommandsChangeNothing) {
    // Several values lie just outside a handled range, such as 100 and 107, 600 and 639, 716 and
    // 722, or 1014 and 1017. A bound off by one would, for example, let 639 select a number 39.
    const int others[] = {0,    12,   100,  107,  109,  600,  639,   716,   722,
                          1000, 1013, 1014, 1017, 1020, 1021, 11115, 11117, 119};
    for (int command : others) {
        AppState state;
        state.viewMode = 9;
        state.testedNumber = 17;
        state.drawsToTest = 4;
        RecordingTarget target;
        EXPECT_FALSE(ApplySelectionCommand(state, command, target)) << command;
        EXPECT_EQ(state.testedNumber, 17) << command;
        EXPECT_EQ(state.drawsToTest, 4) << command;
        EXPECT_TRUE(target.calls.empty()) << command;
    }
}

} // namespace
} // namespace kr
