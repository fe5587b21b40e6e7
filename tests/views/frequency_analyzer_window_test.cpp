// The Frequency Analyzer window end to end: a whole program on the desktop, the view opened
// from the main window's button, its paints recorded and checked call by call (positions,
// pens, colors, texts, order) and, where a repaint must reproduce a picture, pixel by pixel.
//
// Sections (all in FrequencyProgram): opening and exit; the opening paint (frame, axes,
// scale, bars); the span buttons; the repaint, call by call and pixel by pixel.
#include "core/commands.h"
#include "platform/draw_json.h"
#include "shell/palette.h"
#include "tests/support/damage_recorder.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"
#include "views/frequency_analyzer_window.h"
#include "views/regression_analyzer_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::IsLine;
using test::TextEntries;

// The program with the Frequency Analyzer one button away.
class FrequencyProgram : public ::testing::Test, protected ViewProgram {
protected:
    // Leaves the opening paint pending, so a test can inspect it with PaintOnce or drop it first,
    // as PaintAfter does.
    ui::Window& Open() { return OpenView(idFrequencyAnalyses); }

    // Opens the view, paints it and returns the paint of `button` pressed on it.
    std::vector<DrawEntry> PaintAfter(int button) {
        // The opening paint is taken before the click, so the returned entries hold only what the
        // button's own repaint drew. That repaint does not erase, hence its first entry is the
        // frame box and not a fill.
        ui::Window& view = Open();
        PaintOnce();
        EXPECT_TRUE(desktop().ClickButton(view, button));
        return PaintOnce().entries;
    }

    testing::DamageRecorder damage_{desktop()}; // what a host would repaint
};

// Counts over the span computed here, independently of the view's figures.
std::array<int, 39> CountSpan(const RecentDraws& recent, int firstSlot) {
    // Slots run from firstSlot to kRingSlots inclusive, so 191 covers the last 10 draws and 1
    // covers all 200. Index 0 belongs to no real number, which is why callers look for the minimum
    // from begin() + 1.
    std::array<int, 39> counts{};
    for (int s = firstSlot; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            // The index is not range-checked, so every stored value must lie in 0 to 38.
            ++counts[recent.Number(s, j)];
        }
    }
    return counts;
}

// The bars: vertical solid purple lines of width 3 rising from y = 355.
bool IsBar(const DrawEntry& e) {
    // The width matters as much as the colour: the scale ticks are solid purple too, but 1 wide
    // and horizontal.
    return IsLine(e, gfx::PenStyle::Solid, 3, kPurple) && e.p1.y == 355 && e.p1.x == e.p2.x;
}

// Guides run level from beside the vertical axis to the top of a bar. The dotted style and the
// colour are enough to tell them from everything else these tests look for.
bool IsGuide(const DrawEntry& e) {
    return IsLine(e, gfx::PenStyle::Dot, 1, kMagenta);
}

// Finds a bar by its column, x = 15 * number + 44, so 1 stands at 59 and 38 at 614. The result
// points into `entries` and is valid only while that vector lives unchanged; it is null when the
// number has no bar, so callers assert on it before reading.
const DrawEntry* FindBar(const std::vector<DrawEntry>& entries, int number) {
    for (const DrawEntry& e : entries) {
        if (IsBar(e) && e.p1.x == 15 * number + 44) {
            return &e;
        }
    }
    return nullptr;
}

