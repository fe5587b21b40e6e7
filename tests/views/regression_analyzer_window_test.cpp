// The Regression Analyzer window end to end: a whole program on the desktop, the view opened
// from the main window's button, its paints recorded and checked call by call (positions,
// pens, colors, texts, order) and, where a repaint must reproduce a picture, pixel by pixel.
#include "core/commands.h"
#include "platform/draw_json.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"
#include "views/frequency_analyzer_window.h"
#include "views/regression_analysis.h"
#include "views/regression_analyzer_window.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::IsSolidLine;
using test::SamePixels;
using test::Segment;
using test::Segments;
using test::Text;
using test::Texts;

// The program with the Regression Analyzer one button away.
class Program : public ViewProgram {
public:
    ui::Window& Open() { return OpenView(idRegressionAnalyses); }

    // Opens the view, paints it, chooses "Number to Test" n and returns that repaint.
    std::vector<DrawEntry> PaintNumber(int n) {
        ui::Window& view = Open();
        PaintOnce();
        EXPECT_TRUE(desktop().ChooseMenu(view, 600 + n));
        EXPECT_EQ(state().testedNumber, n);
        return PaintOnce().entries;
    }
};

class RegressionProgram : public ::testing::Test {
protected:
    Program program;
};

// The hit lines of a paint: solid purple lines of width 2.
std::vector<Segment> HitLines(const std::vector<DrawEntry>& entries) {
    return Segments(entries, gfx::PenStyle::Solid, 2, kPurple);
}

// The hit lines number n must have, from RecentDraws read here directly.
std::vector<Segment> ExpectedHitLines(const RecentDraws& recent, int n) {
    std::vector<Segment> out;
    for (int s = 1; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            if (recent.Number(s, j) == n) {
                out.push_back({{3 * s + 18, 365}, {3 * s + 18, 95}});
            }
        }
    }
    return out;
}

// Every text, each checked to be drawn opaque on light gray.
std::vector<Text> CheckedTexts(const std::vector<DrawEntry>& entries) {
    for (const DrawEntry& e : entries) {
        if (e.call == DrawEntry::Call::TextOut) {
            EXPECT_EQ(e.bkColor, kLightGray) << e.text;
            EXPECT_EQ(e.bkMode, gfx::BkMode::Opaque) << e.text;
        }
    }
    return Texts(entries);
}

// The texts of span row k (the nine drawn at y = 15 k + 3), in paint order.
std::vector<Text> RowTexts(const std::vector<DrawEntry>& entries, int k) {
    std::vector<Text> out;
    for (const Text& t : CheckedTexts(entries)) {
        if (t.at.y == 15 * k + 3) {
            out.push_back(t);
        }
    }
    return out;
}

// The regression lines: solid lines of width 3 (one per span, in span order).
std::vector<DrawEntry> RegressionLines(const std::vector<DrawEntry>& entries) {
    std::vector<DrawEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out), [](const DrawEntry& e) {
        return e.call == DrawEntry::Call::LineTo && e.pen.width == 3;
    });
    return out;
}

TEST_F(RegressionProgram, OpeningSetsModeSpanButtonsAndMenu) {
    program.state().drawsToTest = 5;
    ui::Window& view = program.Open();
    EXPECT_EQ(program.state().viewMode, 2);
    EXPECT_EQ(program.state().drawsToTest, 1);
    EXPECT_EQ(view.Caption(), "Regression Analyzer");
    EXPECT_EQ(view.Parent(), &program.main());

    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{
                                   {1015, "Number DOWN", {7, 395, 215, 435}},
                                   {1016, "Number UP", {215, 395, 423, 435}},
                                   {1013, "Exit", {423, 395, 632, 435}},
                               }));
    ASSERT_TRUE(view.GetMenu().IsEnabled(110));
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 110));
    ASSERT_FALSE(program.desktop().DialogsShown().empty());
    EXPECT_EQ(program.desktop().DialogsShown().back().name, "DIALOG_2");
    EXPECT_EQ(program.desktop().DialogsShown().back().caption, "Regression Analyses Help");
    EXPECT_EQ(program.desktop().DialogsShown().back().parent, &view);
    for (int id = 601; id <= 638; ++id) {
        EXPECT_TRUE(view.GetMenu().IsEnabled(id)) << id;
    }
}

