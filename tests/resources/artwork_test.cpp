// The title picture and the icon: names, sizes, palette and layout.
#include "resources/artwork.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kr::res {
namespace {

using gfx::Bitmap;
using gfx::Color;

constexpr Color kLightGray{192, 192, 192};

// Compares exactly, with no tolerance, so a blended or smoothed pixel one step away from a palette
// colour counts as outside.
bool InVgaPalette(Color c) {
    return std::find(kVgaPalette.begin(), kVgaPalette.end(), c) != kVgaPalette.end();
}

// Pixel counts by color inside [left, right) x [top, bottom).
std::map<int, int> ColorCounts(const Bitmap& b, int left, int top, int right, int bottom) {
    std::map<int, int> counts;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Color c = b.pixels.Pixel(x, y);
            ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
    }
    return counts;
}

// Each channel fits in eight bits, so different colours never share a key.
int Key(Color c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}

TEST(Artwork, PaletteHasSixteenDistinctVgaColors) {
    for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
        for (std::size_t j = i + 1; j < kVgaPalette.size(); ++j) {
            EXPECT_NE(kVgaPalette[i], kVgaPalette[j]) << i << " " << j;
        }
        // Every VGA channel is 0, 128, 192 (light gray only) or 255.
        for (int v : {kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b}) {
            EXPECT_TRUE(v == 0 || v == 128 || v == 255 || kVgaPalette[i] == kLightGray) << i;
        }
    }
    EXPECT_TRUE(InVgaPalette(kLightGray));
}

// Bitmaps and icons have separate names, so "BITMAP_1" is not found as an icon nor "KR" as a
// bitmap. Case is ignored but a trailing space is not, and an unknown or empty name gives a
// picture of 0 by 0 rather than an error.
TEST(Artwork, NamesAndSizes) {
    struct Case {
        const char* name;
        bool icon;
        int width;
        int height;
    };
    // clang-format off
    const Case cases[] = {
        {"BITMAP_1", false, 283, 161},
        {"bitmap_1", false, 283, 161},
        {"Bitmap_1", false, 283, 161},
        {"BITMAP_2", false, 0,   0},
        {"BITMAP_",  false, 0,   0},
        {"KR",       false, 0,   0},
        {"",         false, 0,   0},
        {"KR",       true,  32,  32},
        {"kr",       true,  32,  32},
        {"KR ",      true,  0,   0},
        {"BITMAP_1", true,  0,   0},
        {"",         true,  0,   0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Bitmap b = c.icon ? LoadIcon(c.name) : LoadBitmap(c.name);
        EXPECT_EQ(b.Width(), c.width) << c.name << (c.icon ? " icon" : " bitmap");
        EXPECT_EQ(b.Height(), c.height) << c.name << (c.icon ? " icon" : " bitmap");
    }
}

TEST(Artwork, EveryPixelIsAVgaColor) {
    for (const Bitmap& b : {LoadBitmap("BITMAP_1"), LoadIcon("KR")}) {
        ASSERT_GT(b.Width(), 0);
        int outside = 0;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                if (!InVgaPalette(b.pixels.Pixel(x, y))) {
                    ++outside;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") of the " << b.Width()
                                  << "-wide picture is not a VGA colour";
                }
            }
            ASSERT_EQ(outside, 0);
        }
    }
}

TEST(TitlePicture, LightGrayMarginAllRound) {
    const Bitmap b = LoadBitmap("BITMAP_1");
    ASSERT_EQ(b.Width(), 283);
    for (int x = 0; x < b.Width(); ++x) {
        for (int y : {0, 1, b.Height() - 2, b.Height() - 1}) {
            EXPECT_EQ(b.pixels.Pixel(x, y), kLightGray) << x << ", " << y;
        }
    }
    for (int y = 0; y < b.Height(); ++y) {
        for (int x : {0, 1, b.Width() - 2, b.Width() - 1}) {
            EXPECT_EQ(b.pixels.Pixel(x, y), kLightGray) << x << ", " << y;
        }
    }
}

