// The Trend Graph: its range, texts and walk from the history without drawing, and the view
// opened from the mode-8 date view with its paint checked call by call, on the shipped
// history and on a history long enough for the 600-draw limit.
#include "archive_program.h"
#include "archives/trend_graph.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "shell/palette.h"
#include "tests/support/draw_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;
using kr::testing::Shipped;

// The span is the limit minus the selection and is not capped, while the last index is: from 100
// of 1000 the span is 900 but the last index 100 + 599 = 699. TrendSpanText does its own capping,
// so a span of 40000 still reads 600. The plural has two spaces before the word, the singular one.
TEST(TrendRange, SpanAndLastIndexPlotted) {
    struct Case {
        int selected;
        int limit;
        TrendRange range;
        const char* spanText;
    };
    const Case cases[] = {
        {0, 374, {374, 373}, "374  Draws"},     {373, 374, {1, 373}, "1 Draw"},
        {372, 374, {2, 373}, "2  Draws"},       {0, 600, {600, 599}, "600  Draws"},
        {0, 601, {601, 599}, "600  Draws"},     {100, 1000, {900, 699}, "600  Draws"},
        {0, 40000, {40000, 599}, "600  Draws"}, {39999, 40000, {1, 39999}, "1 Draw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeTrendRange(c.selected, c.limit), c.range) << c.selected << " " << c.limit;
        EXPECT_EQ(TrendSpanText(c.range.span), c.spanText) << c.range.span;
    }
}

// Indexes 599 and 699 lie past the 374 shipped draws; the function gets no history, so the date
// must be computed from the range.
TEST(TrendEndDateText, TwoSpacesAfterTheWeekday) {
    EXPECT_EQ(TrendEndDateText({374, 373}), "Wednesday  February 26, 1997");
    EXPECT_EQ(TrendEndDateText({1000, 599}), "Friday  August  7, 1998");
    EXPECT_EQ(TrendEndDateText({900, 699}), "Monday  March 29, 1999");
}

// The walk starts at height 220 and goes 6.6 pixels up for a hit and 1 down for a miss. With 5 of
// 38 numbers in a draw the two balance, 5 x 6.6 = 33 x 1, so a number drawn at the average rate
// ends near 220.
TEST(TrendWalk, EndsWhereTheNumberOfHitsPutsIt) {
    const DrawHistory history = Shipped();
    struct Case {
        int number;
        gfx::Point last;
    };
    // 1 is in 53 of the 374 draws (220 + 321 - 349.8 = 191.2), 14 in 63, 5 in 33.
    for (const Case& c : {Case{1, {381, 191}}, Case{14, {381, 115}}, Case{5, {381, 343}}}) {
        const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 374, c.number);
        ASSERT_EQ(walk.size(), 374u) << c.number;
        EXPECT_EQ(walk.back(), c.last) << c.number;
        // Each draw takes one pixel across, starting at 8, so 374 draws end at x 8 + 373 = 381.
        EXPECT_EQ(walk.front().x, 8);
    }
    // One step from 220: a hit gives 213.4, cut to 213, and a miss gives 221.
    EXPECT_EQ(ComputeTrendWalk(history, 0, 374, 1).front(), (gfx::Point{8, 213})); // draw 0 has 1
    EXPECT_EQ(ComputeTrendWalk(history, 0, 374, 2).front(), (gfx::Point{8, 221}));
    EXPECT_EQ(ComputeTrendWalk(history, 373, 374, 6), (std::vector<gfx::Point>{{8, 213}}));
    EXPECT_EQ(ComputeTrendWalk(history, 373, 374, 1), (std::vector<gfx::Point>{{8, 221}}));
}

TEST(TrendWalk, StopsAfterSixHundredDraws) {
    const DrawHistory history = HistoryWithout(1000, 1);
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 1000, 1);
    ASSERT_EQ(walk.size(), 600u);
    EXPECT_EQ(walk.back(), (gfx::Point{607, 820})); // 600 misses: 600 pixels down, off the view
    // Only 500 draws remain from index 500, fewer than the limit, so the walk ends at x 8 + 499 =
    // 507 and y 220 + 500 = 720.
    EXPECT_EQ(ComputeTrendWalk(history, 500, 1000, 1).back(), (gfx::Point{507, 720}));
    // Never past the history, whatever the limit says.
    EXPECT_EQ(ComputeTrendWalk(history, 990, 5000, 1).size(), 10u);
}

