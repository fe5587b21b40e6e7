// The Patterns view end to end: opened from the main window's button, its paint and the
// panel that cmShowPatterns draws recorded call by call, clicks delivered as the host
// delivers them, and the marks checked on the pixels where their size and place are the
// point.
#include "core/commands.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"

#include <gtest/gtest.h>
#include <set>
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

// The program with the Patterns view open and painted once.
class Program : public ViewProgram {
public:
    ui::Window& Open() {
        ui::Window& view = OpenView(idPatterns);
        PaintTop();
        return view;
    }
};

class PatternsProgram : public ::testing::Test {
protected:
    Program program;
};

// The marks of a panel: the one-pixel rectangles, as (x, number of the row) -> color.
struct Mark {
    int x;
    int number;
    gfx::Color color;
    friend bool operator==(const Mark&, const Mark&) = default;
};
std::vector<Mark> Marks(const std::vector<DrawEntry>& entries) {
    std::vector<Mark> out;
    for (const DrawEntry& e : test::Calls(entries, DrawEntry::Call::Rectangle)) {
        EXPECT_EQ(e.rect.right - e.rect.left, 1);
        EXPECT_EQ(e.rect.bottom - e.rect.top, 6);
        EXPECT_EQ((e.rect.top - 28) % 8, 0);
        EXPECT_EQ(e.brush.color, kLightGray);
        EXPECT_EQ(e.pen.width, 1);
        out.push_back({e.rect.left, (e.rect.top - 28) / 8, e.pen.color});
    }
    return out;
}

// The numbers marked in column x, read from the panel's marks.
std::set<int> NumbersInColumn(const std::vector<Mark>& marks, int x) {
    std::set<int> out;
    for (const Mark& m : marks) {
        if (m.x == x) {
            out.insert(m.number);
        }
    }
    return out;
}

TEST_F(PatternsProgram, OpeningSetsModeButtonMenuAndClearsThePendingClick) {
    program.state().drawsToTest = 5;
    program.state().testedNumber = 23;
    program.state().clickY = 100;
    ui::Window& view = program.OpenView(idPatterns);
    EXPECT_EQ(program.state().viewMode, 6);
    EXPECT_EQ(program.state().drawsToTest, 1);
    EXPECT_EQ(program.state().clickY, -1);
    EXPECT_EQ(program.state().testedNumber, 23);
    EXPECT_EQ(view.Caption(), "Patterns");
    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{{1013, "Exit", {7, 395, 632, 435}}}));

    ASSERT_TRUE(program.desktop().ChooseMenu(view, cmHelpPatterns));
    ASSERT_FALSE(program.desktop().DialogsShown().empty());
    EXPECT_EQ(program.desktop().DialogsShown().back().name, "DIALOG_6");
    EXPECT_EQ(program.desktop().DialogsShown().back().parent, &view);

    ASSERT_TRUE(program.desktop().ClickButton(view, idExitView));
    EXPECT_EQ(program.state().viewMode, 0);
    EXPECT_EQ(program.desktop().Top(), &program.main());
    EXPECT_EQ(program.state().testedNumber, 23);
}