// The labelled scale values of a paint: dark blue texts at x = 8, except the base label.
struct Label {
    int y;
    std::string text;
    // Comparing both members lets a test match a whole list of labels, order included, in one
    // EXPECT_EQ.
    friend bool operator==(const Label&, const Label&) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Label;
// without it a mismatch would not print as readable positions and texts.
void PrintTo(const Label& l, std::ostream* os) {
    *os << "{y " << l.y << ", \"" << l.text << "\"}";
}

std::vector<Label> ScaleLabels(const std::vector<DrawEntry>& entries) {
    std::vector<Label> out;
    for (const DrawEntry& e : TextEntries(entries, kDarkBlue)) {
        EXPECT_EQ(e.p1.x, 8);
        EXPECT_EQ(e.bkColor, kLightGray) << e.text;
        out.push_back({e.p1.y, e.text});
    }
    return out;
}

// Right-aligns with leading spaces: 18 in width 3 gives " 18", and 7 in width 2 gives " 7". The
// comparison comes before the subtraction because the sizes are unsigned, and a text longer than
// the width would otherwise wrap to a huge count.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST_F(FrequencyProgram, OpeningSetsModeSpanButtonsAndMenu) {
    // A value other than 1 beforehand, so that the 1 checked below can only come from opening the
    // view.
    state().drawsToTest = 5;
    ui::Window& view = Open();
    EXPECT_EQ(state().viewMode, 1);
    EXPECT_EQ(state().drawsToTest, 1);
    EXPECT_EQ(view.Caption(), "Frequency Analyzer");
    EXPECT_EQ(view.Parent(), main_);
    EXPECT_EQ(view.Frame(), (gfx::Rect{0, 0, 640, 480}));

    EXPECT_EQ(ButtonsOf(view), kSpanButtonRow);
    ASSERT_TRUE(view.GetMenu().IsEnabled(109));
    ASSERT_TRUE(desktop().ChooseMenu(view, 109));
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(desktop().DialogsShown().empty());
    EXPECT_EQ(desktop().DialogsShown().back().name, "DIALOG_1");
    EXPECT_EQ(desktop().DialogsShown().back().caption, "Frequency Analyses Help");
    EXPECT_EQ(desktop().DialogsShown().back().parent, &view);
    // The main menu's About and help items are grayed while the view is open.
    EXPECT_FALSE(main_->GetMenu().IsEnabled(cmAbout));
    EXPECT_FALSE(main_->GetMenu().IsEnabled(109));
}

TEST_F(FrequencyProgram, OpensOnTwoHundredDrawsAfterAnotherViewLeftTenDraws) {
    ui::Window& first = Open();
    ASSERT_TRUE(desktop().ClickButton(first, idSpan10));
    ASSERT_EQ(state().drawsToTest, 5);
    ASSERT_TRUE(desktop().ClickButton(first, idExitView));
    ASSERT_EQ(state().drawsToTest, 5); // leaving keeps the span; opening resets it

    ASSERT_TRUE(desktop().ClickButton(*main_, idRegressionAnalyses));
    EXPECT_EQ(state().viewMode, 2);
    EXPECT_EQ(state().drawsToTest, 1);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitView));

    // The Regression Analyzer has just left the span at 1. Setting 5 again makes sure that the
    // reset seen next is done by this opening.
    state().drawsToTest = 5;
    Open();
    EXPECT_EQ(state().viewMode, 1);
    EXPECT_EQ(state().drawsToTest, 1);
    // Discards what the earlier windows recorded, so that the entries below belong to the newly
    // opened view.
    desktop().TakeDrawRecords();
    const std::vector<DrawEntry> entries = PaintOnce().entries;
    const std::vector<DrawEntry> captions = TextEntries(entries, kDarkRed);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "Past 200 Draws");
    EXPECT_EQ(captions[0].p1, (gfx::Point{500, 5}));
}

TEST_F(FrequencyProgram, ExitReturnsToTheMainWindow) {
    ui::Window& view = Open();
    PaintOnce();
    ASSERT_TRUE(desktop().ClickButton(view, idExitView));
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(desktop().WindowCount(), 1u);
    EXPECT_EQ(desktop().Top(), main_);
    EXPECT_EQ(desktop().Focus(), main_);
    EXPECT_TRUE(main_->GetMenu().IsEnabled(cmAbout));
    for (int id = 109; id <= 118; ++id) {
        EXPECT_TRUE(main_->GetMenu().IsEnabled(id)) << id;
    }
    // The main window repaints its title picture and the main buttons work again.
    const ui::PaintRecord uncovered = PaintOnce();
    EXPECT_EQ(uncovered.window, main_);
    // A second opening shows that leaving restored the main window to a working state, beyond the
    // menu flags and the focus.
    EXPECT_TRUE(desktop().ClickButton(*main_, idFrequencyAnalyses));
    EXPECT_EQ(state().viewMode, 1);
}

