// The three date-selection views end to end: opened from the main window, painted (the view's
// paint, then the date panel on a context of its own), navigated with buttons and menus, and
// the second-level views opened and closed over them. Expectations are the dates, cells and
// numbers of the shipped history written out.
//
// Sections, one a test suite, in order: DateViews, SecondLevel, EntryDateSecondLevel.
#include "archive_program.h"
#include "archives/date_selection_window.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;

// Where the date panel draws its texts.
constexpr gfx::Point kDateTextAt{320, 96};
constexpr gfx::Point kMonthTitleAt{82, 24};
// Rows count from 1 to 6 and columns from 1 (Sunday) to 7 (Saturday). The text starts 8 pixels
// right of the cell's left line and 10 below its upper line: cell (1, 1) lies between x = 20 and
// 60 and y = 86 and 122, and its text is at (28, 96).
constexpr gfx::Point CellAt(int row, int column) {
    return {40 * column - 12, 36 * row + 60};
}
// The frame around the cell at row r, column k.
constexpr gfx::Rect CellFrame(int row, int column) {
    // Left, top, right and bottom, with the same one-based row and column as CellAt. CellFrame(5,
    // 4) is (145, 235)-(174, 260), so the pixel (145, 247) probed by the tests lies halfway down
    // its left side.
    return {40 * column - 15, 36 * row + 55, 40 * column + 14, 36 * row + 80};
}

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

// The number texts a panel shows for `draw`: " 24 ", "  6 ".
std::vector<std::string> BoxesOf(const DrawRecord& draw) {
    // The texts are built from the stored record, so a test can compare a panel with whatever draw
    // it selected without writing the numbers out. Places count from 1 to 5.
    std::vector<std::string> out;
    for (int j = 1; j <= 5; ++j) {
        const int n = draw.Number(j);
        // One more blank before a one-digit number keeps the text four characters wide, as it is
        // for two digits.
        out.push_back((n < 10 ? "  " : " ") + std::to_string(n) + " ");
    }
    return out;
}

// The frame of the marked cell: the one red frame of the panel.
std::vector<gfx::Rect> Marks(const std::vector<DrawEntry>& entries) {
    // Returning the whole list rather than its first frame lets a comparison with a one-element
    // vector fail on a second mark as well as on a misplaced one.
    return Frames(entries, 3, kRed);
}

