// The data entry view end to end: opened from the entry-date view's "Enter/Change Data", its
// paint and the panel that ApplyEntryClick draws through its own context recorded call by
// call, clicks delivered as the host delivers them, and the save step through to the store,
// the AppState, the draw file and the views that read the grown history.
//
// Number n stands in column k = (n - 1) / 7, row r = (n - 1) % 7; its selection mark is the
// frame (41 k + 60, 39 r + 146)-(41 k + 86, 39 r + 172) of width 4; place j's text is drawn
// at (52 j + 6, 77); the validity line at y = 114.
//
// Sections, one a test suite, in order: EntryView, EntryClicks, EntryLines, EntryRepaint,
//  EntrySaveFailure.
#include "archive_program.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "hosts/headless/headless_program.h"
#include "platform/dialog_layout.h"
#include "shell/draw_data.h"
#include "shell/palette.h"
#include "tests/support/draw_files.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;
using kr::testing::Numbers;
using kr::testing::Shipped;

const Text kValidLine{{54, 114}, "    Data is VALID and CAN be Saved   ", kBlue};
const Text kInvalidLine{{57, 114}, "Data is INVALID and CAN'T be Saved", kRed};

// Where a user clicks number n: the middle of its box.
gfx::Point CentreOf(int n) {
    return {41 * ((n - 1) / 7) + 72, 39 * ((n - 1) % 7) + 158};
}

// The texts of the five places, j = 1..5.
std::vector<std::string> Places(const std::vector<DrawEntry>& entries) {
    std::vector<std::string> out;
    for (int j = 1; j <= 5; ++j) {
        out.push_back(TextOf(entries, {52 * j + 6, 77}));
    }
    return out;
}

// The numbers whose selection marks were drawn in `color`, in order, each checked to be a
// mark of its number's box.
std::vector<int> MarkedNumbers(const std::vector<DrawEntry>& entries, gfx::Color color) {
    std::vector<int> out;
    for (const gfx::Rect& r : Frames(entries, 4, color)) {
        EXPECT_EQ(r.right - r.left, 26);
        EXPECT_EQ(r.bottom - r.top, 26);
        EXPECT_EQ((r.left - 60) % 41, 0) << r.left;
        EXPECT_EQ((r.top - 146) % 39, 0) << r.top;
        out.push_back(7 * ((r.left - 60) / 41) + (r.top - 146) / 39 + 1);
    }
    return out;
}

// The texts of the validity line.
std::vector<Text> ValidityLine(const std::vector<DrawEntry>& entries) {
    return test::TextsAtY(entries, 114);
}

// The order of a panel's parts: g an erased mark, p a place text, r a red mark, v the
// validity line; a run of one part is one letter.
std::string PanelOrder(const std::vector<DrawEntry>& entries) {
    std::string out;
    for (const DrawEntry& e : entries) {
        char part = 0;
        if (IsSolidLine(e, 4, kLightGray)) {
            part = 'g';
        } else if (IsSolidLine(e, 4, kRed)) {
            part = 'r';
        } else if (e.call == DrawEntry::Call::TextOut) {
            part = e.p1.y == 77 ? 'p' : e.p1.y == 114 ? 'v' : '?';
        }
        if (part != 0 && (out.empty() || out.back() != part)) {
            out += part;
        }
    }
    return out;
}

std::vector<std::string> PlacesOf(std::vector<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) {
        out.push_back((n < 10 ? "  " : " ") + std::to_string(n) + " ");
    }
    return out;
}

class EntryProgram : public ArchiveProgram {
public:
    using ArchiveProgram::ArchiveProgram;

    // Opens the entry-date view (slot 200), steps to `slot` with "1 Draw Back" / "1 Draw
    // Ahead", opens the data entry view and runs its first paint; returns what it drew into
    // the view: the paint, then the panel.
    std::vector<ui::PaintRecord> OpenEntry(int slot) {
        dateView = &OpenDateView(idEnterData);
        for (int s = 200; s < slot; ++s) {
            PanelAfterButton(idDrawAhead1);
        }
        for (int s = 200; s > slot; --s) {
            PanelAfterButton(idDrawBack1);
        }
        EXPECT_EQ(state().entrySlot, slot);
        EXPECT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
        EXPECT_EQ(desktop().Top()->ClassName(), "EntryWindow");
        return PaintTop();
    }

