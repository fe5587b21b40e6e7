// The embedded bitmap font: metrics and glyph bits of the one system font. The glyph
// table is generated (font_data.cpp); drawing text is the device context's business.
#pragma once

#include <string_view>

namespace kr::gfx {

// The embedded bitmap font (bold, proportional, 16-pixel cells). Glyphs exist for ASCII
// 32..126; any other character is drawn as '?'.
class Font {
public:
    // The one font of the system.
    static const Font& System();

    int CellHeight() const;
    int Advance(char c) const;                  // cell width in pixels
    int TextWidth(std::string_view text) const; // sum of the advances
    // The average character width of dialog base units: (width of "A".."Z" "a".."z" / 26
    // + 1) / 2, in pixels.
    int AverageCharWidth() const;
    // Whether the glyph of c has an ink pixel at (x, y) within its cell.
    bool Ink(char c, int x, int y) const;
};

} // namespace kr::gfx