// The panel's date text as drawn: centred in 50 characters.
std::string CentredDate(const std::string& date) {
    // The padding comes from CenterText here, so tests using this check which date is shown; the
    // tests of the opening draw write the blanks out and check the padding itself.
    return CenterText(date, 50);
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own program,
// desktop and state, and no selection carries over from one test to the next.
class DateViews : public ::testing::Test, protected ArchiveProgram {};

// What a button must look like. The rectangle holds edges, not sizes: {318, 310, 628, 370} is 310
// wide and 60 high.
struct ButtonCase {
    int id;
    const char* text;
    gfx::Rect rect;
};

// Compares by position, so the creation order counts as well as the contents. The size check must
// come first and be fatal, because the loop indexes both lists; it leaves only this helper, and
// the calling test goes on.
void ExpectButtons(const ui::Window& view, const std::vector<ButtonCase>& expected) {
    ASSERT_EQ(view.Buttons().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(view.Buttons()[i].id, expected[i].id) << i;
        EXPECT_EQ(view.Buttons()[i].text, expected[i].text) << i;
        EXPECT_EQ(view.Buttons()[i].rect, expected[i].rect) << expected[i].text;
    }
}

TEST_F(DateViews, EachViewHasItsButtonsInCreationOrder) {
    const std::vector<ButtonCase> chart = {
        {1020, "View Chart", {318, 310, 628, 370}},
        {1013, "Exit", {318, 370, 628, 430}},
        {1021, "1 Draw Back", {10, 310, 160, 350}},
        {1023, "8 Draws Back", {10, 350, 160, 390}},
        {1025, "First Entered Draw", {10, 390, 160, 430}},
        {1022, "1 Draw Ahead", {160, 310, 310, 350}},
        {1024, "8 Draws Ahead", {160, 350, 310, 390}},
        {1026, "Last Entered Draw", {160, 390, 310, 430}},
    };
    // The trend view differs from the chart view only in the text of its first button, so the rest
    // of the list is shared by copying it.
    std::vector<ButtonCase> trend = chart;
    trend[0].text = "View Graph";
    // There is no button 1025 (First Entered Draw) in this view, and 1026 takes the room of both
    // columns, from x = 10 to 310.
    const std::vector<ButtonCase> entry = {
        {1020, "Enter/Change Data", {318, 310, 628, 370}},
        {1013, "Exit", {318, 370, 628, 430}},
        {1021, "1 Draw Back", {10, 310, 160, 350}},
        {1023, "8 Draws Back", {10, 350, 160, 390}},
        {1022, "1 Draw Ahead", {160, 310, 310, 350}},
        {1024, "8 Draws Ahead", {160, 350, 310, 390}},
        {1026, "Last Entered Draw", {10, 390, 310, 430}},
    };
    struct Case {
        int button;
        int mode;
        const char* caption;
        const char* className;
        // Points to one of the local lists above, which live until the test ends.
        const std::vector<ButtonCase>* buttons;
    };
    const Case cases[] = {
        {idFrequencyChart, 5, "Frequency Chart - Select Date", "FrequencyChartDateWindow", &chart},
        {idEnterData, 7, "Enter New or Change Old Data - Select Date", "EntryDateWindow", &entry},
        {idArchives, 8, "Archives - Trend Graph Select Date", "TrendDateWindow", &trend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ui::Window& view = OpenDateView(c.button);
        EXPECT_EQ(state().viewMode, c.mode);
        EXPECT_EQ(view.Caption(), c.caption);
        EXPECT_EQ(view.ClassName(), c.className);
        EXPECT_EQ(view.Frame(), (gfx::Rect{0, 0, 640, 480}));
        ExpectButtons(view, *c.buttons);
        // Each view is left before the next is opened, because the next one is again opened from
        // the main window. The mode must be back at 0 by then.
        ASSERT_TRUE(desktop().ClickButton(view, idExitView));
        EXPECT_EQ(state().viewMode, 0);
    }
}

TEST_F(DateViews, MenusCarryTheStepsAndTheHelpOfTheirView) {
    struct Case {
        int button;
        int help;
        // Whether the eight stepping items, 301 to 304 and 401 to 404, are expected to be enabled.
        // They are for the chart and trend views, but not for the entry view, which is stepped by
        // its buttons.
        bool steps;
    };
    for (const Case& c : {Case{idFrequencyChart, 1131, true}, Case{idEnterData, 1151, false},
                          Case{idArchives, 1161, true}}) {
        ui::Window& view = OpenDateView(c.button);
        EXPECT_TRUE(view.GetMenu().IsEnabled(c.help)) << c.help;
        for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) {
            EXPECT_EQ(view.GetMenu().IsEnabled(id), c.steps) << c.help << " " << id;
        }
        ASSERT_TRUE(desktop().ChooseMenu(view, c.help));
        // The help dialog must belong to the date view it was called from, not to the main window
        // beneath it.
        EXPECT_EQ(desktop().DialogsShown().back().parent, &view);
        ASSERT_TRUE(desktop().ClickButton(view, idExitView));
    }
}

TEST_F(DateViews, FrequencyChartDateViewOpensOnTheLastDraw) {
    OpenView(idFrequencyChart);
    // selectedDraw is an index from 0 while drawLimit is a count, so with 374 stored draws the
    // last one is index 373.
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_EQ(state().drawLimit, 374);
    // Opening only leaves the paint pending; running it produces the two records checked next, the
    // view's own paint and then the panel.
    desktop().PaintPending();
    const std::vector<ui::PaintRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Paint);
    EXPECT_EQ(records[1].kind, ui::PaintRecord::Kind::Panel);
    EXPECT_EQ(records[1].window, desktop().Top());
    const std::vector<DrawEntry>& panel = records[1].entries;

    // The date has 27 characters, which leaves 23 of the 50 for blanks. The half is rounded up, so
    // there are 12 on each side and the text is 51 long.
    EXPECT_EQ(TextOf(panel, kDateTextAt), Spaces(12) + "Wednesday February 26, 1997" + Spaces(12));
    EXPECT_EQ(TextAt(panel, kDateTextAt)->textColor, kYellow);
    EXPECT_EQ(TextOf(panel, kMonthTitleAt), Spaces(8) + "February  1997" + Spaces(8));
    EXPECT_EQ(TextAt(panel, kMonthTitleAt)->textColor, kBlack);
    // February 1997 starts in the Saturday column; row 5 runs from 23 to 28, row 6 is blank.
    EXPECT_EQ(TextOf(panel, CellAt(1, 6)), "     ");
    EXPECT_EQ(TextOf(panel, CellAt(1, 7)), "  1 ");
    EXPECT_EQ(TextOf(panel, CellAt(2, 1)), "  2 ");
    EXPECT_EQ(TextOf(panel, CellAt(5, 4)), " 26 ");
    EXPECT_EQ(TextOf(panel, CellAt(5, 6)), " 28 ");
    EXPECT_EQ(TextOf(panel, CellAt(5, 7)), "     ");
    EXPECT_EQ(TextOf(panel, CellAt(6, 1)), "     ");
    // Day 26 is marked in row 5, Wednesday column; every other cell's frame is light gray.
    EXPECT_EQ(Marks(panel), std::vector<gfx::Rect>{CellFrame(5, 4)});
    // The grid has 6 x 7 = 42 cells, and the marked one is the only one without a gray frame.
    EXPECT_EQ(Frames(panel, 3, kLightGray).size(), 41u);
    EXPECT_EQ(Boxes(panel), (std::vector<std::string>{"  6 ", " 24 ", " 25 ", " 26 ", " 36 "}));
    EXPECT_EQ(TextAt(panel, NumberAt(1))->textColor, kBlue);

    EXPECT_EQ(state().selectedDateText, "Wednesday February 26, 1997");
    // The count is the selected index plus one, 373 + 1 = 374. It starts after character 30: 27
    // characters of date and 3 blanks.
    EXPECT_EQ(state().selectedDateCountText, "Wednesday February 26, 1997   (374 Draws)");
    // The mark reaches the screen.
    EXPECT_EQ(desktop().Top()->Surface().Pixel(145, 247), kRed);
}

