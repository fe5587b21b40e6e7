// The embedded system font: metrics and ink over the generated glyph table.
#include "platform/font_data.h"
#include "platform/font.h"

namespace kr::gfx {
namespace {

// The glyph drawn for c; characters outside 32..126 are drawn as '?'.
const font_data::Glyph& GlyphOf(char c) {
    const int code = static_cast<unsigned char>(c);
    if (code < font_data::kFirstChar || code > font_data::kLastChar)
        return font_data::kGlyphs['?' - font_data::kFirstChar];
    return font_data::kGlyphs[code - font_data::kFirstChar];
}

} // namespace

const Font& Font::System() {
    static const Font font;
    return font;
}

int Font::CellHeight() const {
    return font_data::kCellHeight;
}

int Font::Advance(char c) const {
    return GlyphOf(c).advance;
}

int Font::TextWidth(std::string_view text) const {
    int width = 0;
    for (char c : text)
        width += Advance(c);
    return width;
}

bool Font::Ink(char c, int x, int y) const {
    const font_data::Glyph& g = GlyphOf(c);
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