TEST_F(RegressionProgram, OpensOnSpanOneAfterTheFrequencyAnalyzerLeftTenDraws) {
    ASSERT_TRUE(program.desktop().ClickButton(program.main(), idFrequencyAnalyses));
    ASSERT_TRUE(program.desktop().ClickButton(*program.desktop().Top(), idSpan10));
    ASSERT_EQ(program.state().drawsToTest, 5);
    ASSERT_TRUE(program.desktop().ClickButton(*program.desktop().Top(), idExitView));
    ASSERT_EQ(program.state().viewMode, 0);

    program.Open();
    EXPECT_EQ(program.state().viewMode, 2);
    EXPECT_EQ(program.state().drawsToTest, 1);
}

TEST_F(RegressionProgram, ExitReturnsToTheMainWindowKeepingTheTestedNumber) {
    ui::Window& view = program.Open();
    program.PaintOnce();
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 617));
    ASSERT_TRUE(program.desktop().ClickButton(view, idExitView));
    EXPECT_EQ(program.state().viewMode, 0);
    EXPECT_EQ(program.state().testedNumber, 17);
    EXPECT_EQ(program.desktop().WindowCount(), 1u);
    EXPECT_EQ(program.desktop().Top(), &program.main());
    EXPECT_TRUE(program.main().GetMenu().IsEnabled(cmAbout));
    EXPECT_TRUE(program.main().GetMenu().IsEnabled(110));
}

TEST_F(RegressionProgram, TestedNumberOneRowsReadAsTheShippedHistoryGives) {
    program.Open();
    const std::vector<DrawEntry> entries = program.PaintOnce().entries;

    // Per span: label color, then the texts after left-filling to their drawn widths.
    struct Row {
        const char* label;
        gfx::Color color;
        const char* factor;      // 7 characters
        const char* correlation; // 8
        const char* percent;     // 9
        const char* frequency;   // 6
    };
    const Row rows[] = {
        {"Past 200 Draws", kBlue, "   0.08", "  0.0132", "{ 0.017%}", "14.00%"},
        {"Past 100 Draws", kDarkGreen, "  -0.91", " -0.0696", "{ 0.485%}", "17.00%"},
        {"Past 50 Draws", kGray, "  -4.61", " -0.1815", "{ 3.293%}", "16.00%"},
        {"Past 25 Draws", kRed, " -14.62", " -0.2875", "{ 8.265%}", "16.00%"},
        {"Past 10 Draws", kMagenta, " -30.30", " -0.2901", "{ 8.418%}", "10.00%"},
    };
    for (int k = 1; k <= 5; ++k) {
        const Row& r = rows[k - 1];
        const int y = 15 * k + 3;
        const std::vector<Text> expected = {
            {{10, y}, r.label, r.color},        {{280, y}, "Cor=", r.color},
            {{310, y}, r.correlation, r.color}, {{370, y}, r.percent, r.color},
            {{130, y}, "Reg.Factor=", r.color}, {{205, y}, r.factor, r.color},
            {{470, y}, "Freq=", r.color},       {{510, y}, r.frequency, r.color},
            {{570, y}, "{13.16%}", r.color},
        };
        EXPECT_EQ(RowTexts(entries, k), expected) << r.label;
    }

    const std::vector<DrawEntry> lines = RegressionLines(entries);
    ASSERT_EQ(lines.size(), 5u);
    const gfx::Color colors[] = {kBlue, kDarkGreen, kGray, kRed, kMagenta};
    const std::vector<Segment> fourSpans = {
        {{21, 301}, {617, 297}},
        {{321, 238}, {617, 263}},
        {{471, 167}, {617, 229}},
        {{546, 97}, {617, 195}},
    };
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(lines[k].pen.color, colors[k]) << k + 1;
        if (k < fourSpans.size()) {
            EXPECT_EQ((Segment{lines[k].p1, lines[k].p2}), fourSpans[k]) << "span " << k + 1;
        }
    }
    // Past 10 draws: one hit at position 3, slope -1/33. In exact arithmetic 270 * lineStart
    // is 72 and 270 * lineEnd -9.82, so the left end stands 80 or 81 pixels above the
    // baseline, depending on which side of 72 the double falls; it must match the figures.
    EXPECT_EQ(lines[4].p1.x, 591);
    EXPECT_EQ(lines[4].p2, (gfx::Point{617, 161}));
    const SpanStatistics st = ComputeSpanStatistics(program.state().recentDraws, 1, 5);
    const int rise = static_cast<int>(std::trunc(270.0 * st.lineEnd)) -
                     static_cast<int>(std::trunc(270.0 * st.lineStart));
    EXPECT_EQ(lines[4].p1.y, 161 + rise);
    EXPECT_TRUE(lines[4].p1.y == 80 || lines[4].p1.y == 81) << lines[4].p1.y;

    EXPECT_EQ(HitLines(entries), ExpectedHitLines(program.state().recentDraws, 1));
    EXPECT_EQ(HitLines(entries).size(), 28u); // 14.00 % of 200 draws
}