// The graph runs from the selected date onwards, as its prompt asks for a start date, so this view
// opens on index 0 where the chart's view, which asks for an end date, opens on the last draw.
TEST_F(DateViews, TrendDateViewOpensOnTheFirstDraw) {
    OpenView(idArchives);
    EXPECT_EQ(state().selectedDraw, 0);
    EXPECT_EQ(state().drawLimit, 374);
    desktop().PaintPending();
    const std::vector<ui::PaintRecord> panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    const std::vector<DrawEntry>& panel = panels[0].entries;
    EXPECT_EQ(TextOf(panel, kDateTextAt), Spaces(12) + "Wednesday October  7, 1992" + Spaces(12));
    // The 13 characters of the title leave 17 of 30, and the half is again rounded up, to 9 on
    // each side.
    EXPECT_EQ(TextOf(panel, kMonthTitleAt), Spaces(9) + "October  1992" + Spaces(9));
    // October 1992 starts on a Thursday; day 7 is in row 2, Wednesday column.
    EXPECT_EQ(TextOf(panel, CellAt(1, 4)), "     ");
    EXPECT_EQ(TextOf(panel, CellAt(1, 5)), "  1 ");
    EXPECT_EQ(TextOf(panel, CellAt(2, 4)), "  7 ");
    // With day 1 in column 5, day d is cell number d + 3 counted from 0. Day 31 gives 34, which is
    // 4 full rows and 6 columns more: row 5, column 7.
    EXPECT_EQ(TextOf(panel, CellAt(5, 7)), " 31 ");
    EXPECT_EQ(Marks(panel), std::vector<gfx::Rect>{CellFrame(2, 4)});
    EXPECT_EQ(Boxes(panel), (std::vector<std::string>{"  1 ", " 10 ", " 18 ", " 29 ", " 33 "}));
    // Index 0 gives a count of 1, worded in the singular. The date has 26 characters here, so 4
    // blanks bring the count to the same place as 3 do after a 27-character date.
    EXPECT_EQ(state().selectedDateCountText, "Wednesday October  7, 1992    (1 Draw)");
}