TEST(TrendWalk, SumsTheStepsOneDrawAtATimeAndTruncatesTowardZero) {
    // 35 hits in a row: 220 - 6.6 added 35 times is -10.999999999999877 in double, which
    // truncates to -10 (toward zero), where 220 - 35 x 6.6 = -11 exactly would give -11.
    const DrawHistory history = HistoryAlwaysWith(35, 9);
    const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 35, 9);
    ASSERT_EQ(walk.size(), 35u);
    // Five hits give 220 - 33 = 187; the rounding error does not show in the whole pixels yet.
    EXPECT_EQ(walk[4], (gfx::Point{12, 187}));
    EXPECT_EQ(walk.back(), (gfx::Point{42, -10}));
}

TEST(TrendWalk, CountsAHitWhereverTheNumberStandsInTheDraw) {
    // The number in each of the five places, beside numbers one bit away from it (and 0x80
    // apart, where a borrow between bytes would show), and numbers no draw can hold: the walk
    // equals the one made by comparing every number in turn.
    auto byte = [](unsigned v) { return static_cast<std::uint8_t>(v); };
    DrawHistory history;
    for (const unsigned n : {1u, 9u, 17u, 33u, 38u})
        for (unsigned place = 0; place < 5; ++place) {
            DrawRecord d{};
            for (unsigned j = 0; j < 5; ++j)
                d.numbers[j] = byte(j == place ? n : (n ^ (1u << j)) | 0x80u);
            history.push_back(d);
            history.push_back({{byte(n ^ 1), byte(n ^ 2), byte(n ^ 4), byte(n + 1), byte(n ^ 0x80)}});
        }
    for (const int number : {1, 9, 17, 33, 38, 0, 2, 128, 129, 255, 256, 257, -1, -255}) {
        std::vector<gfx::Point> expected;
        double y = kTrendStartY;
        int x = kTrendStartX;
        for (const DrawRecord& d : history) {
            bool hit = false;
            for (const std::uint8_t v : d.numbers)
                hit = hit || v == number;
            y = y + (hit ? kTrendHitStep : kTrendMissStep);
            expected.push_back({++x, static_cast<int>(y)});
        }
        EXPECT_EQ(ComputeTrendWalk(history, 0, static_cast<std::int32_t>(history.size()), number),
                  expected)
            << number;
    }
}

class TrendGraphView : public ::testing::Test, protected ArchiveProgram {
protected:
    // The constructor below suppresses the implicit default one, which the plain TEST_F tests need
    // to create their fixture.
    TrendGraphView() = default;
    explicit TrendGraphView(DrawStore store) : ArchiveProgram(std::move(store)) {}

    // Opens the mode-8 date view, moves it with `commands` (buttons above 1000, menu items
    // below), opens the graph and returns its
    // first paint.
    std::vector<DrawEntry> GraphAfter(std::initializer_list<int> commands = {}) {
        ui::Window& dateView = OpenDateView(idArchives);
        // The commands run in the given order and add up, starting from draw 0, where this date
        // view opens.
        for (int command : commands) {
            EXPECT_TRUE(command > 1000 ? desktop().ClickButton(dateView, command)
                                       : desktop().ChooseMenu(dateView, command));
        }
        EXPECT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
        return PaintOnce().entries;
    }
};

std::vector<Segment> Walk(const std::vector<DrawEntry>& entries) {
    // The width matters: the frame has the same red, but its pen is 3 wide.
    return Segments(entries, gfx::PenStyle::Solid, 4, kRed);
}

TEST_F(TrendGraphView, OpensWithItsButtonsAndMenu) {
    GraphAfter();
    ui::Window& graph = *desktop().Top();
    EXPECT_EQ(state().viewMode, 12);
    struct Button {
        int id;
        const char* text;
        gfx::Rect rect;
    };
    const Button expected[] = {
        {1015, "Number DN", {7, 395, 215, 435}},
        {1016, "Number UP", {215, 395, 423, 435}},
        {1017, "Exit", {423, 395, 632, 435}},
    };
    // Ends the test on a wrong count, before the loop can index past the buttons that exist.
    ASSERT_EQ(graph.Buttons().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(graph.Buttons()[i].id, expected[i].id);
        EXPECT_EQ(graph.Buttons()[i].text, expected[i].text);
        EXPECT_EQ(graph.Buttons()[i].rect, expected[i].rect);
    }
    // Menu item 600 + n selects the number n, so 601 and 638 are the two ends of the range 1 to
    // 38.
    EXPECT_TRUE(graph.GetMenu().IsEnabled(601));
    EXPECT_TRUE(graph.GetMenu().IsEnabled(638));
    EXPECT_TRUE(graph.GetMenu().IsEnabled(1162));
}