TEST_F(PatternsProgram, PaintDrawsFrameScaleCaptionsThenThePanel) {
    program.OpenView(idPatterns);
    const std::vector<ui::PaintRecord> records = program.PaintTop();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Paint);
    EXPECT_EQ(records[1].kind, ui::PaintRecord::Kind::Panel);
    EXPECT_EQ(records[1].clip, (gfx::Rect{0, 0, 638, 440}));

    // The paint proper: the class brush's erase, the violet frame, 200 ticks, 4 captions.
    std::vector<DrawEntry> paint = records[0].entries;
    ASSERT_FALSE(paint.empty());
    EXPECT_EQ(paint[0].call, DrawEntry::Call::FillRect);
    paint.erase(paint.begin());
    EXPECT_EQ(Segments(paint, gfx::PenStyle::Solid, 3, kViolet),
              (std::vector<Segment>{{{1, 1}, {636, 1}},
                                    {{636, 1}, {636, 438}},
                                    {{636, 438}, {1, 438}},
                                    {{1, 438}, {1, 1}}}));
    std::vector<Segment> ticks;
    for (int i = 1; i <= 200; ++i) {
        ticks.push_back({{3 * i + 17, 345}, {3 * i + 17, 351}});
    }
    EXPECT_EQ(Segments(paint, gfx::PenStyle::Solid, 1, kDarkRed), ticks);
    EXPECT_EQ(Texts(paint), (std::vector<Text>{
                                {{19, 364}, "<-200 Draws Back", kDarkBlue},
                                {{557, 364}, "Present->", kDarkBlue},
                                {{270, 364}, "Past 200 Draws", kBlue},
                                {{480, 10}, "Indicated Number:", kDarkRed},
                            }));
    EXPECT_TRUE(test::Calls(paint, DrawEntry::Call::Rectangle).empty());
    // Frame first, then the ticks, then the texts.
    std::string order;
    for (const DrawEntry& e : paint) {
        if (e.call == DrawEntry::Call::LineTo) {
            order += e.pen.width == 3 ? 'F' : 'T';
        } else if (e.call == DrawEntry::Call::TextOut) {
            order += 'X';
        }
    }
    EXPECT_EQ(order, "FFFF" + std::string(200, 'T') + "XXXX");

    // The panel: the indicated number, then 1000 marks.
    const std::vector<DrawEntry>& panel = records[1].entries;
    ASSERT_EQ(panel.size(), 1001u);
    EXPECT_EQ(Texts({panel[0]}), (std::vector<Text>{{{604, 10}, " 1 ", kYellow}}));
    EXPECT_EQ(Marks(panel).size(), 1000u);
    for (const DrawEntry& e : Entries(records)) {
        if (e.call == DrawEntry::Call::TextOut) {
            EXPECT_EQ(e.bkColor, kLightGray) << e.text;
            EXPECT_EQ(e.bkMode, gfx::BkMode::Opaque) << e.text;
        }
    }
}

TEST_F(PatternsProgram, OldestAndNewestColumnsOfTheShippedHistory) {
    program.state().testedNumber = 24;
    program.OpenView(idPatterns);
    const std::vector<ui::PaintRecord> records = program.PaintTop();
    ASSERT_EQ(records.size(), 2u);
    const std::vector<Mark> marks = Marks(records[1].entries);
    EXPECT_EQ(NumbersInColumn(marks, 617), (std::set<int>{6, 24, 25, 26, 36}));
    EXPECT_EQ(NumbersInColumn(marks, 20), (std::set<int>{1, 9, 12, 32, 37}));
    for (const Mark& m : marks) {
        EXPECT_EQ(m.color, m.number == 24 ? kYellow : kPurple) << m.x << " " << m.number;
    }

    // On the pixels: column 617 carries a six-pixel mark in the rows of its five numbers and
    // nothing else between y = 36 and 341; the columns beside it stay light gray.
    const gfx::Surface& s = program.desktop().Top()->Surface();
    const std::set<int> newest = {6, 24, 25, 26, 36};
    for (int y = 36; y <= 341; ++y) {
        const int v = (y - 28) / 8;
        const bool marked = newest.count(v) != 0 && y - (8 * v + 28) < 6;
        const gfx::Color expected = !marked ? kLightGray : v == 24 ? kYellow : kPurple;
        EXPECT_EQ(s.Pixel(617, y), expected) << y;
        EXPECT_EQ(s.Pixel(616, y), kLightGray) << y;
        EXPECT_EQ(s.Pixel(618, y), kLightGray) << y;
    }
}

