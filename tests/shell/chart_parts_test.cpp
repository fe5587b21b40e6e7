// The parts every bar chart shares: the number axis, the bar geometry with its stub, the
// chart box and the span captions, as recorded drawing calls.
#include "platform/device_context.h"
#include "shell/chart_parts.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;

// A 638 by 440 surface whose device context both paints pixels and records its calls, so a test
// can check either. The order of the members matters: dc is built from surface and the address of
// log, so both must be declared before it.
struct Drawn {
    gfx::Surface surface{638, 440};
    gfx::DrawLog log;
    gfx::DeviceContext dc{surface, surface.Bounds(), &log};

    // Keeps only the entries of one kind, so an index into the result counts those calls alone and
    // not the whole log.
    std::vector<DrawEntry> Calls(DrawEntry::Call call) const {
        return test::Calls(log.entries, call);
    }
};

// Spans 1 to 5 have a caption; the values on either side, 0 and 6, must give an empty one.
TEST(SpanCaption, OnePerSpan) {
    const struct {
        int drawsToTest;
        std::string_view caption;
    } cases[] = {
        {1, "Past 200 Draws"},
        {2, "Past 100 Draws"},
        {3, "Past 50 Draws"},
        {4, "Past 25 Draws"},
        {5, "Past 10 Draws"},
        {6, ""},
        {0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpanCaption(c.drawsToTest), c.caption) << "drawsToTest " << c.drawsToTest;
    }
}

// Bars stand 15 pixels apart: 59 + 37 * 15 = 614 for number 38, with each label starting 4 pixels
// to the left of its bar.
TEST(BarGeometry, PositionAndStub) {
    EXPECT_EQ(BarX(1), 59);
    EXPECT_EQ(BarX(38), 614);
    EXPECT_EQ(NumberLabelX(1), 55);
    EXPECT_EQ(NumberLabelX(38), 610);
    // A height h from 1 up ends at 355 - h, so 331 gives 24. Zero is the exception: a line leaves
    // out its end point, so one from 355 to 355 would paint nothing, and the top goes to 356
    // instead.
    EXPECT_EQ(BarTop(0), 356); // the one-pixel stub from 355 to 356
    EXPECT_EQ(BarTop(1), 354);
    EXPECT_EQ(BarTop(331), 24);
}

TEST(NumberAxis, StackedLabelsUnderTheAxis) {
    Drawn d;
    DrawNumberLabels(d.dc, kDarkRed, 7, kYellow);
    const std::vector<DrawEntry> texts = d.Calls(DrawEntry::Call::TextOut);
    // Two calls for each of the 38 numbers, so number n has its upper character at index 2 * (n -
    // 1) and its lower one right after: 7 is at 12 and 13, 38 at 74 and 75.
    ASSERT_EQ(texts.size(), 76u);
    // 7: a blank above "7", in the highlight color; 38: "3" above "8".
    EXPECT_EQ(texts[12].text, " ");
    EXPECT_EQ(texts[13].text, "7");
    EXPECT_EQ(texts[12].p1, (gfx::Point{145, 363}));
    EXPECT_EQ(texts[13].p1, (gfx::Point{145, 376}));
    EXPECT_EQ(texts[13].textColor, kYellow);
    // Index 14 belongs to number 8: the highlight must end with the highlighted number.
    EXPECT_EQ(texts[14].textColor, kDarkRed);
    EXPECT_EQ(texts[74].text, "3");
    EXPECT_EQ(texts[75].text, "8");
    EXPECT_EQ(texts[75].p1, (gfx::Point{610, 376}));
}

TEST(NumberAxis, AxesBarAndGuide) {
    Drawn d;
    DrawHorizontalAxis(d.dc);
    DrawVerticalAxis(d.dc);
    // Number 5 stands at x 59 + 4 * 15 = 119, and a count of 0 makes this bar the stub.
    DrawBar(d.dc, 5, BarTop(0), kPurple);
    DrawGuideLine(d.dc, 41, 100, 119);
    const std::vector<DrawEntry> lines = d.Calls(DrawEntry::Call::LineTo);
    // The helpers draw one line each, so the indexes below follow the order of the four calls
    // above.
    ASSERT_EQ(lines.size(), 4u);
    const gfx::Pen axis{gfx::PenStyle::Solid, 3, kDarkGreen};
    EXPECT_EQ(lines[0].p1, (gfx::Point{38, 357}));
    EXPECT_EQ(lines[0].p2, (gfx::Point{630, 357}));
    EXPECT_EQ(lines[0].pen, axis);
    EXPECT_EQ(lines[1].p1, (gfx::Point{40, 5}));
    EXPECT_EQ(lines[1].p2, (gfx::Point{40, 356}));
    EXPECT_EQ(lines[1].pen, axis);
    EXPECT_EQ(lines[2].p1, (gfx::Point{119, 355}));
    EXPECT_EQ(lines[2].p2, (gfx::Point{119, 356}));
    EXPECT_EQ(lines[2].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kPurple}));
    EXPECT_EQ(lines[3].p1, (gfx::Point{41, 100}));
    EXPECT_EQ(lines[3].p2, (gfx::Point{119, 100}));
    EXPECT_EQ(lines[3].pen, (gfx::Pen{gfx::PenStyle::Dot, 1, kMagenta}));
}

