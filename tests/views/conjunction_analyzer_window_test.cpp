// The Conjunction Analyzer window end to end: a whole program on the desktop, the view opened
// from the main window's button, clicks and span buttons on it, its paints recorded and
// checked call by call (positions, pens, colors, texts, order).
#include "conjunction_test_stores.h"
#include "core/commands.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"

#include <algorithm>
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
using test::TextEntries;
using test::Texts;

// The area that an accepted click or a span button invalidates, and so the clip of the paint that
// follows; the tests compare both with it exactly.
constexpr gfx::Rect kChart{3, 3, 637, 394};

// The fixture ties the two halves of a selection together: a click only notes its x and
// invalidates the chart, and the paint after it turns that x into the tested number. Tests that
// need the new number or its picture must therefore paint first.
class ConjunctionProgram : public ::testing::Test, protected ViewProgram {
protected:
    ConjunctionProgram() = default;
    // For a derived fixture that needs draws of its own; the store is taken by value and moved on
    // into the program.
    explicit ConjunctionProgram(DrawStore store) : ViewProgram(std::move(store)) {}

    // Opens the view and runs its first paint.
    ui::Window& OpenAndPaint() {
        // The first paint is consumed here, so the entries a test takes afterwards come from its
        // own click or button and not from opening the view.
        ui::Window& view = OpenView(idConjunctionAnalyses);
        PaintOnce();
        return view;
    }

    // A click on the view, then the paint it leads to.
    std::vector<DrawEntry> ClickAndPaint(ui::Window& view, int x, int y) {
        // For clicks inside the chart's box. One outside it leaves nothing to paint, so the test
        // of those clicks calls Click and PaintPending itself.
        EXPECT_TRUE(desktop().Click(view, x, y));
        return PaintOnce().entries;
    }
};

// The bars: vertical solid dark blue lines of width 3 rising from y = 355, in paint order.
std::vector<Segment> Bars(const std::vector<DrawEntry>& entries) {
    return test::BarSegments(entries, kDarkBlue);
}

// The short marks beside the vertical axis, lowest first: the k-th belongs to the k-th label above
// the smallest count.
std::vector<Segment> Ticks(const std::vector<DrawEntry>& entries) {
    return Segments(entries, gfx::PenStyle::Solid, 1, kPurple);
}

// The header texts along y = 5, in paint order.
std::vector<Text> Header(const std::vector<DrawEntry>& entries) {
    return test::TextsAtY(entries, 5);
}

// The header in paint order: the three values first, then their three purple captions. The values
// come padded as the chart writes them, the number to two characters (" 7") and the times drawn to
// three (" 26"). Tests that pick single texts count on index 0 being the span and index 1 the
// number.
std::vector<Text> HeaderOf(const char* span, const char* number, const char* drawn,
                           const char* times) {
    return {{{230, 5}, span, kDarkRed},    {{480, 5}, number, kYellow},
            {{558, 5}, drawn, kYellow},    {{420, 5}, "Number:", kPurple},
            {{510, 5}, "Drawn:", kPurple}, {{590, 5}, times, kPurple}};
}

// The axis labels at x = 8, in paint order.
std::vector<Text> AxisLabels(const std::vector<DrawEntry>& entries) {
    std::vector<Text> out;
    for (const Text& t : Texts(entries)) {
        // The smallest count's label is painted after the rising ones, so it is the last element
        // here, although it stands lowest on the axis.
        if (t.at.x == 8) {
            out.push_back(t);
        }
    }
    return out;
}

// The number whose label is drawn in yellow (the tested number); 0 when none is.
int HighlightedLabel(const std::vector<DrawEntry>& entries) {
    int number = 0;
    for (const Text& t : Texts(entries)) {
        // A label is two digits stacked at y 363 and 376, both in the label's color. Reading the
        // lower row alone gives one hit per number. Its x is 15 n + 40, so x 145 gives (145 - 40)
        // / 15 = 7.
        if (t.at.y == 376 && t.color == kYellow) {
            EXPECT_EQ(number, 0) << "a second highlighted label";
            number = (t.at.x - 40) / 15;
        }
    }
    return number;
}

