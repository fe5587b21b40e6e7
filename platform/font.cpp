// The embedded system font: metrics and ink over the generated glyph table.
#include "platform/font.h"

#include "platform/font_data.h"

namespace kr::gfx {

Font::Font() {
    for (int code = 0; code < 256; ++code) {
        const bool inTable = code >= font_data::kFirstChar && code <= font_data::kLastChar;
        const font_data::Glyph& g =
            font_data::kGlyphs[(inTable ? code : '?') - font_data::kFirstChar];
        std::uint16_t inkRows = 0;
        for (int y = 0; y < font_data::kCellHeight; ++y)
            if (g.rows[y] != 0)
                inkRows = static_cast<std::uint16_t>(inkRows | (1u << y));
        masks_[static_cast<std::size_t>(code)] = {g.advance, g.rows, inkRows};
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
    return (letters / 26 + 1) / 2;
}

} // namespace kr::gfx
