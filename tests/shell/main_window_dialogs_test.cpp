// About and the help commands: which dialog each shows, modally over the window that got
// the command.
#include "core/commands.h"
#include "core/view_modes.h"
#include "headless_test_views.h"
#include "hosts/headless/headless_program.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

using testing::TestCatalog;

// The texts of a dialog template in creation order (static and centred texts).
std::vector<std::string> Texts(const ui::DialogTemplate& dialog) {
    // Buttons and other kinds of control are skipped, so a case's textCount counts texts only, and
    // the first and last texts are the first and last of these.
    std::vector<std::string> texts;
    for (const ui::DialogControl& c : dialog.controls) {
        if (c.kind == ui::ControlKind::StaticText || c.kind == ui::ControlKind::CenteredText) {
            texts.push_back(c.text);
        }
    }
    return texts;
}

bool HasOkButton(const ui::DialogTemplate& dialog) {
    for (const ui::DialogControl& c : dialog.controls) {
        // Either kind of push button will do, but id and text must both match.
        if ((c.kind == ui::ControlKind::PushButton || c.kind == ui::ControlKind::DefPushButton) &&
            c.id == 1 && c.text == "OK") {
            return true;
        }
    }
    return false;
}

// MainMenu: chosen from the main menu in mode 0. Send: the help command of a view's own menu,
// sent in that view's mode to the main window, which holds the focus.
enum class Via { MainMenu, Send };

// The mode whose menu carries help command `command`.
int ModeOfHelp(int command) {
    // Searches the mode table by help command. Commands that belong to the main menu alone are not
    // meant to be looked up here; the -1 at the end stands for no match and is no valid mode.
    for (const ViewModeInfo& info : ViewModes()) {
        if (info.helpCommand == command) {
            return ModeNumber(info.mode);
        }
    }
    return -1;
}

// One command and the dialog it must show. Only the number of texts and the two at the ends are
// compared, so a changed text in the middle of a dialog goes unnoticed here.
struct DialogCase {
    int command;
    Via via;
    const char* resource;
    // Checked against both the recorded dialog and its template, character for character: the
    // trailing space of "About " counts.
    const char* caption;
    // Must be at least 1, because the test reads the first and last text without a further check.
    // With 1, as for DIALOG_5B, both name the same text.
    std::size_t textCount;
    const char* firstText;
    const char* lastText;
};

constexpr const char* kFromFirstDraw =
    "Analyze Number of Times Numbers were drawn from Wednesday October 7, 1992 to Selected Date.";
constexpr const char* kNumberToTest = "To select Number for Testing use: Up/Dn Buttons, or choose "
                                      "a Number from Pop-Up 'Number to Test' Menu.";

// Command numbers are written as literals, so a renumbered command shows up as a failing row. The
// Send rows cover help that the main menu does not offer: a chart, entry or trend view has one
// help command for its date selection and another for the view that follows.
const DialogCase kDialogs[] = {
    {12, Via::MainMenu, "ABOUT", "About ", 2, "Kestrana 'Pick 5' Lottery Analyzer",
     "for MS-Windows 3.0 and Up"},
    {109, Via::MainMenu, "DIALOG_1", "Frequency Analyses Help", 1,
     "Analyze how many Times Numbers were drawn during Indicated Number of Draws.",
     "Analyze how many Times Numbers were drawn during Indicated Number of Draws."},
    {110, Via::MainMenu, "DIALOG_2", "Regression Analyses Help", 7,
     "Analyze Frequency and Regression of Drawings for Indicated Number of Draws.", kNumberToTest},
    {111, Via::MainMenu, "DIALOG_3", "Conjunction Analyses Help", 2,
     "Analyze how many Times Numbers were drawn with Particular Number during Indicated Number "
     "of Draws.",
     "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on "
     "Graph for that Number."},
    {112, Via::MainMenu, "DIALOG_4", "'OVERDUE' Chart Analyses Help", 2,
     "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if "
     "there is a Tendency for the Frequencies to become 'Equal'.",
     "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and "
     "10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?)."},
    {113, Via::MainMenu, "DIALOG_5", "Frequency Chart Help", 2, kFromFirstDraw,
     "First select End-Date for the Chart, then View the Chart."},
    {114, Via::MainMenu, "DIALOG_6", "'PATTERNS' Analyses Help", 3,
     "Analyze 'Patterns' composed from Past 200 Draws.",
     "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest."},
    {115, Via::MainMenu, "DIALOG_7", "Enter New or Change Old Data Help", 2,
     "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
     "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the "
     "Input."},
    {116, Via::MainMenu, "DIALOG_8", "Archives and Trend Graph Help", 2,
     "Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
     "First select Start-Date for Graph, then View the Graph."},
    {117, Via::MainMenu, "DIALOG_9", "Skipping Habit Table Help", 10,
     "Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of Draws.",
     kNumberToTest},
    {118, Via::MainMenu, "DIALOG_0", "Random Number Generator Help", 2,
     "Generate a Set of 5 Random Numbers.",
     "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button."},
    {1131, Via::Send, "DIALOG_5A", "Frequency Chart - Select Date Help", 6, kFromFirstDraw,
     "When Date is selected click on 'View Chart' Button to View the Chart."},
    {1132, Via::Send, "DIALOG_5B", "Frequency Chart Help", 1, kFromFirstDraw, kFromFirstDraw},
    {1151, Via::Send, "DIALOG_7A", "Enter New or Change Old Data - Select Date Help", 5,
     "Enter New or Change Old Number(s) (up to 200 Draws Back).",
     "When Date is selected click on 'Enter/Change Data' Button to do the Input."},
    {1152, Via::Send, "DIALOG_7B", "Enter New or Change Old Data Help", 5,
     "Enter New or Change Old Numbers for Selected Date.",
     "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save "
     "New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click "
     "'Exit without Saving' Button."},
    {1161, Via::Send, "DIALOG_8A", "Archives and Trend Graph - Select Date Help", 6,
     "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
     "When Date is Selected click on 'View Graph' Button to View the Graph."},
    {1162, Via::Send, "DIALOG_8B", "Trend Graph Help", 3,
     "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.", kNumberToTest},
};

