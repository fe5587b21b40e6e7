// The views' drawing primitives: boxes, frames and lines with a pen or brush for the one
// call, and the text helpers with their counts.
#include "platform/device_context.h"
#include "platform/font.h"
#include "shell/painting.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

constexpr gfx::Color kWhite{255, 255, 255};
// The surface is one pixel larger on each side than the box drawn on it: a box from (1, 1) to
// (637, 439) leaves column 0, column 637, row 0 and row 439 for the outer part of a thick outline.
constexpr int kClientWidth = 638;
constexpr int kClientHeight = 440;

// Whether (x, y) lies in the 3-pixel band centred on the edge pixels of (1, 1)-(637, 439):
// the outline pixels are x = 1, x = 636, y = 1, y = 438, widened by one on each side.
bool InClientFrame(int x, int y) {
    // Widening x = 1 by one gives columns 0 to 2, and widening x = 636 gives 635 to 637. Rows
    // follow the same way, so the whole band fits on the surface and no part of it is lost to
    // clipping.
    return x <= 2 || x >= 635 || y <= 2 || y >= 437;
}

TEST(DrawFilledBox, FillsTheClientAreaAndOutlinesItWithACentredThreePixelLine) {
    gfx::Surface s(kClientWidth, kClientHeight, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    // The right and bottom edges are exclusive here: the outline runs along x = 636 and y = 438,
    // not along 637 and 439.
    DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
    // ASSERT leaves the test at the first wrong pixel. With EXPECT, a shifted box could report
    // most of the 280720 pixels one by one.
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            ASSERT_EQ(s.Pixel(x, y), InClientFrame(x, y) ? kRed : kLightGray) << x << "," << y;
}

TEST(DrawFilledBox, LightGrayLeavesNoVisibleOutline) {
    gfx::Surface s(30, 20, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    // Without this blue outline first, a second call that failed to paint its border would still
    // leave a plausible picture.
    DrawFilledBox(dc, 2, 3, 25, 17, 1, kBlue); // something to erase
    DrawFilledBox(dc, 2, 3, 25, 17, 1, kLightGray);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // The outline has the colour of the fill, so the box must be one even area of columns
            // 2 to 24 and rows 3 to 16, with white right up to it.
            const bool inside = x >= 2 && x < 25 && y >= 3 && y < 17;
            ASSERT_EQ(s.Pixel(x, y), inside ? kLightGray : kWhite) << x << "," << y;
        }
}

TEST(DrawBitmap, CopiesTheWholeBitmapAtItsCornerAndLeavesTheSelectionAlone) {
    // A 3 x 2 bitmap whose pixels all differ, so a shifted or mirrored copy shows.
    gfx::Bitmap bitmap{gfx::Surface(3, 2)};
    // The column goes into red and the row into green, so pixel (2, 1) is (12, 21, 30) and every
    // pixel names its own place.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.pixels.SetPixel(x, y, gfx::Color{static_cast<std::uint8_t>(10 + x),
                                                    static_cast<std::uint8_t>(20 + y), 30});
    gfx::Surface s(8, 5, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    const gfx::Pen pen{gfx::PenStyle::Dot, 1, kRed};
    // A pen and a brush are selected before the copy so that the checks at the end can tell
    // whether DrawBitmap replaced either of them.
    dc.SelectPen(pen);
    dc.SelectBrush(gfx::Brush{kBlue});
    DrawBitmap(dc, 4, 2, bitmap);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 3 x 2 bitmap at (4, 2) covers columns 4 to 6 and rows 2 to 3. Subtracting the
            // corner turns a surface position back into a bitmap position.
            const bool inside = x >= 4 && x < 7 && y >= 2 && y < 4;
            ASSERT_EQ(s.Pixel(x, y), inside ? bitmap.pixels.Pixel(x - 4, y - 2) : kWhite)
                << x << "," << y;
        }
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.CurrentBrush(), gfx::Brush{kBlue});
}

