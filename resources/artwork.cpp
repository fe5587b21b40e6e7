// Drawing of the title picture and the icon. Everything is composed from filled discs,
// filled rectangles and the system font's glyphs, scaled by whole pixels; every color is
// one of kVgaPalette. The pictures are drawn afresh on each load: they are small, and the
// window class loads them once.
//
// Review copies: the test program kr_tests_resources writes both pictures as PNG files
// (see tests/resources/artwork_test.cpp); docs/artwork/ holds the current ones.
#include "resources/artwork.h"

#include "platform/font.h"
#include "resources/name_match.h"

#include <cstddef>
#include <string>

namespace kr::res {
namespace {

constexpr gfx::Color kBlack = kVgaPalette[0];
constexpr gfx::Color kDarkRed = kVgaPalette[1];
constexpr gfx::Color kDarkGreen = kVgaPalette[2];
constexpr gfx::Color kOlive = kVgaPalette[3];
constexpr gfx::Color kDarkBlue = kVgaPalette[4];
constexpr gfx::Color kDarkMagenta = kVgaPalette[5];
constexpr gfx::Color kDarkCyan = kVgaPalette[6];
constexpr gfx::Color kLightGray = kVgaPalette[7];
constexpr gfx::Color kDarkGray = kVgaPalette[8];
constexpr gfx::Color kRed = kVgaPalette[9];
constexpr gfx::Color kGreen = kVgaPalette[10];
constexpr gfx::Color kYellow = kVgaPalette[11];
constexpr gfx::Color kBlue = kVgaPalette[12];
constexpr gfx::Color kMagenta = kVgaPalette[13];
constexpr gfx::Color kCyan = kVgaPalette[14];
constexpr gfx::Color kWhite = kVgaPalette[15];

// Fills the disc of the given diameter whose bounding square has its top-left corner at
// (left, top): every pixel whose centre lies inside the circle. Works in doubled
// coordinates so that even diameters are centred between pixels.
void FillDisc(gfx::Surface& s, int left, int top, int diameter, gfx::Color c) {
    const int centre2x = 2 * left + diameter; // doubled centre
    const int centre2y = 2 * top + diameter;
    const int limit = diameter * diameter; // (2r)^2 in doubled units
    for (int y = top; y < top + diameter; ++y) {
        const int dy = 2 * y + 1 - centre2y;
        for (int x = left; x < left + diameter; ++x) {
            const int dx = 2 * x + 1 - centre2x;
            if (dx * dx + dy * dy <= limit) {
                s.SetPixel(x, y, c);
            }
        }
    }
}

// Width in pixels of text in the system font, scaled by scale.
int TextWidth(std::string_view text, int scale) {
    return gfx::Font::System().TextWidth(text) * scale;
}

// Draws the ink of text with its first cell's top-left corner at (x, y), each font pixel as
// a scale x scale block; the cells' background is left alone.
void DrawText(gfx::Surface& s, int x, int y, std::string_view text, gfx::Color c, int scale) {
    const gfx::Font& font = gfx::Font::System();
    for (char ch : text) {
        const int advance = font.Advance(ch);
        for (int row = 0; row < font.CellHeight(); ++row) {
            for (int col = 0; col < advance; ++col) {
                if (font.Ink(ch, col, row)) {
                    s.Fill({x + col * scale, y + row * scale, x + (col + 1) * scale,
                            y + (row + 1) * scale},
                           c);
                }
            }
        }
        x += advance * scale;
    }
}

// Text centred horizontally on centreX.
void DrawCentredText(gfx::Surface& s, int centreX, int y, std::string_view text, gfx::Color c,
                     int scale) {
    DrawText(s, centreX - TextWidth(text, scale) / 2, y, text, c, scale);
}

// Text with a one-pixel outline: the ink stamped in outline color at the eight
// neighbouring offsets, then in its own color on top.
void DrawOutlinedText(gfx::Surface& s, int centreX, int y, std::string_view text, gfx::Color c,
                      gfx::Color outline, int scale) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                DrawCentredText(s, centreX + dx, y + dy, text, outline, scale);
            }
        }
    }
    DrawCentredText(s, centreX, y, text, c, scale);
}

// A one-pixel rectangle outline covering x in [left, right), y in [top, bottom).
void DrawBox(gfx::Surface& s, int left, int top, int right, int bottom, gfx::Color c) {
    s.Fill({left, top, right, top + 1}, c);
    s.Fill({left, bottom - 1, right, bottom}, c);
    s.Fill({left, top, left + 1, bottom}, c);
    s.Fill({right - 1, top, right, bottom}, c);
}

// One lottery ball: a black rim, the ball in its dark shade with the bright shade offset
// towards the upper left for light from there, a white glint, and a white label disc in
// the middle carrying the number in black.
struct BallColors {
    gfx::Color bright;
    gfx::Color dark;
};

void DrawBall(gfx::Surface& s, int left, int top, int diameter, BallColors colors,
              std::string_view label, int labelDiameter) {
    FillDisc(s, left, top, diameter, kBlack);
    FillDisc(s, left + 1, top + 1, diameter - 2, colors.dark);
    FillDisc(s, left + 1, top + 1, diameter - 5, colors.bright);
    const int labelLeft = left + (diameter - labelDiameter) / 2;
    const int labelTop = top + (diameter - labelDiameter) / 2;
    FillDisc(s, labelLeft, labelTop, labelDiameter, kWhite);
    const int glint = diameter / 8;
    FillDisc(s, left + diameter / 5, top + diameter / 5, glint, kWhite);
    const gfx::Font& font = gfx::Font::System();
    DrawCentredText(s, left + diameter / 2, top + (diameter - font.CellHeight()) / 2, label, kBlack,
                    1);
}