TEST_F(DateViews, PaintDrawsFramesHeadingPromptCalendarAndWeekdays) {
    struct Case {
        int button;
        // The starting point differs for each view because the prompts differ in length: the
        // shortest, with 38 characters, starts at x = 350 and the longest, with 46, at 324.
        gfx::Point promptAt;
        const char* prompt;
    };
    const Case cases[] = {
        {idFrequencyChart, {330, 276}, "Select End-Date for the Chart using Calendar"},
        {idEnterData, {350, 276}, "Please use Calendar to Select the Date"},
        {idArchives, {324, 276}, "Select Start-Date for the Graph using Calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        ui::Window& view = OpenView(c.button);
        desktop().PaintPending();
        const std::vector<ui::PaintRecord> records = Records();
        ASSERT_EQ(records.size(), 2u);
        // Only the view's own paint is examined here; the date, the month title and the day
        // numbers belong to the panel in records[1].
        const std::vector<DrawEntry>& e = records[0].entries;
        EXPECT_EQ(Frames(e, 3, kRed), (std::vector<gfx::Rect>{{1, 1, 636, 438}}));
        // First the left and right halves of the view, then the five number boxes, each 35 by 36
        // pixels and 55 to the right of the one before.
        EXPECT_EQ(Frames(e, 3, kMagenta), (std::vector<gfx::Rect>{{5, 5, 313, 434},
                                                                  {313, 5, 632, 434},
                                                                  {345, 158, 380, 194},
                                                                  {400, 158, 435, 194},
                                                                  {455, 158, 490, 194},
                                                                  {510, 158, 545, 194},
                                                                  {565, 158, 600, 194}}));
        const std::vector<Text> heading = {
            {{342, 60}, "Kestrana 'Pick 5' Numbers Drawn on:", kDarkBlue},
            {c.promptAt, c.prompt, kDarkBlue},
        };
        const std::vector<Text> weekdays = {
            {{27, 60}, "Sun", kYellow},  {{67, 60}, "Mon", kYellow},  {{107, 60}, "Tue", kYellow},
            {{147, 60}, "Wed", kYellow}, {{187, 60}, "Thu", kYellow}, {{227, 60}, "Fri", kYellow},
            {{267, 60}, "Sat", kYellow},
        };
        // The order of the list matters: the heading and the prompt are drawn before the weekday
        // names, and the comparison below covers both the order and the absence of other texts.
        std::vector<Text> texts = heading;
        texts.insert(texts.end(), weekdays.begin(), weekdays.end());
        EXPECT_EQ(Texts(e), texts);
        // Text holds a position, a string and a text colour, so the background is looked up
        // separately in the recorded entry.
        for (const Text& t : Texts(e)) {
            EXPECT_EQ(TextAt(e, t.at)->bkColor, kLightGray) << t.text;
        }
        // The calendar's lines from the top down, each column line before the row line below
        // it: seven columns of 40 pixels, the title band, the weekday band, six rows of 36.
        const std::vector<Segment> lines = {
            {{21, 14}, {300, 14}},   {{20, 14}, {20, 301}},   {{21, 50}, {300, 50}},
            {{60, 50}, {60, 300}},   {{21, 86}, {300, 86}},   {{100, 50}, {100, 300}},
            {{21, 122}, {300, 122}}, {{140, 50}, {140, 300}}, {{21, 158}, {300, 158}},
            {{180, 50}, {180, 300}}, {{21, 194}, {300, 194}}, {{220, 50}, {220, 300}},
            {{21, 230}, {300, 230}}, {{260, 50}, {260, 300}}, {{21, 266}, {300, 266}},
            {{300, 14}, {300, 301}}, {{21, 302}, {300, 302}},
        };
        // There are 17 lines, 9 across and 8 down. The two outer column lines start at y = 14,
        // while the six inner ones start at 50, so that the title band is not divided.
        EXPECT_EQ(Segments(e, gfx::PenStyle::Solid, 2, kBlue), lines);
        ASSERT_TRUE(desktop().ClickButton(view, idExitView));
        // Leaving the view uncovers the main window. Its paint is run and its records thrown away,
        // so that the next round finds exactly two records of its own.
        desktop().PaintPending();
        Records();
    }
}

// Each case puts the selection at a chosen draw, sends one command and looks at the single panel
// that follows. A step past either end stops there: 370 + 8 gives 373, and 99 - 100 gives 0. The
// two cases whose selection does not move must still draw a panel.
TEST_F(DateViews, NavigationClampsAndAlwaysRedrawsThePanel) {
    struct Case {
        int button; // the date view
        int from;   // selectedDraw before
        bool menu;  // the command is a menu item
        int command;
        int to; // selectedDraw after
    };
    const Case cases[] = {
        {idArchives, 0, false, idDrawBack1, 0},            // 1 back at the first draw
        {idFrequencyChart, 373, false, idDrawAhead1, 373}, // 1 ahead at the last
        {idFrequencyChart, 370, false, idDrawAhead8, 373},
        {idArchives, 370, false, idDrawAhead8, 373},
        {idArchives, 0, true, cmGoForward1000, 373},
        {idFrequencyChart, 0, true, cmGoForward1000, 373},
        {idArchives, 150, true, cmGoBack100, 50},
        {idArchives, 99, true, cmGoBack100, 0},
        {idFrequencyChart, 150, true, cmGoBack100, 50},
        {idFrequencyChart, 200, false, idFirstEnteredDraw, 0},
        {idArchives, 5, false, idLastEnteredDraw, 373},
        {idArchives, 3, false, idDrawBack8, 0},
        {idFrequencyChart, 20, true, cmGoForward200, 220},
    };
    const DrawHistory& history = app_.Store().History();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " from " << c.from);
        ui::Window& view = OpenDateView(c.button);
        // Written straight into the state, with no repaint, so the screen still shows the opening
        // draw and the panel recorded next comes from the command alone.
        state().selectedDraw = c.from;
        const ui::PaintRecord panel =
            c.menu ? PanelAfterMenu(c.command) : PanelAfterButton(c.command);
        EXPECT_EQ(state().selectedDraw, c.to);
        EXPECT_EQ(TextOf(panel.entries, kDateTextAt),
                  CentredDate(FormatDrawDate(ComputeDrawDate(c.to), " ")));
        // Date and numbers are both taken from index c.to, so a panel that mixed two draws would
        // fail one of the two checks.
        EXPECT_EQ(Boxes(panel.entries), BoxesOf(history[static_cast<std::size_t>(c.to)]));
        // Only the panel: nothing waits for a paint.
        EXPECT_TRUE(view.InvalidRect().Empty());
        ASSERT_TRUE(desktop().ClickButton(view, idExitView));
        desktop().PaintPending();
        Records();
    }
}