TEST_F(TrendGraphView, FromTheFirstDraw) {
    const std::vector<DrawEntry> e = GraphAfter();
    ASSERT_GT(e.size(), 2u);
    EXPECT_EQ(e[1].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[1].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(e[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));

    std::vector<Text> texts = {
        {{500, 5}, "Tested Number:", kDarkBlue},
        {{94, 5}, "From:", kDarkBlue},
        {{111, 20}, "To:", kDarkBlue},
        {{10, 5}, "374  Draws", kPurple},
        {{140, 5}, "Wednesday October  7, 1992", kPurple},
        {{140, 20}, "Wednesday  February 26, 1997", kPurple},
        {{610, 5}, " 1", kBlue},
        {{624, 212}, "0", kBlue},
    };
    // The labels come in pairs, plus before minus, 18 pixels a step around 212, which is 8 above
    // the zero line at 220. For k = 9 that is 212 - 162 = 50 and 212 + 162 = 374.
    for (int k = 1; k <= 9; ++k) {
        const std::string steps = TwoCharacters(k);
        texts.push_back({{613, 212 - 18 * k}, "+" + steps, kBlue});
        texts.push_back({{616, 212 + 18 * k}, "-" + steps, kBlue});
    }
    EXPECT_EQ(Texts(e), texts);
    EXPECT_EQ(TextOf(e, {613, 50}), "+ 9");
    EXPECT_EQ(TextOf(e, {616, 374}), "- 9");

    EXPECT_EQ(Segments(e, gfx::PenStyle::Solid, 1, kBlue),
              (std::vector<Segment>{{{10, 220}, {610, 220}}}));
    std::vector<Segment> graduation;
    // The lines come the other way round from the labels, below the zero line first and then above
    // it. So the last one is at 220 - 162 = 58, and index 16, the first of the ninth pair, is at
    // 382.
    for (int k = 1; k <= 9; ++k) {
        graduation.push_back({{8, 220 + 18 * k}, {610, 220 + 18 * k}});
        graduation.push_back({{8, 220 - 18 * k}, {610, 220 - 18 * k}});
    }
    EXPECT_EQ(Segments(e, gfx::PenStyle::Dot, 1, kYellow), graduation);
    EXPECT_EQ(graduation.back().from.y, 58);
    EXPECT_EQ(graduation[16].from.y, 382);

    const std::vector<Segment> walk = Walk(e);
    ASSERT_EQ(walk.size(), 374u);
    // The first segment starts at (7, 220), a point ComputeTrendWalk does not return, so there are
    // as many segments as draws.
    EXPECT_EQ(walk.front(), (Segment{{7, 220}, {8, 213}}));
    EXPECT_EQ(walk.back().to, (gfx::Point{381, 191}));
    for (std::size_t i = 1; i < walk.size(); ++i) {
        EXPECT_EQ(walk[i].from, walk[i - 1].to) << i; // one polyline
    }
    // The walk is the last thing drawn and leaves the context's pen as it found it.
    EXPECT_TRUE(IsSolidLine(e.back(), 4, kRed));
}

TEST_F(TrendGraphView, TestedNumberChangesRepaintTheChartArea) {
    GraphAfter();
    ui::Window& graph = *desktop().Top();
    struct Case {
        bool menu;
        int command;
        int tested;
        gfx::Point last;
    };
    // The order of the cases matters: each starts from the number the one before it left, so
    // Number UP goes from 5 to 6 and Number DN back to 5. A last point of (0, 0) means that the
    // end of the walk is not checked.
    const Case cases[] = {
        {true, 614, 14, {381, 115}},
        {true, 605, 5, {381, 343}},
        {false, idNumberUp, 6, {0, 0}},
        {false, idNumberDown, 5, {381, 343}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.menu ? desktop().ChooseMenu(graph, c.command)
                           : desktop().ClickButton(graph, c.command));
        EXPECT_EQ(state().testedNumber, c.tested);
        // This is read while the repaint is still pending. The area stops at 394, just above the
        // buttons, whose top is at 395.
        EXPECT_EQ(graph.InvalidRect(), (gfx::Rect{3, 3, 637, 394}));
        EXPECT_FALSE(graph.EraseNeeded());
        const ui::PaintRecord paint = PaintOnce();
        EXPECT_EQ(paint.clip, (gfx::Rect{3, 3, 637, 394}));
        // A freshly filled box first, so the previous walk is wiped out.
        ASSERT_FALSE(paint.entries.empty());
        EXPECT_EQ(paint.entries[0].call, DrawEntry::Call::Rectangle);
        EXPECT_EQ(TextOf(paint.entries, {610, 5}), TwoCharacters(c.tested));
        if (c.last.x != 0) {
            EXPECT_EQ(Walk(paint.entries).back().to, c.last) << c.tested;
        }
    }
    // Number DN from 1 wraps to 38.
    ASSERT_TRUE(desktop().ChooseMenu(graph, 601));
    // Carries out the paint for number 1 first, so that the next record shows the wrapped number
    // by itself.
    PaintOnce();
    ASSERT_TRUE(desktop().ClickButton(graph, idNumberDown));
    EXPECT_EQ(TextOf(PaintOnce().entries, {610, 5}), "38");
}

TEST_F(TrendGraphView, FromTheLastDrawOneSegment) {
    std::vector<DrawEntry> e = GraphAfter({idLastEnteredDraw});
    EXPECT_EQ(TextOf(e, {10, 5}), "1 Draw");
    // Both dates belong to the same draw here; the texts differ only in the spaces after the
    // weekday.
    EXPECT_EQ(TextOf(e, {140, 5}), "Wednesday February 26, 1997");
    EXPECT_EQ(TextOf(e, {140, 20}), "Wednesday  February 26, 1997");
    EXPECT_EQ(Walk(e), (std::vector<Segment>{{{7, 220}, {8, 221}}})); // 1 is not in draw 373
    ASSERT_TRUE(desktop().ChooseMenu(*desktop().Top(), 606));
    e = PaintOnce().entries;
    EXPECT_EQ(Walk(e), (std::vector<Segment>{{{7, 220}, {8, 213}}})); // 6 is
}

TEST_F(TrendGraphView, ExitReturnsToTheTrendDateView) {
    GraphAfter({cmGoForward100});
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitSecondLevel));
    EXPECT_EQ(state().viewMode, 8);
    EXPECT_EQ(desktop().Top()->ClassName(), "TrendDateWindow");
    // The selection made before the graph was opened has to survive it, so the date view is back
    // on draw 100 and not on draw 0.
    EXPECT_EQ(state().selectedDraw, 100);
}

