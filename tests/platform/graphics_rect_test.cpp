// Rectangle and FillRect: right and bottom edges exclusive, outlines centred on the edge
// pixels for wide pens, the brush inside.
#include "graphics_test_art.h"
#include "platform/device_context.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <utility>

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

// A rectangle's inside is left as it is where the surface is known to hold its brush (the
// erase at the start of a paint); every other write since that fill, by any path, must make
// the rectangle paint its inside again.
TEST(Surface, KnowsWhatItsLastFillLeftUntilAnotherWrite) {
    Surface s(8, 6, kPaper); // the constructor's fill counts
    EXPECT_TRUE(s.KnownFilled(s.Bounds(), kPaper));
    s.Fill(Rect{1, 1, 7, 5}, kRedInk);
    EXPECT_TRUE(s.KnownFilled(Rect{1, 1, 7, 5}, kRedInk));
    EXPECT_TRUE(s.KnownFilled(Rect{2, 2, 3, 3}, kRedInk));
    EXPECT_FALSE(s.KnownFilled(Rect{0, 1, 7, 5}, kRedInk)); // reaches past the fill
    EXPECT_FALSE(s.KnownFilled(Rect{2, 2, 3, 3}, kPaper));  // another color
    EXPECT_FALSE(s.KnownFilled(Rect{}, kRedInk));
    s.SetPixel(0, 0, kInk); // outside the fill, but a write all the same
    EXPECT_FALSE(s.KnownFilled(Rect{2, 2, 3, 3}, kRedInk));
    s.Fill(Rect{1, 1, 7, 5}, kRedInk);
    EXPECT_TRUE(s.KnownFilled(Rect{2, 2, 3, 3}, kRedInk));
    (void)s.Data(); // taken to write
    EXPECT_FALSE(s.KnownFilled(Rect{2, 2, 3, 3}, kRedInk));
    s.Fill(Rect{-5, -5, 2, 2}, kGap); // clipped: only what it covered is known
    EXPECT_TRUE(s.KnownFilled(Rect{0, 0, 2, 2}, kGap));
    EXPECT_FALSE(s.KnownFilled(Rect{0, 0, 3, 2}, kGap));
    s.Fill(Rect{9, 9, 12, 12}, kInk); // writes nothing: what was known stays known
    EXPECT_TRUE(s.KnownFilled(Rect{0, 0, 2, 2}, kGap));
    const std::uint8_t* rows = std::as_const(s).Data(); // read only
    EXPECT_EQ(rows[0], kGap.r);
    EXPECT_TRUE(s.KnownFilled(Rect{0, 0, 2, 2}, kGap));
}

// Each way of changing a pixel of the inside after the erase: the rectangle must still show
// its brush there.
struct WriteAfterErase {
    const char* name;
    void (*write)(Surface& s, DeviceContext& dc);
};

const WriteAfterErase kWritesAfterErase[] = {
    {"Nothing", [](Surface&, DeviceContext&) {}},
    {"SetPixel", [](Surface& s, DeviceContext&) { s.SetPixel(3, 2, kInk); }},
    {"Data", [](Surface& s, DeviceContext&) { s.Data()[(2 * 8 + 3) * 3] = 0; }},
    {"LineTo",
     [](Surface&, DeviceContext& dc) {
         dc.MoveTo(3, 2);
         dc.LineTo(3, 4);
     }},
    {"TextOut", [](Surface&, DeviceContext& dc) { dc.TextOut(2, 2, "W"); }},
    {"Rectangle",
     [](Surface&, DeviceContext& dc) {
         const Brush brush = dc.SelectBrush(Brush{kInk});
         dc.Rectangle(3, 2, 4, 3);
         dc.SelectBrush(brush);
     }},
    {"BitBlt",
     [](Surface&, DeviceContext& dc) {
         const Surface black(2, 2, kInk);
         dc.BitBlt(3, 2, 2, 2, black, 0, 0);
     }},
    {"FillRectOfAnotherColor", [](Surface&, DeviceContext& dc) {
         dc.FillRect(Rect{0, 0, 8, 6}, Brush{kGap});
     }}};

class RectangleAfterErase : public ::testing::TestWithParam<WriteAfterErase> {};

TEST_P(RectangleAfterErase, ShowsItsBrushInsideWhateverWasWrittenSince) {
    Surface s(8, 6, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.FillRect(s.Bounds(), Brush{kRedInk}); // the erase, in the rectangle's own brush
    GetParam().write(s, dc);
    dc.SelectPen(kThin);
    dc.SelectBrush(Brush{kRedInk});
    dc.Rectangle(1, 1, 7, 5);
    // The rectangle's own pixels (the writes may have changed others around it).
    std::string drawn;
    const std::string art = Art(s);
    for (int y = 1; y < 5; ++y)
        drawn += art.substr(static_cast<std::size_t>(y) * 9 + 1, 6) + "\n";
    EXPECT_EQ(drawn, Rows({"######", "#rrrr#", "#rrrr#", "######"})) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Writes, RectangleAfterErase, ::testing::ValuesIn(kWritesAfterErase),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Rectangle, AfterAnEraseOfPartOfItsInsidePaintsAllOfIt) {
    Surface s(8, 6, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.FillRect(Rect{2, 2, 5, 4}, Brush{kRedInk}); // the rest of the inside is still paper
    dc.SelectPen(kThin);
    dc.SelectBrush(Brush{kRedInk});
    dc.Rectangle(1, 1, 7, 5);
    EXPECT_EQ(Art(s),
              Rows({"........", ".######.", ".#rrrr#.", ".#rrrr#.", ".######.", "........"}));
}

TEST(Rectangle, AfterAnEraseOfTheClipMatchesTheWholePaintInsideTheClip) {
    // A paint of part of a window: the erase and the drawing are clipped alike.
    Surface whole(10, 8, kPaper);
    {
        DeviceContext dc(whole, whole.Bounds());
        dc.FillRect(whole.Bounds(), Brush{kRedInk});
        dc.SelectPen(Pen{PenStyle::Solid, 3, kInk});
        dc.SelectBrush(Brush{kRedInk});
        dc.Rectangle(1, 1, 9, 7);
    }
    Surface part(10, 8, kPaper);
    const Rect clip{3, 0, 10, 5};
    {
        DeviceContext dc(part, clip);
        dc.FillRect(clip, Brush{kRedInk});
        dc.SelectPen(Pen{PenStyle::Solid, 3, kInk});
        dc.SelectBrush(Brush{kRedInk});
        dc.Rectangle(1, 1, 9, 7);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(part.Pixel(x, y), clip.Contains(x, y) ? whole.Pixel(x, y) : kPaper)
                << x << ", " << y;
}

} // namespace
} // namespace kr::gfx