TEST_F(DateViews, EntryDateViewWalksTheRecentSlots) {
    OpenDateView(idEnterData);
    // In this view entrySlot and selectedDraw move together: the index is the slot plus 173, so
    // slot 200 is draw 373 and slot 201 is draw 374.
    EXPECT_EQ(state().entrySlot, 200);
    EXPECT_EQ(state().selectedDraw, 373);

    // Slot 201, the new draw after the newest: its date and five zeros.
    ui::PaintRecord panel = PanelAfterButton(idDrawAhead1);
    EXPECT_EQ(state().entrySlot, 201);
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(TextOf(panel.entries, kDateTextAt), CentredDate("Friday February 28, 1997"));
    // The parentheses matter: they choose the constructor that makes five copies of one text.
    EXPECT_EQ(Boxes(panel.entries), (std::vector<std::string>(5, "  0 ")));
    EXPECT_EQ(Marks(panel.entries), std::vector<gfx::Rect>{CellFrame(5, 6)});
    // No further, and the panel is drawn all the same.
    panel = PanelAfterButton(idDrawAhead1);
    EXPECT_EQ(state().entrySlot, 201);
    EXPECT_EQ(TextOf(panel.entries, kDateTextAt), CentredDate("Friday February 28, 1997"));

    panel = PanelAfterButton(idDrawBack8);
    EXPECT_EQ(state().entrySlot, 193);
    EXPECT_EQ(state().selectedDraw, 366);
    EXPECT_EQ(TextOf(panel.entries, kDateTextAt), CentredDate("Monday February 10, 1997"));
    EXPECT_EQ(Boxes(panel.entries),
              (std::vector<std::string>{"  1 ", "  9 ", " 10 ", " 35 ", " 36 "}));

    // 193 + 8 reaches slot 201 exactly, so this step needs no limit. The one from 194 below would
    // land on 202 and has to be cut back to 201.
    PanelAfterButton(idDrawAhead8);
    EXPECT_EQ(state().entrySlot, 201);
    PanelAfterButton(idDrawBack8);
    PanelAfterButton(idDrawAhead1); // 194
    ASSERT_EQ(state().entrySlot, 194);
    PanelAfterButton(idDrawAhead8);
    EXPECT_EQ(state().entrySlot, 201);
    EXPECT_EQ(state().selectedDraw, 374);

    // Down to slot 5, then 8 back stops at slot 1, the oldest recent draw (index 174).
    state().entrySlot = 5;
    // Both values are set because they have to agree: slot 5 is index 374 - 201 + 5 = 178. Eight
    // back would be slot -3, so the step stops at slot 1 and index 174.
    state().selectedDraw = 374 - 201 + 5;
    panel = PanelAfterButton(idDrawBack8);
    EXPECT_EQ(state().entrySlot, 1);
    EXPECT_EQ(state().selectedDraw, 174);
    EXPECT_EQ(Boxes(panel.entries),
              (std::vector<std::string>{"  1 ", "  9 ", " 12 ", " 32 ", " 37 "}));

    // "Last Entered Draw" goes to the newest stored draw, slot 200.
    panel = PanelAfterButton(idLastEnteredDraw);
    // Slot 201 is reached by stepping ahead but holds no stored draw, so this button stops one
    // short of it.
    EXPECT_EQ(state().entrySlot, 200);
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_EQ(Boxes(panel.entries),
              (std::vector<std::string>{"  6 ", " 24 ", " 25 ", " 26 ", " 36 "}));
}