// A history of 1,000 draws, none containing 1: more than 600 draws after the selection.
class LongTrendGraph : public TrendGraphView {
protected:
    // The graph opens on number 1, which these draws lack, so each step is a miss and the end
    // height is simply 220 plus the number of draws plotted.
    LongTrendGraph() : TrendGraphView(DrawStore(HistoryWithout(1000, 1))) {}
};

TEST_F(LongTrendGraph, StopsAfterSixHundredDraws) {
    const std::vector<DrawEntry> e = GraphAfter();
    EXPECT_EQ(state().drawLimit, 1000);
    EXPECT_EQ(TextOf(e, {10, 5}), "600  Draws");
    EXPECT_EQ(TextOf(e, {140, 20}), "Friday  August  7, 1998"); // draw 599
    const std::vector<Segment> walk = Walk(e);
    ASSERT_EQ(walk.size(), 600u);
    // Every step a miss: the walk leaves the frame at the bottom and the layer clips it.
    EXPECT_EQ(walk.back().to, (gfx::Point{607, 820}));
    // It reaches the frame at (223, 436), and what lies below the client area is clipped.
    const gfx::Surface& s = desktop().Top()->Surface();
    EXPECT_EQ(s.Pixel(223, 436), kRed);
    EXPECT_EQ(s.Pixel(300, 436), kLightGray);
}

TEST_F(LongTrendGraph, SixHundredDrawsFromALaterSelection) {
    const std::vector<DrawEntry> e = GraphAfter({cmGoForward100});
    EXPECT_EQ(state().selectedDraw, 100);
    EXPECT_EQ(TextOf(e, {10, 5}), "600  Draws");
    EXPECT_EQ(TextOf(e, {140, 20}), "Monday  March 29, 1999"); // draw 699
    ASSERT_EQ(Walk(e).size(), 600u);
    // The end x depends on how many draws are plotted and not on where they start: 600 draws end
    // at 8 + 599 = 607 again.
    EXPECT_EQ(Walk(e).back().to.x, 607);
}

TEST_F(LongTrendGraph, FewerThanSixHundredDrawsLeft) {
    // From 500 there are 1000 - 500 = 500 draws left, so the history ends the walk before the
    // limit of 600 does.
    const std::vector<DrawEntry> e = GraphAfter({cmGoForward500});
    EXPECT_EQ(TextOf(e, {10, 5}), "500  Draws");
    EXPECT_EQ(TextOf(e, {140, 20}),
              FormatDrawDate(ComputeDrawDate(999), "  ")); // the last draw of the history
    EXPECT_EQ(Walk(e).back().to, (gfx::Point{507, 720}));
}

} // namespace
} // namespace kr::test