TEST_F(RegressionProgram, NumberSevenAbsentFromTheLastTenDrawsGivesAFlatLine) {
    const std::vector<DrawEntry> entries = program.PaintNumber(7);
    const std::vector<Text> expected = {
        {{10, 78}, "Past 10 Draws", kMagenta}, {{280, 78}, "Cor=", kMagenta},
        {{310, 78}, "  --.---", kMagenta},     {{370, 78}, "{--.---%}", kMagenta},
        {{130, 78}, "Reg.Factor=", kMagenta},  {{205, 78}, "   0.00", kMagenta},
        {{470, 78}, "Freq=", kMagenta},        {{510, 78}, " 0.00%", kMagenta},
        {{570, 78}, "{13.16%}", kMagenta},
    };
    EXPECT_EQ(RowTexts(entries, 5), expected);
    const std::vector<DrawEntry> lines = RegressionLines(entries);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ((Segment{lines[4].p1, lines[4].p2}), (Segment{{591, 161}, {617, 161}}));
    EXPECT_EQ(lines[4].pen.color, kMagenta);
    // None of the hit lines of 7 lies in the last ten slots (x from 591).
    for (const Segment& hit : HitLines(entries)) {
        EXPECT_LT(hit.from.x, 591);
    }
    EXPECT_EQ(HitLines(entries), ExpectedHitLines(program.state().recentDraws, 7));
}

TEST_F(RegressionProgram, TestedNumberTextAndStepsWrapAround) {
    struct Case {
        int start;
        int button;
        int expected;
        const char* text;
    };
    const Case cases[] = {
        {38, idNumberUp, 1, " 1"},    {1, idNumberDown, 38, "38"}, {17, idNumberUp, 18, "18"},
        {17, idNumberDown, 16, "16"}, {9, idNumberUp, 10, "10"},   {10, idNumberDown, 9, " 9"},
    };
    ui::Window& view = program.Open();
    program.PaintOnce();
    for (const Case& c : cases) {
        ASSERT_TRUE(program.desktop().ChooseMenu(view, 600 + c.start));
        program.PaintOnce();
        ASSERT_TRUE(program.desktop().ClickButton(view, c.button));
        EXPECT_EQ(program.state().testedNumber, c.expected) << c.start;
        const std::vector<Text> texts = CheckedTexts(program.PaintOnce().entries);
        const auto number = std::find_if(texts.begin(), texts.end(), [](const Text& t) {
            return t.at == gfx::Point{610, 3};
        });
        ASSERT_NE(number, texts.end());
        EXPECT_EQ(*number, (Text{{610, 3}, c.text, kYellow})) << c.start;
    }
}

TEST_F(RegressionProgram, NumberUpFromThirtyEightRepaintsAFreshChartOfNumberOne) {
    ui::Window& view = program.Open();
    program.PaintOnce();
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 638));
    const std::vector<DrawEntry> of38 = program.PaintOnce().entries;
    ASSERT_EQ(HitLines(of38), ExpectedHitLines(program.state().recentDraws, 38));

    ASSERT_TRUE(program.desktop().ClickButton(view, idNumberUp));
    EXPECT_EQ(program.state().testedNumber, 1);
    EXPECT_EQ(view.InvalidRect(), (gfx::Rect{3, 3, 637, 394}));
    EXPECT_FALSE(view.EraseNeeded());
    const ui::PaintRecord paint = program.PaintOnce();
    EXPECT_FALSE(paint.erased);
    ASSERT_FALSE(paint.entries.empty());
    // The paint begins with the box that covers everything drawn before.
    EXPECT_EQ(paint.entries[0].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(paint.entries[0].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(paint.entries[0].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(paint.entries[0].brush.color, kLightGray);
    EXPECT_EQ(HitLines(paint.entries), ExpectedHitLines(program.state().recentDraws, 1));

    // The pixels equal those of a program that opened straight on number 1: nothing of 38's
    // hit lines or regression lines is left.
    Program fresh;
    ui::Window& freshView = fresh.Open();
    fresh.PaintOnce();
    ASSERT_EQ(fresh.state().testedNumber, 1);
    EXPECT_TRUE(SamePixels(view.Surface(), freshView.Surface()));
    // And they differ from 38's picture, so the comparison can see a stale chart.
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 638));
    program.PaintOnce();
    EXPECT_FALSE(SamePixels(view.Surface(), freshView.Surface()));
}