TEST_F(DateViews, MarkMovesWithinTheMonth) {
    ui::Window& view = OpenDateView(idFrequencyChart);
    // The starting point for the pixel checks below: the mark of day 26 is already on the screen.
    // No paint is asked for in this test, so OpenDateView has to have run it.
    ASSERT_EQ(view.Surface().Pixel(145, 247), kRed);
    // 373 (Wednesday February 26, 1997) back to 372 (Monday February 24, 1997).
    ui::PaintRecord panel = PanelAfterButton(idDrawBack1);
    EXPECT_EQ(TextOf(panel.entries, kDateTextAt), CentredDate("Monday February 24, 1997"));
    EXPECT_EQ(TextOf(panel.entries, kMonthTitleAt), Spaces(8) + "February  1997" + Spaces(8));
    EXPECT_EQ(Marks(panel.entries), std::vector<gfx::Rect>{CellFrame(5, 2)});
    // The old mark is erased by a light gray frame; the new one is on the screen.
    const std::vector<gfx::Rect> gray = Frames(panel.entries, 3, kLightGray);
    // Looked up rather than compared with the whole list, because only the erasing of the old mark
    // matters here, not which other gray frames are drawn.
    EXPECT_NE(std::find(gray.begin(), gray.end(), CellFrame(5, 4)), gray.end());
    EXPECT_EQ(view.Surface().Pixel(145, 247), kLightGray);
    // The left side of CellFrame(5, 2), at x = 40 * 2 - 15 = 65, and halfway down the same row.
    EXPECT_EQ(view.Surface().Pixel(65, 247), kRed);

    // 88 (Wednesday June 15, 1994) ahead to 89 (Friday June 17, 1994), in the same calendar.
    ASSERT_TRUE(desktop().ClickButton(view, idExitView));
    desktop().PaintPending();
    OpenDateView(idArchives);
    state().selectedDraw = 88;
    panel = PanelAfterButton(idDrawAhead1);
    EXPECT_EQ(state().selectedDraw, 89);
    EXPECT_EQ(TextOf(panel.entries, kDateTextAt), CentredDate("Friday June 17, 1994"));
    EXPECT_EQ(TextOf(panel.entries, kMonthTitleAt), Spaces(10) + "June  1994" + Spaces(10));
    EXPECT_EQ(TextOf(panel.entries, CellAt(1, 4)), "  1 "); // June 1994 starts on a Wednesday
    EXPECT_EQ(TextOf(panel.entries, CellAt(3, 6)), " 17 ");
    // Day 1 is in column 4, so day 17 is cell number 19 counted from 0: two full rows and 5
    // columns more, which is row 3, column 6.
    EXPECT_EQ(Marks(panel.entries), std::vector<gfx::Rect>{CellFrame(3, 6)});
}

