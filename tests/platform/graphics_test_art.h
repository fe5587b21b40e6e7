// Pixel pictures for the graphics tests: a region of a surface as rows of characters, one
// character a pixel, so an expected picture can be written next to the call that draws it.
#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kr::gfx::testing {

inline constexpr Color kPaper{255, 255, 255};
inline constexpr Color kInk{0, 0, 0};
inline constexpr Color kRedInk{255, 0, 0};
inline constexpr Color kGap{0, 0, 255};

// A surface in which no two neighbouring pixels are alike, so a pixel written twice, copied
// from a neighbour or written in the wrong place shows.
inline Surface MottledSurface(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.SetPixel(x, y,
                       Color{static_cast<std::uint8_t>(x * 11 + 1),
                             static_cast<std::uint8_t>(y * 23 + 2),
                             static_cast<std::uint8_t>((x + y) % 2 == 0 ? 60 : 90)});
    return s;
}

// '.' paper, '#' black, 'r' red, 'g' gap blue; any other color is 'X'.
inline char ArtChar(Color c) {
    if (c == kPaper)
        return '.';
    if (c == kInk)
        return '#';
    if (c == kRedInk)
        return 'r';
    if (c == kGap)
        return 'g';
    return 'X';
}

// The whole surface, rows joined with '\n' (a trailing '\n' after each row).
inline std::string Art(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x)
            out += ArtChar(s.Pixel(x, y));
        out += '\n';
    }
    return out;
}

// Joins picture rows written one a line in the test.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) {
        out += r;
        out += '\n';
    }
    return out;
}

// A 64-bit FNV-1a hash of a surface's size and pixels: the fingerprint the pixel references
// keep, so a rasteriser change that moves a single pixel changes it.
inline std::uint64_t PixelHash(const Surface& s) {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int v : {s.Width(), s.Height()})
        for (int shift = 0; shift < 32; shift += 8)
            add(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> shift));
    const std::uint8_t* p = s.Data();
    const std::size_t n = static_cast<std::size_t>(s.Width()) * s.Height() * 3;
    for (std::size_t i = 0; i < n; ++i)
        add(p[i]);
    return h;
}

} // namespace kr::gfx::testing
