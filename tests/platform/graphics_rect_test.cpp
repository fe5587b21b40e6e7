// Rectangle and FillRect: right and bottom edges exclusive, outlines centred on the edge
// pixels for wide pens, the brush inside.
#include "graphics_test_art.h"
#include "platform/device_context.h"

#include <climits>
#include <gtest/gtest.h>

namespace kr::gfx {
namespace {

using testing::Art;
using testing::kGap;
using testing::kInk;
using testing::kPaper;
using testing::kRedInk;
using testing::Rows;

std::string DrawRect(int w, int h, Rect r, Pen pen, BkMode mode = BkMode::Opaque) {
    Surface s(w, h, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.SelectPen(pen);
    dc.SelectBrush(Brush{kRedInk});
    dc.SetBkColor(kGap);
    dc.SetBkMode(mode);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    return Art(s);
}

constexpr Pen kThin{PenStyle::Solid, 1, kInk};

TEST(Rectangle, ThinOutlineOnTheEdgePixelsAndBrushInside) {
    EXPECT_EQ(DrawRect(8, 6, {1, 1, 6, 5}, kThin),
              Rows({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}));
}

TEST(Rectangle, SwappedCornersDrawTheSameRectangle) {
    const std::string ordered = DrawRect(8, 6, {1, 1, 6, 5}, kThin);
    EXPECT_EQ(DrawRect(8, 6, {6, 5, 1, 1}, kThin), ordered);
    EXPECT_EQ(DrawRect(8, 6, {6, 1, 1, 5}, kThin), ordered);
}

TEST(Rectangle, WidePenIsCentredOnTheEdgePixels) {
    EXPECT_EQ(DrawRect(10, 9, {2, 2, 8, 7}, Pen{PenStyle::Solid, 3, kInk}),
              Rows({"..........", ".########.", ".########.", ".########.", ".###rr###.",
                    ".########.", ".########.", ".########.", ".........."}));
}

TEST(Rectangle, EvenWidthGrowsOutwardOnTheRightAndBottom) {
    EXPECT_EQ(DrawRect(9, 8, {1, 1, 7, 6}, Pen{PenStyle::Solid, 2, kInk}),
              Rows({".........", ".#######.", ".#######.", ".##rrr##.", ".##rrr##.", ".#######.",
                    ".#######.", "........."}));
}

TEST(Rectangle, DottedOutlineRunsThePatternAroundTheCorners) {
    EXPECT_EQ(DrawRect(7, 5, {0, 0, 7, 5}, Pen{PenStyle::Dot, 1, kInk}),
              Rows({"###ggg#", "#rrrrr#", "#rrrrr#", "grrrrrg", "gg###gg"}));
}

TEST(Rectangle, OnePixelHighIsAllOutline) {
    EXPECT_EQ(DrawRect(6, 3, {1, 1, 5, 2}, kThin), Rows({"......", ".####.", "......"}));
}

TEST(Rectangle, EmptyDrawsNothing) {
    const std::string blank = Rows({"......", "......", "......"});
    EXPECT_EQ(DrawRect(6, 3, {2, 1, 2, 3}, Pen{PenStyle::Solid, 3, kInk}), blank);
    EXPECT_EQ(DrawRect(6, 3, {1, 2, 5, 2}, kThin), blank);
}

TEST(Rectangle, HugeCoordinatesFillTheClipWithoutOverflow) {
    Surface s(5, 4, kPaper);
    DeviceContext dc(s, Rect{1, 1, 4, 3});
    dc.SelectBrush(Brush{kRedInk});
    dc.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(Art(s), Rows({".....", ".rrr.", ".rrr.", "....."}));
}

TEST(FillRect, FillsWithTheGivenBrushOnlyAndClips) {
    Surface s(6, 4, kPaper);
    DeviceContext dc(s, Rect{0, 0, 4, 4});
    dc.FillRect(Rect{2, 1, 9, 3}, Brush{kInk});
    EXPECT_EQ(Art(s), Rows({"......", "..##..", "..##..", "......"}));
    EXPECT_EQ(dc.CurrentBrush(), kStockWhiteBrush);
}

} // namespace
} // namespace kr::gfx
