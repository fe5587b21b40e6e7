// The date views' calendar under the mouse and "Go to Date…", end to end: a left click on a
// day of the month shown selects the draw of that day and draws the panel exactly as the
// navigation buttons would have; a click on a day without a draw (or outside the bounds, or
// off the days) draws nothing and changes nothing; a typed date selects its draw or shows
// the reason in a message dialog.
#include "archive_program.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "platform/dialog_layout.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kr::test {
namespace {

// The middle of the calendar box at row r, column k (Sunday = 1).
constexpr gfx::Point CellMiddle(int row, int column) {
    return {40 * column, 36 * row + 68};
}
constexpr gfx::Rect CellFrame(int row, int column) {
    return {40 * column - 15, 36 * row + 55, 40 * column + 14, 36 * row + 80};
}

class CalendarClick : public ::testing::Test, protected ArchiveProgram {
protected:
    // Clicks at `at` on the date view on top and returns the panels it drew.
    std::vector<ui::PaintRecord> ClickAt(gfx::Point at) {
        Records();
        EXPECT_TRUE(desktop().Click(*desktop().Top(), at.x, at.y));
        return Panels();
    }
};

struct ClickCase {
    int button;        // the main window's button of the date view
    gfx::Point at;     // where the click falls
    int selectedAfter; // the draw selected; -1 for a click that does nothing
    int buttonPresses; // how many times 1 Draw Back reaches the same draw from the start
};

TEST_F(CalendarClick, ADrawDaySelectsItAsTheButtonsWouldAndNothingElseDoes) {
    // February 1997 from the last draw (Wednesday the 26th); the 1st is a Saturday, so the
    // 12th is at row 3, column 4. The Trend Graph's view opens on October 7, 1992 (the 1st is
    // a Thursday).
    const ClickCase cases[] = {
        {idFrequencyChart, CellMiddle(3, 4), 367, 6},      // Wednesday February 12
        {idFrequencyChart, CellMiddle(3, 2), 366, 7},      // Monday February 10
        {idFrequencyChart, {60, 158}, 366, 7},             // the 10th box's near corner
        {idFrequencyChart, {179, 193}, 367, 6},            // the 12th's far corner
        {idFrequencyChart, CellMiddle(5, 5), -1, 0},       // Thursday the 27th
        {idFrequencyChart, CellMiddle(5, 6), -1, 0},       // Friday the 28th: not stored yet
        {idFrequencyChart, CellMiddle(6, 1), -1, 0},       // a blank cell
        {idFrequencyChart, {160, 68}, -1, 0},              // the weekday names
        {idFrequencyChart, {400, 176}, -1, 0},             // the right half
        {idFrequencyChart, {19, 176}, -1, 0},              // left of the grid
        {idEnterData, CellMiddle(3, 4), 367, 6},           // slot 194
        {idEnterData, CellMiddle(5, 6), 374, -1},          // the new draw, slot 201
        {idArchives, CellMiddle(3, 4), 1, -1},             // Wednesday October 14, 1992
        {idArchives, CellMiddle(1, 5), -1, 0},             // October 1: before the first draw
    };
    for (const ClickCase& c : cases) {
        ArchiveProgram program;
        MainWindow& view = program.OpenDateView(c.button);
        const int before = program.state().selectedDraw;
        const std::int16_t slotBefore = program.state().entrySlot;
        program.Records();
        ASSERT_TRUE(program.desktop().Click(view, c.at.x, c.at.y));
        const std::vector<ui::PaintRecord> panels = program.Panels();
        const std::string where =
            "button " + std::to_string(c.button) + " at (" + std::to_string(c.at.x) + ", " +
            std::to_string(c.at.y) + ")";
        if (c.selectedAfter < 0) {
            EXPECT_EQ(program.state().selectedDraw, before) << where;
            EXPECT_EQ(program.state().entrySlot, slotBefore) << where;
            EXPECT_TRUE(panels.empty()) << where;
            continue;
        }
        EXPECT_EQ(program.state().selectedDraw, c.selectedAfter) << where;
        ASSERT_EQ(panels.size(), 1u) << where;
        const DrawDate date = ComputeDrawDate(c.selectedAfter);
        EXPECT_EQ(program.state().selectedDateText, FormatDrawDate(date, " ")) << where;
        if (c.button == idEnterData) {
            EXPECT_EQ(program.state().entrySlot, c.selectedAfter - 374 + 201) << where;
        }
        if (c.buttonPresses > 0) {
            // The same draw reached with the buttons: the same picture, the same state.
            ArchiveProgram byButtons;
            MainWindow& other = byButtons.OpenDateView(c.button);
            for (int i = 0; i < c.buttonPresses; ++i) {
                byButtons.PanelAfterButton(idDrawBack1);
            }
            EXPECT_EQ(byButtons.state().selectedDraw, c.selectedAfter) << where;
            EXPECT_EQ(byButtons.state().entrySlot, program.state().entrySlot) << where;
            EXPECT_TRUE(SamePixels(view.Surface(), other.Surface())) << where;
        }
    }
}

TEST_F(CalendarClick, TheMarkMovesToTheClickedDay) {
    OpenDateView(idFrequencyChart);
    const std::vector<ui::PaintRecord> panels = ClickAt(CellMiddle(3, 4));
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(Frames(panels[0].entries, 3, kRed), std::vector<gfx::Rect>{CellFrame(3, 4)});
}

TEST_F(CalendarClick, ADayCommandDoesNothingWhileTheSecondLevelViewIsOpen) {
    MainWindow& dateView = OpenDateView(idFrequencyChart);
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    desktop().PaintPending();
    Records();
    for (int command : {cmCalendarDayFirst - 1 + 12, cmGoToDate}) {
        desktop().Dispatch(dateView, ui::Message{ui::MessageKind::Command, command, 0, 0});
        desktop().SendCommand(command);
    }
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(desktop().DialogsShown().empty());
}

// Answers each text question with the next queued text (cancels when none is left) and each
// dialog with OK, keeping what it was asked.
class QuestionRunner final : public ui::DialogRunner {
public:
    ui::DialogEnd Run(const ui::DialogTemplate& dialog, ui::Window&) override {
        dialogs.push_back(dialog);
        return ui::DialogEnd::Ok;
    }
    std::optional<std::string> Ask(const ui::TextQuestion& question, ui::Window& parent) override {
        questions.push_back(question);
        parentEnabled.push_back(parent.Enabled());
        if (answers.empty()) {
            return std::nullopt;
        }
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::string> answers;
    std::vector<ui::TextQuestion> questions;
    std::vector<bool> parentEnabled;
    std::vector<ui::DialogTemplate> dialogs;
};

// Runs of spaces and line breaks as one space: a message as words, wherever it was wrapped.
std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The message a dialog shows: the texts of its controls but the OK button, in order.
std::string DialogText(const ui::DialogTemplate& dialog) {
    std::string text;
    for (const ui::DialogControl& control : dialog.controls) {
        if (control.id != 1) {
            text += control.text + " ";
        }
    }
    return Words(text);
}

TEST_F(CalendarClick, GoToDateSelectsATypedDrawDay) {
    QuestionRunner runner;
    desktop().SetDialogRunner(&runner);
    MainWindow& view = OpenDateView(idFrequencyChart);
    runner.answers = {"2/12/1997"};
    Records();
    ASSERT_TRUE(desktop().Dispatch(view, ui::Message{ui::MessageKind::Command, cmGoToDate, 0, 0}));
    ASSERT_EQ(runner.questions.size(), 1u);
    EXPECT_EQ(runner.questions[0].caption, "Go to Date…");
    EXPECT_EQ(runner.questions[0].initial, "1997-02-26"); // the draw shown
    EXPECT_EQ(runner.parentEnabled, std::vector<bool>{false}); // modal
    EXPECT_TRUE(view.Enabled());
    EXPECT_EQ(state().selectedDraw, 367);
    EXPECT_EQ(Panels().size(), 1u);
    EXPECT_TRUE(runner.dialogs.empty());
    desktop().SetDialogRunner(nullptr);
}

TEST_F(CalendarClick, GoToDateNamesTheNeighboursOfADayWithoutADraw) {
    QuestionRunner runner;
    desktop().SetDialogRunner(&runner);
    MainWindow& view = OpenDateView(idEnterData);
    runner.answers = {"1997-03-01", "1997-02-28"};
    Records();
    desktop().Dispatch(view, ui::Message{ui::MessageKind::Command, cmGoToDate, 0, 0});
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_TRUE(Panels().empty());
    ASSERT_EQ(runner.dialogs.size(), 1u);
    EXPECT_EQ(runner.dialogs[0].caption, "Go to Date");
    EXPECT_EQ(DialogText(runner.dialogs[0]),
              Words("Saturday March  1, 1997 is not a draw day: the draws before and after it "
                    "are on Friday February 28, 1997 and Monday March  3, 1997"));
    // The new draw after the newest is the entry view's last slot.
    desktop().Dispatch(view, ui::Message{ui::MessageKind::Command, cmGoToDate, 0, 0});
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(state().entrySlot, 201);
    // Cancelled: nothing.
    desktop().Dispatch(view, ui::Message{ui::MessageKind::Command, cmGoToDate, 0, 0});
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(runner.questions.size(), 3u);
    EXPECT_EQ(runner.dialogs.size(), 1u);
    desktop().SetDialogRunner(nullptr);
}

} // namespace
} // namespace kr::test