TEST(DrawFrame, OutlinesTheClientAreaWithClosedCornersAndLeavesTheInsideAlone) {
    gfx::Surface s(kClientWidth, kClientHeight, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    // DrawFrame takes the last outline pixels themselves, 636 and 438, where DrawFilledBox takes
    // the edges one past them, 637 and 439. Both calls therefore give the same band.
    DrawFrame(dc, 1, 1, 636, 438, 3, kMagenta);
    // The four sides, each ending short of its end point, close up because every side starts
    // with a square cap: the band is the same as the filled box's outline.
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            ASSERT_EQ(s.Pixel(x, y), InClientFrame(x, y) ? kMagenta : kWhite) << x << "," << y;
}

TEST(DrawFrame, ThinFrameDrawsExactlyTheOutline) {
    gfx::Surface s(8, 6, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    // At width 1 the corners (1, 1) and (6, 4) are both painted, which shows that the far
    // coordinates are inclusive.
    DrawFrame(dc, 1, 1, 6, 4, 1, kBlack);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool edge = (x >= 1 && x <= 6 && (y == 1 || y == 4)) ||
                              (y >= 1 && y <= 4 && (x == 1 || x == 6));
            ASSERT_EQ(s.Pixel(x, y), edge ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(DrawLine, DrawsWithItsOwnPenAndLeavesOutTheEndPoint) {
    gfx::Surface s(12, 4, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    // The gaps of a dotted line are painted in the background colour, so it has to differ from the
    // white surface for them to be seen.
    dc.SetBkColor(kLightGray);
    DrawLine(dc, 0, 1, 11, 1, gfx::PenStyle::Dot, 1, kMagenta);
    DrawLine(dc, 2, 3, 7, 3, gfx::PenStyle::Solid, 1, kPurple);
    for (int x = 0; x < 12; ++x) {
        // The dots repeat every 6 pixels from the start: 3 in the pen's colour, then 3 in the
        // background colour. Thus x = 6 to 8 is magenta and x = 9 and 10 is light gray, while the
        // end point x = 11 stays white.
        const gfx::Color guide = x == 11 ? kWhite : (x % 6 < 3 ? kMagenta : kLightGray);
        EXPECT_EQ(s.Pixel(x, 1), guide) << x;
        EXPECT_EQ(s.Pixel(x, 3), x >= 2 && x < 7 ? kPurple : kWhite) << x;
    }
}

TEST(Primitives, RestoreTheSelectedPenAndBrush) {
    gfx::Surface s(20, 20);
    gfx::DrawLog log;
    gfx::DeviceContext dc(s, s.Bounds(), &log);
    const gfx::Pen pen{gfx::PenStyle::Dot, 1, kYellow};
    const gfx::Brush brush{kGreen};
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    // The three calls use pens unlike the selected one and unlike each other, so a pen left behind
    // by one of them would show in the log or in the final selection.
    DrawLine(dc, 1, 1, 9, 9, gfx::PenStyle::Solid, 2, kDarkGreen);
    DrawFilledBox(dc, 1, 1, 9, 9, 3, kRed);
    DrawFrame(dc, 1, 1, 9, 9, 1, kOrange);
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.CurrentBrush(), brush);

    // The line logs two entries, the box one and the frame five, which makes 8. It has to be an
    // ASSERT because the checks below index into the log.
    ASSERT_EQ(log.entries.size(), 8u);
    using Call = gfx::DrawEntry::Call;
    EXPECT_EQ(log.entries[1].call, Call::LineTo);
    EXPECT_EQ(log.entries[1].pen, (gfx::Pen{gfx::PenStyle::Solid, 2, kDarkGreen}));
    EXPECT_EQ(log.entries[2].call, Call::Rectangle);
    EXPECT_EQ(log.entries[2].rect, (gfx::Rect{1, 1, 9, 9}));
    EXPECT_EQ(log.entries[2].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, kRed}));
    EXPECT_EQ(log.entries[2].brush, gfx::Brush{kLightGray});
    // Four sides need five points. The first corner comes again at the end so that side i always
    // runs from corners[i] to corners[i + 1].
    const gfx::Point corners[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}};
    EXPECT_EQ(log.entries[3].call, Call::MoveTo);
    EXPECT_EQ(log.entries[3].p1, corners[0]);
    for (int i = 0; i < 4; ++i) {
        // The frame's MoveTo is entry 3, so its sides are entries 4 to 7, each starting where the
        // one before ended.
        const gfx::DrawEntry& e = log.entries[static_cast<std::size_t>(4 + i)];
        EXPECT_EQ(e.call, Call::LineTo) << i;
        EXPECT_EQ(e.p1, corners[i]) << i;
        EXPECT_EQ(e.p2, corners[i + 1]) << i;
        EXPECT_EQ(e.pen, (gfx::Pen{gfx::PenStyle::Solid, 1, kOrange})) << i;
    }
}

struct TextCase {
    const char* name;
    // A plain function pointer, so a row can only use a lambda that captures nothing.
    void (*draw)(gfx::DeviceContext&);
    // A string rather than a literal, because one row builds its expected text of 79 characters at
    // run time.
    std::string drawn;
};

class TextHelpers : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextHelpers, DrawTheTextWithItsExactCount) {
    gfx::Surface s(700, 30);
    gfx::DrawLog log;
    gfx::DeviceContext dc(s, s.Bounds(), &log);
    GetParam().draw(dc);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].call, gfx::DrawEntry::Call::TextOut);
    EXPECT_EQ(log.entries[0].p1, (gfx::Point{4, 6}));
    // The whole string is compared, so leading and trailing blanks count. A number is padded on
    // the left to its width (5 in 3 gives two blanks and 5) but is never shortened, while composed
    // text stops after 79 characters.
    EXPECT_EQ(log.entries[0].text, GetParam().drawn);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TextHelpers, ::testing::Values(
    TextCase{"constantWithSpaces", [](gfx::DeviceContext& dc) { DrawConstantText(dc, 4, 6, "  Cor=  "); },     "  Cor=  "},
    TextCase{"numberPadded",       [](gfx::DeviceContext& dc) { DrawNumber(dc, 4, 6, 5, 3); },                 "  5"},
    TextCase{"numberNeverCut",     [](gfx::DeviceContext& dc) { DrawNumber(dc, 4, 6, 1234, 3); },              "1234"},
    TextCase{"numberNegative",     [](gfx::DeviceContext& dc) { DrawNumber(dc, 4, 6, -7, 4); },                "  -7"},
    TextCase{"composed",           [](gfx::DeviceContext& dc) { DrawComposedText(dc, 4, 6, "Drawn 26 times"); }, "Drawn 26 times"},
    TextCase{"composedAt79",       [](gfx::DeviceContext& dc) { DrawComposedText(dc, 4, 6, std::string(300, 'x')); }, std::string(79, 'x')}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct LabelCase {
    int n;
    // A blank, not an empty string, when n has one digit: two characters are drawn for every n.
    const char* top;
    const char* bottom;
};

class VerticalLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(VerticalLabel, DrawsTwoStackedCharacters) {
    gfx::Surface s(100, 60);
    gfx::DrawLog log;
    gfx::DeviceContext dc(s, s.Bounds(), &log);
    DrawVerticalLabel(dc, 55, 20, GetParam().n);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].p1, (gfx::Point{55, 20}));
    EXPECT_EQ(log.entries[0].text, GetParam().top);
    // The lower character keeps the same x and starts 13 pixels further down, at 20 + 13 = 33.
    EXPECT_EQ(log.entries[1].p1, (gfx::Point{55, 33}));
    EXPECT_EQ(log.entries[1].text, GetParam().bottom);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VerticalLabel, ::testing::Values(
    LabelCase{7,  " ", "7"},
    LabelCase{38, "3", "8"},
    LabelCase{10, "1", "0"},
    LabelCase{1,  " ", "1"}));
