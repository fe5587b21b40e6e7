// The Frequency Chart: its figures from the history without drawing, and the view opened
// from the mode-5 date view with its paint checked call by call.
#include "archive_program.h"
#include "archives/frequency_chart.h"
#include "core/commands.h"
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

// The index passed is that of the last draw included, so 373 takes in all 374 draws. Slot n of the
// result holds the count of number n, and slot 0 stays at zero because the numbers start at 1. The
// counts 33 and 63 checked here are the lowest and highest that the scale and chart tests below
// build on.
TEST(CountDrawnNumbers, CountsEveryDrawUpToTheLastIndex) {
    const DrawHistory history = Shipped();
    const NumberCounts all = CountDrawnNumbers(history, 373);
    EXPECT_EQ(all[5], 33);
    EXPECT_EQ(all[14], 63);
    EXPECT_EQ(all[10], 34);
    EXPECT_EQ(all[13], 60);
    EXPECT_EQ(all[0], 0);
    int total = 0;
    for (int n = 1; n <= 38; ++n) {
        total += all[static_cast<std::size_t>(n)];
    }
    // Five numbers to a draw gives 374 * 5 = 1870, so a draw skipped or counted twice anywhere
    // shows up here even if the numbers sampled above still agree.
    EXPECT_EQ(total, 374 * 5);

    const NumberCounts first = CountDrawnNumbers(history, 0);
    for (int n = 1; n <= 38; ++n) {
        const bool drawn = n == 1 || n == 10 || n == 18 || n == 29 || n == 33;
        EXPECT_EQ(first[static_cast<std::size_t>(n)], drawn ? 1 : 0) << n;
    }
    // The index is inclusive, so 0 already means one draw and -1 is the way to ask for none.
    EXPECT_EQ(CountDrawnNumbers(history, -1), NumberCounts{});
    EXPECT_EQ(CountDrawnNumbers(history, 100000), all); // never past the last stored draw
}

TEST(CountDrawnNumbers, SkipsNumbersOutsideOneToThirtyEight) {
    // Only 7 and 38 of the first draw are in range. The second draw shows that counting goes on
    // normally after a bad record, and 38 that the upper bound is included.
    DrawHistory history = {{{0, 39, 255, 7, 38}}, {{1, 2, 3, 4, 5}}};
    const NumberCounts counts = CountDrawnNumbers(history, 1);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[7], 1);
    EXPECT_EQ(counts[38], 1);
    EXPECT_EQ(counts[1], 1);
}

// 40,000 is above 32,767, the top of a signed 16-bit integer, so a count kept in one would come
// out wrong. The index 39999 is itself past that limit too.
TEST(CountDrawnNumbers, CountsBeyondSixteenBits) {
    const DrawHistory history = HistoryAlwaysWith(40000, 1);
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const NumberCounts counts = CountDrawnNumbers(history, 39999);
    EXPECT_EQ(counts[1], 40000);
}

// The scale is pixels per count: 331 divided by the spread between highest and lowest, here 63 -
// 33 = 30. The label step is the whole part of 16 / scale, plus 1, which keeps labels at least 16
// pixels apart: 16 / 11.03 gives 1, so the step is 2. After one draw the spread is 1, the scale
// 331 and the step 1.
TEST(ComputeFrequencyChart, ScaleAndLabelStepOfTheShippedHistory) {
    const DrawHistory history = Shipped();
    const FrequencyChartFigures last = ComputeFrequencyChart(history, 373);
    EXPECT_EQ(last.lowest, 33);
    EXPECT_EQ(last.highest, 63);
    EXPECT_EQ(last.scale, 331.0 / 30.0);
    EXPECT_EQ(last.labelStep, 2);

    const FrequencyChartFigures first = ComputeFrequencyChart(history, 0);
    EXPECT_EQ(first.lowest, 0);
    EXPECT_EQ(first.highest, 1);
    EXPECT_EQ(first.scale, 331.0);
    EXPECT_EQ(first.labelStep, 1);
}