TEST_F(RegressionProgram, SelectionInvalidatesOnlyTheChartAreaWithoutErase) {
    ui::Window& view = program.Open();
    program.PaintOnce();
    struct Case {
        bool menu;
        int id;
    };
    const Case cases[] = {{false, idNumberUp}, {false, idNumberDown}, {true, 601}, {true, 638}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.menu ? program.desktop().ChooseMenu(view, c.id)
                           : program.desktop().ClickButton(view, c.id));
        EXPECT_EQ(view.InvalidRect(), (gfx::Rect{3, 3, 637, 394})) << c.id;
        EXPECT_FALSE(view.EraseNeeded()) << c.id;
        const ui::PaintRecord paint = program.PaintOnce();
        EXPECT_EQ(paint.clip, (gfx::Rect{3, 3, 637, 394})) << c.id;
    }
}

TEST_F(RegressionProgram, SameNumberTwicePaintsIdenticalContent) {
    ui::Window& view = program.Open();
    program.PaintOnce();
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 612));
    const std::vector<DrawEntry> first = program.PaintOnce().entries;
    const gfx::Surface pixels = view.Surface();
    ASSERT_TRUE(program.desktop().ChooseMenu(view, 612));
    const std::vector<DrawEntry> second = program.PaintOnce().entries;
    EXPECT_EQ(Json(first), Json(second));
    EXPECT_TRUE(SamePixels(pixels, view.Surface()));
}

TEST_F(RegressionProgram, PaintOrderFrameCaptionsTicksNumberHitsThenRows) {
    const std::vector<DrawEntry> e = program.PaintNumber(1);
    ASSERT_GE(e.size(), 10u);
    EXPECT_EQ(e[0].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[0].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));

    const std::vector<Text> head = {
        {{230, 375}, "Frequency and Regression Chart", kDarkRed},
        {{10, 3}, "Tested Draws", kDarkBlue},
        {{19, 375}, "<-200 Draws Back", kDarkBlue},
        {{557, 375}, "Present->", kDarkBlue},
        {{500, 3}, "Tested Number:", kDarkBlue},
        {{610, 3}, " 1", kYellow},
    };
    const std::vector<Text> texts = CheckedTexts(e);
    ASSERT_EQ(texts.size(), head.size() + 5 * 9);
    EXPECT_EQ(std::vector<Text>(texts.begin(), texts.begin() + 6), head);

    // Classify each entry and check the sequence of groups.
    std::vector<char> kinds; // F frame, C caption text, T tick, N number, H hit, R row, L line
    for (const DrawEntry& x : e) {
        if (x.call == DrawEntry::Call::MoveTo) {
            continue;
        }
        char kind = '?';
        if (x.call == DrawEntry::Call::Rectangle) {
            kind = 'F';
        } else if (x.call == DrawEntry::Call::TextOut) {
            kind = x.p1 == gfx::Point{610, 3} ? 'N' : (x.p1.y >= 18 && x.p1.y <= 78 ? 'R' : 'C');
        } else if (IsSolidLine(x, 2, kDarkBlue)) {
            kind = 'T';
            EXPECT_EQ(x.p1.y, 368);
            EXPECT_EQ(x.p2.y, 371);
            EXPECT_EQ(x.p1.x, x.p2.x);
        } else if (IsSolidLine(x, 2, kPurple)) {
            kind = 'H';
        } else if (x.call == DrawEntry::Call::LineTo && x.pen.width == 3) {
            kind = 'L';
        }
        kinds.push_back(kind);
    }
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap in the
    // inlined `"F" + std::string&&`.
    std::string expected = "F";
    expected.append(5, 'C').append(200, 'T').append(1, 'N');
    expected.append(ExpectedHitLines(program.state().recentDraws, 1).size(), 'H');
    for (int k = 1; k <= 5; ++k) {
        expected.append(9, 'R').append(1, 'L');
    }
    EXPECT_EQ(std::string(kinds.begin(), kinds.end()), expected);

    // The ticks run left to right, one at each slot.
    int s = 1;
    for (const DrawEntry& x : e) {
        if (IsSolidLine(x, 2, kDarkBlue)) {
            EXPECT_EQ(x.p1.x, 3 * s + 18) << s;
            ++s;
        }
    }
}

} // namespace
} // namespace kr
