// Pixel pictures for the graphics tests: a region of a surface as rows of characters, one
// character a pixel, so an expected picture can be written next to the call that draws it.
#pragma once

#include "platform/surface.h"

#include <string>
#include <utility>
#include <vector>

namespace kr::gfx::testing {

inline constexpr Color kPaper{255, 255, 255};
inline constexpr Color kInk{0, 0, 0};
inline constexpr Color kRedInk{255, 0, 0};
inline constexpr Color kGap{0, 0, 255};

// '.' paper, '#' black, 'r' red, 'g' gap blue; any other colour is 'X'.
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

} // namespace kr::gfx::testing