// The figures from the counts the store keeps are those from walking the draws, at the first
// draw, the newest, past the newest and in between, on histories short and long.
TEST(ComputeFrequencyChart, FromTheStoresCountsAsFromTheDraws) {
    struct Case {
        const char* name;
        DrawHistory history;
    };
    const Case cases[] = {
        {"the shipped history", Shipped()},
        {"5,000 seeded draws", kr::testing::SeededHistory(5000, 9)},
        {"40,000 draws with 1 in each", HistoryAlwaysWith(40000, 1)},
    };
    for (const Case& c : cases) {
        const DrawStore store(c.history);
        const auto length = static_cast<std::int32_t>(c.history.size());
        // -1 asks for no draws and `length` lies one past the newest, so both ends of the clamping
        // are compared. The fixed indexes 37 and 199 fit even the shortest history, which has 374
        // draws.
        for (const std::int32_t selected : {-1, 0, 1, 37, 199, length / 2, length - 1, length}) {
            SCOPED_TRACE(std::string(c.name) + ", draw " + std::to_string(selected));
            const FrequencyChartFigures walked = ComputeFrequencyChart(c.history, selected);
            const FrequencyChartFigures kept =
                ComputeFrequencyChart(store.Occurrences().CountsUpTo(selected));
            // Exact equality is right even for the floating-point scale, as equal integer counts
            // put through the same arithmetic give the same bits.
            EXPECT_EQ(kept.counts, walked.counts);
            EXPECT_EQ(kept.highest, walked.highest);
            EXPECT_EQ(kept.lowest, walked.lowest);
            EXPECT_EQ(kept.scale, walked.scale);
            EXPECT_EQ(kept.labelStep, walked.labelStep);
        }
    }
}

// A spread of 3310 gives exactly 331 / 3310 = 0.1, so any wider one would fall below the floor.
// With the scale held there, the tallest bar no longer fits the 331 pixels, and its top gets a
// negative y.
TEST(ComputeFrequencyChart, ScaleNeverBelowATenth) {
    const DrawHistory history = HistoryAlwaysWith(40000, 1);
    const FrequencyChartFigures f = ComputeFrequencyChart(history, 39999);
    EXPECT_EQ(f.highest, 40000);
    EXPECT_GT(f.highest - f.lowest, 3310);
    EXPECT_EQ(f.scale, 0.1);
    EXPECT_EQ(f.labelStep, static_cast<int>(16.0 / 0.1) + 1);
    // The bar of 1 rises far above the chart; the others stay on it.
    EXPECT_LT(FrequencyChartBarTop(f, 1), 0);
    EXPECT_GT(FrequencyChartBarTop(f, 2), 300);
}