// The state is first filled with values that opening has to replace: another span and a pending
// click at x 145, the column of 7. The tested number 17 has to survive, which it can only do if
// that click is dropped before the first paint.
TEST_F(ConjunctionProgram, OpeningSetsModeSpanClickButtonsAndMenu) {
    state().drawsToTest = 5;
    state().testedNumber = 17;
    state().conjunctionClickX = 145;
    // Opened without painting, so the values checked next are set by the opening itself.
    ui::Window& view = OpenView(idConjunctionAnalyses);
    EXPECT_EQ(state().viewMode, 3);
    EXPECT_EQ(state().drawsToTest, 1);
    // 1000 lies right of every column and stands for no pending click.
    EXPECT_EQ(state().conjunctionClickX, 1000);
    EXPECT_EQ(state().testedNumber, 17); // carried over
    EXPECT_EQ(view.Caption(), "Conjunction Analyzer");
    EXPECT_EQ(view.Parent(), main_);
    EXPECT_EQ(view.Frame(), (gfx::Rect{0, 0, 640, 480}));

    EXPECT_EQ(ButtonsOf(view), kSpanButtonRow);

    // With no click pending the paint leaves the tested number alone and shows 17 both in the
    // labels and in the header.
    const std::vector<DrawEntry> entries = PaintOnce().entries;
    EXPECT_EQ(HighlightedLabel(entries), 17);
    EXPECT_EQ(Header(entries)[1], (Text{{480, 5}, "17", kYellow}));

    ASSERT_TRUE(view.GetMenu().IsEnabled(111));
    ASSERT_TRUE(desktop().ChooseMenu(view, 111));
    ASSERT_FALSE(desktop().DialogsShown().empty());
    EXPECT_EQ(desktop().DialogsShown().back().name, "DIALOG_3");
    EXPECT_EQ(desktop().DialogsShown().back().caption, "Conjunction Analyses Help");
    EXPECT_EQ(desktop().DialogsShown().back().parent, &view);
}