    // A left click at (x, y) on the top window; the records it drew.
    std::vector<ui::PaintRecord> ClickAt(gfx::Point at) {
        Records();
        EXPECT_TRUE(desktop().Click(*desktop().Top(), at.x, at.y));
        return Records();
    }
    // A click on number n, which draws one panel; its entries.
    std::vector<DrawEntry> ClickNumber(int n) {
        std::vector<ui::PaintRecord> records = ClickAt(CentreOf(n));
        EXPECT_EQ(records.size(), 1u) << n;
        if (records.empty()) {
            return {};
        }
        EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
        return records[0].entries;
    }

    std::vector<int> EntrySet() {
        const auto& set = app_.State().entrySet;
        return {set[1], set[2], set[3], set[4], set[5]};
    }

    MainWindow* dateView = nullptr;
};

class EntryView : public ::testing::Test, protected EntryProgram {};

TEST_F(EntryView, OpensOverTheEntryDateViewOnItsSlot) {
    state().clickX = 300;
    state().clickY = 200;
    dateView = &OpenDateView(idEnterData);
    ASSERT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
    ui::Window& view = *desktop().Top();
    EXPECT_EQ(state().viewMode, 13);
    EXPECT_EQ(view.Caption(), "Enter New Data");
    EXPECT_EQ(view.ClassName(), "EntryWindow");
    EXPECT_EQ(view.Frame(), (gfx::Rect{0, 0, 640, 480}));
    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{
                                   {1000, "Save New Data and Exit", {353, 140, 632, 220}},
                                   {1017, "Exit without Saving", {353, 356, 632, 436}},
                               }));
    const std::vector<HeadlessMenuItem> menu = HeadlessProgram::Describe(view, nullptr).menu;
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].id, 1152);
    EXPECT_EQ(menu[0].text, "Enter New or Change Old Data Help");
    EXPECT_FALSE(dateView->GetMenu().IsEnabled(1151));
    EXPECT_EQ(state().clickX, 0);
    EXPECT_EQ(state().clickY, 0);
    EXPECT_EQ(EntrySet(), (std::vector<int>{6, 24, 25, 26, 36}));

    ASSERT_TRUE(desktop().ChooseMenu(view, cmHelpEntryView));
    EXPECT_EQ(desktop().DialogsShown().back().name, "DIALOG_7B");
    EXPECT_EQ(desktop().DialogsShown().back().parent, &view);
}

TEST_F(EntryView, PaintDrawsItsStepsInOrderThenTheSelection) {
    const std::vector<ui::PaintRecord> records = OpenEntry(200);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Paint);
    EXPECT_TRUE(records[0].erased);
    EXPECT_EQ(records[1].kind, ui::PaintRecord::Kind::Panel);
    EXPECT_EQ(records[1].clip, (gfx::Rect{0, 0, 638, 440}));
    EXPECT_EQ(state().clickX, 1000);

    std::vector<DrawEntry> paint = records[0].entries;
    ASSERT_FALSE(paint.empty());
    EXPECT_EQ(paint[0].call, DrawEntry::Call::FillRect); // the class brush's erase
    paint.erase(paint.begin());
    EXPECT_EQ(Frames(paint, 3, kRed), (std::vector<gfx::Rect>{{1, 1, 636, 438}}));

    std::vector<gfx::Rect> boxes;
    for (const DrawEntry& e : Calls(paint, DrawEntry::Call::Rectangle)) {
        EXPECT_EQ(e.pen.color, kRed);
        EXPECT_EQ(e.brush.color, kLightGray);
        boxes.push_back(e.rect);
        EXPECT_EQ(e.pen.width, boxes.size() == 1 ? 5 : 3);
    }
    EXPECT_EQ(boxes, (std::vector<gfx::Rect>{{355, 244, 630, 332},
                                             {52, 67, 90, 103},
                                             {104, 67, 142, 103},
                                             {156, 67, 194, 103},
                                             {208, 67, 246, 103},
                                             {260, 67, 298, 103}}));

    // The grid row by row, so the numbers of a row step by 7.
    const int rows[7][6] = {{1, 8, 15, 22, 29, 36}, {2, 9, 16, 23, 30, 37}, {3, 10, 17, 24, 31, 38},
                            {4, 11, 18, 25, 32, 0}, {5, 12, 19, 26, 33, 0}, {6, 13, 20, 27, 34, 0},
                            {7, 14, 21, 28, 35, 0}};
    std::vector<Text> texts = {
        {{373, 260}, "Use  Left Mouse Button  to  Select  or", kDarkBlue},
        {{373, 280}, "Deselect  Numbers.    Unwanted  Old", kDarkBlue},
        {{373, 300}, "Numbers Should be First Deselected.", kDarkBlue},
        {{41, 7}, "Enter New Data for:", kDarkBlue},
        {{80, 33}, "Wednesday February 26, 1997", kYellow},
    };
    std::vector<gfx::Rect> frames;
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 6; ++k) {
            if (const int n = rows[r][k]; n != 0) {
                frames.push_back({41 * k + 54, 39 * r + 141, 41 * k + 91, 39 * r + 176});
                texts.push_back({{41 * k + 65, 39 * r + 151}, TwoCharacters(n), kDarkBlue});
            }
        }
    }
    ASSERT_EQ(frames.size(), 38u);
    EXPECT_EQ(Texts(paint), texts);
    EXPECT_EQ(Frames(paint, 3, kDarkBlue), frames);

    // Frame, instruction box, texts, places, then each box's frame with its number.
    std::string order;
    for (const DrawEntry& e : paint) {
        char part = 0;
        if (e.call == DrawEntry::Call::Rectangle) {
            part = 'B';
        } else if (e.call == DrawEntry::Call::TextOut) {
            part = 'T';
        } else if (IsSolidLine(e, 3, kRed)) {
            part = 'F';
        } else if (IsSolidLine(e, 3, kDarkBlue)) {
            part = 'D';
        }
        if (part != 0 && (order.empty() || order.back() != part)) {
            order += part;
        }
    }
    std::string grid;
    for (int i = 0; i < 38; ++i) {
        grid += "DT";
    }
    EXPECT_EQ(order, "FBTB" + grid);
}

