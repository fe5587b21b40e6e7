// The OVERDUE chart window end to end: a whole program on the desktop, the view opened from
// the main window's button, its paints recorded and checked call by call (positions, pens,
// colors, texts, order).
#include "core/commands.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::IsLine;
using test::Segment;
using test::Segments;
using test::Text;
using test::Texts;

class OverdueProgram : public ::testing::Test, protected ViewProgram {
protected:
    OverdueProgram() = default;
    explicit OverdueProgram(DrawStore store) : ViewProgram(std::move(store)) {}

    // Opens the view and returns its first paint.
    std::vector<DrawEntry> OpenAndPaint() {
        OpenView(idOverdueChart);
        return PaintOnce().entries;
    }
};

// The bars: vertical solid dark red lines of width 3 rising from y = 355, in paint order.
std::vector<Segment> Bars(const std::vector<DrawEntry>& entries) {
    return test::BarSegments(entries, kDarkRed);
}

const Segment* BarOf(const std::vector<Segment>& bars, int number) {
    for (const Segment& b : bars) {
        if (b.from.x == 15 * number + 44) {
            return &b;
        }
    }
    return nullptr;
}

TEST_F(OverdueProgram, OpeningSetsModeSpanButtonAndMenu) {
    state().drawsToTest = 5;
    ui::Window& view = OpenView(idOverdueChart);
    EXPECT_EQ(state().viewMode, 4);
    EXPECT_EQ(state().drawsToTest, 1);
    EXPECT_EQ(view.Caption(), "'OVERDUE' Chart");
    EXPECT_EQ(view.Parent(), main_);
    EXPECT_EQ(view.Frame(), (gfx::Rect{0, 0, 640, 480}));
    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{{1013, "Exit", {7, 395, 632, 435}}}));

    ASSERT_TRUE(view.GetMenu().IsEnabled(112));
    ASSERT_TRUE(desktop().ChooseMenu(view, 112));
    ASSERT_FALSE(desktop().DialogsShown().empty());
    EXPECT_EQ(desktop().DialogsShown().back().name, "DIALOG_4");
    EXPECT_EQ(desktop().DialogsShown().back().caption, "'OVERDUE' Chart Analyses Help");
    EXPECT_EQ(desktop().DialogsShown().back().parent, &view);

    ASSERT_TRUE(desktop().ClickButton(view, idExitView));
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(desktop().Top(), main_);
    EXPECT_TRUE(main_->GetMenu().IsEnabled(112));
}

