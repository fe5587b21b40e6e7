// A test picture of the primitives in every color of the palette, checked and exported as
// a PNG. Set KR_GRAPHICS_PICTURE to a path to keep the PNG (docs/graphics-test.png is made
// this way).
#include "platform/device_context.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "tests/platform/graphics_test_art.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace kr {
namespace {

struct Named {
    const char* name;
    gfx::Color color;
};

const std::vector<Named>& Palette() {
    static const std::vector<Named> palette = {{"light grey", kLightGray},
                                               {"red", kRed},
                                               {"magenta", kMagenta},
                                               {"dark green", kDarkGreen},
                                               {"dark blue", kDarkBlue},
                                               {"dark red", kDarkRed},
                                               {"purple", kPurple},
                                               {"yellow", kYellow},
                                               {"blue", kBlue},
                                               {"green", kGreen},
                                               {"cyan", kCyan},
                                               {"orange", kOrange},
                                               {"violet", kViolet},
                                               {"grey", kGray},
                                               {"black", kBlack}};
    return palette;
}

void PaintTestPicture(gfx::DeviceContext& dc) {
    DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
    dc.SetBkColor(kLightGray);
    // Dotted guides across the picture, as the charts draw them.
    for (int y = 40; y <= 360; y += 40)
        DrawLine(dc, 8, y, 630, y, gfx::PenStyle::Dot, 1, kMagenta);
    // One row a color: its name on a white background, lines of widths 1 to 4, a framed box.
    const std::vector<Named>& palette = Palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int y = 10 + static_cast<int>(i) * 25;
        const gfx::Color c = palette[i].color;
        dc.SetTextColor(c);
        dc.SetBkColor(i == 0 ? kBlack : gfx::Color{255, 255, 255});
        DrawConstantText(dc, 10, y, palette[i].name);
        dc.SetBkColor(kLightGray);
        DrawNumber(dc, 100, y, static_cast<long long>(i) + 1, 3);
        for (int w = 1; w <= 4; ++w)
            DrawLine(dc, 140 + 40 * (w - 1), y + 8, 170 + 40 * (w - 1), y + 8, gfx::PenStyle::Solid,
                     w, c);
        DrawLine(dc, 300, y + 2, 340, y + 14, gfx::PenStyle::Solid, 1, c);
        DrawFilledBox(dc, 350, y + 1, 380, y + 17, 2, c);
        DrawFrame(dc, 390, y + 1, 420, y + 16, 3, c);
    }
    // A wide diagonal, a steep line and a vertical label, as the charts use them.
    DrawLine(dc, 440, 20, 620, 200, gfx::PenStyle::Solid, 3, kPurple);
    DrawLine(dc, 620, 20, 600, 380, gfx::PenStyle::Solid, 1, kDarkGreen);
    dc.SetTextColor(kYellow);
    for (int n = 1; n <= 8; ++n)
        DrawVerticalLabel(dc, 430 + 15 * n, 300, n * 5 - 2);
    dc.SetTextColor(kBlue);
    DrawComposedText(dc, 180, 392, "Kestrana 'Pick 5' Numbers Drawn on:");
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 180, 412, "0123456789 Reg.Factor= Cor=");
}

TEST(TestPicture, ShowsEveryPaletteColorAndSurvivesThePngExport) {
    gfx::Surface s(638, 440, gfx::Color{255, 255, 255});
    gfx::DeviceContext dc(s, s.Bounds());
    PaintTestPicture(dc);

    for (const Named& n : Palette()) {
        int count = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                count += s.Pixel(x, y) == n.color ? 1 : 0;
        EXPECT_GT(count, 100) << n.name;
    }
    // The red frame runs all around the edge.
    for (int x = 0; x < 638; ++x) {
        ASSERT_EQ(s.Pixel(x, 0), kRed) << x;
        ASSERT_EQ(s.Pixel(x, 439), kRed) << x;
    }
    // Every pixel as the picture in docs/graphics-test.png, made before the rasteriser was
    // tuned for speed.
    EXPECT_EQ(gfx::testing::PixelHash(s), 0xab3251f2d291667full)
        << std::hex << gfx::testing::PixelHash(s);

    const char* keep = std::getenv("KR_GRAPHICS_PICTURE");
    const std::string path =
        keep && *keep ? std::string(keep) : ::testing::TempDir() + "graphics-test.png";
    const Status written = s.WritePng(path);
    ASSERT_TRUE(written.Ok()) << written.Message();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(pixels.size(), 638u * 440u * 3u);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), s.Data()));
}

} // namespace
} // namespace kr