// Draw 373: its numbers in the places, their five boxes marked, the blue line.
TEST_F(EntryView, OnDraw373TheNumbersAreMarkedAndValid) {
    const std::vector<DrawEntry> panel = OpenEntry(200)[1].entries;
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_EQ(Places(panel), PlacesOf({6, 24, 25, 26, 36}));
    EXPECT_EQ(TextAt(panel, {58, 77})->textColor, kBlue);
    EXPECT_EQ(MarkedNumbers(panel, kRed), (std::vector<int>{6, 24, 25, 26, 36}));
    EXPECT_TRUE(MarkedNumbers(panel, kLightGray).empty());
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kValidLine}));
    EXPECT_FALSE(state().entryInvalid);
}

// The new-draw slot: five empty places, nothing marked, the red line, and the save button
// does nothing.
TEST_F(EntryView, OnTheNewDrawSlotNothingIsSelectedAndNothingCanBeSaved) {
    const std::vector<ui::PaintRecord> records = OpenEntry(201);
    ASSERT_EQ(records.size(), 2u);
    const std::vector<DrawEntry>& panel = records[1].entries;
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(TextOf(records[0].entries, {80, 33}), "Friday February 28, 1997");
    EXPECT_EQ(Places(panel), PlacesOf({0, 0, 0, 0, 0}));
    EXPECT_TRUE(MarkedNumbers(panel, kRed).empty());
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kInvalidLine}));
    EXPECT_TRUE(state().entryInvalid);

    Records();
    ui::Window* view = desktop().Top();
    EXPECT_TRUE(desktop().ClickButton(*view, idSaveEntry));
    EXPECT_EQ(desktop().Top(), view);
    EXPECT_EQ(state().viewMode, 13);
    EXPECT_EQ(state().drawCount, 374);
    EXPECT_EQ(app_.Store().DrawCount(), 374);
    EXPECT_TRUE(desktop().DialogsShown().empty());
    EXPECT_TRUE(Records().empty());
}

// While a place is empty the save button's tooltip says how many numbers are chosen and how
// many are missing; with five it has none, and the exit button never has one.
TEST_F(EntryView, TheSaveButtonsTipSaysWhyNothingCanBeSaved) {
    OpenEntry(201);
    const ui::Window& view = *desktop().Top();
    EXPECT_EQ(view.ButtonTip(idSaveEntry), "Choose 5 numbers to save: 0 are chosen, 5 more to go.");
    const std::pair<int, std::string_view> steps[] = {
        {3, "Choose 5 numbers to save: 1 is chosen, 4 more to go."},
        {17, "Choose 5 numbers to save: 2 are chosen, 3 more to go."},
        {38, "Choose 5 numbers to save: 3 are chosen, 2 more to go."},
        {1, "Choose 5 numbers to save: 4 are chosen, 1 more to go."},
        {22, ""},
        {17, "Choose 5 numbers to save: 4 are chosen, 1 more to go."},
    };
    for (const auto& [number, tip] : steps) {
        ClickNumber(number);
        EXPECT_EQ(view.ButtonTip(idSaveEntry), tip) << "after " << number;
        EXPECT_EQ(view.ButtonTip(idExitSecondLevel), "");
    }
}