TEST(MainWindowDialogs, EveryHelpAndAboutCommandRunsItsDialogModally) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.command);
        HeadlessProgram program(TestCatalog());
        if (c.via == Via::Send) {
            // These handlers show their dialog only in their own view's mode, so the mode is set
            // by hand, without opening the view. That leaves the main window as the only window
            // and as the dialog's parent.
            program.State().viewMode = static_cast<std::int16_t>(ModeOfHelp(c.command));
        }
        // Copied after the mode is set, so the comparison at the end looks for changes made by the
        // command and not for the one made just above.
        const AppState before = program.State();
        bool returned = false;
        bool ranInsideTheCommand = false;
        // Tells a modal dialog from one merely queued. If the dialog runs inside the command,
        // returned is still false when the hook is called and the flag becomes true; a dialog run
        // after the command came back would find returned set and leave the flag false.
        program.SetDialogHook([&](const HeadlessDialog&) { ranInsideTheCommand = !returned; });

        const bool handled =
            c.via == Via::MainMenu ? program.ChooseMenu(c.command) : program.Send(c.command);
        returned = true;
        EXPECT_TRUE(handled);
        EXPECT_TRUE(ranInsideTheCommand);

        ASSERT_EQ(program.Dialogs().size(), 1u);
        const HeadlessDialog& d = program.Dialogs()[0];
        EXPECT_EQ(d.name, c.resource);
        EXPECT_EQ(d.caption, c.caption);
        // Stops the case here when no template was recorded, since the checks below dereference
        // it.
        ASSERT_NE(d.dialog, nullptr);
        EXPECT_EQ(d.dialog->caption, c.caption);
        const std::vector<std::string> texts = Texts(*d.dialog);
        // An assertion, not an expectation: an empty list must not reach front() and back().
        ASSERT_EQ(texts.size(), c.textCount);
        EXPECT_EQ(texts.front(), c.firstText);
        EXPECT_EQ(texts.back(), c.lastText);
        EXPECT_TRUE(HasOkButton(*d.dialog));

        // Over the main window, which was disabled while it ran and is enabled again.
        EXPECT_EQ(d.parent, program.Main());
        EXPECT_FALSE(d.parentEnabled);
        // One flag for each window, taken while the dialog was up. Only the main window is open,
        // so there is a single false.
        EXPECT_EQ(d.windowsEnabled, std::vector<bool>{false});
        EXPECT_TRUE(program.Main()->Enabled());

        // The desktop saw the same dialog end as answered; nothing else changed.
        ASSERT_EQ(program.Desktop().DialogsShown().size(), 1u);
        EXPECT_EQ(program.Desktop().DialogsShown()[0].end, ui::DialogEnd::Ok);
        EXPECT_EQ(program.State().viewMode, before.viewMode);
        EXPECT_EQ(program.State().testedNumber, before.testedNumber);
        EXPECT_EQ(program.State().randomSet, before.randomSet);
        // The dialog must leave no window of its own behind.
        EXPECT_EQ(program.Desktop().WindowCount(), 1u);
    }
}

