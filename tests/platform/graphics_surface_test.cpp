// Surface pixels and bounds, rectangle arithmetic, and the PNG export read back.
#include "platform/png_encoder.h"
#include "platform/surface.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace kr::gfx {
namespace {

// Checks pixel storage and rectangle arithmetic directly, then the PNG export by a round trip
// through libpng. Each round trip builds a surface, encodes it to a file or to memory, lets libpng
// read the header, and leaves the rest to one shared helper that compares the decoded bytes with
// the surface's own. The two colors here differ in every channel, and so do the channels within
// each, so swapped bytes show.
constexpr Color kFill{10, 20, 30};
constexpr Color kDot{200, 100, 50};

TEST(Surface, StartsFilledAndStoresRgbRows) {
    Surface s(3, 2, kFill);
    s.SetPixel(2, 1, kDot);
    EXPECT_EQ(s.Pixel(0, 0), kFill);
    EXPECT_EQ(s.Pixel(2, 1), kDot);
    // Rows follow each other without padding, three bytes a pixel: row 1, column 2 of a surface 3
    // wide starts at byte (1 * 3 + 2) * 3 = 15.
    const std::uint8_t* last = s.Data() + (1 * 3 + 2) * 3;
    EXPECT_EQ(last[0], 200);
    EXPECT_EQ(last[1], 100);
    EXPECT_EQ(last[2], 50);
}

TEST(Surface, IgnoresWritesOutsideAndReadsThemAsBlack) {
    Surface s(3, 2, kFill);
    // A missing check on x would not go unseen: (3, 0) would land on byte 9, which is pixel (0,
    // 1), and the loop below reads that one.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MAX}})
        s.SetPixel(x, y, kDot);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.Pixel(x, y), kFill);
    EXPECT_EQ(s.Pixel(3, 0), (Color{}));
    EXPECT_EQ(s.Pixel(-1, -1), (Color{}));
}

TEST(Surface, FillIsClippedToTheBounds) {
    Surface s(4, 3, kFill);
    // Cut to the 4 x 3 surface this is {0, 1, 2, 3}: columns 0 and 1 of rows 1 and 2.
    s.Fill(Rect{-5, 1, 2, 100}, kDot);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.Pixel(x, y), (x < 2 && y >= 1) ? kDot : kFill) << x << "," << y;
}

TEST(Surface, NegativeSizeIsEmpty) {
    Surface s(-4, 3);
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.Bounds(), (Rect{0, 0, 0, 3}));
    s.SetPixel(0, 0, kDot);
    EXPECT_EQ(s.Pixel(0, 0), (Color{}));
}

// Right and bottom edges are exclusive, so rectangles that only touch share nothing, and an
// intersection without pixels must be the default rectangle, not a thin leftover such as {5, 0, 5,
// 5}. An empty operand adds nothing to a union: {3, 3, 3, 9} with {1, 1, 2, 2} gives the latter
// alone.
struct RectCase {
    const char* name;
    Rect a;
    Rect b;
    Rect intersection;
    Rect unionBox;
};

class RectOps : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectOps, IntersectAndUnion) {
    const RectCase& c = GetParam();
    EXPECT_EQ(c.a.Intersect(c.b), c.intersection) << c.name;
    EXPECT_EQ(c.a.Union(c.b), c.unionBox) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RectOps, ::testing::Values(
    RectCase{"overlap",   {0, 0, 10, 10}, {5, 5, 20, 8},  {5, 5, 10, 8}, {0, 0, 20, 10}},
    RectCase{"inside",    {0, 0, 10, 10}, {2, 3, 4, 5},   {2, 3, 4, 5},  {0, 0, 10, 10}},
    RectCase{"touching",  {0, 0, 5, 5},   {5, 0, 9, 5},   {},            {0, 0, 9, 5}},
    RectCase{"apart",     {0, 0, 2, 2},   {7, 7, 9, 9},   {},            {0, 0, 9, 9}},
    RectCase{"leftEmpty", {3, 3, 3, 9},   {1, 1, 2, 2},   {},            {1, 1, 2, 2}},
    RectCase{"bothEmpty", {3, 3, 3, 9},   {5, 5, 1, 1},   {},            {}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(Rect, EmptyWidthHeightContains) {
    const Rect r{2, 3, 5, 7};
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_FALSE(r.Empty());
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(4, 6));
    EXPECT_FALSE(r.Contains(5, 6));
    EXPECT_FALSE(r.Contains(4, 7));
    EXPECT_TRUE((Rect{2, 3, 2, 7}).Empty());
}

// Finishes reading a PNG whose header libpng has read, as 8-bit RGB, and checks that it
// holds exactly the pixels of s.
void ExpectDecodesTo(png_image& image, const Surface& s) {
    // The format must be set after the header is read, which fills it in from the file, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, static_cast<png_uint_32>(s.Width()));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(s.Height()));
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(s.Width()) * s.Height() * 3);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), s.Data()));
}