// Numbers that differ from the draw the view opened on are unsaved work; the same numbers
// chosen again, in any order of clicks, are not.
TEST_F(EntryView, NumbersChangedAndNotSavedAreUnsavedWork) {
    OpenEntry(201);
    EXPECT_EQ(desktop().Top()->UnsavedWork(), "");
    ClickNumber(3);
    EXPECT_EQ(desktop().Top()->UnsavedWork(),
              "The numbers entered for the draw of 1997-02-28 are not saved.");
    ClickNumber(3);
    EXPECT_EQ(desktop().Top()->UnsavedWork(), "");
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    EXPECT_EQ(desktop().Top()->UnsavedWork(), ""); // the entry-date view holds none

    PanelAfterButton(idDrawBack1); // draw 373: 6 24 25 26 36
    ASSERT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
    ClickNumber(36);
    ClickNumber(6);
    ClickNumber(36);
    ClickNumber(6);
    EXPECT_EQ(desktop().Top()->UnsavedWork(), "");
    ClickNumber(25);
    ClickNumber(1);
    EXPECT_EQ(desktop().Top()->UnsavedWork(),
              "The numbers entered for the draw of 1997-02-26 are not saved.");
}

// A view opened on a valid draw and left leaves entryInvalid false; the next opening on the
// new-draw slot must not let "Save New Data and Exit" through before its first paint.
TEST_F(EntryView, AnEarlierValidOpeningDoesNotLetEmptyPlacesBeSaved) {
    OpenEntry(200);
    ASSERT_FALSE(state().entryInvalid);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    PanelAfterButton(idDrawAhead1);
    ASSERT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
    EXPECT_TRUE(state().entryInvalid);
    EXPECT_TRUE(desktop().ClickButton(*desktop().Top(), idSaveEntry)); // no paint in between
    EXPECT_EQ(state().viewMode, 13);
    EXPECT_EQ(app_.Store().DrawCount(), 374);
}

// From draw 373: 24 off leaves an empty place (red line), 7 fills it again (blue line). Each
// click draws at once, in the panel's order, and invalidates nothing.
TEST_F(EntryView, AClickDeselectsOrSelectsAndRedrawsAtOnce) {
    OpenEntry(200);
    std::vector<DrawEntry> panel = ClickNumber(24);
    EXPECT_TRUE(desktop().Top()->InvalidRect().Empty());
    EXPECT_EQ(EntrySet(), (std::vector<int>{0, 6, 25, 26, 36}));
    EXPECT_EQ(MarkedNumbers(panel, kLightGray), (std::vector<int>{24}));
    EXPECT_EQ(Places(panel), PlacesOf({0, 6, 25, 26, 36}));
    EXPECT_EQ(MarkedNumbers(panel, kRed), (std::vector<int>{6, 25, 26, 36}));
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kInvalidLine}));
    EXPECT_EQ(PanelOrder(panel), "gprv");
    EXPECT_TRUE(state().entryInvalid);

    panel = ClickNumber(7);
    EXPECT_EQ(EntrySet(), (std::vector<int>{6, 7, 25, 26, 36}));
    EXPECT_TRUE(MarkedNumbers(panel, kLightGray).empty());
    EXPECT_EQ(Places(panel), PlacesOf({6, 7, 25, 26, 36}));
    EXPECT_EQ(MarkedNumbers(panel, kRed), (std::vector<int>{6, 7, 25, 26, 36}));
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kValidLine}));
    EXPECT_EQ(PanelOrder(panel), "prv");
    EXPECT_FALSE(state().entryInvalid);
}