TEST_F(FrequencyProgram, OpeningPaintIsErasedThenFramedAndAxed) {
    Open();
    const ui::PaintRecord paint = PaintOnce();
    EXPECT_EQ(paint.caption, "Frequency Analyzer");
    EXPECT_TRUE(paint.erased);
    EXPECT_EQ(paint.clip, (gfx::Rect{0, 0, 638, 440}));
    const std::vector<DrawEntry>& e = paint.entries;
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[0].call, DrawEntry::Call::FillRect);
    EXPECT_EQ(e[0].brush.color, kLightGray);
    // The frame box comes right after the erase; then the horizontal axis.
    EXPECT_EQ(e[1].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[1].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(e[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(e[1].brush.color, kLightGray);
    EXPECT_EQ(e[2].call, DrawEntry::Call::MoveTo);
    EXPECT_EQ(e[2].p1, (gfx::Point{38, 357}));
    EXPECT_TRUE(IsLine(e[3], gfx::PenStyle::Solid, 3, kDarkGreen));
    EXPECT_EQ(e[3].p2, (gfx::Point{630, 357}));

    // 38 vertical labels in yellow, each digit in a cell of its own, before the vertical axis.
    const std::vector<DrawEntry> digits = TextEntries(e, kYellow);
    ASSERT_EQ(digits.size(), 76u);
    for (int i = 1; i <= 38; ++i) {
        const std::string label = Padded(i, 2);
        const DrawEntry& top = digits[static_cast<std::size_t>(2 * i - 2)];
        const DrawEntry& bottom = digits[static_cast<std::size_t>(2 * i - 1)];
        EXPECT_EQ(top.p1, (gfx::Point{15 * i + 40, 363})) << i;
        EXPECT_EQ(top.text, label.substr(0, 1)) << i;
        EXPECT_EQ(bottom.p1, (gfx::Point{15 * i + 40, 376})) << i;
        EXPECT_EQ(bottom.text, label.substr(1, 1)) << i;
    }
    const auto axis = std::find_if(e.begin(), e.end(), [](const DrawEntry& x) {
        return IsLine(x, gfx::PenStyle::Solid, 3, kDarkGreen) && x.p1.x == 40;
    });
    ASSERT_NE(axis, e.end());
    EXPECT_EQ(axis->p1, (gfx::Point{40, 5}));
    EXPECT_EQ(axis->p2, (gfx::Point{40, 356}));
    EXPECT_EQ(axis - e.begin(), 4 + 76 + 1); // frame, axis (2), 76 digits, move-to
}

TEST_F(FrequencyProgram, TwoHundredDrawsScaleNineteenWithEveryValueLabelled) {
    const std::vector<DrawEntry> entries = PaintAfter(idSpan200);
    // Counts 18..35: scale 331 / 17 = 19, label step 16 / 19 + 1 = 1, so every value from 19
    // up to 35 (height 323) is labelled; height 342 is past the tick limit.
    std::vector<Label> expected;
    for (int v = 19; v <= 35; ++v) {
        // A label sits 8 pixels above its tick: the tick of v is at 355 - h and the text at 347 -
        // h, with h = (v - 18) * 19. For 19 that is 328, for 35 it is 347 - 323 = 24.
        expected.push_back({347 - (v - 18) * 19, Padded(v, 3)});
    }
    expected.push_back({350, " 18"}); // the base label comes last
    EXPECT_EQ(ScaleLabels(entries), expected);
    EXPECT_EQ(expected.front().y, 328);
    // The last element is the base label, so the highest scale value is the one before it. These
    // two literals check the formula used to build the list.
    EXPECT_EQ(expected[expected.size() - 2].y, 24);

    // Ticks all end at x = 39 and differ in where they start: 35 marks a long one, anything else
    // counts as short. Heights are stored upwards from the base line at 355, in paint order, to
    // compare with 19, 38 and so on up to 323.
    std::vector<int> longTicks;
    int shortTicks = 0;
    for (const DrawEntry& e : entries) {
        if (IsLine(e, gfx::PenStyle::Solid, 1, kPurple)) {
            EXPECT_EQ(e.p2.x, 39);
            EXPECT_EQ(e.p1.y, e.p2.y);
            if (e.p1.x == 35) {
                longTicks.push_back(355 - e.p1.y);
            } else {
                ++shortTicks;
            }
        }
    }
    std::vector<int> heights;
    for (int h = 19; h <= 323; h += 19) {
        heights.push_back(h);
    }
    EXPECT_EQ(longTicks, heights);
    // With a label step of 1 no value is left unlabelled, so there is nothing for a short tick to
    // mark.
    EXPECT_EQ(shortTicks, 0);
}

TEST_F(FrequencyProgram, TwoHundredDrawsBarsStandAtTheirCounts) {
    const std::vector<DrawEntry> entries = PaintAfter(idSpan200);
    const std::array<int, 39> counts = CountSpan(state().recentDraws, 1);
    // The fixed tops below hold only for this history, so its counts are confirmed first. If the
    // stored draws change, the test stops here and not at a puzzling pixel position.
    ASSERT_EQ(counts[5], 18);
    ASSERT_EQ(counts[6], 35);
    ASSERT_EQ(counts[12], 35);

    struct Case {
        int number;
        int top;
    };
    const Case cases[] = {
        {6, 32},  // highest count: 355 - 17 * 19
        {12, 32}, // the other highest
        {5, 356}, // the lowest count: a one-pixel stub
    };
    for (const Case& c : cases) {
        const DrawEntry* bar = FindBar(entries, c.number);
        ASSERT_NE(bar, nullptr) << c.number;
        EXPECT_EQ(bar->p1, (gfx::Point{15 * c.number + 44, 355})) << c.number;
        EXPECT_EQ(bar->p2, (gfx::Point{15 * c.number + 44, c.top})) << c.number;
    }
    // Every bar against the independently counted figures.
    for (int n = 1; n <= 38; ++n) {
        const DrawEntry* bar = FindBar(entries, n);
        ASSERT_NE(bar, nullptr) << n;
        // 18 is the lowest count and 19 the scale, so a count of 20 gives h = 38 and a top at 317.
        // A height of 0 is the exception: the line then goes down one pixel to 356 instead of
        // having no length.
        const int h = (counts[static_cast<std::size_t>(n)] - 18) * 19;
        EXPECT_EQ(bar->p2.y, h == 0 ? 356 : 355 - h) << n;
    }
}

TEST_F(FrequencyProgram, TenDrawsScaleEightyTwoLabelsOneToFour) {
    const std::vector<DrawEntry> entries = PaintAfter(idSpan10);
    EXPECT_EQ(state().drawsToTest, 5);
    const std::array<int, 39> counts = CountSpan(state().recentDraws, 191);
    // Numbers that were not drawn make the lowest count 0, so the heights further down are plain
    // counts times the scale with nothing subtracted. The scale is 331 / 4 cut to 82, and a count
    // of 4 reaches 355 - 328 = 27.
    for (int n : {2, 4, 5, 7, 11, 13, 17}) {
        ASSERT_EQ(counts[static_cast<std::size_t>(n)], 0) << n;
    }
    ASSERT_EQ(counts[15], 4);
    ASSERT_EQ(counts[36], 4);

    const std::vector<Label> expected = {
        {347 - 82, "  1"}, {347 - 164, "  2"}, {347 - 246, "  3"}, {347 - 328, "  4"}, {350, "  0"},
    };
    EXPECT_EQ(ScaleLabels(entries), expected);

    const std::vector<DrawEntry> captions = TextEntries(entries, kDarkRed);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "Past 10 Draws");

    for (int n = 1; n <= 38; ++n) {
        const DrawEntry* bar = FindBar(entries, n);
        ASSERT_NE(bar, nullptr) << n;
        const int h = counts[static_cast<std::size_t>(n)] * 82;
        EXPECT_EQ(bar->p2.y, h == 0 ? 356 : 355 - h) << n;
    }
    // Reading through the pointer is fine here because the loop above has already asserted that
    // each number has a bar.
    EXPECT_EQ(FindBar(entries, 15)->p2.y, 27);
    EXPECT_EQ(FindBar(entries, 36)->p2.y, 27);
}

TEST_F(FrequencyProgram, EverySpanButtonShowsItsCaptionAndCountsItsDraws) {
    struct Case {
        int button;
        int drawsToTest;
        int firstSlot;
        const char* caption;
    };
    // The first slot is 201 less the number of draws, for example 201 - 25 = 176. The drawsToTest
    // value is a code for the span and not the number of draws.
    const Case cases[] = {
        {idSpan200, 1, 1, "Past 200 Draws"}, {idSpan100, 2, 101, "Past 100 Draws"},
        {idSpan50, 3, 151, "Past 50 Draws"}, {idSpan25, 4, 176, "Past 25 Draws"},
        {idSpan10, 5, 191, "Past 10 Draws"},
    };
    // One window serves all the spans, so each pass also shows that a button replaces the chart
    // left by the previous one.
    ui::Window& view = Open();
    PaintOnce();
    for (const Case& c : cases) {
        ASSERT_TRUE(desktop().ClickButton(view, c.button));
        EXPECT_EQ(state().drawsToTest, c.drawsToTest);
        const std::vector<DrawEntry> entries = PaintOnce().entries;
        const std::vector<DrawEntry> captions = TextEntries(entries, kDarkRed);
        ASSERT_EQ(captions.size(), 1u) << c.caption;
        EXPECT_EQ(captions[0].text, c.caption);
        // The base label is the lowest count, each bar's height a multiple of the scale.
        const std::array<int, 39> counts = CountSpan(state().recentDraws, c.firstSlot);
        // Index 0 is skipped, since its count would otherwise pass for the lowest.
        const int min = *std::min_element(counts.begin() + 1, counts.end());
        const std::vector<Label> labels = ScaleLabels(entries);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back(), (Label{350, Padded(min, 3)})) << c.caption;
        int bars = 0;
        for (const DrawEntry& e : entries) {
            bars += IsBar(e) ? 1 : 0;
        }
        EXPECT_EQ(bars, 38) << c.caption;
    }
}