TEST(MainWindowDialogs, EachDialogTakesTheNextQueuedAnswer) {
    HeadlessProgram program(TestCatalog());
    // Answers are queued before the commands, because ChooseMenu returns only once its dialog has
    // ended. They are used up in the order given, and a dialog that finds the queue empty ends
    // with Ok.
    program.AnswerNextDialog(ui::DialogEnd::Cancel);
    program.AnswerNextDialog(ui::DialogEnd::CloseBox);
    for (int command : {cmAbout, cmHelpPatterns, cmHelpEntry}) {
        EXPECT_TRUE(program.ChooseMenu(command));
    }
    const auto& shown = program.Desktop().DialogsShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].end, ui::DialogEnd::Cancel);
    EXPECT_EQ(shown[1].end, ui::DialogEnd::CloseBox);
    EXPECT_EQ(shown[2].end, ui::DialogEnd::Ok); // the queue is empty again
    // Index 1 belongs to the second command, cmHelpPatterns; Dialogs() keeps the same order as
    // DialogsShown().
    EXPECT_EQ(program.Dialogs()[1].name, "DIALOG_6");
    EXPECT_TRUE(program.Main()->Enabled());
}

TEST(MainWindowDialogs, PatternsHelpFromTheViewShowsTheSameDialogOverTheView) {
    HeadlessProgram program(TestCatalog());
    ASSERT_TRUE(program.PressButton(idPatterns));
    ui::Window* view = program.Top();
    ASSERT_NE(view, program.Main());
    // The view has no entry for this command, so the handler it inherits from MainWindow runs,
    // with the view as its window. That is why the parent below is the view and not the main
    // window.
    EXPECT_TRUE(program.ChooseMenu(cmHelpPatterns)); // "Patterns Help" of menu6
    ASSERT_EQ(program.Dialogs().size(), 1u);
    const HeadlessDialog& d = program.Dialogs()[0];
    EXPECT_EQ(d.name, "DIALOG_6");
    EXPECT_EQ(d.parent, view);
    EXPECT_EQ(d.parentCaption, "Patterns");
    // Both windows are disabled while the dialog runs, bottom to top: the main window and the
    // view. Both must be enabled again afterwards, or the user would be left with a window that
    // takes no input.
    EXPECT_EQ(d.windowsEnabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(program.Main()->Enabled());
    EXPECT_TRUE(view->Enabled());
    EXPECT_EQ(program.State().viewMode, 6);
}

TEST(MainWindowDialogs, DateViewHelpFromItsOwnMenu) {
    HeadlessProgram program(TestCatalog());
    ASSERT_TRUE(program.PressButton(idFrequencyChart));
    // ChooseMenu works on the top window's menu, so an item found only in the main menu is refused
    // even though the main window is still on the stack.
    EXPECT_FALSE(program.ChooseMenu(cmHelpFrequencyChart)); // not in menu5
    EXPECT_TRUE(program.ChooseMenu(cmHelpFrequencyChartDate));
    ASSERT_EQ(program.Dialogs().size(), 1u);
    EXPECT_EQ(program.Dialogs()[0].name, "DIALOG_5A");
    EXPECT_EQ(program.Dialogs()[0].parent, program.Top());
}

TEST(MainWindowDialogs, HelpOutsideItsViewsModeShowsNothing) {
    HeadlessProgram program(TestCatalog());
    // In mode 0 none of these six belongs to the current mode. Send bypasses the menu, so it is
    // the handlers themselves that must hold back.
    for (int command : {cmHelpFrequencyChartDate, cmHelpFrequencyChartView, cmHelpEntryDate,
                        cmHelpEntryView, cmHelpTrendDate, cmHelpTrendGraph}) {
        program.Send(command);
    }
    // Now in mode 2, where the main menu's own commands must stay silent too, About included,
    // along with the help of other views.
    ASSERT_TRUE(program.PressButton(idRegressionAnalyses));
    for (int command : {cmAbout, cmHelpFrequencyAnalyzer, cmHelpPatterns, cmHelpTrendDate}) {
        program.Send(command);
    }
    EXPECT_TRUE(program.Dialogs().empty());
    // The counter-check: the same route does show a dialog when the mode fits, so the silence
    // above comes from the mode and not from commands getting lost.
    program.Send(cmHelpRegressionAnalyzer); // the view's own help item
    EXPECT_EQ(program.Dialogs().size(), 1u);
}

TEST(MainWindowDialogs, MainMenuItemsCannotBeChosenWhileAViewIsOpen) {
    HeadlessProgram program(TestCatalog());
    ASSERT_TRUE(program.PressButton(idRegressionAnalyses));
    for (int command : {cmAbout, cmHelpFrequencyAnalyzer, cmHelpRandomGenerator}) {
        // Goes through the desktop to name the main window as the target; program.ChooseMenu would
        // try the view's menu instead. The refusal comes from the main window's items being grayed
        // while a view is open.
        EXPECT_FALSE(program.Desktop().ChooseMenu(*program.Main(), command)) << command;
    }
    EXPECT_TRUE(program.Dialogs().empty());
}

} // namespace
} // namespace kr