TEST_F(DateViews, ANewMonthRedrawsEveryCell) {
    ui::Window& view = OpenDateView(idFrequencyChart);
    // The screen still shows February 1997 when the step is made, so the panel has to replace the
    // title, the numbers and the mark of another month.
    state().selectedDraw = 362;
    // 8 back to 354, Tuesday December 31, 1996.
    const ui::PaintRecord panel = PanelAfterButton(idDrawBack8);
    ASSERT_EQ(state().selectedDraw, 354);
    const std::vector<DrawEntry>& e = panel.entries;
    EXPECT_EQ(TextOf(e, kMonthTitleAt), Spaces(8) + "December  1996" + Spaces(8));
    EXPECT_EQ(TextOf(e, CellAt(1, 1)), "  1 ");
    EXPECT_EQ(TextOf(e, CellAt(5, 3)), " 31 ");
    // February's 26 stood in this cell. December ends one column earlier, so the cell must be
    // written with blanks or the old number would stay visible.
    EXPECT_EQ(TextOf(e, CellAt(5, 4)), "     ");
    EXPECT_EQ(TextOf(e, CellAt(6, 1)), "     ");
    EXPECT_EQ(Marks(e), std::vector<gfx::Rect>{CellFrame(5, 3)});
    EXPECT_EQ(Frames(e, 3, kLightGray).size(), 41u);
    // Counts the cells that received a text, blank ones included. Anything below 42 means a cell
    // was left as the previous month had it.
    int cells = 0;
    for (int r = 1; r <= 6; ++r) {
        for (int k = 1; k <= 7; ++k) {
            cells += TextAt(e, CellAt(r, k)) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(cells, 42);

    // The picture is the one a whole paint of that selection gives.
    ArchiveProgram fresh;
    ui::Window& other = fresh.OpenDateView(idFrequencyChart);
    // Set before the repaint, so the second program paints draw 354 from scratch. The pixels then
    // agree only if the first program's step left nothing of February behind.
    fresh.state().selectedDraw = 354;
    other.InvalidateAll(true);
    fresh.desktop().PaintPending();
    EXPECT_TRUE(SamePixels(view.Surface(), other.Surface()));
}

// One view pair: dateMode is the viewMode with the date view on top and secondMode the one with
// the second-level view over it, 5 and 11 for the chart. help is the date view's help item, which
// is grayed meanwhile.
struct SecondLevelCase {
    int button;
    int dateMode;
    int secondMode;
    int help;
    const char* caption;
    const char* className;
};

// Runs each of its tests for the chart and the trend view. The entry-date view has its own suite
// below, as its stepping items are not enabled and its second-level view is put in through the
// catalogue.
class SecondLevel : public ::testing::TestWithParam<SecondLevelCase>, protected ArchiveProgram {};

TEST_P(SecondLevel, OpensOverTheDateViewAndGraysItsItems) {
    const SecondLevelCase c = GetParam();
    MainWindow& dateView = OpenDateView(c.button);
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    EXPECT_EQ(state().viewMode, c.secondMode);
    // The main window, the date view and the new view. The date view stays open underneath and is
    // the new view's parent.
    ASSERT_EQ(desktop().WindowCount(), 3u);
    ui::Window& second = *desktop().Top();
    EXPECT_EQ(second.Caption(), c.caption);
    EXPECT_EQ(second.ClassName(), c.className);
    EXPECT_EQ(second.Parent(), &dateView);
    EXPECT_EQ(second.Frame(), (gfx::Rect{0, 0, 640, 480}));
    EXPECT_FALSE(dateView.GetMenu().IsEnabled(c.help));
    for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) {
        EXPECT_FALSE(dateView.GetMenu().IsEnabled(id)) << id;
    }
}

TEST_P(SecondLevel, DateViewCommandsDoNothingWhileItIsOpen) {
    const SecondLevelCase c = GetParam();
    MainWindow& dateView = OpenDateView(c.button);
    // A draw well inside the history, so that a step of 1, 8 or 100, or a jump to either end,
    // would change it and be noticed; at an end the limit could hide a command that got through.
    state().selectedDraw = 200;
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    ui::Window* second = desktop().Top();
    desktop().PaintPending();
    Records();
    const int commands[] = {idDrawBack1,        idDrawAhead1,      idDrawBack8,       idDrawAhead8,
                            idFirstEnteredDraw, idLastEnteredDraw, cmGoBack100,       cmGoBack1000,
                            cmGoForward100,     cmGoForward1000,   idOpenSecondLevel, idExitView,
                            cmShowDate};
    for (int command : commands) {
        // Straight to the date view, and sent as an internal command (routed to the focus).
        desktop().Dispatch(dateView, ui::Message{ui::MessageKind::Command, command, 0, 0});
        desktop().SendCommand(command);
        EXPECT_EQ(state().selectedDraw, 200) << command;
        EXPECT_EQ(state().viewMode, c.secondMode) << command;
        EXPECT_EQ(desktop().WindowCount(), 3u) << command;
        EXPECT_EQ(desktop().Top(), second) << command;
    }
    // A command that merely redrew the panel would leave the draw, the mode and the windows as
    // they were, so only the absence of records shows that this did not happen either.
    EXPECT_TRUE(Records().empty()); // no panel drawn
}

TEST_P(SecondLevel, ExitReturnsToTheDateViewOnTheSameDraw) {
    const SecondLevelCase c = GetParam();
    MainWindow& dateView = OpenDateView(c.button);
    PanelAfterButton(idDrawBack8);
    PanelAfterButton(idDrawBack8); // 373 - 16 or 0 + 0
    // Read after the steps, because the two views give different values: 373 - 16 = 357 for the
    // chart, and 0 for the trend, which cannot go further back.
    const int draw = state().selectedDraw;
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    desktop().PaintPending();
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));

    EXPECT_EQ(state().viewMode, c.dateMode);
    EXPECT_EQ(desktop().WindowCount(), 2u);
    EXPECT_EQ(desktop().Top(), &dateView);
    // The focus has to come back along with the window, since commands sent to the desktop are
    // routed to it.
    EXPECT_EQ(desktop().Focus(), &dateView);
    EXPECT_TRUE(dateView.GetMenu().IsEnabled(c.help));
    for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) {
        EXPECT_TRUE(dateView.GetMenu().IsEnabled(id)) << id;
    }
    // The uncovered date view repaints whole with its selection.
    Records();
    desktop().PaintPending();
    const std::vector<ui::PaintRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].erased);
    EXPECT_EQ(state().selectedDraw, draw);
    EXPECT_EQ(TextOf(records[1].entries, kDateTextAt),
              CentredDate(FormatDrawDate(ComputeDrawDate(draw), " ")));
    // And navigates again.
    PanelAfterButton(idDrawAhead1);
    // Both starting points, 357 and 0, lie below the last draw, so the step is never cut short.
    EXPECT_EQ(state().selectedDraw, draw + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, SecondLevel,
    ::testing::Values(SecondLevelCase{idFrequencyChart, 5, 11, 1131, "Frequency Chart",
                                      "FrequencyChartWindow"},
                      SecondLevelCase{idArchives, 8, 12, 1161, "Trend Graph", "TrendGraphWindow"}),
    [](const ::testing::TestParamInfo<SecondLevelCase>& p) {
        // GoogleTest needs test names that are unique and made of letters and digits, which the
        // two class names are.
        return std::string(p.param.className);
    });