TEST_F(FrequencyProgram, SpanButtonInvalidatesOnlyTheChartAreaWithoutErase) {
    ui::Window& view = Open();
    PaintOnce();
    ASSERT_TRUE(view.InvalidRect().Empty());
    for (int button = idSpan200; button <= idSpan10; ++button) {
        ASSERT_TRUE(desktop().ClickButton(view, button));
        EXPECT_EQ(view.InvalidRect(), (gfx::Rect{3, 3, 637, 394})) << button;
        EXPECT_FALSE(view.EraseNeeded()) << button;
        EXPECT_TRUE(main_->InvalidRect().Empty()) << button;
        (void)damage_.Take(view);
        const ui::PaintRecord paint = PaintOnce();
        EXPECT_FALSE(paint.erased);
        EXPECT_EQ(paint.clip, (gfx::Rect{3, 3, 637, 394}));
        EXPECT_EQ(damage_.Take(view), (gfx::Rect{3, 3, 637, 394}));
    }
}

TEST_F(FrequencyProgram, SameSpanButtonTwicePaintsIdenticalContent) {
    ui::Window& view = Open();
    PaintOnce();
    for (int button : {idSpan200, idSpan25, idSpan10}) {
        ASSERT_TRUE(desktop().ClickButton(view, button));
        const std::vector<DrawEntry> first = PaintOnce().entries;
        // Held by value where the last test takes a reference, because the comparison needs the
        // pixels as they were before the second paint.
        const gfx::Surface firstPixels = view.Surface();
        ASSERT_TRUE(desktop().ClickButton(view, button));
        const std::vector<DrawEntry> second = PaintOnce().entries;
        EXPECT_EQ(Json(first), Json(second)) << button;
        // The length covers three values per pixel. Only the first range has an end, so both
        // surfaces must have the same size.
        EXPECT_TRUE(std::equal(firstPixels.Data(),
                               firstPixels.Data() + 3 * firstPixels.Width() * firstPixels.Height(),
                               view.Surface().Data()))
            << button;
    }
}