TEST_F(EntryView, ANumberGoesIntoTheFirstEmptyPlaceAndIsSortedBehindTheEmptyOnes) {
    OpenEntry(201);
    std::vector<DrawEntry> panel = ClickNumber(12);
    EXPECT_EQ(Places(panel), PlacesOf({0, 0, 0, 0, 12}));
    EXPECT_EQ(MarkedNumbers(panel, kRed), (std::vector<int>{12}));
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kInvalidLine}));
    ClickNumber(38);
    ClickNumber(3);
    EXPECT_EQ(EntrySet(), (std::vector<int>{0, 0, 3, 12, 38}));
    ClickNumber(12);
    EXPECT_EQ(EntrySet(), (std::vector<int>{0, 0, 0, 3, 38}));
}

// All five places full: a click on a number not selected changes nothing, and only redraws.
TEST_F(EntryView, ASixthNumberChangesNothing) {
    OpenEntry(200);
    const std::vector<DrawEntry> panel = ClickNumber(1);
    EXPECT_EQ(EntrySet(), (std::vector<int>{6, 24, 25, 26, 36}));
    EXPECT_TRUE(MarkedNumbers(panel, kLightGray).empty());
    EXPECT_EQ(Places(panel), PlacesOf({6, 24, 25, 26, 36}));
    EXPECT_EQ(MarkedNumbers(panel, kRed), (std::vector<int>{6, 24, 25, 26, 36}));
    EXPECT_EQ(ValidityLine(panel), (std::vector<Text>{kValidLine}));
}

// Clicks in the grid's area, on five empty places: the click cell reaches past its box's
// right and lower edges; column 5 has no number below 38.
TEST(EntryClicks, ACellReachesPastItsBox) {
    struct Case {
        gfx::Point at;
        int selected; // 0: none
    };
    const Case cases[] = {
        {{94, 178}, 1},   {{95, 150}, 8},  {{54, 143}, 1},  {{299, 143}, 36},
        {{299, 256}, 38}, {{280, 300}, 0}, {{299, 410}, 0}, {{54, 410}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        EntryProgram program;
        program.OpenEntry(201);
        const std::vector<ui::PaintRecord> records = program.ClickAt(c.at);
        ASSERT_EQ(records.size(), 1u); // a redraw, hit or not
        EXPECT_EQ(program.state().clickX, c.at.x);
        EXPECT_EQ(program.state().clickY, c.at.y);
        EXPECT_EQ(program.EntrySet(), (std::vector<int>{0, 0, 0, 0, c.selected}));
        EXPECT_EQ(Places(records[0].entries), PlacesOf({0, 0, 0, 0, c.selected}));
    }
}

// Outside 53 < x < 300, 142 < y < 411 a click is stored and ignored: nothing is drawn. The
// position it leaves hits nothing either when the click command comes later (truncation
// toward zero alone would put x = 20 in column 0).
TEST(EntryClicks, OutsideTheGridAreaAClickIsIgnored) {
    const gfx::Point outside[] = {{53, 200}, {300, 200}, {100, 142}, {100, 411},
                                  {20, 150}, {400, 300}, {0, 0}};
    for (const gfx::Point at : outside) {
        SCOPED_TRACE(::testing::Message() << "(" << at.x << ", " << at.y << ")");
        EntryProgram program;
        program.OpenEntry(201);
        EXPECT_TRUE(program.ClickAt(at).empty());
        EXPECT_EQ(program.state().clickX, at.x);
        EXPECT_EQ(program.state().clickY, at.y);
        EXPECT_EQ(program.EntrySet(), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_TRUE(program.desktop().SendCommand(cmEntryClick));
        EXPECT_EQ(program.EntrySet(), (std::vector<int>{0, 0, 0, 0, 0}));
    }
}

// The valid and the invalid line cover each other: the pixels of the line after a change are
// those of a view that showed that line from the start.
TEST(EntryLines, EachLineCoversTheOther) {
    const auto lineArea = [](const ui::Window& w) {
        std::vector<gfx::Color> out;
        for (int y = 110; y < 134; ++y) {
            for (int x = 40; x < 360; ++x) {
                out.push_back(w.Surface().Pixel(x, y));
            }
        }
        return out;
    };
    EntryProgram valid;
    valid.OpenEntry(200);
    EntryProgram invalid;
    invalid.OpenEntry(201);

    EntryProgram changed;
    changed.OpenEntry(200);
    changed.ClickNumber(24);
    EXPECT_EQ(lineArea(*changed.desktop().Top()), lineArea(*invalid.desktop().Top()));
    changed.ClickNumber(24);
    EXPECT_EQ(lineArea(*changed.desktop().Top()), lineArea(*valid.desktop().Top()));
    EXPECT_TRUE(SamePixels(changed.desktop().Top()->Surface(), valid.desktop().Top()->Surface()));
}

// Covering and uncovering the view repaints it whole with the same selection: the paint
// parks clickX, so its redraw of the selection applies no click.
TEST(EntryRepaint, UncoveringKeepsTheSelection) {
    HeadlessProgram program;
    for (int button : {idEnterData, idDrawAhead1, idOpenSecondLevel}) {
        ASSERT_TRUE(program.PressButton(button)) << button;
    }
    program.Paint();
    for (int n : {30, 4, 17}) {
        const gfx::Point at = CentreOf(n);
        ASSERT_TRUE(program.Click(at.x, at.y));
    }
    const gfx::Point last = CentreOf(17);
    const gfx::Surface before = program.TopSurface();
    program.TakeRecords();

    program.Uncover();
    program.Paint();
    EXPECT_EQ(program.State().clickX, 1000);
    EXPECT_EQ(program.State().clickY, last.y);
    const std::array<std::uint8_t, 6> expected{0, 0, 0, 4, 17, 30};
    EXPECT_EQ(program.State().entrySet, expected);
    const std::vector<ui::PaintRecord> records = program.TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].erased);
    EXPECT_EQ(Places(records[1].entries), PlacesOf({0, 0, 4, 17, 30}));
    EXPECT_EQ(MarkedNumbers(records[1].entries, kRed), (std::vector<int>{4, 17, 30}));
    EXPECT_TRUE(SamePixels(program.TopSurface(), before));

    // A further command redraws the same selection too.
    ASSERT_TRUE(program.Send(cmEntryClick));
    EXPECT_EQ(program.State().entrySet, expected);
}