gfx::Bitmap DrawTitlePicture() {
    constexpr int kWidth = kTitlePictureWidth;
    constexpr int kHeight = kTitlePictureHeight;
    constexpr int kCentreX = kWidth / 2;
    gfx::Bitmap bitmap{gfx::Surface(kWidth, kHeight, kLightGray)};
    gfx::Surface& s = bitmap.pixels;

    // A raised panel: white top-left edges, dark gray bottom-right ones, a dark blue rule
    // inside. The outer two pixels stay light gray, so the picture melts into the window.
    DrawBox(s, 2, 2, kWidth - 2, kHeight - 2, kDarkGray);
    s.Fill({2, 2, kWidth - 3, 3}, kWhite);
    s.Fill({2, 2, 3, kHeight - 3}, kWhite);
    DrawBox(s, 5, 5, kWidth - 5, kHeight - 5, kDarkBlue);

    // The name, twice the font's size, dark blue with a dark gray shadow.
    constexpr int kNameY = 6;
    DrawCentredText(s, kCentreX + 2, kNameY + 2, "Kestrana", kDarkGray, 2);
    DrawCentredText(s, kCentreX, kNameY, "Kestrana", kDarkBlue, 2);

    // The game, red outlined in black.
    constexpr int kGameY = 36;
    DrawOutlinedText(s, kCentreX, kGameY, "'Pick 5'", kRed, kBlack, 2);

    // Five balls.
    constexpr int kBall = 36;
    constexpr int kGap = 8;
    constexpr int kBallsY = 80;
    constexpr int kBallsLeft = (kWidth - (5 * kBall + 4 * kGap)) / 2;
    const BallColors colors[5] = {
        {kRed, kDarkRed},   {kYellow, kOlive},        {kGreen, kDarkGreen},
        {kCyan, kDarkCyan}, {kMagenta, kDarkMagenta},
    };
    const char* numbers[5] = {"7", "13", "22", "31", "38"};
    for (int i = 0; i < 5; ++i) {
        DrawBall(s, kBallsLeft + i * (kBall + kGap), kBallsY, kBall, colors[i], numbers[i], 20);
    }

    // What it is, in the plain font.
    DrawCentredText(s, kCentreX, 127, "Lottery Analyzer", kBlue, 1);
    return bitmap;
}

gfx::Bitmap DrawIcon() {
    constexpr int kSize = kIconSize;
    gfx::Bitmap bitmap{gfx::Surface(kSize, kSize, kLightGray)};
    gfx::Surface& s = bitmap.pixels;
    // One red ball filling the square, labelled with the program's initials.
    DrawBall(s, 0, 0, kSize, {kRed, kDarkRed}, "KR", 22);
    return bitmap;
}

// The pixels of a size x size square that the ball filling it covers: its outer disc, the
// same rule FillDisc paints by.
std::vector<bool> BallCoverage(int size) {
    gfx::Surface disc(size, size, kWhite);
    FillDisc(disc, 0, 0, size, kBlack);
    std::vector<bool> covered(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(x)] = disc.Pixel(x, y) == kBlack;
        }
    }
    return covered;
}

} // namespace

gfx::Bitmap LoadBitmap(std::string_view name) {
    if (NamesMatch(name, "BITMAP_1")) {
        return DrawTitlePicture();
    }
    return {};
}

gfx::Bitmap LoadIcon(std::string_view name) {
    if (NamesMatch(name, "KR")) {
        return DrawIcon();
    }
    return {};
}

IconPicture LoadIconPicture(std::string_view name, int size) {
    constexpr int kMaxSize = 1024;
    if (!NamesMatch(name, "KR") || size < 1 || size > kMaxSize) {
        return {};
    }
    IconPicture picture{gfx::Surface(size, size, kLightGray),
                        std::vector<bool>(static_cast<std::size_t>(size) *
                                          static_cast<std::size_t>(size))};
    const auto at = [size](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
               static_cast<std::size_t>(x);
    };
    if (size < kIconSize) {
        // Too small for the label: the ball alone, drawn at this diameter.
        DrawBall(picture.pixels, 0, 0, size, {kRed, kDarkRed}, "", 0);
        picture.opaque = BallCoverage(size);
        return picture;
    }
    const gfx::Bitmap icon = DrawIcon();
    const std::vector<bool> covered = BallCoverage(kIconSize);
    const int factor = size / kIconSize;
    const int margin = (size - factor * kIconSize) / 2;
    for (int y = 0; y < kIconSize * factor; ++y) {
        for (int x = 0; x < kIconSize * factor; ++x) {
            const int sx = x / factor;
            const int sy = y / factor;
            picture.pixels.SetPixel(margin + x, margin + y, icon.pixels.Pixel(sx, sy));
            picture.opaque[at(margin + x, margin + y)] =
                covered[static_cast<std::size_t>(sy) * kIconSize + static_cast<std::size_t>(sx)];
        }
    }
    return picture;
}

} // namespace kr::res
