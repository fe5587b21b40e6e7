// The Skipping Habit Table end to end: opened from the main window's button, its grid paint
// and the table panel recorded call by call; the selection commands redraw the panel at once
// through cmShowSkipTable; the header texts checked on the pixels where covering is the point.
// Cell (r, k) holds the gap 10 r + k: row r is headed by its tens ("10" for r = 1, none for
// r = 0), column k by its units; its count is drawn at (40 k + 147, 30 r + 70).
#include "core/commands.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::SamePixels;
using test::Segment;
using test::Segments;
using test::Text;
using test::Texts;

// The program with the table one button away.
class Program : public ViewProgram {
public:
    using ViewProgram::ViewProgram;

    ui::Window& Open() {
        ui::Window& view = OpenView(idSkippingHabit);
        PaintTop();
        return view;
    }

    // Chooses menu item id of the open view and returns the one panel it drew.
    std::vector<DrawEntry> Choose(int id) {
        EXPECT_TRUE(desktop().ChooseMenu(*desktop().Top(), id)) << id;
        std::vector<ui::PaintRecord> records = TakeRecords();
        EXPECT_EQ(records.size(), 1u) << id;
        if (records.empty()) {
            return {};
        }
        EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
        return records[0].entries;
    }
};

class SkipProgram : public ::testing::Test {
protected:
    Program program;
};

// The counts drawn into the cells of a panel: (row, column) -> text, each checked to stand
// where its cell's count belongs.
std::map<std::pair<int, int>, std::string> CellTexts(const std::vector<DrawEntry>& panel) {
    std::map<std::pair<int, int>, std::string> out;
    for (const Text& t : Texts(panel)) {
        if (t.color != kPurple) {
            continue;
        }
        EXPECT_EQ((t.at.x - 147) % 40, 0) << t.text;
        EXPECT_EQ((t.at.y - 70) % 30, 0) << t.text;
        out[{(t.at.y - 70) / 30, (t.at.x - 147) / 40}] = t.text;
    }
    return out;
}

// The texts of the header line (y = 7), in order.
std::vector<Text> HeaderTexts(const std::vector<DrawEntry>& entries) {
    return test::TextsAtY(entries, 7);
}

TEST_F(SkipProgram, OpeningSetsModeButtonsAndMenu) {
    program.state().drawsToTest = 6;
    program.state().testedNumber = 29;
    ui::Window& view = program.OpenView(idSkippingHabit);
    EXPECT_EQ(program.state().viewMode, 9);
    EXPECT_EQ(program.state().drawsToTest, 1);
    EXPECT_EQ(program.state().testedNumber, 29);
    EXPECT_EQ(view.Caption(), "Skipping Habit Table");

    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{
                                   {1015, "Number DN", {7, 395, 215, 435}},
                                   {1016, "Number UP", {215, 395, 423, 435}},
                                   {1013, "Exit", {423, 395, 632, 435}},
                               }));
    for (int id : {101, 106, 601, 638}) {
        EXPECT_TRUE(view.GetMenu().IsEnabled(id)) << id;
    }
    ASSERT_TRUE(program.desktop().ChooseMenu(view, cmHelpSkippingHabit));
    ASSERT_FALSE(program.desktop().DialogsShown().empty());
    EXPECT_EQ(program.desktop().DialogsShown().back().name, "DIALOG_9");
}