// The paint is checked by position in the record: entry 0 is the erase, 1 the frame, 2 and 3 the
// horizontal axis, 4 to 79 the label digits, 80 and 81 the vertical axis, and the header, scale
// and bars follow from 82. A call added or moved in the paint shifts every index after it.
TEST_F(ConjunctionProgram, PaintOrderAxesLabelsHeaderScaleBars) {
    state().testedNumber = 7;
    OpenView(idConjunctionAnalyses);
    const std::vector<DrawEntry> e = PaintOnce().entries;
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[0].call, DrawEntry::Call::FillRect); // the erase of the first paint
    EXPECT_EQ(e[1].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[1].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(e[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(e[1].brush.color, kLightGray);
    // An axis takes two entries: the first carries its starting point, the second the line with
    // its pen and end point.
    EXPECT_TRUE(IsLine(e[3], gfx::PenStyle::Solid, 3, kDarkGreen));
    EXPECT_EQ(e[2].p1, (gfx::Point{38, 357}));
    EXPECT_EQ(e[3].p2, (gfx::Point{630, 357}));

    // The 76 label digits next, dark red but for the tested number's, then the vertical axis.
    for (int n = 1; n <= 38; ++n) {
        const std::string label = test::TwoCharacters(n);
        const gfx::Color color = n == 7 ? kYellow : kDarkRed;
        // Two entries per number, starting at entry 4: number 7 has entries 16 and 17, both at x
        // 15 * 7 + 40 = 145.
        const DrawEntry& top = e[static_cast<std::size_t>(2 + 2 * n)];
        const DrawEntry& bottom = e[static_cast<std::size_t>(3 + 2 * n)];
        EXPECT_EQ(top.call, DrawEntry::Call::TextOut) << n;
        EXPECT_EQ(top.p1, (gfx::Point{15 * n + 40, 363})) << n;
        EXPECT_EQ(top.text, label.substr(0, 1)) << n;
        EXPECT_EQ(top.textColor, color) << n;
        EXPECT_EQ(bottom.p1, (gfx::Point{15 * n + 40, 376})) << n;
        EXPECT_EQ(bottom.text, label.substr(1, 1)) << n;
        EXPECT_EQ(bottom.textColor, color) << n;
    }
    EXPECT_TRUE(IsLine(e[81], gfx::PenStyle::Solid, 3, kDarkGreen));
    EXPECT_EQ(e[80].p1, (gfx::Point{40, 5}));
    EXPECT_EQ(e[81].p2, (gfx::Point{40, 356}));

    // Then every text after the labels: header, axis labels, smallest; then only bars.
    std::vector<Text> after;
    for (std::size_t i = 82; i < e.size(); ++i) {
        if (e[i].call == DrawEntry::Call::TextOut) {
            EXPECT_EQ(e[i].bkColor, kLightGray) << e[i].text;
            EXPECT_EQ(e[i].bkMode, gfx::BkMode::Opaque) << e[i].text;
            after.push_back({e[i].p1, e[i].text, e[i].textColor});
        }
    }
    // A label sits at 347 minus its height, with 63 pixels per count above the smallest: 2 at 347
    // - 63 = 284, 6 at 347 - 315 = 32. The smallest, 1, comes last and sits at 348. Comparing the
    // whole list also rules out any further text.
    std::vector<Text> expected = HeaderOf("Past 200 Draws", " 7", " 26", "Times");
    for (const Text& t : std::vector<Text>{{{8, 284}, "  2", kPurple},
                                           {{8, 221}, "  3", kPurple},
                                           {{8, 158}, "  4", kPurple},
                                           {{8, 95}, "  5", kPurple},
                                           {{8, 32}, "  6", kPurple},
                                           {{8, 348}, "  1", kPurple}}) {
        expected.push_back(t);
    }
    EXPECT_EQ(after, expected);

    const auto lastText = std::find_if(e.rbegin(), e.rend(), [](const DrawEntry& x) {
        return x.call == DrawEntry::Call::TextOut;
    });
    const auto firstBar = std::find_if(e.begin(), e.end(), [](const DrawEntry& x) {
        return IsLine(x, gfx::PenStyle::Solid, 3, kDarkBlue);
    });
    // The left side is the last text's index plus one, counted from the reverse iterator; the
    // right side is the first bar's index plus one. So the last text must come before the first
    // bar.
    EXPECT_LT(e.rend() - lastText, firstBar - e.begin() + 1);
}

// The counts run from 1 to 6, so the tallest bar rises five steps of 63, 315 pixels, from 355 to
// 40. Ticks, labels, bar tops and guides are all checked against that one scale.
TEST_F(ConjunctionProgram, SevenOverTwoHundredDrawsScaleSixtyThree) {
    ui::Window& view = OpenAndPaint();
    const std::vector<DrawEntry> e = ClickAndPaint(view, 145, 200); // the column of 7
    EXPECT_EQ(state().testedNumber, 7);
    EXPECT_EQ(Header(e), HeaderOf("Past 200 Draws", " 7", " 26", "Times"));
    EXPECT_EQ(HighlightedLabel(e), 7);

    // Labels 2..6 at heights 63 k, each with its tick from x 36 to 40.
    const std::vector<Segment> ticks = Ticks(e);
    ASSERT_EQ(ticks.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        const int y = 355 - 63 * k;
        EXPECT_EQ(ticks[static_cast<std::size_t>(k - 1)], (Segment{{36, y}, {40, y}})) << k;
    }
    EXPECT_EQ(AxisLabels(e).back(), (Text{{8, 348}, "  1", kPurple}));

    // 37 bars from 38 down to 1 without 7; 24 has the largest count, 6, at 355 - 5 * 63.
    const std::vector<Segment> bars = Bars(e);
    ASSERT_EQ(bars.size(), 37u);
    std::vector<int> order;
    for (const Segment& b : bars) {
        // A bar stands at x 15 n + 44, so 404 gives number 24. A stub ends at 356, one row below
        // the base, and counts as height 0; any other height must be a whole multiple of 63.
        order.push_back((b.from.x - 44) / 15);
        EXPECT_EQ((b.to.y == 356 ? 0 : 355 - b.to.y) % 63, 0) << order.back();
        EXPECT_GE(b.to.y, 40) << order.back();
    }
    std::vector<int> downwards;
    for (int n = 38; n >= 1; --n) {
        if (n != 7) {
            downwards.push_back(n);
        }
    }
    EXPECT_EQ(order, downwards);
    // Bars run downwards from 38, so number n is at index 38 - n as long as n is above 7; below it
    // the skipped bar would move the index by one.
    EXPECT_EQ(bars[38 - 24], (Segment{{404, 355}, {404, 40}}));

    // Each guide right after its bar, from x 44 to the bar at its top; stubs have none.
    int stubs = 0;
    std::size_t guides = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (!IsLine(e[i], gfx::PenStyle::Solid, 3, kDarkBlue) || e[i].p1.x == 40) {
            continue;
        }
        const bool stub = e[i].p2.y == 356;
        stubs += stub ? 1 : 0;
        // A guide takes two entries after its bar, the starting point and then the dotted line,
        // hence i + 2. The bound matters for a bar at the very end of the record, which has
        // nothing after it.
        const bool guided = i + 2 < e.size() && IsLine(e[i + 2], gfx::PenStyle::Dot, 1, kMagenta);
        EXPECT_EQ(guided, !stub) << gfx::ToJson(e[i]);
        if (guided) {
            EXPECT_EQ(e[i + 1].p1, (gfx::Point{44, e[i].p2.y}));
            EXPECT_EQ(e[i + 2].p2, e[i].p2);
            ++guides;
        }
    }
    // At least one stub and the matching totals make the loop meaningful: both kinds of bar occur,
    // no guide is drawn away from a bar, and all 37 bars were looked at.
    EXPECT_GT(stubs, 0);
    EXPECT_EQ(guides, test::GuideSegments(e).size());
    EXPECT_EQ(guides + static_cast<std::size_t>(stubs), 37u);
}

// A number that was not drawn has no partners, so every count is 0. The chart must still get a
// usable scale: one label, 1, a full 317 pixels up, its text at 347 - 317 = 30 and its tick at 355
// - 317 = 38, while all 37 bars remain as stubs.
TEST_F(ConjunctionProgram, TestedNumberAbsentFromTheSpan) {
    state().testedNumber = 2; // not among the 10 newest draws
    ui::Window& view = OpenAndPaint();
    ASSERT_TRUE(desktop().ClickButton(view, idSpan10));
    const std::vector<DrawEntry> e = PaintOnce().entries;
    EXPECT_EQ(Header(e), HeaderOf("Past 10 Draws", " 2", "  0", "Times"));
    EXPECT_EQ(AxisLabels(e),
              (std::vector<Text>{{{8, 30}, "  1", kPurple}, {{8, 348}, "  0", kPurple}}));
    EXPECT_EQ(Ticks(e), (std::vector<Segment>{{{36, 38}, {40, 38}}})); // scale 317
    const std::vector<Segment> bars = Bars(e);
    ASSERT_EQ(bars.size(), 37u);
    for (const Segment& b : bars) {
        EXPECT_EQ(b.to.y, 356) << b.from.x;
    }
    EXPECT_TRUE(test::GuideSegments(e).empty());
}

// The number is (x - 55) / 15 + 1 in whole numbers. The cases take both ends of the first column,
// 55 and 69, the start of the second at 70, and the last x of the box: (624 - 55) / 15 = 37,
// number 38.
TEST_F(ConjunctionProgram, ClickSelectsItsColumnAtTheNextPaint) {
    const struct {
        int x;
        int number;
    } cases[] = {{55, 1}, {69, 1}, {70, 2}, {624, 38}};
    ui::Window& view = OpenAndPaint();
    for (const auto& c : cases) {
        // Set anew for each case, so that two clicks in the same column, 55 and 69, each have to
        // change the number.
        state().testedNumber = 20;
        ASSERT_TRUE(desktop().Click(view, c.x, 200));
        EXPECT_EQ(state().conjunctionClickX, c.x);
        EXPECT_EQ(state().testedNumber, 20) << "x " << c.x << ": chosen only when painted";
        EXPECT_EQ(view.InvalidRect(), kChart) << "x " << c.x;
        EXPECT_FALSE(view.EraseNeeded()) << "x " << c.x;
        const ui::PaintRecord paint = PaintOnce();
        EXPECT_EQ(paint.clip, kChart);
        EXPECT_EQ(state().testedNumber, c.number) << "x " << c.x;
        EXPECT_EQ(HighlightedLabel(paint.entries), c.number) << "x " << c.x;
    }
    // The box's corners are inside too.
    for (const auto& [x, y] : {std::pair{55, 31}, std::pair{624, 392}}) {
        ASSERT_TRUE(desktop().Click(view, x, y));
        EXPECT_EQ(view.InvalidRect(), kChart) << x << ", " << y;
        PaintOnce();
    }
}

// Each case lies one pixel past one side of the box: left, right, top and bottom. A valid click
// goes first, so there is a pending x to cancel.
TEST_F(ConjunctionProgram, ClickOutsideTheBoxCancelsThePendingClickAndRepaintsNothing) {
    const struct {
        int x;
        int y;
    } cases[] = {{54, 200}, {625, 200}, {145, 30}, {145, 393}};
    ui::Window& view = OpenAndPaint();
    for (const auto& c : cases) {
        ClickAndPaint(view, 145, 200); // 7 pending
        ASSERT_EQ(state().testedNumber, 7);
        ASSERT_TRUE(desktop().Click(view, c.x, c.y));
        EXPECT_EQ(state().conjunctionClickX, 1000) << c.x << ", " << c.y;
        EXPECT_TRUE(view.InvalidRect().Empty()) << c.x << ", " << c.y;
        // Painting whatever is pending must record nothing, since the click left no invalid area.
        desktop().PaintPending();
        EXPECT_TRUE(desktop().TakeDrawRecords().empty()) << c.x << ", " << c.y;

        // No click is pending any more: the next paint keeps whatever number is tested.
        state().testedNumber = 20;
        // The span button forces a paint. Had x 145 still been pending, that paint would have
        // turned 20 back into 7.
        ASSERT_TRUE(desktop().ClickButton(view, idSpan200));
        EXPECT_EQ(HighlightedLabel(PaintOnce().entries), 20) << c.x << ", " << c.y;
        EXPECT_EQ(state().testedNumber, 20) << c.x << ", " << c.y;
    }
}

// A click's x is not used up by the paint that reads it: it stays pending, and every later paint
// chooses the same number again until another click or a reopening replaces it. The span codes run
// against the sizes, from 5 for 10 draws to 1 for 200.
TEST_F(ConjunctionProgram, SpanButtonRepaintsWithTheClickedNumber) {
    ui::Window& view = OpenAndPaint();
    ClickAndPaint(view, 520, 100); // (520 - 55) / 15 = 31: number 32
    ASSERT_EQ(state().testedNumber, 32);
    const struct {
        int button;
        int drawsToTest;
        const char* caption;
    } cases[] = {{idSpan10, 5, "Past 10 Draws"},
                 {idSpan25, 4, "Past 25 Draws"},
                 {idSpan50, 3, "Past 50 Draws"},
                 {idSpan100, 2, "Past 100 Draws"},
                 {idSpan200, 1, "Past 200 Draws"}};
    for (const auto& c : cases) {
        state().testedNumber = 3; // changed behind the view's back: the pending click wins
        ASSERT_TRUE(desktop().ClickButton(view, c.button));
        EXPECT_EQ(state().drawsToTest, c.drawsToTest);
        EXPECT_EQ(view.InvalidRect(), kChart);
        const std::vector<DrawEntry> e = PaintOnce().entries;
        EXPECT_EQ(state().testedNumber, 32) << c.caption;
        EXPECT_EQ(Header(e)[0], (Text{{230, 5}, c.caption, kDarkRed}));
        EXPECT_EQ(Header(e)[1], (Text{{480, 5}, "32", kYellow})) << c.caption;
        EXPECT_EQ(Bars(e).size(), 37u) << c.caption;
    }
}

// Leaving the view keeps the tested number and span in the state. Opening it again puts the span
// back to 200 draws and drops the pending x; otherwise the old 145 would replace 11 with 7 at the
// first paint.
TEST_F(ConjunctionProgram, ExitKeepsNumberAndSpanAndReopeningClearsTheClick) {
    ui::Window& view = OpenAndPaint();
    ClickAndPaint(view, 145, 200);
    ASSERT_TRUE(desktop().ClickButton(view, idSpan25));
    PaintOnce();
    ASSERT_TRUE(desktop().ClickButton(view, idExitView));
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(desktop().Top(), main_);
    EXPECT_TRUE(main_->GetMenu().IsEnabled(cmAbout));
    EXPECT_EQ(state().testedNumber, 7);
    EXPECT_EQ(state().drawsToTest, 4);

    state().testedNumber = 11;
    OpenView(idConjunctionAnalyses);
    // Discards the records gathered so far, so that the entries below come from the reopened
    // view's paint.
    desktop().TakeDrawRecords();
    const std::vector<DrawEntry> e = PaintOnce().entries;
    EXPECT_EQ(state().testedNumber, 11);
    EXPECT_EQ(HighlightedLabel(e), 11);
    EXPECT_EQ(Header(e)[0], (Text{{230, 5}, "Past 200 Draws", kDarkRed}));
}

// The same view and helpers over a made-up store in which number 1 meets each other number equally
// often.
class EqualPartnersProgram : public ConjunctionProgram {
protected:
    EqualPartnersProgram() : ConjunctionProgram(DrawStore(test::EqualPartnersOfOne())) {}
};

// Number 1 is drawn 37 times with four partners each time, 148 in all, which is 4 for each of the
// 37 others. With no count above the smallest, every bar is a stub without a guide, and the paint
// still has to finish with a scale of one pixel per count.
TEST_F(EqualPartnersProgram, PaintCompletesWithScaleOneAndEveryBarAStub) {
    ui::Window& view = OpenAndPaint();
    const std::vector<DrawEntry> e = ClickAndPaint(view, 60, 200); // number 1
    EXPECT_EQ(Header(e), HeaderOf("Past 200 Draws", " 1", " 37", "Times"));
    // Scale 1, label step 17: the multiples of 17 from 17 (height 13) to 340 (height 336).
    const std::vector<Text> labels = AxisLabels(e);
    // Twenty multiples, 17 to 340, and the smallest count last. Heights are counted from 4: 17 - 4
    // = 13 and 340 - 4 = 336.
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels.front(), (Text{{8, 347 - 13}, " 17", kPurple}));
    EXPECT_EQ(labels[19], (Text{{8, 347 - 336}, "340", kPurple}));
    EXPECT_EQ(labels.back(), (Text{{8, 348}, "  4", kPurple}));
    const std::vector<Segment> bars = Bars(e);
    ASSERT_EQ(bars.size(), 37u);
    for (const Segment& b : bars) {
        EXPECT_EQ(b.to.y, 356) << b.from.x;
    }
    EXPECT_TRUE(test::GuideSegments(e).empty());
}

} // namespace
} // namespace kr