TEST(NumberAxis, BarsInTheirOrderEachFollowedByItsGuide) {
    Drawn d;
    const ChartBar bars[] = {
        {38, BarX(38), 100, true},
        {37, BarX(37), BarTop(0), false},
        {36, BarX(36), 200, true},
    };
    // The guides start at x 45 and run 1 pixel above the bar's top: a top of 100 gives a guide at
    // 99.
    DrawBars(d.dc, bars, kDarkRed, 45, 1);
    const std::vector<DrawEntry> lines = d.Calls(DrawEntry::Call::LineTo);
    // Three bars and the two guides asked for. The loop below runs over lines and indexes expected
    // with it, so the sizes must agree first.
    ASSERT_EQ(lines.size(), 5u);
    const gfx::Pen bar{gfx::PenStyle::Solid, 3, kDarkRed};
    const gfx::Pen guide{gfx::PenStyle::Dot, 1, kMagenta};
    const struct {
        gfx::Point from;
        gfx::Point to;
        gfx::Pen pen;
    } expected[] = {
        {{614, 355}, {614, 100}, bar}, {{45, 99}, {614, 99}, guide},
        {{599, 355}, {599, 356}, bar}, // the stub, no guide
        {{584, 355}, {584, 200}, bar}, {{45, 199}, {584, 199}, guide},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].p1, expected[i].from) << i;
        EXPECT_EQ(lines[i].p2, expected[i].to) << i;
        EXPECT_EQ(lines[i].pen, expected[i].pen) << i;
    }
}

TEST(ScaleTicks, EachLabelBeforeItsTickEveryTickInThePurplePen) {
    Drawn d;
    // Differs from the tick pen in style, width and color, so a pen that is not given back shows
    // up in the last check.
    const gfx::Pen before{gfx::PenStyle::Dot, 2, kRed};
    d.dc.SelectPen(before);
    d.dc.SetTextColor(kPurple);
    // Each tick holds its height above y 355, its count, and whether it is long and labeled.
    // Height 16 gives y 339, with the label 8 pixels higher at 331, padded to 4 characters. A long
    // tick starts at x 35, a short one at 37.
    const ScaleTick ticks[] = {{0, 7, false}, {16, 8, true}, {33, 9, false}, {334, 10, true}};
    DrawScaleTicks(d.dc, ticks, 3, 4);
    const gfx::Pen tick{gfx::PenStyle::Solid, 1, kPurple};
    const struct {
        DrawEntry::Call call;
        gfx::Point p1;
        gfx::Point p2;
        std::string text;
    } expected[] = {
        {DrawEntry::Call::MoveTo, {37, 355}, {}, ""},
        {DrawEntry::Call::LineTo, {37, 355}, {39, 355}, ""},
        {DrawEntry::Call::TextOut, {3, 331}, {}, "   8"},
        {DrawEntry::Call::MoveTo, {35, 339}, {}, ""},
        {DrawEntry::Call::LineTo, {35, 339}, {39, 339}, ""},
        {DrawEntry::Call::MoveTo, {37, 322}, {}, ""},
        {DrawEntry::Call::LineTo, {37, 322}, {39, 322}, ""},
        {DrawEntry::Call::TextOut, {3, 13}, {}, "  10"},
        {DrawEntry::Call::MoveTo, {35, 21}, {}, ""},
        {DrawEntry::Call::LineTo, {35, 21}, {39, 21}, ""},
    };
    // The whole log is compared, so the label has to come before the MoveTo of its own tick, and a
    // stray call fails the test.
    ASSERT_EQ(d.log.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DrawEntry& e = d.log.entries[i];
        EXPECT_EQ(e.call, expected[i].call) << i;
        EXPECT_EQ(e.p1, expected[i].p1) << i;
        // Only a LineTo has a second point to compare; the empty p2 in the other rows is just a
        // filler.
        if (e.call == DrawEntry::Call::LineTo) {
            EXPECT_EQ(e.p2, expected[i].p2) << i;
            EXPECT_EQ(e.pen, tick) << i;
        }
        if (e.call == DrawEntry::Call::TextOut) {
            EXPECT_EQ(e.text, expected[i].text) << i;
            EXPECT_EQ(e.textColor, kPurple) << i;
        }
    }
    // The pixels of a short and a long tick, end points left out, and the pen given back.
    EXPECT_EQ(d.surface.Pixel(37, 355), kPurple);
    EXPECT_EQ(d.surface.Pixel(38, 355), kPurple);
    EXPECT_EQ(d.surface.Pixel(39, 355), gfx::Color{});
    EXPECT_EQ(d.surface.Pixel(36, 355), gfx::Color{});
    EXPECT_EQ(d.surface.Pixel(35, 21), kPurple);
    EXPECT_EQ(d.surface.Pixel(38, 21), kPurple);
    EXPECT_EQ(d.surface.Pixel(39, 21), gfx::Color{});
    EXPECT_EQ(d.dc.CurrentPen(), before);
}