TEST(ComputeFrequencyChart, EqualCountsStillGiveAScale) {
    // 38 draws covering every number five times: all counts equal.
    DrawHistory history;
    // For a fixed k, i runs through all 38 remainders, so each of the five positions yields every
    // number once. The offsets 0, 7, 14, 21 and 28 differ modulo 38, so no draw repeats a number
    // and the history passes validation.
    for (int i = 0; i < 38; ++i) {
        DrawRecord r;
        for (int k = 0; k < 5; ++k) {
            r.numbers[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>((i + 7 * k) % 38 + 1);
        }
        history.push_back(r);
    }
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const FrequencyChartFigures f = ComputeFrequencyChart(history, 37);
    ASSERT_EQ(f.lowest, 5);
    ASSERT_EQ(f.highest, 5);
    // The spread is 0 here, yet the scale is the one for a spread of 1, so there is no division by
    // zero.
    EXPECT_EQ(f.scale, 331.0);
    EXPECT_EQ(f.labelStep, 1);
    for (int n = 1; n <= 38; ++n) {
        EXPECT_EQ(FrequencyChartBarTop(f, n), 356) << n; // every bar a stub
    }
    // One tick still appears, for the count above the shared one, although no number has reached
    // 6.
    EXPECT_EQ(ComputeFrequencyChartTicks(f), (std::vector<FrequencyChartTick>{{331, 6, true}}));
}

// The walk starts one count above the lowest, so index i holds the count lowest + 1 + i. The first
// tick is labelled and then every labelStep-th one, which is why 34 has a label and 63 has none.
TEST(ComputeFrequencyChartTicks, HeightsAreTheRunningSumOfTheScale) {
    // Scale 331/30: the heights of 34, 36 and 62 are 11, 33 and 319; the odd counts get short
    // ticks; the thirty-first step reaches 342, past the tick limit, and ends the walk.
    const FrequencyChartFigures f = ComputeFrequencyChart(Shipped(), 373);
    const std::vector<FrequencyChartTick> ticks = ComputeFrequencyChartTicks(f);
    ASSERT_EQ(ticks.size(), 30u);
    EXPECT_EQ(ticks.front(), (FrequencyChartTick{11, 34, true}));
    EXPECT_EQ(ticks[1], (FrequencyChartTick{22, 35, false}));
    EXPECT_EQ(ticks[2], (FrequencyChartTick{33, 36, true}));
    EXPECT_EQ(ticks[28], (FrequencyChartTick{319, 62, true}));
    EXPECT_EQ(ticks.back().value, 63);
    EXPECT_FALSE(ticks.back().labelled);
}

TEST(ComputeFrequencyChartTicks, RepeatedAdditionCanLandBelowTheProduct) {
    // 0.1 added ten times is 0.9999999999999999: the tick of the count ten above the lowest
    // stands at height 0 by the running sum, while its bar, placed by the product 10 x 0.1,
    // is 1 pixel high.
    FrequencyChartFigures f;
    // The figures are filled in by hand, since only the lowest count, the scale and the label step
    // matter to the ticks here. The count for the bar is set afterwards.
    f.lowest = 0;
    f.scale = 0.1;
    f.labelStep = 161;
    const std::vector<FrequencyChartTick> ticks = ComputeFrequencyChartTicks(f);
    ASSERT_GE(ticks.size(), 11u);
    EXPECT_EQ(ticks[9].value, 10);
    EXPECT_EQ(ticks[9].height, 0);
    EXPECT_EQ(ticks[10].height, 1);
    f.counts[1] = 10;
    // A bar's top is 355 less its whole-pixel height, so a height of 1 gives 354.
    EXPECT_EQ(FrequencyChartBarTop(f, 1), 354);
}

class FrequencyChartView : public ::testing::Test, protected ArchiveProgram {
protected:
    // Opens the mode-5 date view, moves it with `command` (0 for none), opens the chart and
    // returns its first paint.
    std::vector<DrawEntry> ChartAfter(int command) {
        ui::Window& dateView = OpenDateView(idFrequencyChart);
        // The move has to come before the chart is opened, because the chart shows the draws up to
        // the one selected in the date view.
        if (command != 0) {
            EXPECT_TRUE(desktop().ClickButton(dateView, command));
        }
        EXPECT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
        return PaintOnce().entries;
    }
};

// The purple texts of the chart (axis labels), in order.
std::vector<Text> AxisLabels(const std::vector<DrawEntry>& entries) {
    std::vector<Text> out;
    for (const Text& t : Texts(entries)) {
        if (t.color == kPurple) {
            out.push_back(t);
        }
    }
    return out;
}

// A bar is recognised by its pen and its foot at x = 15 * number + 44, which runs from 59 for 1 to
// 614 for 38. The pointer returned leads into `entries`, so the vector must outlive it. It is null
// if there is no such bar, so callers assert before they dereference.
const DrawEntry* FindBar(const std::vector<DrawEntry>& entries, int number) {
    for (const DrawEntry& e : entries) {
        if (IsSolidLine(e, 3, kPurple) && e.p1 == gfx::Point{15 * number + 44, 355}) {
            return &e;
        }
    }
    return nullptr;
}

TEST_F(FrequencyChartView, OpensWithItsExitButtonAndMenu) {
    ChartAfter(0);
    ui::Window& chart = *desktop().Top();
    EXPECT_EQ(state().viewMode, 11);
    ASSERT_EQ(chart.Buttons().size(), 1u);
    EXPECT_EQ(chart.Buttons()[0].id, 1017);
    EXPECT_EQ(chart.Buttons()[0].text, "Exit");
    EXPECT_EQ(chart.Buttons()[0].rect, (gfx::Rect{403, 396, 633, 436}));
    EXPECT_TRUE(chart.GetMenu().IsEnabled(1132));
    ASSERT_TRUE(desktop().ChooseMenu(chart, 1132));
    // Addresses are compared, so the dialog must belong to this very chart window and not to the
    // date view beneath it.
    EXPECT_EQ(desktop().DialogsShown().back().parent, &chart);
}

TEST_F(FrequencyChartView, LastDrawOfTheShippedHistory) {
    const std::vector<DrawEntry> e = ChartAfter(0);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].call, DrawEntry::Call::FillRect); // the erase of a new window
    EXPECT_EQ(e[1].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[1].rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(e[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));

    const std::vector<Text> captions = {
        {{50, 5}, "Number of Times Numbers Drawn", kDarkBlue},
        {{5, 395}, "From:", kDarkBlue},
        {{22, 415}, "To:", kDarkBlue},
        {{51, 395}, "Wednesday October 7, 1992", kBlue},
        {{51, 415}, "Wednesday February 26, 1997   (374 Draws)", kBlue},
    };
    std::vector<Text> drawn;
    // The two blues pick out the captions and leave the purple axis labels to AxisLabels. The
    // comparison that follows also fixes the order in which they are drawn.
    for (const Text& t : Texts(e)) {
        if (t.color == kDarkBlue || t.color == kBlue) {
            drawn.push_back(t);
        }
    }
    EXPECT_EQ(drawn, captions);
    EXPECT_EQ(state().selectedDateCountText, captions.back().text);

    // Labels at the even counts 34..62, the lowest count at the base; four characters each.
    std::vector<Text> labels;
    for (int v = 34; v <= 62; v += 2) {
        // The y of 0 is a filler: the loop below compares only text and x. Heights are checked
        // separately for a few labels.
        labels.push_back({{3, 0}, "  " + std::to_string(v), kPurple});
    }
    labels.push_back({{3, 355}, "  33", kPurple});
    const std::vector<Text> axis = AxisLabels(e);
    ASSERT_EQ(axis.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(axis[i].text, labels[i].text) << i;
        EXPECT_EQ(axis[i].at.x, 3) << i;
    }
    // A label sits 8 pixels above its tick: the tick of 34 has height 11, so y = 355 - 11 - 8 =
    // 336.
    EXPECT_EQ(TextOf(e, {3, 336}), "  34");
    EXPECT_EQ(TextOf(e, {3, 314}), "  36");
    EXPECT_EQ(TextOf(e, {3, 28}), "  62");
    EXPECT_EQ(TextOf(e, {3, 355}), "  33");

    int longTicks = 0;
    int shortTicks = 0;
    for (const DrawEntry& x : e) {
        if (IsSolidLine(x, 1, kPurple)) {
            EXPECT_EQ(x.p2.x, 39);
            // Both kinds of tick end at x = 39. The labelled ones start at 35 and the others at
            // 37, so the start alone tells them apart.
            longTicks += x.p1.x == 35 ? 1 : 0;
            shortTicks += x.p1.x == 37 ? 1 : 0;
        }
    }
    EXPECT_EQ(longTicks, 15);  // 34, 36, ..., 62
    EXPECT_EQ(shortTicks, 15); // 35, 37, ..., 63

    const DrawEntry* five = FindBar(e, 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->p2, (gfx::Point{119, 356})); // the stub of the lowest count
    ASSERT_NE(FindBar(e, 10), nullptr);
    EXPECT_EQ(FindBar(e, 10)->p2.y, 344);
    ASSERT_NE(FindBar(e, 13), nullptr);
    // Number 13 was drawn 60 times, 27 above the lowest: 27 * 331 / 30 is 297.9, cut to 297, and
    // 355 - 297 = 58.
    EXPECT_EQ(FindBar(e, 13)->p2.y, 58);

    // Bars from 38 down to 1; every bar but the lowest's followed by its guide from the axis.
    std::vector<int> order;
    int guides = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (IsSolidLine(e[i], 3, kPurple) && e[i].p1.y == 355) {
            // Inverts the bar position formula: x = 614 gives 570 / 15 = 38.
            order.push_back((e[i].p1.x - 44) / 15);
            // A guide takes the two entries after its bar: the first holds its start at x = 41,
            // the second is the dotted line ending at the bar's top. The bound on i keeps the last
            // bar from reading past the end.
            const bool guided =
                i + 2 < e.size() && IsLine(e[i + 2], gfx::PenStyle::Dot, 1, kMagenta);
            EXPECT_EQ(guided, order.back() != 5) << order.back();
            if (guided) {
                EXPECT_EQ(e[i + 1].p1, (gfx::Point{41, e[i].p2.y}));
                EXPECT_EQ(e[i + 2].p2, (gfx::Point{e[i].p1.x, e[i].p2.y}));
                ++guides;
            }
        }
    }
    ASSERT_EQ(order.size(), 38u);
    EXPECT_EQ(order.front(), 38);
    EXPECT_EQ(order.back(), 1);
    EXPECT_EQ(guides, 37);
}

