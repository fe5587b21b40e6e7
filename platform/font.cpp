// The embedded system font: metrics and ink over the generated glyph table.
#include "platform/font.h"

#include "platform/font_data.h"

#include <algorithm>

namespace kr::gfx {

// Builds the glyph look-ups once, so that later queries are plain table reads. The constructor
// first expands the 16-bit rows of each glyph into byte masks, then points an entry for each of
// the 256 byte values at its glyph. Advance, TextWidth and Ink all go through those entries.
Font::Font() {
    constexpr std::size_t kMaskBytes = std::size_t{kPixelMaskRowBytes} * font_data::kCellHeight;
    // Sized in full before any pointer into it is taken; growing it later would leave the
    // pixelMask pointers dangling.
    pixelMasks_.assign(kMaskBytes * font_data::kGlyphCount, 0);
    for (int i = 0; i < font_data::kGlyphCount; ++i) {
        std::uint8_t* mask = &pixelMasks_[kMaskBytes * static_cast<std::size_t>(i)];
        for (int y = 0; y < font_data::kCellHeight; ++y)
            for (int x = 0; x < 16; ++x)
                if ((font_data::kGlyphs[i].rows[y] & (0x8000u >> x)) != 0)
                    std::fill_n(mask + kPixelMaskRowBytes * y + 3 * x, 3, std::uint8_t{0xFF});
    }
    for (int code = 0; code < 256; ++code) {
        const bool inTable = code >= font_data::kFirstChar && code <= font_data::kLastChar;
        // With the table starting at 32, code 200 takes '?' (63) and so index 31, sharing that
        // glyph's rows and pixel mask.
        const int index = (inTable ? code : '?') - font_data::kFirstChar;
        const font_data::Glyph& g = font_data::kGlyphs[index];
        std::uint16_t inkRows = 0;
        for (int y = 0; y < font_data::kCellHeight; ++y)
            if (g.rows[y] != 0)
                inkRows = static_cast<std::uint16_t>(inkRows | (1u << y));
        masks_[static_cast<std::size_t>(code)] = {
            g.advance, g.rows, inkRows, &pixelMasks_[kMaskBytes * static_cast<std::size_t>(index)]};
    }
}

const Font& Font::System() {
    static const Font font;
    return font;
}

int Font::CellHeight() const {
    return font_data::kCellHeight;
}

int Font::TextWidth(std::string_view text) const {
    int width = 0;
    for (char c : text)
        width += Advance(c);
    return width;
}

bool Font::Ink(char c, int x, int y) const {
    const GlyphMask& g = Mask(c);
    if (x < 0 || x >= g.advance || y < 0 || y >= font_data::kCellHeight)
        return false;
    return (g.rows[y] & (0x8000u >> x)) != 0;
}

int Font::AverageCharWidth() const {
    // Dialog base units: the width of the 52 letters, as the old platform measured it.
    const int letters = TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds letters / 52 in integers: a sum of 390 gives 15, then 16 / 2 = 8 for 7.5.
    return (letters / 26 + 1) / 2;
}

} // namespace kr::gfx