TEST(RangeOfCounts, HighestFromOneLowestFrom32000) {
    // 39 entries let a number index its own count directly, which leaves entry 0 unused.
    std::array<std::int16_t, 39> counts{};
    counts[0] = 99; // not a number's count
    // With every real count 0 the highest is still 1, while the lowest does go down to 0.
    EXPECT_EQ(RangeOfCounts(counts).highest, 1);
    EXPECT_EQ(RangeOfCounts(counts).lowest, 0);
    // Overwrites the 99 in entry 0 too, so from here on 9 and 2 are the only counts that differ
    // from 4.
    counts.fill(4);
    counts[7] = 9;
    counts[30] = 2;
    EXPECT_EQ(RangeOfCounts(counts).highest, 9);
    EXPECT_EQ(RangeOfCounts(counts).lowest, 2);
    EXPECT_EQ(RangeOfCounts(counts, 7).highest, 4); // the tested number left out
    EXPECT_EQ(RangeOfCounts(counts, 30).lowest, 4);
    EXPECT_EQ(RangeOfCounts(counts, 0).highest, 9); // 0 leaves nothing out
}

TEST(CountScale, PixelsOverTheSpreadAtLeastOne) {
    const struct {
        int pixels;
        int spread;
        int scale;
        int labelStep;
    } cases[] = {
        {331, 17, 19, 1}, {317, 5, 63, 1},   {317, 1, 317, 1},  {331, 66, 5, 4},
        {331, 20, 16, 2}, {331, 331, 1, 17}, {317, 318, 1, 17}, // the quotient truncates to 0
        {317, 0, 1, 17},  {331, -3, 1, 17},                     // no quotient: every count equal
    };
    for (const auto& c : cases) {
        // The scale is the whole quotient, 331 / 17 = 19, and never below 1, also for a spread of
        // 0 or less.
        EXPECT_EQ(CountScale(c.pixels, c.spread), c.scale) << c.pixels << " / " << c.spread;
        // The expected step is the smallest that puts labels at least 17 pixels apart: at scale 5
        // that is 4, since 3 * 5 = 15 falls short and 4 * 5 = 20 does not.
        EXPECT_EQ(LabelStep(CountScale(c.pixels, c.spread)), c.labelStep)
            << c.pixels << " / " << c.spread;
    }
    EXPECT_EQ(LabelStep(0), 17); // a scale below 1 counts as 1
}

TEST(ChartBox, FilledLightGrayWithARedFrame) {
    Drawn d;
    DrawChartBox(d.dc);
    // The frame and the filling come from a single Rectangle call, with the pen for one and the
    // brush for the other.
    ASSERT_EQ(d.log.entries.size(), 1u);
    const DrawEntry& box = d.log.entries[0];
    EXPECT_EQ(box.call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(box.rect, (gfx::Rect{1, 1, 637, 439}));
    EXPECT_EQ(box.pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(box.brush.color, kLightGray);
    // The background color stays set on the context after the call, matching the box for whatever
    // is drawn on it next.
    EXPECT_EQ(d.dc.BkColor(), kLightGray);
    EXPECT_EQ(d.surface.Pixel(320, 200), kLightGray);
    EXPECT_EQ(d.surface.Pixel(1, 200), kRed);
}

} // namespace
} // namespace kr