// "Exit without Saving" drops the changes; the next opening copies the slot again.
TEST_F(EntryView, ExitWithoutSavingDropsTheChanges) {
    OpenEntry(200);
    ClickNumber(24);
    ClickNumber(7);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    EXPECT_EQ(state().viewMode, 7);
    EXPECT_EQ(desktop().Top(), dateView);
    EXPECT_TRUE(dateView->GetMenu().IsEnabled(1151));
    EXPECT_EQ(app_.Store().History(), Shipped());
    EXPECT_EQ(state().recentDraws.Slot(200), Numbers(6, 24, 25, 26, 36));
    ASSERT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
    EXPECT_EQ(EntrySet(), (std::vector<int>{6, 24, 25, 26, 36}));
}

// A correction of slot 200 (draw 373): the history index, RecentDraws slot 200 and ring slot
// 174 take the numbers; drawCount, ringPos and ringWraps stay; the entry-date view shows the
// corrected draw.
TEST_F(EntryView, SavingACorrectionOfSlot200) {
    OpenEntry(200);
    ClickNumber(24);
    ClickNumber(7);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idSaveEntry));

    EXPECT_EQ(state().viewMode, 7);
    EXPECT_EQ(desktop().WindowCount(), 2u);
    EXPECT_EQ(desktop().Top(), dateView);
    EXPECT_TRUE(dateView->GetMenu().IsEnabled(1151));
    const DrawRecord saved = Numbers(6, 7, 25, 26, 36);
    DrawHistory expected = Shipped();
    expected[373] = saved;
    EXPECT_EQ(app_.Store().History(), expected);
    const RecentRing ring = app_.Store().Ring();
    EXPECT_EQ(ring.ringPos, 174);
    EXPECT_EQ(ring.ringWraps, 1);
    EXPECT_EQ(ring.slots[174], saved);
    EXPECT_EQ(state().drawCount, 374);
    EXPECT_EQ(state().recentDraws.Slot(200), saved);
    EXPECT_EQ(state().recentDraws.Slot(199), Shipped()[372]);
    EXPECT_EQ(state().recentDraws.Slot(201), DrawRecord{});
    EXPECT_EQ(state().entrySlot, 200);
    EXPECT_EQ(state().selectedDraw, 373);
    EXPECT_TRUE(desktop().DialogsShown().empty());

    const std::vector<ui::PaintRecord> records = PaintTop();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].erased);
    EXPECT_EQ(Boxes(records[1].entries), PlacesOf({6, 7, 25, 26, 36}));
    EXPECT_EQ(state().selectedDateText, "Wednesday February 26, 1997");
}