TEST_F(FrequencyProgram, RepaintFirstDrawsTheFrameBoxThenBarsDownwardsEachWithItsGuide) {
    for (int button : {idSpan200, idSpan10}) {
        SCOPED_TRACE(button);
        desktop().TakeDrawRecords();
        if (desktop().Top() != main_) {
            ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idExitView));
            PaintOnce();
        }
        const std::vector<DrawEntry> e = PaintAfter(button);
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e[0].call, DrawEntry::Call::Rectangle);
        EXPECT_EQ(e[0].rect, (gfx::Rect{1, 1, 637, 439}));
        EXPECT_EQ(e[0].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));

        const int firstSlot = button == idSpan200 ? 1 : 191;
        const std::array<int, 39> counts = CountSpan(state().recentDraws, firstSlot);
        const int min = *std::min_element(counts.begin() + 1, counts.end());

        // Collect the bars in paint order; after each, the guide (or the next bar) follows at
        // once, a move-to between them.
        std::vector<int> order;
        std::size_t lastText = 0;
        std::size_t firstBar = e.size();
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (e[i].call == DrawEntry::Call::TextOut) {
                lastText = i;
            }
            if (!IsBar(e[i])) {
                EXPECT_FALSE(i > firstBar && !IsGuide(e[i]) && e[i].call != DrawEntry::Call::MoveTo)
                    << "entry " << i << " among the bars: " << gfx::ToJson(e[i]);
                continue;
            }
            firstBar = std::min(firstBar, i);
            const int n = (e[i].p1.x - 44) / 15;
            order.push_back(n);
            const bool guided = counts[static_cast<std::size_t>(n)] != min;
            const bool hasNext = i + 2 < e.size();
            if (guided) {
                ASSERT_TRUE(hasNext) << n;
                EXPECT_EQ(e[i + 1].call, DrawEntry::Call::MoveTo) << n;
                EXPECT_EQ(e[i + 1].p1, (gfx::Point{41, e[i].p2.y})) << n;
                EXPECT_TRUE(IsGuide(e[i + 2])) << n;
                EXPECT_EQ(e[i + 2].p2, (gfx::Point{e[i].p1.x, e[i].p2.y})) << n;
                EXPECT_EQ(e[i + 2].bkColor, kLightGray) << n;
            } else if (hasNext) {
                EXPECT_FALSE(IsGuide(e[i + 2])) << n << " has the lowest count";
            }
        }
        std::vector<int> downwards;
        for (int n = 38; n >= 1; --n) {
            downwards.push_back(n);
        }
        EXPECT_EQ(order, downwards);
        EXPECT_LT(lastText, firstBar); // every text (scale, base label) before the bars
        int guides = 0;
        int atMin = 0;
        for (int n = 1; n <= 38; ++n) {
            atMin += counts[static_cast<std::size_t>(n)] == min ? 1 : 0;
        }
        for (const DrawEntry& x : e) {
            guides += IsGuide(x) ? 1 : 0;
        }
        EXPECT_EQ(guides, 38 - atMin);
    }
}

TEST_F(FrequencyProgram, BarPixelsStopBelowTheirTop) {
    ui::Window& view = Open();
    PaintOnce();
    const gfx::Surface& s = view.Surface();
    // The bar of 6 (x = 134, width 3) ends at y = 32, which is excluded: row 33 is its last.
    for (int x = 133; x <= 135; ++x) {
        EXPECT_EQ(s.Pixel(x, 340), kPurple) << x;
        EXPECT_EQ(s.Pixel(x, 33), kPurple) << x;
    }
    EXPECT_EQ(s.Pixel(134, 31), kLightGray);
    // The stub of 5 (x = 119) is no taller than the pen's start cap around y = 355.
    EXPECT_EQ(s.Pixel(119, 355), kPurple);
    EXPECT_EQ(s.Pixel(119, 352), kLightGray);
    // A bar of a count above the lowest is taller: 1 (count above 18) reaches row 352.
    EXPECT_EQ(s.Pixel(59, 352), kPurple);
}

} // namespace
} // namespace kr