TEST_F(OverdueProgram, PaintOrderAxesLabelsScaleBars) {
    const std::vector<DrawEntry> e = OpenAndPaint();
    ASSERT_GE(e.size(), 82u);
    EXPECT_EQ(e[1].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[1].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(e[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(e[2].p1, (gfx::Point{38, 357}));
    EXPECT_TRUE(IsLine(e[3], gfx::PenStyle::Solid, 3, kDarkGreen));
    EXPECT_EQ(e[3].p2, (gfx::Point{630, 357}));
    for (int n = 1; n <= 38; ++n) {
        const DrawEntry& top = e[static_cast<std::size_t>(2 + 2 * n)];
        const DrawEntry& bottom = e[static_cast<std::size_t>(3 + 2 * n)];
        EXPECT_EQ(top.p1, (gfx::Point{15 * n + 40, 363})) << n;
        EXPECT_EQ(bottom.p1, (gfx::Point{15 * n + 40, 376})) << n;
        EXPECT_EQ(top.textColor, kYellow) << n;
        EXPECT_EQ(bottom.textColor, kYellow) << n;
    }
    EXPECT_EQ(e[80].p1, (gfx::Point{40, 5}));
    EXPECT_TRUE(IsLine(e[81], gfx::PenStyle::Solid, 3, kDarkGreen));
    EXPECT_EQ(e[81].p2, (gfx::Point{40, 356}));

    // The scale: " 0" at the base line, then for 1..10 the blue tick and the dark blue label,
    // 33 pixels apart; then the 38 bars and nothing else.
    std::size_t i = 82;
    ASSERT_EQ(e[i].call, DrawEntry::Call::TextOut);
    EXPECT_EQ((Text{e[i].p1, e[i].text, e[i].textColor}), (Text{{18, 347}, " 0", kDarkBlue}));
    ++i;
    for (int r = 1; r <= 10; ++r, i += 3) {
        const int y = 355 - 33 * r;
        ASSERT_LT(i + 2, e.size());
        EXPECT_EQ(e[i].p1, (gfx::Point{36, y})) << r;
        EXPECT_TRUE(IsLine(e[i + 1], gfx::PenStyle::Solid, 1, kBlue)) << r;
        EXPECT_EQ(e[i + 1].p2, (gfx::Point{39, y})) << r;
        const std::string label = test::TwoCharacters(r);
        EXPECT_EQ((Text{e[i + 2].p1, e[i + 2].text, e[i + 2].textColor}),
                  (Text{{18, 347 - 33 * r}, label, kDarkBlue}));
    }
    EXPECT_EQ(Texts(e).size(), 76u + 11u);
    for (; i < e.size(); ++i) {
        EXPECT_NE(e[i].call, DrawEntry::Call::TextOut);
    }
}

TEST_F(OverdueProgram, ShippedHistoryBars) {
    const std::vector<DrawEntry> e = OpenAndPaint();
    const std::vector<Segment> bars = Bars(e);
    ASSERT_EQ(bars.size(), 38u);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const int number = 38 - static_cast<int>(k);
        EXPECT_EQ(bars[k].from, (gfx::Point{15 * number + 44, 355})) << number;
    }
    const struct {
        int number;
        int top;
    } cases[] = {
        {36, 356},      // the least rating: the stub
        {4, 355 - 328}, // the greatest: 4 * trunc(3.40667 * 97 / 4)
        {15, 355 - 48},
        {1, 355 - 136},
    };
    for (const auto& c : cases) {
        const Segment* bar = BarOf(bars, c.number);
        ASSERT_NE(bar, nullptr) << c.number;
        EXPECT_EQ(bar->to.y, c.top) << c.number;
    }

    // Every bar but the stub has its guide right after it, one pixel above its top, from x 45.
    std::vector<int> guided;
    for (std::size_t i = 0; i + 2 < e.size(); ++i) {
        if (IsLine(e[i], gfx::PenStyle::Solid, 3, kDarkRed) &&
            IsLine(e[i + 2], gfx::PenStyle::Dot, 1, kMagenta)) {
            guided.push_back((e[i].p1.x - 44) / 15);
            EXPECT_EQ(e[i + 1].p1, (gfx::Point{45, e[i].p2.y - 1}));
            EXPECT_EQ(e[i + 2].p2, (gfx::Point{e[i].p1.x, e[i].p2.y - 1}));
            EXPECT_EQ(e[i + 2].bkColor, kLightGray);
        }
    }
    std::vector<int> expected;
    for (int n = 38; n >= 1; --n) {
        if (n != 36) {
            expected.push_back(n);
        }
    }
    EXPECT_EQ(guided, expected);
    EXPECT_EQ(test::GuideSegments(e).size(), 37u);
}

TEST_F(OverdueProgram, TestedNumberAndSpanChosenElsewhereLeaveTheChartUnchanged) {
    const std::vector<std::string> first = Json(OpenAndPaint());
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitView));
    desktop().PaintPending();

    // Number 17 in the Regression Analyzer, 10 draws in the Frequency Analyzer.
    ui::Window& regression = OpenView(idRegressionAnalyses);
    ASSERT_TRUE(desktop().ChooseMenu(regression, 617));
    ASSERT_TRUE(desktop().ClickButton(regression, idExitView));
    ui::Window& frequency = OpenView(idFrequencyAnalyses);
    ASSERT_TRUE(desktop().ClickButton(frequency, idSpan10));
    ASSERT_TRUE(desktop().ClickButton(frequency, idExitView));
    ASSERT_EQ(state().testedNumber, 17);
    ASSERT_EQ(state().drawsToTest, 5);
    desktop().PaintPending();
    desktop().TakeDrawRecords();

    ui::Window& view = OpenView(idOverdueChart);
    EXPECT_EQ(Json(PaintOnce().entries), first);

    // And while it is open: a repaint with other fields still draws the same chart.
    state().testedNumber = 3;
    state().drawsToTest = 6;
    view.InvalidateAll(true);
    EXPECT_EQ(Json(PaintOnce().entries), first);
}

// A damaged store: every block holds each number 1..38 exactly once (the rest of its draws
// blank), so the 38 ratings are equal and negative and hi - lo is 0 after the shift.
DrawHistory EveryNumberOnceABlock() {
    DrawHistory history(kRingSlots);
    for (int k = 1; k <= 5; ++k) {
        int n = 1;
        for (int s = spanStart[static_cast<std::size_t>(k)]; n <= 38; ++s) {
            for (auto& v : history[static_cast<std::size_t>(s - 1)].numbers) {
                v = static_cast<std::uint8_t>(n <= 38 ? n : 0);
                ++n;
            }
        }
    }
    return history;
}

class EqualRatingsProgram : public OverdueProgram {
protected:
    EqualRatingsProgram() : OverdueProgram(DrawStore(EveryNumberOnceABlock())) {}
};

TEST_F(EqualRatingsProgram, PaintCompletesWithEveryBarAStub) {
    const std::vector<DrawEntry> e = OpenAndPaint();
    const std::vector<Segment> bars = Bars(e);
    ASSERT_EQ(bars.size(), 38u);
    for (const Segment& b : bars) {
        EXPECT_EQ(b.to.y, 356) << b.from.x;
    }
    EXPECT_TRUE(test::GuideSegments(e).empty());
    EXPECT_EQ(Texts(e).size(), 76u + 11u); // the labels and the whole 0..10 scale
}

} // namespace
} // namespace kr