TEST_F(FrequencyChartView, FirstDraw) {
    const std::vector<DrawEntry> e = ChartAfter(idFirstEnteredDraw);
    // The day is padded to two places and the date to 30 columns before the count, so the bracket
    // starts at the same column for every date. One draw takes the singular.
    EXPECT_EQ(TextOf(e, {51, 415}), "Wednesday October  7, 1992    (1 Draw)");
    EXPECT_EQ(AxisLabels(e),
              (std::vector<Text>{{{3, 16}, "   1", kPurple}, {{3, 355}, "   0", kPurple}}));
    std::vector<Segment> ticks = Segments(e, gfx::PenStyle::Solid, 1, kPurple);
    EXPECT_EQ(ticks, (std::vector<Segment>{{{35, 24}, {39, 24}}}));
    for (int n = 1; n <= 38; ++n) {
        const bool drawn = n == 1 || n == 10 || n == 18 || n == 29 || n == 33;
        ASSERT_NE(FindBar(e, n), nullptr) << n;
        EXPECT_EQ(FindBar(e, n)->p2.y, drawn ? 24 : 356) << n;
    }
    // The guides follow the bar order, highest number first: 33, 29, 18, 10 and 1, with ends at 15
    // * n + 44. All lie at y = 24, which is 355 - 331, the full height.
    EXPECT_EQ(Segments(e, gfx::PenStyle::Dot, 1, kMagenta),
              (std::vector<Segment>{{{41, 24}, {539, 24}},
                                    {{41, 24}, {479, 24}},
                                    {{41, 24}, {314, 24}},
                                    {{41, 24}, {194, 24}},
                                    {{41, 24}, {59, 24}}}));
}

TEST_F(FrequencyChartView, RepaintIsTheSameChart) {
    ChartAfter(idDrawBack8);
    ui::Window& chart = *desktop().Top();
    // The surface is copied by value because the second paint draws over the window's own. A
    // reference would compare the picture with itself.
    const gfx::Surface first = chart.Surface();
    chart.InvalidateAll(false);
    const std::vector<DrawEntry> again = PaintOnce().entries;
    EXPECT_TRUE(SamePixels(first, chart.Surface()));
    // Eight draws back from 374 is 366, which shows that the repaint kept the selected draw.
    EXPECT_EQ(TextOf(again, {51, 415}), "Friday February  7, 1997      (366 Draws)");
}

} // namespace
} // namespace kr::test