TEST(TitlePicture, LogoOnLightGrayWithNameGameAndBalls) {
    const Bitmap b = LoadBitmap("BITMAP_1");
    ASSERT_EQ(b.Height(), 161);
    // The whole picture is mostly background.
    const std::map<int, int> all = ColorCounts(b, 0, 0, b.Width(), b.Height());
    const int total = b.Width() * b.Height();
    EXPECT_GT(all.at(Key(kLightGray)) * 2, total);
    EXPECT_GE(all.size(), 12u) << "the logo uses most of the palette";
    // Top band: the name in dark blue; below it the game in red; then the balls, each with a
    // white label; the five ball colors appear in the band of the balls only.
    const std::map<int, int> name = ColorCounts(b, 6, 6, b.Width() - 6, 36);
    const std::map<int, int> game = ColorCounts(b, 6, 36, b.Width() - 6, 76);
    const std::map<int, int> balls = ColorCounts(b, 6, 78, b.Width() - 6, 118);
    EXPECT_GT(name.count(Key({0, 0, 128})) ? name.at(Key({0, 0, 128})) : 0, 300);
    EXPECT_GT(game.count(Key({255, 0, 0})) ? game.at(Key({255, 0, 0})) : 0, 300);
    for (Color c : {Color{255, 0, 0}, Color{255, 255, 0}, Color{0, 255, 0}, Color{0, 255, 255},
                    Color{255, 0, 255}, Color{255, 255, 255}}) {
        EXPECT_GT(balls.count(Key(c)) ? balls.at(Key(c)) : 0, 100)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    EXPECT_EQ(name.count(Key({255, 255, 0})), 0u);
    EXPECT_EQ(game.count(Key({0, 255, 0})), 0u);
}

// The two loads use different spellings of the name, so this also shows that both lead to the same
// picture.
TEST(TitlePicture, DrawnTheSameOnEveryLoad) {
    const Bitmap a = LoadBitmap("BITMAP_1");
    const Bitmap b = LoadBitmap("bitmap_1");
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // Compares raw bytes, three per pixel: 283 * 161 * 3 = 136689. The size checks above must come
    // first, because the length is taken from the first picture only.
    EXPECT_TRUE(
        std::equal(a.pixels.Data(), a.pixels.Data() + a.Width() * a.Height() * 3, b.pixels.Data()));
}

TEST(Icon, RoundRedBallWithLabelOnLightGray) {
    const Bitmap icon = LoadIcon("KR");
    ASSERT_EQ(icon.Width(), 32);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {2, 2}, {29, 29}}) {
        EXPECT_EQ(icon.pixels.Pixel(x, y), kLightGray) << x << ", " << y;
    }
    // The rim touches the middle of each edge.
    for (auto [x, y] : {std::pair{16, 0}, {15, 31}, {0, 15}, {31, 16}}) {
        EXPECT_EQ(icon.pixels.Pixel(x, y), (Color{0, 0, 0})) << x << ", " << y;
    }
    const std::map<int, int> counts = ColorCounts(icon, 0, 0, 32, 32);
    for (Color c : {Color{255, 0, 0}, Color{128, 0, 0}, Color{255, 255, 255}, Color{0, 0, 0}}) {
        EXPECT_GT(counts.count(Key(c)) ? counts.at(Key(c)) : 0, 20)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// The icon for the desktop's sizes: the 32 x 32 icon enlarged by whole pixels and centred for
// 32 and more, the ball alone below; the light gray around the ball is the transparent part.
TEST(Icon, ThemeSizesEnlargeByWholePixelsWithTransparentCorners) {
    const Bitmap original = LoadIcon("KR");
    struct Case {
        int size;
        int factor; // 0: drawn afresh, not enlarged
        int margin;
    };
    // clang-format off
    const Case cases[] = {
        {16,  0, 0},
        {24,  0, 0},
        {32,  1, 0},
        {48,  1, 8},
        {64,  2, 0},
        {128, 4, 0},
        {256, 8, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const IconPicture icon = LoadIconPicture("kr", c.size);
        ASSERT_EQ(icon.pixels.Width(), c.size);
        ASSERT_EQ(icon.pixels.Height(), c.size);
        ASSERT_EQ(icon.opaque.size(), static_cast<std::size_t>(c.size * c.size));
        const auto opaque = [&](int x, int y) {
            return icon.opaque[static_cast<std::size_t>(y * c.size + x)];
        };
        // The corners are background, the centre is the ball.
        for (auto [x, y] : {std::pair{0, 0}, {c.size - 1, 0}, {0, c.size - 1},
                            {c.size - 1, c.size - 1}}) {
            EXPECT_FALSE(opaque(x, y)) << x << ", " << y;
        }
        EXPECT_TRUE(opaque(c.size / 2, c.size / 2));
        int covered = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                covered += opaque(x, y) ? 1 : 0;
                // Every opaque pixel is the ball's (never the background gray), every
                // transparent one the background.
                EXPECT_EQ(icon.pixels.Pixel(x, y) == kLightGray, !opaque(x, y)) << x << ", " << y;
            }
        }
        // The disc covers pi/4 of its square, within a few pixels' rounding.
        const int disc = c.factor == 0 ? c.size : 32 * c.factor;
        EXPECT_NEAR(covered, 3.14159265 / 4 * disc * disc, 2.0 * disc);
        if (c.factor == 0) {
            continue;
        }
        for (int y = 0; y < 32 * c.factor; ++y) {
            for (int x = 0; x < 32 * c.factor; ++x) {
                ASSERT_EQ(icon.pixels.Pixel(c.margin + x, c.margin + y),
                          original.pixels.Pixel(x / c.factor, y / c.factor))
                    << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(LoadIconPicture("KR", 0).pixels.Width(), 0);
    EXPECT_EQ(LoadIconPicture("KR", 1025).pixels.Width(), 0);
    EXPECT_EQ(LoadIconPicture("XX", 32).pixels.Width(), 0);
}

// Writes both pictures as PNG files for review: into $KR_ARTWORK_DIR when it is set (the
// copies in docs/artwork/ come from there), otherwise into the test's temporary directory.
TEST(Artwork, WritesReviewPngs) {
    const char* env = std::getenv("KR_ARTWORK_DIR");
    // Nothing here creates the directory, so one named by the variable should exist beforehand.
    const std::filesystem::path dir = env != nullptr ? env : testing::TempDir();
    const std::filesystem::path bitmap = dir / "bitmap_1.png";
    const std::filesystem::path icon = dir / "kr_icon.png";
    const Status bitmapWritten = LoadBitmap("BITMAP_1").pixels.WritePng(bitmap.string());
    // Fatal, so the icon is not written and no file size is read once the first write has failed.
    ASSERT_TRUE(bitmapWritten.Ok()) << bitmapWritten.Message();
    const Status iconWritten = LoadIcon("KR").pixels.WritePng(icon.string());
    ASSERT_TRUE(iconWritten.Ok()) << iconWritten.Message();
    // A successful status alone does not show that data arrived; the size check catches an empty
    // or nearly empty file.
    EXPECT_GT(std::filesystem::file_size(bitmap), 100u);
    EXPECT_GT(std::filesystem::file_size(icon), 100u);
}

} // namespace
} // namespace kr::res