// The new draw after the newest: the history grows, ringPos advances, drawCount follows,
// RecentDraws is rebuilt with the new draw in slot 200 and slot 201 blank, and the entry-date
// view stands on the next new draw.
TEST_F(EntryView, SavingTheNewDraw) {
    OpenEntry(201);
    for (int n : {29, 3, 38, 8, 17}) {
        ClickNumber(n);
    }
    EXPECT_EQ(EntrySet(), (std::vector<int>{3, 8, 17, 29, 38}));
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idSaveEntry));

    EXPECT_EQ(state().viewMode, 7);
    EXPECT_EQ(desktop().Top(), dateView);
    const DrawRecord saved = Numbers(3, 8, 17, 29, 38);
    DrawHistory expected = Shipped();
    expected.push_back(saved);
    EXPECT_EQ(app_.Store().History(), expected);
    const RecentRing ring = app_.Store().Ring();
    EXPECT_EQ(ring.ringPos, 175);
    EXPECT_EQ(ring.ringWraps, 1);
    EXPECT_EQ(ring.slots[175], saved);
    EXPECT_EQ(state().drawCount, 375);
    EXPECT_EQ(state().recentDraws.Slot(200), saved);
    EXPECT_EQ(state().recentDraws.Slot(199), Shipped()[373]);
    EXPECT_EQ(state().recentDraws.Slot(1), Shipped()[175]);
    EXPECT_EQ(state().recentDraws.Slot(201), DrawRecord{});
    EXPECT_EQ(state().entrySlot, 201);
    EXPECT_EQ(state().selectedDraw, 375);

    // The date view on the next new draw: its date, five zeros.
    std::vector<ui::PaintRecord> records = PaintTop();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(state().selectedDateText, FormatDrawDate(ComputeDrawDate(375), " "));
    EXPECT_EQ(Boxes(records[1].entries), PlacesOf({0, 0, 0, 0, 0}));
    // One back is the draw just saved, on its date.
    const ui::PaintRecord back = PanelAfterButton(idDrawBack1);
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(Boxes(back.entries), PlacesOf({3, 8, 17, 29, 38}));
    EXPECT_EQ(state().selectedDateText, "Friday February 28, 1997");
    // "Last Entered Draw" is the new draw too.
    PanelAfterButton(idDrawAhead1);
    PanelAfterButton(idLastEnteredDraw);
    EXPECT_EQ(state().selectedDraw, 374);

    // And the next new draw can be entered and saved after it.
    PanelAfterButton(idDrawAhead1);
    ASSERT_TRUE(desktop().ClickButton(*dateView, idOpenSecondLevel));
    records = PaintTop();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Places(records[1].entries), PlacesOf({0, 0, 0, 0, 0}));
    EXPECT_EQ(TextOf(records[0].entries, {80, 33}), FormatDrawDate(ComputeDrawDate(375), " "));
    for (int n : {1, 2, 3, 4, 5}) {
        ClickNumber(n);
    }
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idSaveEntry));
    EXPECT_EQ(state().drawCount, 376);
    EXPECT_EQ(app_.Store().History().back(), Numbers(1, 2, 3, 4, 5));
    EXPECT_EQ(state().selectedDraw, 376);
}

// Every view reads the grown history: the Frequency Chart's date view and chart, the Trend
// Graph and the Skipping Habit Table's count since the first draw reach the new draw.
TEST_F(EntryView, EveryViewFollowsTheNewDraw) {
    OpenEntry(201);
    for (int n : {1, 9, 17, 25, 33}) {
        ClickNumber(n);
    }
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idSaveEntry));
    ASSERT_EQ(state().drawCount, 375);
    ASSERT_TRUE(desktop().ClickButton(*dateView, idExitView));
    const std::string newDate = "Friday February 28, 1997";

    MainWindow& chartDate = OpenDateView(idFrequencyChart);
    EXPECT_EQ(state().drawLimit, 375);
    EXPECT_EQ(state().selectedDraw, 374);
    EXPECT_EQ(state().selectedDateText, newDate);
    ASSERT_TRUE(desktop().ClickButton(chartDate, idOpenSecondLevel));
    const std::string to = TextOf(PaintOnce().entries, {51, 415});
    EXPECT_TRUE(to.starts_with(newDate)) << to;
    EXPECT_TRUE(to.ends_with(" (375 Draws)")) << to;
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    ASSERT_TRUE(desktop().ClickButton(chartDate, idExitView));

    MainWindow& trendDate = OpenDateView(idArchives);
    PanelAfterButton(idLastEnteredDraw);
    EXPECT_EQ(state().selectedDraw, 374);
    ASSERT_TRUE(desktop().ClickButton(trendDate, idOpenSecondLevel));
    const std::vector<DrawEntry> graph = PaintOnce().entries;
    EXPECT_EQ(TextOf(graph, {10, 5}), "1 Draw");
    EXPECT_EQ(TextOf(graph, {140, 5}), newDate);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    ASSERT_TRUE(desktop().ClickButton(trendDate, idExitView));

    ui::Window& skip = OpenView(idSkippingHabit);
    PaintTop();
    ASSERT_TRUE(desktop().ChooseMenu(skip, 106));
    const std::vector<ui::PaintRecord> panel = Records();
    ASSERT_EQ(panel.size(), 1u);
    const DrawEntry* count = TextAt(panel[0].entries, {200, 7});
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "375");
}