TEST_F(SkipProgram, PaintDrawsTheGridThenThePanel) {
    program.OpenView(idSkippingHabit);
    const std::vector<ui::PaintRecord> records = program.PaintTop();
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(records[0].kind, ui::PaintRecord::Kind::Paint);
    ASSERT_EQ(records[1].kind, ui::PaintRecord::Kind::Panel);
    const std::vector<DrawEntry>& paint = records[0].entries;

    EXPECT_EQ(Segments(paint, gfx::PenStyle::Solid, 3, kRed),
              (std::vector<Segment>{{{1, 1}, {636, 1}},
                                    {{636, 1}, {636, 438}},
                                    {{636, 438}, {1, 438}},
                                    {{1, 438}, {1, 1}}}));
    std::vector<Text> headings;
    std::vector<Segment> blue;
    for (int i = 0; i < 10; ++i) {
        headings.push_back({{40 * i + 156, 40}, std::to_string(i), kBlack});
        if (i > 0) {
            headings.push_back({{111, 30 * i + 70}, std::to_string(10 * i), kBlack});
            blue.push_back({{102, 30 * i + 63}, {536, 30 * i + 63}});
            blue.push_back({{40 * i + 139, 36}, {40 * i + 139, 360}});
        }
    }
    headings.push_back({{500, 7}, "Tested Number:", kDarkBlue});
    EXPECT_EQ(Texts(paint), headings);
    EXPECT_EQ(Segments(paint, gfx::PenStyle::Solid, 2, kBlue), blue);
    EXPECT_EQ(Segments(paint, gfx::PenStyle::Solid, 5, kRed),
              (std::vector<Segment>{{{98, 32}, {539, 32}},
                                    {{98, 62}, {539, 62}},
                                    {{98, 363}, {539, 363}},
                                    {{98, 35}, {98, 363}},
                                    {{138, 35}, {138, 363}},
                                    {{539, 35}, {539, 363}}}));
    // The last text and the last line of the paint come before the panel: the red lines are
    // drawn after every blue one.
    int lastBlue = -1;
    int firstThickRed = -1;
    for (int i = 0; i < static_cast<int>(paint.size()); ++i) {
        if (test::IsSolidLine(paint[static_cast<std::size_t>(i)], 2, kBlue)) {
            lastBlue = i;
        }
        if (firstThickRed < 0 && test::IsSolidLine(paint[static_cast<std::size_t>(i)], 5, kRed)) {
            firstThickRed = i;
        }
    }
    EXPECT_LT(lastBlue, firstThickRed);

    // The panel: tested number, 100 cleared cells with their counts, then the header.
    const std::vector<DrawEntry>& panel = records[1].entries;
    const std::vector<DrawEntry> clears = test::Calls(panel, DrawEntry::Call::Rectangle);
    ASSERT_EQ(clears.size(), 100u);
    for (int r = 0; r < 10; ++r) {
        for (int k = 0; k < 10; ++k) {
            const DrawEntry& c = clears[static_cast<std::size_t>(10 * r + k)];
            EXPECT_EQ(c.rect, (gfx::Rect{40 * k + 147, 30 * r + 73, 40 * k + 172, 30 * r + 83}));
            EXPECT_EQ(c.pen, (gfx::Pen{gfx::PenStyle::Solid, 1, kLightGray}));
            EXPECT_EQ(c.brush.color, kLightGray);
        }
    }
    EXPECT_EQ(HeaderTexts(panel), (std::vector<Text>{
                                      {{610, 7}, " 1  ", kYellow},
                                      {{200, 7}, "          ", kBlue},
                                      {{240, 7}, "        Past 200 Draws                  ", kBlue},
                                  }));
    for (const DrawEntry& e : Entries(records)) {
        if (e.call == DrawEntry::Call::TextOut) {
            EXPECT_EQ(e.bkColor, kLightGray) << e.text;
            EXPECT_EQ(e.bkMode, gfx::BkMode::Opaque) << e.text;
        }
    }
}

TEST_F(SkipProgram, CellsOfTheShippedHistory) {
    program.Open();
    // 7 over the past 10 draws: only the current run of 13, in row 1 (heading "10"),
    // column 3.
    program.Choose(607);
    EXPECT_EQ(CellTexts(program.Choose(105)),
              (std::map<std::pair<int, int>, std::string>{{{1, 3}, "  1"}}));
    // 36 over the past 10 draws: in the newest draw; gaps 0, 1, 2 and 3 once each.
    EXPECT_EQ(CellTexts(program.Choose(636)),
              (std::map<std::pair<int, int>, std::string>{
                  {{0, 0}, "  1"}, {{0, 1}, "  1"}, {{0, 2}, "  1"}, {{0, 3}, "  1"}}));
    // 1 over the past 200 draws: 29 gaps, six of 5 draws and one of 32.
    program.Choose(601);
    const auto past200 = CellTexts(program.Choose(101));
    int total = 0;
    for (const auto& [cell, text] : past200) {
        total += std::stoi(text);
    }
    EXPECT_EQ(total, 29);
    EXPECT_EQ(past200.at({0, 5}), "  6");
    EXPECT_EQ(past200.at({3, 2}), "  1");
}