// A stand-in for the data entry view, the entry-date view's second-level view.
class StandInEntryView : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::Entry;
    StandInEntryView(AnalyzerApplication& app, ui::Window& parent)
        : MainWindow(app, parent, kMode) {
        // Here the last two numbers are width and height, unlike the edges in ButtonCase: the
        // button ends at x = 353 + 279 = 632 and y = 356 + 80 = 436.
        AddButton(idExitSecondLevel, "Exit without Saving", 353, 356, 279, 80);
    }
};

ViewCatalog CatalogWithEntryView(bool withEntryView) {
    ViewCatalog catalog = DefaultViewCatalog();
    catalog.erase(StandInEntryView::kMode);
    if (withEntryView) {
        catalog.emplace(StandInEntryView::kMode, [](AnalyzerApplication& app, ui::Window& parent) {
            return std::unique_ptr<ui::Window>(std::make_unique<StandInEntryView>(app, parent));
        });
    }
    return catalog;
}

TEST(EntryDateSecondLevel, OpensTheDataEntryViewOfTheCatalogueAndComesBack) {
    ArchiveProgram program(DrawStore(), CatalogWithEntryView(true));
    MainWindow& dateView = program.OpenDateView(idEnterData);
    // Moves off the opening slot 200, so that the checks at the end can tell a kept slot from one
    // that was reset.
    program.PanelAfterButton(idDrawAhead1); // slot 201
    ASSERT_TRUE(program.desktop().ClickButton(dateView, idOpenSecondLevel));
    EXPECT_EQ(program.state().viewMode, 13);
    ASSERT_EQ(program.desktop().WindowCount(), 3u);
    EXPECT_EQ(program.desktop().Top()->Caption(), "Enter New Data");
    EXPECT_FALSE(dateView.GetMenu().IsEnabled(1151));

    // Repainting under it, the date view keeps its prompt and the slot's numbers.
    dateView.InvalidateAll(true);
    // Drops what opening the views has drawn so far, so that the first record after the paint is
    // the date view's own.
    program.Records();
    program.desktop().PaintPending();
    std::vector<ui::PaintRecord> records = program.Records();
    // A lower limit only, because the view on top may be painted in the same round; the two
    // records used below are the date view's paint and its panel.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(TextOf(records[0].entries, {350, 276}), "Please use Calendar to Select the Date");
    EXPECT_EQ(Boxes(records[1].entries), (std::vector<std::string>(5, "  0 ")));

    ASSERT_TRUE(program.desktop().ClickButton(*program.desktop().Top(), idExitSecondLevel));
    EXPECT_EQ(program.state().viewMode, 7);
    EXPECT_EQ(program.desktop().Top(), &dateView);
    EXPECT_TRUE(dateView.GetMenu().IsEnabled(1151));
    EXPECT_EQ(program.state().entrySlot, 201);
}

TEST(EntryDateSecondLevel, DoesNothingWithoutADataEntryView) {
    ArchiveProgram program(DrawStore(), CatalogWithEntryView(false));
    MainWindow& dateView = program.OpenDateView(idEnterData);
    // The button is there and takes the click; it is the opening that does not happen. Mode,
    // window count and help item must all stay as they were, since a change to just one of them
    // would leave the date view half switched over.
    EXPECT_TRUE(program.desktop().ClickButton(dateView, idOpenSecondLevel));
    EXPECT_EQ(program.state().viewMode, 7);
    EXPECT_EQ(program.desktop().WindowCount(), 2u);
    EXPECT_TRUE(dateView.GetMenu().IsEnabled(1151));
}

} // namespace
} // namespace kr::test
