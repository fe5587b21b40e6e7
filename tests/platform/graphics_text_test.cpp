// TextOut: opaque cells in the background color with the glyph in the text color, the
// explicit count, transparent mode, clipping; BitBlt at natural size.
#include "graphics_test_art.h"
#include "platform/device_context.h"
#include "platform/font.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace kr::gfx {
namespace {

using testing::kGap;
using testing::kInk;
using testing::kPaper;
using testing::kRedInk;

// Checks that the cells of text drawn at (x, y) hold exactly the font's ink in ink and the
// rest of each cell in paper.
void ExpectCells(const Surface& s, int x, int y, std::string_view text, Color ink, Color paper) {
    // The expected ink comes from the font itself, so this helper proves that TextOut follows the
    // font, not that the glyphs look right.
    const Font& font = Font::System();
    int left = x;
    for (char c : text) {
        for (int gy = 0; gy < font.CellHeight(); ++gy)
            for (int gx = 0; gx < font.Advance(c); ++gx)
                ASSERT_EQ(s.Pixel(left + gx, y + gy), font.Ink(c, gx, gy) ? ink : paper)
                    << "char '" << c << "' at cell pixel " << gx << "," << gy;
        // Cells must touch: the next one starts exactly one advance to the right, so a gap or
        // overlap between characters fails here.
        left += font.Advance(c);
    }
}

// ExpectCells looks only inside the cells; counting a color over the whole surface is what shows
// stray pixels elsewhere.
int CountPixels(const Surface& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.Pixel(x, y) == c ? 1 : 0;
    return n;
}

TEST(TextOut, PaintsEveryCellOpaqueWithTheGlyphInTheTextColor) {
    Surface s(80, 20, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.SetTextColor(kRedInk);
    dc.SetBkColor(kGap);
    const std::string text = "A 7 ,";
    dc.TextOut(3, 2, text, 5);
    ExpectCells(s, 3, 2, text, kRedInk, kGap);
    // With cells 16 rows high, the 1600 pixels of the surface less width * 16 must still be paper.
    const int width = Font::System().TextWidth(text);
    // Nothing outside the cells.
    EXPECT_EQ(CountPixels(s, kPaper), 80 * 20 - width * 16);
    // A font without any ink would pass ExpectCells, since both sides would be background; this
    // rules that out.
    EXPECT_GT(CountPixels(s, kRedInk), 0);
}

TEST(TextOut, TransparentModeDrawsOnlyTheInk) {
    Surface s(40, 18, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.SetBkMode(BkMode::Transparent);
    // The background color is set although it must not be used, so a cell filled by mistake turns
    // up as kGap.
    dc.SetBkColor(kGap);
    // Called without a count, TextOut draws the whole string; no text color is set, so the ink is
    // the default black.
    dc.TextOut(0, 1, "W#");
    ExpectCells(s, 0, 1, "W#", kInk, kPaper);
    EXPECT_EQ(CountPixels(s, kGap), 0);
}

// The drawn field is the part of "ab1" that must appear for the count; name labels the case in the
// test's name and in failures.
struct CountCase {
    const char* name;
    int count;
    const char* drawn;
};

class TextCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TextCount, DrawsTheFirstCountCharacters) {
    const CountCase& c = GetParam();
    Surface s(60, 16, kPaper);
    DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kGap);
    dc.TextOut(0, 0, "ab1", c.count);
    const std::string drawn = c.drawn;
    // For the counts 0 and -4 this checks nothing, as drawn is empty; the paper count below then
    // demands all 60 * 16 = 960 pixels untouched.
    ExpectCells(s, 0, 0, drawn, kInk, kGap);
    EXPECT_EQ(CountPixels(s, kPaper), (60 - Font::System().TextWidth(drawn)) * 16) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TextCount, ::testing::Values(
    CountCase{"all",      3,  "ab1"},
    CountCase{"prefix",   2,  "ab"},
    CountCase{"none",     0,  ""},
    CountCase{"negative", -4, ""},
    CountCase{"beyond",   99, "ab1"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(TextOut, CharactersOutsideTheFontAreDrawnAsQuestionMarks) {
    Surface a(30, 16, kPaper);
    Surface b(30, 16, kPaper);
    DeviceContext da(a, a.Bounds());
    DeviceContext db(b, b.Bounds());
    // The byte E9 is negative where char is signed, so the two odd bytes lie on both sides of the
    // font's range. Each must take up a full question mark cell, or the pixels after it shift.
    da.TextOut(1, 0, std::string("x\x01\xE9", 3));
    db.TextOut(1, 0, "x??");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

TEST(TextOut, ClipsCellsAndInkAtTheClipRectangle) {
    // Edges are left, top, right, bottom with the last two exclusive: columns 5 to 19 and rows 4
    // to 11 may change.
    const Rect clip{5, 4, 20, 12};
    auto paint = [](DeviceContext& dc) {
        dc.SetBkColor(kGap);
        dc.TextOut(2, 0, "Hg8");
        dc.TextOut(-100000, 6, std::string(40, 'M'));
        // Adding an advance to this x would pass INT_MAX, so positions near the limits must be
        // handled without overflowing int.
        dc.TextOut(INT_MAX - 3, 0, "AB");
        dc.TextOut(0, INT_MIN, "AB");
    };
    Surface full(24, 16, kPaper);
    DeviceContext fullDc(full, full.Bounds());
    paint(fullDc);
    Surface clipped(24, 16, kPaper);
    DeviceContext clippedDc(clipped, clip);
    paint(clippedDc);
    // Drawing through a clip must equal drawing everything and then keeping only the pixels inside
    // the clip.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(clipped.Pixel(x, y), clip.Contains(x, y) ? full.Pixel(x, y) : kPaper)
                << x << "," << y;
}

TEST(TextOut, LeavesTheCurrentPositionAlone) {
    Surface s(20, 16);
    DeviceContext dc(s, s.Bounds());
    dc.MoveTo(4, 5);
    // Text is placed by its own coordinates; the position set by MoveTo is neither used nor
    // advanced.
    dc.TextOut(0, 0, "1");
    EXPECT_EQ(dc.CurrentPosition(), (Point{4, 5}));
}

// The colors encode the coordinates, e.g. pixel (3, 2) is {30, 20, 7}, so a copy shifted by one
// pixel in either direction shows.
Bitmap Checkerboard(int w, int h) {
    Bitmap b{Surface(w, h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.pixels.SetPixel(
                x, y,
                Color{static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7});
    return b;
}

TEST(BitBlt, CopiesABitmapAtItsNaturalSize) {
    const Bitmap bitmap = Checkerboard(5, 3);
    MemoryDC memory;
    EXPECT_EQ(memory.SelectBitmap(&bitmap), nullptr);
    Surface s(12, 8, kPaper);
    DeviceContext dc(s, s.Bounds());
    const Bitmap* selected = memory.Selected();
    dc.BitBlt(4, 2, selected->Width(), selected->Height(), selected->pixels, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // The 5 by 3 bitmap placed at (4, 2) ends before column 9 and row 5.
            const bool inside = x >= 4 && x < 9 && y >= 2 && y < 5;
            ASSERT_EQ(s.Pixel(x, y), inside ? bitmap.pixels.Pixel(x - 4, y - 2) : kPaper)
                << x << "," << y;
        }
}

TEST(BitBlt, CopiesPartOfTheSourceClippedOnBothSides) {
    const Bitmap bitmap = Checkerboard(6, 6);
    Surface s(8, 8, kPaper);
    DeviceContext dc(s, Rect{0, 0, 8, 3});
    // Source (4, 4)-(8, 8) runs past the bitmap; destination (-1, 1) past the left edge.
    dc.BitBlt(-1, 1, 4, 4, bitmap.pixels, 4, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Destination columns -1 to 2 read source columns 4 to 7. The bitmap ends at 5 and the
            // surface starts at 0, so only column 0 remains, read from 0 + 1 + 4 = 5. Rows 1 and 2
            // read source rows 4 and 5.
            const bool inside = x >= 0 && x < 1 && y >= 1 && y < 3; // source x 5, y 4..5
            ASSERT_EQ(s.Pixel(x, y), inside ? bitmap.pixels.Pixel(x + 5, y + 3) : kPaper)
                << x << "," << y;
        }
}

} // namespace
} // namespace kr::gfx