TEST(SurfacePng, WritesThePixelsExactly) {
    Surface s(7, 5, kFill);
    // Red follows the column and green the row, so a shifted or swapped row shows. The largest
    // values, 222, 204 and 24, fit a byte without wrapping.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            s.SetPixel(x, y,
                       Color{static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 51),
                             static_cast<std::uint8_t>(x * y)});
    const std::string path = ::testing::TempDir() + "graphics_surface_test.png";
    const Status written = s.WritePng(path);
    ASSERT_TRUE(written.Ok()) << written.Message();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    ExpectDecodesTo(image, s);
    std::remove(path.c_str());
}

// A surface of `colors` distinct colors (colors <= 40 * 30), each in a run of pixels.
Surface WithColors(int colors) {
    Surface s(40, 30, kFill);
    for (int i = 0; i < 40 * 30; ++i) {
        // With 17 colors, pixels 0 to 70 get number 0, pixel 71 gets 71 * 17 / 1200 = 1, and the
        // last pixel gets 16.
        const int c = i * colors / (40 * 30); // 0..colors-1, in runs
        // Red and blue wrap at 256, so numbers 0 and 256 differ only in green, 255 against 127.
        // The case of 257 colors rests on that.
        s.SetPixel(i % 40, i / 40,
                   Color{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c / 2),
                         static_cast<std::uint8_t>(c * 7)});
    }
    return s;
}

// The color counts sit on both sides of two limits: 16 colors still fit a 4-bit index and 17 do
// not; 256 still fit a palette and 257 do not.
struct EncodingCase {
    const char* name;
    int colors;
    int colorType;   // PNG color type in the header: 3 palette, 2 RGB
    int maxBitDepth; // bits a pixel's index (palette) or channel (RGB) at most
};

class PngEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Few colors are written as a small palette image, many as RGB; both read back as exactly
// the surface's RGB pixels.
TEST_P(PngEncoding, DecodesToTheSurfacesPixels) {
    const EncodingCase& c = GetParam();
    const Surface s = WithColors(c.colors);
    const Result<std::vector<std::uint8_t>> png = EncodePng(s);
    ASSERT_TRUE(png.Ok()) << png.Message();
    const std::vector<std::uint8_t>& bytes = png.Value();
    // The header fields have fixed places: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type, then width and height of 4 each put the bit depth at byte 24 and the color type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], c.colorType) << c.name; // IHDR: width, height, depth, color type
    EXPECT_LE(bytes[24], c.maxBitDepth) << c.name;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        << image.message;
    ExpectDecodesTo(image, s);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Colors, PngEncoding, ::testing::Values(
    EncodingCase{"one",         1,   3, 4},
    EncodingCase{"sixteen",     16,  3, 4},
    EncodingCase{"seventeen",   17,  3, 8},
    EncodingCase{"all_256",     256, 3, 8},
    EncodingCase{"over_256",    257, 2, 8},
    EncodingCase{"hundreds",    1200, 2, 8}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(SurfacePng, ReportsAFileThatCannotBeWritten) {
    Surface s(2, 2);
    // The surface itself has pixels to write, so the failure can only come from the path, and the
    // message must name it.
    const std::string path = "/nonexistent-directory/x.png";
    const Status missing = s.WritePng(path);
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Message().find(path), std::string::npos) << missing.Message();
    const Status empty = Surface().WritePng(::testing::TempDir() + "empty.png");
    EXPECT_FALSE(empty.Ok());
    EXPECT_NE(empty.Message().find("empty"), std::string::npos) << empty.Message();
}

} // namespace
} // namespace kr::gfx