// A save the draw file refuses (a read-only file, a file another program holds locked) is
// said in a message box over the view; the view stays open with the numbers selected, and
// nothing changes: not the store, not the AppState, not the file.
TEST(EntrySaveFailure, TheViewStaysOpenAndSaysWhy) {
    struct Case {
        const char* name;
        bool readOnly;
        bool locked;
        const char* says;
    };
    const Case cases[] = {
        {"read-only", true, false, ": cannot save: the file is read-only"},
        {"locked", false, true, ": cannot save: the file is locked by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kr::testing::TempFolder folder;
        const std::string path = folder / "draws.sqlite3";
        ASSERT_TRUE(storage::DrawFile(path)
                        .Apply(Shipped(), std::span<const storage::HistoryChange>())
                        .Ok());
        const std::string bytes = kr::testing::FileBytes(path);
        storage::FileOptions options;
        options.readOnly = c.readOnly;
        options.busyTimeoutMs = 0;
        Result<DrawData> data = OpenDrawData(path, options);
        ASSERT_TRUE(data.Ok()) << data.Message();
        HeadlessProgram program(std::move(data).Value());
        for (int button : {idEnterData, idDrawAhead1, idOpenSecondLevel}) {
            ASSERT_TRUE(program.PressButton(button)) << button;
        }
        program.Paint();
        for (int n : {2, 11, 20, 29, 38}) {
            const gfx::Point at = CentreOf(n);
            ASSERT_TRUE(program.Click(at.x, at.y));
        }
        const AppState before = program.State();
        ui::Window* view = program.Top();

        std::optional<kr::testing::RawDatabase> other;
        if (c.locked) {
            other.emplace(path);
            other->Must("BEGIN IMMEDIATE");
        }
        ASSERT_TRUE(program.PressButton(idSaveEntry));
        if (other) {
            other->Must("ROLLBACK");
        }

        const HeadlessDialog* shown = program.LastDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, ui::kMessageDialogName);
        EXPECT_EQ(shown->caption, "Enter New Data");
        EXPECT_EQ(shown->parent, view);
        ASSERT_NE(shown->dialog, nullptr);
        ASSERT_FALSE(shown->dialog->controls.empty());
        EXPECT_THAT(shown->dialog->controls[0].text, ::testing::StartsWith(path + c.says));

        EXPECT_EQ(program.Top(), view);
        EXPECT_EQ(program.State().viewMode, 13);
        EXPECT_EQ(program.State().entrySet, before.entrySet);
        EXPECT_FALSE(program.State().entryInvalid);
        EXPECT_EQ(program.State().drawCount, 374);
        EXPECT_EQ(program.State().selectedDraw, 374);
        EXPECT_EQ(program.State().recentDraws.rows, before.recentDraws.rows);
        EXPECT_EQ(program.App().Store().History(), Shipped());
        EXPECT_EQ(kr::testing::FileBytes(path), bytes);
        EXPECT_TRUE(view->Enabled()); // given back after the message box

        // The same numbers are saved once the file can take them (the lock gone).
        if (c.locked) {
            ASSERT_TRUE(program.PressButton(idSaveEntry));
            EXPECT_EQ(program.State().viewMode, 7);
            EXPECT_EQ(program.State().drawCount, 375);
            EXPECT_EQ(storage::DrawFile(path).Load().Value()->back(), Numbers(2, 11, 20, 29, 38));
        }
    }
}

} // namespace
} // namespace kr::test
