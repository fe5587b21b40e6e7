// Opening and closing views through the shared dispatch table, the selection commands on a
// view, command routing and commands that fit nothing.
//
// Sections, one a test suite, in order: MainWindowViews, ChartArea.
#include "core/commands.h"
#include "headless_test_views.h"
#include "hosts/headless/headless_program.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace kr {
namespace {

using testing::TestCatalog;
using testing::TestView;

// Drives whole headless programs and checks how commands travel between the main window and a view
// above it. OpenView presses a main button and paints, which leaves a view with nothing invalid;
// the tests then press, choose, send or dispatch a command and look at AppState, the window stack,
// the invalid area and the paint records. A sent command goes to the focused window, a dispatched
// one straight to the window named, and viewMode decides whether many of them take effect. No
// program is shared between tests.
constexpr gfx::Rect kChart{3, 3, 637, 394};
constexpr int kMainItems[] = {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

// The tuple holds references into s and must not outlive it; the tests compare two of them within
// one expression. Only the fields listed take part, so a change in a new AppState field goes
// unnoticed until it is added here.
auto Fields(const AppState& s) {
    return std::tie(s.viewMode, s.drawCount, s.recentDraws.rows, s.testedNumber, s.drawsToTest,
                    s.selectedDraw, s.drawLimit, s.entrySlot, s.entrySet, s.entryInvalid,
                    s.randomSet, s.clickX, s.clickY, s.conjunctionClickX, s.selectedDateText,
                    s.selectedDateCountText);
}

// Everything a user sees of the stack, as one text.
std::string StackText(const HeadlessProgram& program) {
    std::ostringstream out;
    for (const HeadlessWindow& w : program.Windows()) {
        out << w.caption << "|" << w.mode << "|" << w.enabled << "|" << w.focused << "|";
        for (const HeadlessButton& b : w.buttons) {
            // A plus marks an enabled button or item and a minus a disabled one, so "1000+"
            // turning into "1000-" is enough to make two texts differ.
            out << b.id << (b.enabled ? "+" : "-") << " ";
        }
        out << "|";
        for (const HeadlessMenuItem& m : w.menu) {
            out << m.id << (m.enabled ? "+" : "-") << " ";
        }
        out << "\n";
    }
    return out.str();
}

// Asks for the items in the order of kMainItems, so one comparison with kAllEnabled or kAllGrayed
// covers all eleven.
std::vector<bool> MainItemStates(const HeadlessProgram& program) {
    std::vector<bool> states;
    for (int id : kMainItems) {
        states.push_back(program.Main()->GetMenu().IsEnabled(id));
    }
    return states;
}

// Parentheses choose the constructor of count and value, giving eleven times true. The count
// follows kMainItems when an id is added there.
const std::vector<bool> kAllEnabled(std::size(kMainItems), true);
const std::vector<bool> kAllGrayed(std::size(kMainItems), false);

// Uses EXPECT because ASSERT works only in functions returning void. The cast gives null when the
// top window is not a TestView, for example when the button opened nothing, so callers assert on
// the result before going on.
TestView* OpenView(HeadlessProgram& program, int button) {
    EXPECT_TRUE(program.PressButton(button));
    program.Paint();
    return dynamic_cast<TestView*>(program.Top());
}

TEST(MainWindowViews, MainButtonOpensItsViewAndGraysAboutAndHelp) {
    HeadlessProgram program(TestCatalog());
    TestView* view = OpenView(program, idRegressionAnalyses);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(program.Desktop().WindowCount(), 2u);
    EXPECT_EQ(view->Parent(), program.Main());
    EXPECT_EQ(view->Caption(), "Regression Analyzer");
    EXPECT_EQ(view->Frame(), (gfx::Rect{0, 0, 640, 480}));
    EXPECT_FALSE(view->HasStyle(ui::kStyleSysMenu));
    EXPECT_EQ(program.State().viewMode, 2);
    EXPECT_EQ(program.Desktop().Focus(), view);
    EXPECT_EQ(MainItemStates(program), kAllGrayed);
    // The one paint is the one OpenView asked for.
    EXPECT_EQ(view->paints, 1);
    const HeadlessWindow top = program.Windows().back();
    EXPECT_EQ(top.className, "RegressionAnalyzerWindow");
    EXPECT_EQ(top.mode, 2);
}

TEST(MainWindowViews, ButtonWithoutAViewInTheCatalogueDoesNothing) {
    HeadlessProgram program(TestCatalog());
    const std::string before = StackText(program);
    program.PressButton(idFrequencyAnalyses); // not in the test catalogue
    EXPECT_EQ(program.Desktop().WindowCount(), 1u);
    EXPECT_EQ(program.State().viewMode, 0);
    // The text covers buttons and menu too, so graying About and Help before finding that there is
    // no view to open would fail here.
    EXPECT_EQ(StackText(program), before);
}

// A main button while a view is open, however it arrives, changes nothing.
TEST(MainWindowViews, MainButtonWhileAViewIsOpenDoesNothing) {
    // Three ways in: a click on the main window's own button, a message handed straight to the
    // main window, and a command sent to the focus, which is the open view.
    enum class Route { HostClickOnMain, DispatchToMain, SendToFocus };
    for (Route route : {Route::HostClickOnMain, Route::DispatchToMain, Route::SendToFocus}) {
        // Relies on the ids between these two being consecutive. The exit button has tests of its
        // own.
        for (int button = idFrequencyAnalyses; button <= idRandomGenerator; ++button) {
            SCOPED_TRACE(::testing::Message()
                         << "route " << static_cast<int>(route) << " button " << button);
            HeadlessProgram program(TestCatalog());
            TestView* view = OpenView(program, idPatterns);
            ASSERT_NE(view, nullptr);
            // A copy is needed: State() refers to the live state, and a reference would only be
            // compared with itself.
            const AppState state = program.State();
            const std::string stack = StackText(program);
            ui::Desktop& desktop = program.Desktop();
            switch (route) {
            case Route::HostClickOnMain:
                EXPECT_FALSE(desktop.ClickButton(*program.Main(), button));
                break;
            case Route::DispatchToMain:
                desktop.Dispatch(*program.Main(), ui::Message{ui::MessageKind::Command, button});
                break;
            case Route::SendToFocus:
                program.Send(button);
                break;
            }
            EXPECT_EQ(program.Top(), view);
            EXPECT_TRUE(Fields(program.State()) == Fields(state));
            EXPECT_EQ(StackText(program), stack);
        }
    }
}

TEST(MainWindowViews, ExitEnablesAboutAndHelpWhateverTheirStateBefore) {
    struct Case {
        const char* name;
        std::vector<int> enableByHand; // items enabled while the view is open
    };
    const Case cases[] = {
        {"all grayed as opened", {}},
        {"About and one help item enabled", {12, 114}},
        {"all enabled", {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessProgram program(TestCatalog());
        ASSERT_NE(OpenView(program, idSkippingHabit), nullptr);
        // Enabling items by hand shows that Exit sets them and does not flip them: a flip would
        // leave these grayed.
        for (int id : c.enableByHand) {
            program.Main()->GetMenu().EnableItem(id, true);
        }
        EXPECT_TRUE(program.PressButton(idExitView));
        EXPECT_EQ(program.Desktop().WindowCount(), 1u);
        EXPECT_EQ(program.State().viewMode, 0);
        EXPECT_EQ(program.Desktop().Focus(), program.Main());
        EXPECT_EQ(MainItemStates(program), kAllEnabled);
        // The uncovered main window repaints whole.
        EXPECT_EQ(program.Main()->InvalidRect(), program.Main()->ClientRect());
    }
}

TEST(MainWindowViews, ExitIsIgnoredWhileASecondLevelViewIsOpen) {
    for (int mode : {11, 12, 13}) {
        SCOPED_TRACE(mode);
        HeadlessProgram program(TestCatalog());
        TestView* view = OpenView(program, idFrequencyChart);
        ASSERT_NE(view, nullptr);
        // The mode is written directly and no second-level view is opened, so viewMode alone must
        // make Exit keep the view. The press itself still counts as delivered and returns true.
        program.State().viewMode = static_cast<std::int16_t>(mode);
        EXPECT_TRUE(program.PressButton(idExitView));
        EXPECT_EQ(program.Top(), view);
        EXPECT_EQ(program.State().viewMode, mode);
        EXPECT_EQ(MainItemStates(program), kAllGrayed);
    }
}

TEST(MainWindowViews, ExitSentWithoutAViewLeavesTheMainWindowOpen) {
    HeadlessProgram program(TestCatalog());
    // Grayed as a marker: closing a view enables the help items, so if Exit ran that step here the
    // item would come back enabled.
    program.Main()->GetMenu().EnableItem(cmHelpPatterns, false);
    program.Send(idExitView); // reaches the main window, which has no view to close
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Desktop().WindowCount(), 1u);
    EXPECT_FALSE(program.Main()->GetMenu().IsEnabled(cmHelpPatterns));
}

TEST(MainWindowViews, ViewsOpenAgainAfterExit) {
    HeadlessProgram program(TestCatalog());
    ASSERT_NE(OpenView(program, idRegressionAnalyses), nullptr);
    program.PressButton(idExitView);
    ASSERT_NE(OpenView(program, idSkippingHabit), nullptr);
    // Exit had put the mode back to 0, so 9 comes from the second opening.
    EXPECT_EQ(program.State().viewMode, 9);
    EXPECT_EQ(program.Top()->Caption(), "Skipping Habit Table");
}

TEST(MainWindowViews, ExitProgramEndsTheProgramInModeZero) {
    HeadlessProgram program(TestCatalog());
    EXPECT_TRUE(program.PressButton(idExitProgram));
    // The program object outlives its last window, and its queries can still be called: they
    // report false, zero or null.
    EXPECT_FALSE(program.Running());
    EXPECT_EQ(program.Desktop().WindowCount(), 0u);
    EXPECT_EQ(program.Top(), nullptr);
    EXPECT_FALSE(program.PressButton(idExitProgram)); // nothing left to press
}

TEST(MainWindowViews, ExitProgramDoesNothingInAnyOtherMode) {
    struct Case {
        const char* name;
        bool openView; // else the mode is set by hand with only the main window
        // With openView true this is no mode but picks the route: 0 sends to the focus, any other
        // value dispatches to the main window. Opening the view sets viewMode to 2 in both cases.
        int mode;
    };
    const Case cases[] = {
        {"view open, sent to the focus", true, 0},
        {"view open, dispatched to the main window", true, 1},
        {"mode 3 without a view", false, 3},
        {"mode 13 without a view", false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessProgram program(TestCatalog());
        if (c.openView) {
            ASSERT_NE(OpenView(program, idRegressionAnalyses), nullptr);
            if (c.mode == 0) {
                program.Send(idExitProgram);
            } else {
                program.Desktop().Dispatch(*program.Main(),
                                           ui::Message{ui::MessageKind::Command, idExitProgram});
            }
            EXPECT_EQ(program.Desktop().WindowCount(), 2u);
        } else {
            // No view is in the way here, so the mode alone must hold back the exit.
            program.State().viewMode = static_cast<std::int16_t>(c.mode);
            program.PressButton(idExitProgram);
            EXPECT_EQ(program.Desktop().WindowCount(), 1u);
        }
        EXPECT_TRUE(program.Running());
    }
}

TEST(MainWindowViews, CloseFromTheSystemMenuEndsTheProgram) {
    HeadlessProgram program(TestCatalog());
    EXPECT_TRUE(program.CloseFromSystemMenu());
    EXPECT_FALSE(program.Running());
}

// Selection commands on a view of mode 2: the value, then only the chart area invalidated.
TEST(MainWindowViews, SelectionCommandsSetTestedNumberAndInvalidateTheChartArea) {
    enum class Via { Menu, Button };
    struct Case {
        Via via;
        int command;
        int before;
        int after;
    };
    // Menu ids 601 to 638 select the numbers 1 to 38 directly: 617 gives 617 - 600 = 17 whatever
    // came before. 1015 steps down and 1016 steps up, and both wrap: 1015 turns 1 into 38, 1016
    // turns 38 into 1.
    const Case cases[] = {
        {Via::Menu, 601, 5, 1},     {Via::Menu, 617, 1, 17},     {Via::Menu, 638, 1, 38},
        {Via::Menu, 617, 17, 17}, // same choice repaints again
        {Via::Button, 1015, 1, 38}, {Via::Button, 1015, 17, 16}, {Via::Button, 1015, 38, 37},
        {Via::Button, 1016, 38, 1}, {Via::Button, 1016, 5, 6},   {Via::Button, 1016, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " from " << c.before);
        HeadlessProgram program(TestCatalog());
        TestView* view = OpenView(program, idRegressionAnalyses);
        ASSERT_NE(view, nullptr);
        // Nothing may be invalid yet, or the rectangle checked below could be left over from
        // opening.
        ASSERT_TRUE(view->InvalidRect().Empty());
        program.State().testedNumber = static_cast<std::int16_t>(c.before);

        EXPECT_TRUE(c.via == Via::Menu ? program.ChooseMenu(c.command)
                                       : program.PressButton(c.command));
        EXPECT_EQ(program.State().testedNumber, c.after);
        EXPECT_EQ(view->InvalidRect(), kChart);
        EXPECT_FALSE(view->EraseNeeded());
        EXPECT_TRUE(program.Main()->InvalidRect().Empty());
        // In mode 2 a selection repaints by invalidating and sends no internal command; mode 9
        // works the other way round.
        EXPECT_TRUE(view->internalCommands.empty());

        program.Paint();
        ASSERT_EQ(program.LastPaint().size(), 1u);
        EXPECT_EQ(program.LastPaint()[0].window, view);
        EXPECT_EQ(program.LastPaint()[0].clip, kChart);
        EXPECT_FALSE(program.LastPaint()[0].erased);
        // OpenView's paint plus the one just made.
        EXPECT_EQ(view->paints, 2);
    }
}

// In the Skipping Habit Table (mode 9) the selection commands repaint through
// cmShowSkipTable, which reaches the view, and invalidate nothing.
TEST(MainWindowViews, SelectionInModeNineSendsShowSkipTable) {
    enum class Via { Menu, Button };
    struct Case {
        Via via;
        int command;
        int testedNumber;
        int drawsToTest;
    };
    // Each case starts with both values at 1, so the pair shows that a command changes only its
    // own value: 106 gives 106 - 100 = 6 draws and leaves the tested number at 1. 101 changes
    // neither and must still send the repaint command.
    const Case cases[] = {
        {Via::Menu, 617, 17, 1},    {Via::Menu, 106, 1, 6},    {Via::Menu, 101, 1, 1},
        {Via::Button, 1015, 38, 1}, {Via::Button, 1016, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HeadlessProgram program(TestCatalog());
        TestView* view = OpenView(program, idSkippingHabit);
        ASSERT_NE(view, nullptr);
        // Drops the records made while opening, so the single record counted below belongs to the
        // command.
        program.TakeRecords();
        EXPECT_TRUE(c.via == Via::Menu ? program.ChooseMenu(c.command)
                                       : program.PressButton(c.command));
        EXPECT_EQ(program.State().testedNumber, c.testedNumber);
        EXPECT_EQ(program.State().drawsToTest, c.drawsToTest);
        EXPECT_EQ(view->internalCommands, std::vector<int>{cmShowSkipTable});
        // The panel was drawn during the command itself, so nothing is left for a later paint.
        EXPECT_TRUE(view->InvalidRect().Empty());
        const std::vector<ui::PaintRecord> records = program.TakeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
        EXPECT_EQ(records[0].window, view);
    }
}

TEST(MainWindowViews, InternalCommandReachesTheFocusedView) {
    HeadlessProgram program(TestCatalog());
    TestView* view = OpenView(program, idPatterns);
    ASSERT_NE(view, nullptr);
    program.TakeRecords();
    for (int command : {cmShowDate, cmShowPatterns, cmShowSkipTable, cmEntryClick, cmSaveEntry}) {
        EXPECT_TRUE(program.Send(command)) << command;
    }
    // Comparing the whole list shows that each command arrived once and in the order sent.
    EXPECT_EQ(view->internalCommands, (std::vector<int>{cmShowDate, cmShowPatterns, cmShowSkipTable,
                                                        cmEntryClick, cmSaveEntry}));
    // Each drew its panel at once, through a context of the view's own.
    const std::vector<ui::PaintRecord> records = program.TakeRecords();
    ASSERT_EQ(records.size(), 5u);
    for (const ui::PaintRecord& r : records) {
        EXPECT_EQ(r.kind, ui::PaintRecord::Kind::Panel);
        EXPECT_EQ(r.window, view);
        // Checked with ASSERT because the next line reads entry 1.
        ASSERT_EQ(r.entries.size(), 2u);
        EXPECT_EQ(r.entries[1].call, gfx::DrawEntry::Call::LineTo);
    }
}

TEST(MainWindowViews, CommandFallsBackToTheMainWindowWithoutAFocusedView) {
    HeadlessProgram program(TestCatalog());
    // No view: the main window handles a sent command (About, the dialog's parent shows who).
    EXPECT_TRUE(program.Send(cmAbout));
    ASSERT_NE(program.LastDialog(), nullptr);
    EXPECT_EQ(program.LastDialog()->parent, program.Main());

    TestView* view = OpenView(program, idRegressionAnalyses);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(program.Send(cmHelpRegressionAnalyzer));
    EXPECT_EQ(program.LastDialog()->parent, view);

    // The main window takes the focus back: the command is handled there, and a command
    // only the view handles finds no one.
    program.Desktop().SetFocus(*program.Main());
    // The view is still open and only the focus has moved, so the changed parent shows that
    // routing follows the focus, not the top window.
    EXPECT_TRUE(program.Send(cmHelpRegressionAnalyzer));
    EXPECT_EQ(program.LastDialog()->parent, program.Main());
    EXPECT_FALSE(program.Send(cmShowDate));
    EXPECT_TRUE(view->internalCommands.empty());
    // About and the two help commands made one dialog each; the refused cmShowDate added none.
    EXPECT_EQ(program.Dialogs().size(), 3u);
}

// A command that does not fit the current viewMode is ignored, however it arrives: the
// shared handlers look it up in the view-mode table first.
TEST(MainWindowViews, CommandsOutsideTheirModeAreIgnored) {
    struct Case {
        int button; // the view to open (0: none)
        int command;
    };
    const Case cases[] = {
        {0, 601},                    // Number to Test with no view
        {0, idSpan50},               // a span button with no view
        {0, idExitView},             // Exit with no view
        {idRegressionAnalyses, 106}, // "Since October 7, 1992" belongs to mode 9
        {idRegressionAnalyses, 717}, // span buttons belong to modes 1 and 3
        {idRegressionAnalyses, idExitProgram},
        {idRegressionAnalyses, idFrequencyAnalyses},
        {idPatterns, idNumberUp}, // Patterns has no Number DN/UP
        {idPatterns, 617},
        {idFrequencyChart, 101}, // Draws to Test in a date view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "view " << c.button << ", command " << c.command);
        HeadlessProgram program(TestCatalog());
        if (c.button != 0) {
            ASSERT_NE(OpenView(program, c.button), nullptr);
        }
        // Starts with nothing invalid, so an invalid rectangle at the end can only come from the
        // command.
        program.Paint();
        // A known value other than 6: if 106 were accepted in mode 2, drawsToTest would become 6
        // and the comparison below would fail.
        program.State().drawsToTest = 1;
        const AppState before = program.State();
        const std::size_t windows = program.Desktop().WindowCount();
        // The result of Send is not checked here; only the effects count.
        program.Send(c.command);
        EXPECT_EQ(program.State().testedNumber, before.testedNumber);
        EXPECT_EQ(program.State().drawsToTest, before.drawsToTest);
        EXPECT_EQ(program.State().viewMode, before.viewMode);
        EXPECT_EQ(program.Desktop().WindowCount(), windows);
        EXPECT_TRUE(program.Running());
        // A repaint request can give away an accepted command even where the value stays the same,
        // as with 601 when the tested number is already 1.
        EXPECT_TRUE(program.Top()->InvalidRect().Empty());
        EXPECT_TRUE(program.Dialogs().empty());
    }
}

TEST(MainWindowViews, UnknownCommandChangesNothing) {
    // Many of these lie just outside ids in use: 11 and 13 around 12, 107 and 108 between 106 and
    // 109, 600 and 639 around 601 to 638. A range test that is off by one would accept one of
    // them.
    const int unknown[] = {0,   1,   2,    11,   13,   100,  107,  108,  600,   639,   716,
                           722, 999, 1011, 1012, 1014, 1018, 1027, 9999, 11114, 11119, 65535};
    for (bool withView : {false, true}) {
        HeadlessProgram program(TestCatalog());
        if (withView) {
            ASSERT_NE(OpenView(program, idRegressionAnalyses), nullptr);
        }
        program.Paint();
        // Emptied once before the loop, so the check after it covers all the commands together.
        program.TakeRecords();
        const AppState state = program.State();
        const std::string stack = StackText(program);
        for (int command : unknown) {
            SCOPED_TRACE(::testing::Message() << "view " << withView << " command " << command);
            EXPECT_FALSE(program.Send(command));
            EXPECT_FALSE(program.ChooseMenu(command));
            EXPECT_FALSE(program.PressButton(command));
            // Goes straight to the main window even with a view open, so its own handler has to
            // refuse the id as well.
            EXPECT_FALSE(program.Desktop().Dispatch(
                *program.Main(), ui::Message{ui::MessageKind::Command, command}));
            EXPECT_TRUE(Fields(program.State()) == Fields(state));
            EXPECT_EQ(StackText(program), stack);
            // Checked after each command, so an invalidation is reported with the id that caused
            // it.
            EXPECT_FALSE(program.Desktop().PaintNeeded());
        }
        EXPECT_TRUE(program.Dialogs().empty());
        EXPECT_TRUE(program.TakeRecords().empty()); // nothing was drawn
    }
}

TEST(MainWindowViews, ProgramsInOneProcessAreIndependent) {
    // Both programs live at the same time, so a value kept in a global or static variable would
    // leak from one to the other.
    HeadlessProgram first(TestCatalog());
    HeadlessProgram second(TestCatalog());
    ASSERT_NE(OpenView(first, idRegressionAnalyses), nullptr);
    first.ChooseMenu(617);
    EXPECT_EQ(first.State().testedNumber, 17);
    EXPECT_EQ(second.State().testedNumber, 1);
    EXPECT_EQ(second.State().viewMode, 0);
    EXPECT_EQ(second.Desktop().WindowCount(), 1u);
    EXPECT_EQ(MainItemStates(second), kAllEnabled);
    second.PressButton(idExitProgram);
    EXPECT_FALSE(second.Running());
    EXPECT_TRUE(first.Running());
    // Stepping from 17 to 18 shows that the first program kept its number and its open view after
    // the second one ended.
    EXPECT_TRUE(first.PressButton(idNumberUp));
    EXPECT_EQ(first.State().testedNumber, 18);
}

// Ties kChartArea to the literal edges that kChart repeats for the tests above, an area of 634 by
// 391 pixels. A deliberate change of the area has to be made in this test and in kChart too.
TEST(ChartArea, IsTheRectangleAboveTheButtons) {
    EXPECT_EQ(kChartArea.left, 3);
    EXPECT_EQ(kChartArea.top, 3);
    EXPECT_EQ(kChartArea.right, 637);
    EXPECT_EQ(kChartArea.bottom, 394);
}

} // namespace
} // namespace kr