TEST_F(SkipProgram, SinceTheFirstDrawHeaderAndCells) {
    program.Open();
    const std::vector<DrawEntry> panel = program.Choose(106);
    EXPECT_EQ(HeaderTexts(panel), (std::vector<Text>{
                                      {{610, 7}, " 1  ", kYellow},
                                      {{200, 7}, "          ", kBlue},
                                      {{240, 7}, "  Draws since October 7, 1992", kBlue},
                                      {{200, 7}, "374", kYellow},
                                  }));
    const auto cells = CellTexts(panel);
    EXPECT_EQ(cells.at({0, 0}), "  6");
    int total = 0;
    for (const auto& [cell, text] : cells) {
        total += std::stoi(text);
    }
    EXPECT_EQ(total, 54);
}

TEST_F(SkipProgram, SelectionsRedrawThePanelAtOnceWithoutInvalidating) {
    ui::Window& view = program.Open();
    struct Case {
        bool menu;
        int id;
        const char* number;
    };
    const Case cases[] = {{true, 617, "17  "},           {false, idNumberUp, "18  "},
                          {false, idNumberDown, "17  "}, {true, 601, " 1  "},
                          {false, idNumberDown, "38  "}, {true, 103, "38  "}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.menu ? program.desktop().ChooseMenu(view, c.id)
                           : program.desktop().ClickButton(view, c.id));
        EXPECT_TRUE(view.InvalidRect().Empty()) << c.id;
        const std::vector<ui::PaintRecord> records = program.TakeRecords();
        ASSERT_EQ(records.size(), 1u) << c.id;
        EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
        EXPECT_EQ(HeaderTexts(records[0].entries).front(), (Text{{610, 7}, c.number, kYellow}))
            << c.id;
    }
}

TEST_F(SkipProgram, ACommandAndARepaintGiveTheSamePicture) {
    ui::Window& view = program.Open();
    program.Choose(636);
    program.Choose(105);
    const gfx::Surface afterCommands = view.Surface();
    view.InvalidateAll(true);
    program.PaintTop();
    EXPECT_TRUE(SamePixels(afterCommands, view.Surface()));
}

// Going from span 6 to any shorter-texted span leaves the same pixels as never having shown
// span 6: the trailing spaces and the ten spaces cover "374" and the longer text.
TEST(SkipSpanChange, ShorterSpanTextCoversTheLongerOne) {
    for (int span = 101; span <= 105; ++span) {
        SCOPED_TRACE(span);
        Program shown;
        ui::Window& view = shown.Open();
        shown.Choose(106);
        shown.Choose(span);

        Program direct;
        ui::Window& directView = direct.Open();
        direct.Choose(span);
        EXPECT_TRUE(SamePixels(view.Surface(), directView.Surface()));
    }
}

// A number never drawn shows one gap of the whole history in cell (9, 9).
TEST(SkipTableFixture, NumberNeverDrawnFillsTheLastCell) {
    DrawHistory history(374, DrawRecord{{1, 2, 3, 4, 5}});
    Program program{DrawStore(std::move(history))};
    program.Open();
    EXPECT_EQ(CellTexts(program.Choose(638)),
              (std::map<std::pair<int, int>, std::string>{{{9, 9}, "  1"}}));
}

// A draw saved after the shipped ones is counted: the table follows the history's length.
TEST(SkipTableFixture, ASavedDrawIsCounted) {
    DrawHistory history = DrawStore().History();
    history.push_back(DrawRecord{{6, 24, 25, 26, 36}});
    Program program{DrawStore(std::move(history))};
    ASSERT_EQ(program.state().drawCount, 375);
    program.Open();
    // 36 over the past 10 draws (now indices 365..374): the new draw adds a gap of 0.
    program.Choose(636);
    EXPECT_EQ(CellTexts(program.Choose(105)),
              (std::map<std::pair<int, int>, std::string>{
                  {{0, 0}, "  2"}, {{0, 1}, "  1"}, {{0, 2}, "  1"}, {{0, 3}, "  1"}}));
    const std::vector<Text> header = HeaderTexts(program.Choose(106));
    ASSERT_FALSE(header.empty());
    EXPECT_EQ(header.back(), (Text{{200, 7}, "375", kYellow}));
}

// A count of four digits is drawn whole.
TEST(SkipTableFixture, WideCountIsNotCut) {
    DrawHistory history(1200, DrawRecord{{1, 2, 3, 4, 5}});
    Program program{DrawStore(std::move(history))};
    program.Open();
    EXPECT_EQ(CellTexts(program.Choose(106)),
              (std::map<std::pair<int, int>, std::string>{{{0, 0}, "1200"}}));
}

} // namespace
} // namespace kr
