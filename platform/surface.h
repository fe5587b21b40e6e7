// Pixels: colors, points, half-open rectangles, the RGB surface that owns a window's or a
// bitmap's pixels (bounds-checked, exported as PNG) and the bitmap. No drawing here: the
// device context (device_context.h) rasterises into a surface.
#pragma once

#include "core/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kr::gfx {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

// The light gray of the window background: the stock brush a window class erases with, the
// views' background and text background, and the host's surround of the surface.
inline constexpr Color kLightGray{192, 192, 192};

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// Half-open rectangle: x in [left, right), y in [top, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    Rect Intersect(const Rect& o) const;
    Rect Union(const Rect& o) const; // bounding box; an empty side is ignored
    friend constexpr bool operator==(Rect, Rect) = default;
};

// An RGB framebuffer. Out-of-range pixel writes are ignored and reads return black, so no
// caller can write outside the buffer.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Color fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(const Rect& r, Color c); // clipped to the bounds

    // Whether every pixel of r (not empty) is known to be c: r lies in the rectangle that
    // the last Fill covered, that fill was c, and nothing has been written since. A window's
    // paint starts by erasing its area this way, so a drawing call that would fill part of
    // it again in the same color (a chart's box) can leave those pixels as they are.
    bool KnownFilled(const Rect& r, Color c) const {
        return !r.Empty() && filledColor_ == c && r.Intersect(filled_) == r;
    }

    // Rows top to bottom, 3 bytes (R, G, B) a pixel, no padding: Width() * 3 bytes a row.
    // Taking the rows to write them ends what the last Fill is known to have left; a writer
    // that keeps the pointer must be done with it before the next Fill.
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::uint8_t* Data() {
        filled_ = {};
        return pixels_.data();
    }

    // Writes a PNG of the pixels (EncodePng, png_encoder.h) with WriteFileAtomically
    // (core/atomic_file.h): a failed write leaves an existing file as it was, and a path
    // that is not a regular file is refused untouched. A failure names the path and the
    // reason.
    Status WritePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    // What the last Fill wrote, while no other write has followed it (empty otherwise).
    Rect filled_;
    Color filledColor_;
};

// A bitmap: a surface of its own, loaded from a resource or drawn by the program.
struct Bitmap {
    Surface pixels;
    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
};

} // namespace kr::gfx