// clang-format on

TEST(TextHelpers, PaintTheCellsOfTheDrawnText) {
    gfx::Surface s(120, 20, kWhite);
    gfx::DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kLightGray);
    dc.SetTextColor(kDarkBlue);
    DrawNumber(dc, 10, 2, 26, 4);
    const gfx::Font& font = gfx::Font::System();
    // Measured on the padded text, since the field of 4 puts two blanks before 26 and these are
    // painted too.
    const int width = font.TextWidth("  26");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x) {
            // The cells are 16 rows high, 2 to 17. Inside them a pixel has either the text or the
            // background colour, with no blended shades, and outside them nothing is touched.
            const bool inCells = x >= 10 && x < 10 + width && y >= 2 && y < 18;
            const gfx::Color c = s.Pixel(x, y);
            if (!inCells)
                ASSERT_EQ(c, kWhite) << x << "," << y;
            else
                ASSERT_TRUE(c == kLightGray || c == kDarkBlue) << x << "," << y;
        }
    // The two blanks of the field are cells of background only.
    for (int y = 2; y < 18; ++y)
        for (int x = 10; x < 10 + 2 * font.Advance(' '); ++x)
            ASSERT_EQ(s.Pixel(x, y), kLightGray) << x << "," << y;
}

} // namespace
} // namespace kr
