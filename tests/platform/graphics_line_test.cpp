// Line-to: end point left out, Bresenham pixels, wide pens with their caps, dotted pens
// and clipping of lines from far outside.
#include "graphics_test_art.h"
#include "platform/device_context.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace kr::gfx {
namespace {

using testing::Art;
using testing::kGap;
using testing::kInk;
using testing::kPaper;
using testing::Rows;

// Draws one line on a fresh paper surface, clipped only by the surface itself, and returns the
// picture as text. The background color differs from the paper, so a gap painted in opaque mode
// shows as 'g' while an untouched pixel stays '.'.
std::string DrawOne(int w, int h, Point from, Point to, Pen pen, BkMode mode = BkMode::Opaque) {
    Surface s(w, h, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.SelectPen(pen);
    dc.SetBkColor(kGap);
    dc.SetBkMode(mode);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    return Art(s);
}

constexpr Pen kThin{PenStyle::Solid, 1, kInk};

struct ThinCase {
    const char* name;
    Point from;
    Point to;
    std::string expected; // 8 x 5 picture
};

class ThinLine : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinLine, DrawsTheBresenhamPixelsWithoutTheEndPoint) {
    const ThinCase& c = GetParam();
    EXPECT_EQ(DrawOne(8, 5, c.from, c.to, kThin), c.expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ThinLine, ::testing::Values(
    ThinCase{"right",    {1, 2}, {6, 2}, Rows({"........", "........", ".#####..", "........", "........"})},
    ThinCase{"left",     {6, 2}, {1, 2}, Rows({"........", "........", "..#####.", "........", "........"})},
    ThinCase{"down",     {3, 0}, {3, 4}, Rows({"...#....", "...#....", "...#....", "...#....", "........"})},
    ThinCase{"up",       {3, 4}, {3, 0}, Rows({"........", "...#....", "...#....", "...#....", "...#...."})},
    ThinCase{"diagonal", {0, 0}, {4, 4}, Rows({"#.......", ".#......", "..#.....", "...#....", "........"})},
    ThinCase{"anti",     {4, 4}, {0, 0}, Rows({"........", ".#......", "..#.....", "...#....", "....#..."})},
    // Offsets round(i * 2 / 6) = 0,0,1,1,1,2 (ties away from the start).
    ThinCase{"shallow",  {1, 1}, {7, 3}, Rows({"........", ".##.....", "...###..", "......#.", "........"})},
    ThinCase{"steep",    {1, 0}, {3, 4}, Rows({".#......", "..#.....", "..#.....", "...#....", "........"})},
    ThinCase{"single",   {2, 2}, {3, 2}, Rows({"........", "........", "..#.....", "........", "........"})},
    ThinCase{"empty",    {2, 2}, {2, 2}, Rows({"........", "........", "........", "........", "........"})}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(LineTo, MovesTheCurrentPositionToItsEndPoint) {
    Surface s(4, 4, kPaper);
    // No pen is selected here, so the expected picture also relies on a new context drawing solid
    // lines one pixel wide in kInk.
    DeviceContext dc(s, s.Bounds());
    dc.MoveTo(0, 1);
    dc.LineTo(3, 1);
    EXPECT_EQ(dc.CurrentPosition(), (Point{3, 1}));
    dc.LineTo(3, 3); // continues from (3, 1): the end point left out before is drawn now
    EXPECT_EQ(Art(s), Rows({"....", "####", "...#", "...."}));
}

TEST(WideLine, HorizontalHasASquareStartCapAndAFlatEnd) {
    // The cap reaches one pixel back from the start, to x = 2, while the far end stops at x = 8,
    // just before the end point at 9.
    EXPECT_EQ(DrawOne(12, 7, {3, 3}, {9, 3}, Pen{PenStyle::Solid, 3, kInk}),
              Rows({"............", "............", "..#######...", "..#######...", "..#######...",
                    "............", "............"}));
}

TEST(WideLine, ReversedDirectionKeepsTheCapAtTheStart) {
    // The cap now lies to the right of the start, at x = 10, and the line stops at x = 4, before
    // its end point at 3.
    EXPECT_EQ(DrawOne(12, 7, {9, 3}, {3, 3}, Pen{PenStyle::Solid, 3, kInk}),
              Rows({"............", "............", "....#######.", "....#######.", "....#######.",
                    "............", "............"}));
}

TEST(WideLine, EvenWidthPutsTheExtraPixelBelowOrRight) {
    // Two pixels cannot be centred on the line: rows 2 and 3 are painted, the second being the
    // extra one. The cap adds nothing before the start, so the line begins at x = 1.
    EXPECT_EQ(DrawOne(8, 6, {1, 2}, {6, 2}, Pen{PenStyle::Solid, 2, kInk}),
              Rows({"........", "........", ".#####..", ".#####..", "........", "........"}));
    EXPECT_EQ(
        DrawOne(6, 8, {2, 1}, {2, 6}, Pen{PenStyle::Solid, 2, kInk}),
        Rows({"......", "..##..", "..##..", "..##..", "..##..", "..##..", "......", "......"}));
}

TEST(WideLine, DiagonalWidensAcrossTheMajorAxis) {
    // At a slope of exactly 1 the x axis counts as the major one, so each step paints a column
    // three pixels high: x = 4 covers rows 3 to 5. The cap adds the 3 x 3 square around (2, 2),
    // which is why column 3 is inked from row 1 to row 4.
    EXPECT_EQ(DrawOne(8, 8, {2, 2}, {6, 6}, Pen{PenStyle::Solid, 3, kInk}),
              Rows({"........", ".###....", ".###....", ".####...", "...###..", "....##..",
                    ".....#..", "........"}));
}

TEST(DottedLine, DrawsThreeOnThreeOffWithGapsInTheBackgroundColor) {
    const Pen dot{PenStyle::Dot, 1, kInk};
    EXPECT_EQ(DrawOne(16, 3, {0, 1}, {15, 1}, dot),
              Rows({"................", "###ggg###ggg###.", "................"}));
    // The pattern counts from the start point, here at the right. The line has 14 pixels, so its
    // last run, at x = 3 and 2, is only two long.
    EXPECT_EQ(DrawOne(16, 3, {15, 1}, {1, 1}, dot),
              Rows({"................", "..##ggg###ggg###", "................"}));
    EXPECT_EQ(DrawOne(3, 9, {1, 0}, {1, 8}, dot),
              Rows({".#.", ".#.", ".#.", ".g.", ".g.", ".g.", ".#.", ".#.", "..."}));
}

// Horizontal dotted guides of every length up to 300 pixels, rightwards and leftwards, in
// the whole row and cut by a clip on both sides: step i (the start point is step 0) is on
// when i % 6 < 3, and nothing from the end point on, or outside the clip, is touched.
TEST(DottedLine, HorizontalGuidesOfEveryLengthKeepThePatternToTheirEnd) {
    // Wide enough for the longest line in both directions: its pixels and end points lie between x
    // = 4 and x = 304, so only the second clip cuts a line.
    constexpr int kWidth = 310;
    // The narrower clip must not restart the pattern. A long line going right from x = 4 enters it
    // at x = 17, which is step 13; 13 % 6 is 1, so that pixel is ink.
    for (const Rect clip : {Rect{0, 0, kWidth, 1}, Rect{17, 0, 250, 1}})
        for (int length = 1; length <= 300; ++length)
            for (const int direction : {1, -1}) {
                Surface s(kWidth, 1, kPaper);
                DeviceContext dc(s, clip);
                dc.SelectPen(Pen{PenStyle::Dot, 1, kInk});
                dc.SetBkColor(kGap);
                const int from = direction > 0 ? 4 : 4 + length;
                dc.MoveTo(from, 0);
                dc.LineTo(from + direction * length, 0);
                for (int x = 0; x < kWidth; ++x) {
                    // Distance from the start along the direction of drawing, negative behind the
                    // start. Leftwards with length 10 the start is x = 14: x = 5 is step 9, a gap
                    // since 9 % 6 is 3, and x = 4 is step 10, the end point, left as paper.
                    const int step = (x - from) * direction;
                    const bool drawn = step >= 0 && step < length && clip.Contains(x, 0);
                    const Color expected = !drawn ? kPaper : step % 6 < 3 ? kInk : kGap;
                    ASSERT_EQ(s.Pixel(x, 0), expected)
                        << "length " << length << ", direction " << direction << ", x " << x;
                }
            }
}

TEST(DottedLine, TransparentModeLeavesTheGapsAlone) {
    // The end point at x = 10 is just off the surface, so all ten columns belong to the line and
    // the last '.' is a gap, not the end point left out.
    EXPECT_EQ(DrawOne(10, 1, {0, 0}, {10, 0}, Pen{PenStyle::Dot, 1, kInk}, BkMode::Transparent),
              Rows({"###...###."}));
}

TEST(DottedLine, PatternFollowsTheMajorAxisOfASlope) {
    // The pattern advances with x and does not restart when the line changes row: step 2 is still
    // ink although it is the first pixel on row 1.
    EXPECT_EQ(DrawOne(8, 3, {0, 0}, {8, 2}, Pen{PenStyle::Dot, 1, kInk}),
              Rows({"##......", "..#ggg..", "......##"}));
}

TEST(DottedLine, WiderThanOneDrawsSolid) {
    EXPECT_EQ(DrawOne(10, 4, {1, 1}, {9, 1}, Pen{PenStyle::Dot, 2, kInk}),
              Rows({"..........", ".########.", ".########.", ".........."}));
}

// The pixels of the line from (x1, y1) to (x2, y2) by the direct formula, each one computed
// on its own, for comparison with the incremental rasterizer.
Surface ReferenceLine(int w, int h, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                      std::int64_t y2) {
    Surface s(w, h, kPaper);
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    // Equal distances count as x-major, so an exact diagonal steps along x.
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const std::int64_t rise = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    for (std::int64_t i = 0; i < n; ++i) {
        // Rounds i * rise / n to the nearest integer, halves upwards. Both distances are
        // magnitudes and the sign is applied afterwards, so a tie moves away from the start's row
        // or column in either direction: with n = 4 and rise = 2, step 1 gives (4 + 4) / 8 = 1. A
        // line of no length never gets here, so n is not zero.
        const std::int64_t off = (2 * i * rise + n) / (2 * n);
        std::int64_t x, y;
        if (xMajor) {
            x = x1 + (dx > 0 ? i : -i);
            y = y1 + (dy >= 0 ? off : -off);
        } else {
            y = y1 + (dy > 0 ? i : -i);
            x = x1 + (dx >= 0 ? off : -off);
        }
        // The formula walks the whole line, up to two million steps in the cases below, and drops
        // what is off the surface; no clipping arithmetic enters the reference.
        if (x >= 0 && x < w && y >= 0 && y < h)
            s.SetPixel(static_cast<int>(x), static_cast<int>(y), kInk);
    }
    return s;
}

struct FarCase {
    const char* name;
    Point from;
    Point to;
};

class FarLine : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarLine, ClipsToTheSamePixelsAsTheFullLine) {
    const FarCase& c = GetParam();
    Surface s(40, 30, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    const Surface expected = ReferenceLine(40, 30, c.from.x, c.from.y, c.to.x, c.to.y);
    EXPECT_EQ(Art(s), Art(expected)) << c.name;
    // Two blank pictures would compare equal, so each case must also leave some ink.
    EXPECT_NE(Art(s).find('#'), std::string::npos) << c.name << " should cross the surface";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FarLine, ::testing::Values(
    FarCase{"fromAbove",     {10, -100},       {20, 25}},
    FarCase{"fromFarLeft",   {-1000000, 3},    {30, 20}},
    FarCase{"throughBoth",   {-1000000, -100}, {1000000, 130}},
    FarCase{"steepFarBelow", {5, 1000000},     {25, -1000000}},
    FarCase{"intoNegatives", {35, 5},          {-999999, 29}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(FarLine, ExtremeCoordinatesClipWithoutOverflow) {
    Surface s(6, 4, kPaper);
    DeviceContext dc(s, s.Bounds());
    // The distance along each axis is 4294967295, more than a 32-bit int can hold.
    dc.MoveTo(INT_MIN, INT_MIN);
    dc.LineTo(INT_MAX, INT_MAX); // slope exactly 1: passes through every (k, k)
    // Runs right to left over the whole of row 3, covering the diagonal's pixel at (3, 3) as well.
    dc.MoveTo(INT_MAX, 3);
    dc.LineTo(INT_MIN, 3);
    // Half the pen's width is 500000, so around y = -600000 its lowest row is still near -100000
    // and the picture must not change.
    dc.SelectPen(Pen{PenStyle::Solid, 1000000, kInk}); // entirely above the surface
    dc.MoveTo(INT_MIN, -600000);
    dc.LineTo(INT_MAX, -600000);
    EXPECT_EQ(Art(s), Rows({"#.....", ".#....", "..#...", "######"}));
}

TEST(FarLine, WidePenFromOutsideReachesIn) {
    // The cap is far above the surface, so only the body shows: columns 1 to 3, down to row 2,
    // before the end point at row 3.
    EXPECT_EQ(DrawOne(6, 5, {2, -100}, {2, 3}, Pen{PenStyle::Solid, 3, kInk}),
              Rows({".###..", ".###..", ".###..", "......", "......"}));
}

TEST(Clip, LinesChangeNoPixelOutsideTheClipAndTheSameOnesInside) {
    const Rect clip{4, 3, 11, 9};
    auto paint = [](DeviceContext& dc) {
        dc.SelectPen(Pen{PenStyle::Solid, 3, kInk});
        dc.MoveTo(0, 0);
        dc.LineTo(15, 12);
        dc.SelectPen(Pen{PenStyle::Dot, 1, kInk});
        // Enters the clip at x = 4, in the middle of a gap, so a pattern counted from the clip's
        // edge instead of the start would show up as a difference.
        dc.MoveTo(0, 5);
        dc.LineTo(16, 5);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kInk});
        dc.MoveTo(7, -5);
        dc.LineTo(7, 20);
    };
    Surface full(16, 12, kPaper);
    DeviceContext fullDc(full, full.Bounds());
    paint(fullDc);
    Surface clipped(16, 12, kPaper);
    DeviceContext clippedDc(clipped, clip);
    paint(clippedDc);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // The unclipped picture is the reference inside the clip; outside it the surface must
            // still be paper.
            const Color expected = clip.Contains(x, y) ? full.Pixel(x, y) : kPaper;
            EXPECT_EQ(clipped.Pixel(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(Clip, TheContextClipIsLimitedToTheSurface) {
    Surface s(10, 8);
    DeviceContext dc(s, Rect{-5, 2, 50, 6});
    // The clip asked for is intersected with the 10 x 8 surface: left goes from -5 to 0 and right
    // from 50 to 10, while top and bottom already fit.
    EXPECT_EQ(dc.Clip(), (Rect{0, 2, 10, 6}));
}

} // namespace
} // namespace kr::gfx
