// The program's artwork: the title picture "BITMAP_1" shown by the main window and the
// icon "KR" of the window class and the About box. Both are drawn by the code in
// artwork.cpp (our own design, made for this program) with the sixteen colors of the
// standard VGA palette, so they look the same on a 16-color display as anywhere else.
#pragma once

#include "platform/surface.h"

#include <array>
#include <string_view>
#include <vector>

namespace kr::res {

// The sixteen colors of the standard VGA palette, in palette order.
inline constexpr std::array<gfx::Color, 16> kVgaPalette = {{
    {0, 0, 0},       // black
    {128, 0, 0},     // dark red
    {0, 128, 0},     // dark green
    {128, 128, 0},   // olive
    {0, 0, 128},     // dark blue
    {128, 0, 128},   // dark magenta
    {0, 128, 128},   // dark cyan
    gfx::kLightGray, // light gray
    {128, 128, 128}, // dark gray
    {255, 0, 0},     // red
    {0, 255, 0},     // green
    {255, 255, 0},   // yellow
    {0, 0, 255},     // blue
    {255, 0, 255},   // magenta
    {0, 255, 255},   // cyan
    {255, 255, 255}, // white
}};

inline constexpr int kTitlePictureWidth = 283;
inline constexpr int kTitlePictureHeight = 161;
inline constexpr int kIconSize = 32;

// The bitmap resource named name: "BITMAP_1", the title picture (283 x 161, the game's logo
// on light gray). The name is compared case-insensitively; any other name gives an empty
// Bitmap.
gfx::Bitmap LoadBitmap(std::string_view name);

// The icon resource named name: "KR", 32 x 32. The name is compared case-insensitively; any
// other name gives an empty Bitmap.
gfx::Bitmap LoadIcon(std::string_view name);

// The icon resource named name ("KR", compared as LoadIcon does) for a square of size x size
// pixels, as a desktop's icon theme wants it,
// with the pixels that belong to the picture marked: the rest is background, shown
// transparent where the host can (the desktop's icons, the window icon, the About box).
// A size of 32 or more is the 32 x 32 icon enlarged by the largest whole factor that fits,
// centred (48 holds the icon once, with a margin of 8), so no pixel is scaled by a
// fraction; a size below 32 is the same ball drawn afresh at that diameter, without the
// label, which does not fit. size is 1..1024; another size, or another name, gives an empty
// picture.
struct IconPicture {
    gfx::Surface pixels;
    std::vector<bool> opaque; // row by row, size * size entries: true where the picture is
};
IconPicture LoadIconPicture(std::string_view name, int size);

// The sizes of the desktop's hicolor icon theme that the program installs.
inline constexpr std::array<int, 7> kThemeIconSizes = {16, 24, 32, 48, 64, 128, 256};

} // namespace kr::res
