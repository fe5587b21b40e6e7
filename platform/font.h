// The embedded bitmap font: metrics and glyph bits of the one system font. The glyph
// table is generated (font_data.cpp); drawing text is the device context's business. The
// font is built once, on first use, and never changes after, so every program and thread
// of a process can share it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kr::gfx {

// Bytes a row of a glyph's pixel mask: 16 pixels of 3 bytes, the widest cell.
inline constexpr int kPixelMaskRowBytes = 48;

// The ink of one glyph as row masks: bit 15 of a row is column 0 of the cell, bit 14
// column 1, and so on; columns at and past the advance are always 0.
struct GlyphMask {
    int advance = 0;                     // cell width in pixels, 1..16
    const std::uint16_t* rows = nullptr; // CellHeight() rows, top to bottom
    std::uint16_t inkRows = 0;           // bit y set when row y has any ink
    // The same rows laid out like a surface's rows, kPixelMaskRowBytes a row: the 3 bytes
    // of an ink pixel are 0xFF, all others 0. A row of the cell in a text and a background
    // color is then one masked choice between two runs of those colors, byte by byte.
    const std::uint8_t* pixelMask = nullptr;
};

// The embedded bitmap font (bold, proportional, 16-pixel cells). Glyphs exist for ASCII
// 32..126; any other character is drawn as '?'.
class Font {
public:
    // The one font of the system.
    static const Font& System();
    // (Not copied: the glyphs point into the font's own pixel masks.)
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int CellHeight() const;
    int Advance(char c) const { return Mask(c).advance; } // cell width in pixels
    int TextWidth(std::string_view text) const;           // sum of the advances
    // The average character width of dialog base units: (width of "A".."Z" "a".."z" / 26
    // + 1) / 2, in pixels.
    int AverageCharWidth() const;
    // Whether the glyph of c has an ink pixel at (x, y) within its cell.
    bool Ink(char c, int x, int y) const;
    // The glyph drawn for c, found with one look-up: the table holds an entry for every
    // char value, '?' for those outside 32..126.
    const GlyphMask& Mask(char c) const { return masks_[static_cast<unsigned char>(c)]; }

private:
    Font();
    std::array<GlyphMask, 256> masks_;
    std::vector<std::uint8_t> pixelMasks_; // every glyph's pixel mask, in code order
};

} // namespace kr::gfx