TEST_F(PatternsProgram, ClickBandsIndicateTheirRowWhateverTheX) {
    struct Case {
        int x;
        int y;
        int expected; // 0: nothing happens
    };
    const Case cases[] = {
        {300, 34, 1}, {300, 41, 1}, {300, 42, 2}, {300, 337, 38}, {5, 180, 19}, {630, 180, 19},
        {5, 337, 38}, {630, 34, 1}, {300, 33, 0}, {300, 338, 0},  {5, 0, 0},    {300, 439, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Program p;
        p.state().testedNumber = 20;
        ui::Window& view = p.Open();
        ASSERT_TRUE(p.desktop().Click(view, c.x, c.y));
        EXPECT_EQ(p.state().clickX, c.x);
        const std::vector<ui::PaintRecord> records = p.TakeRecords();
        if (c.expected == 0) {
            EXPECT_EQ(p.state().testedNumber, 20);
            EXPECT_EQ(p.state().clickY, c.y);
            EXPECT_TRUE(records.empty());
            // Nor does a later repaint take the click up.
            view.InvalidateAll(true);
            const std::vector<ui::PaintRecord> repaint = p.PaintTop();
            EXPECT_EQ(p.state().testedNumber, 20);
            ASSERT_EQ(repaint.size(), 2u);
            EXPECT_EQ(Texts(repaint[1].entries).front().text, "20 ");
        } else {
            EXPECT_EQ(p.state().testedNumber, c.expected);
            EXPECT_EQ(p.state().clickY, -1);
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
            EXPECT_EQ(records[0].window, &view);
            // And a repaint keeps the number.
            view.InvalidateAll(true);
            p.PaintTop();
            EXPECT_EQ(p.state().testedNumber, c.expected);
        }
    }
}

TEST_F(PatternsProgram, IndicatedNumberIsAlwaysThreeCharacters) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {{7, " 7 "}, {17, "17 "}, {1, " 1 "},
                          {9, " 9 "}, {10, "10 "}, {38, "38 "}};
    ui::Window& view = program.Open();
    for (const Case& c : cases) {
        ASSERT_TRUE(program.desktop().Click(view, 100, 8 * c.number + 26));
        const std::vector<ui::PaintRecord> records = program.TakeRecords();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_FALSE(records[0].entries.empty());
        EXPECT_EQ(Texts({records[0].entries[0]}), (std::vector<Text>{{{604, 10}, c.text, kYellow}}))
            << c.number;
    }
}

TEST_F(PatternsProgram, AChangeOfNumberRecolorsTheMarksOnly) {
    ui::Window& view = program.Open();
    ASSERT_EQ(program.state().testedNumber, 1);
    ASSERT_TRUE(program.desktop().Click(view, 400, 8 * 6 + 30)); // the band of 6
    EXPECT_EQ(program.state().testedNumber, 6);
    EXPECT_TRUE(view.InvalidRect().Empty());
    const std::vector<ui::PaintRecord> records = program.TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
    // The number's text and the marks, nothing else: no frame, no erase.
    const std::vector<DrawEntry>& panel = records[0].entries;
    ASSERT_EQ(panel.size(), 1001u);
    EXPECT_EQ(Texts(panel).size(), 1u);
    int yellow = 0;
    for (const Mark& m : Marks(panel)) {
        EXPECT_EQ(m.color, m.number == 6 ? kYellow : kPurple);
        yellow += m.color == kYellow ? 1 : 0;
    }
    EXPECT_GT(yellow, 0);

    // The picture equals that of a program opened on 6: nothing of 1's yellow is left.
    Program fresh;
    fresh.state().testedNumber = 6;
    ui::Window& freshView = fresh.Open();
    EXPECT_TRUE(SamePixels(view.Surface(), freshView.Surface()));
    // And a repaint gives that picture again.
    view.InvalidateAll(true);
    program.PaintTop();
    EXPECT_TRUE(SamePixels(view.Surface(), freshView.Surface()));
}

TEST_F(PatternsProgram, ShowPatternsOnlyInItsMode) {
    // Sent while the main window alone is open, the command reaches no view and draws nothing.
    EXPECT_FALSE(program.desktop().SendCommand(cmShowPatterns));
    EXPECT_TRUE(program.TakeRecords().empty());
    // Sent to the open view, it draws the panel at once.
    program.Open();
    EXPECT_TRUE(program.desktop().SendCommand(cmShowPatterns));
    const std::vector<ui::PaintRecord> records = program.TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
}

} // namespace
} // namespace kr
