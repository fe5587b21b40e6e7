// fontgen: renders the printable ASCII characters (32..126) of a TrueType face into the
// monochrome glyph table of our embedded system font and prints it as C++ source.
//
// Usage: fontgen <font.ttf> <pixel-size> <baseline-row> > platform/font_data.cpp
//
// Each glyph lives in a cell of kCellHeight (16) rows; the baseline sits on the given row
// (counted from the top of the cell). Glyphs are rendered with FreeType's monochrome hinter
// (FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO), so every pixel is ink or paper. A glyph's
// advance is its hinted advance, widened when the ink reaches past it so no ink is lost.
// Ink left of the pen position (negative bearing) is shifted right into the cell. The ten
// digits are padded to their widest advance, ink centred, so numbers right-align. At small
// sizes the hinter can join the dots of 'i' and 'j' to their stems, which makes 'i' the same
// as 'l'; the row just above the x-height (the top row of 'x') is then cleared in both.
//
// Only this tool needs FreeType; the generated table is committed and the program builds
// without it. Build and run from the repository's root (each command on one line):
//   c++ -std=c++20 -O2 tools/fontgen/fontgen.cpp
//       $(pkg-config --cflags --libs freetype2) -o /tmp/fontgen
//   /tmp/fontgen /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf 12 12
//       > platform/font_data.cpp
//   clang-format -i platform/font_data.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCellHeight = 16;
constexpr int kMaxWidth = 16; // a row is stored in 16 bits, column 0 in the top bit
constexpr int kFirst = 32;
constexpr int kLast = 126;

struct Glyph {
    int advance = 0;
    std::array<std::vector<bool>, kCellHeight> rows; // each row advance pixels wide
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fontgen: %s\n", what.c_str());
    std::exit(1);
}

Glyph Render(FT_Face face, int code, int baseline) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
        Fail("cannot render character " + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && slot->bitmap.width != 0)
        Fail("character " + std::to_string(code) + " is not monochrome");
    const int left = slot->bitmap_left;
    const int shift = left < 0 ? -left : 0;
    const int inkWidth = static_cast<int>(slot->bitmap.width);
    const int hinted = static_cast<int>((slot->advance.x + 32) >> 6);
    Glyph g;
    g.advance = std::max(hinted, left + shift + inkWidth);
    if (g.advance > kMaxWidth)
        Fail("character " + std::to_string(code) + " is wider than 16 pixels");
    for (auto& row : g.rows)
        row.assign(static_cast<std::size_t>(g.advance), false);
    const int top = baseline - slot->bitmap_top; // cell row of the bitmap's first row
    for (int by = 0; by < static_cast<int>(slot->bitmap.rows); ++by) {
        const int y = top + by;
        const unsigned char* src = slot->bitmap.buffer + by * slot->bitmap.pitch;
        for (int bx = 0; bx < inkWidth; ++bx) {
            if (!(src[bx / 8] & (0x80 >> (bx % 8))))
                continue;
            if (y < 0 || y >= kCellHeight)
                Fail("character " + std::to_string(code) + " has ink outside the cell rows");
            g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(left + shift + bx)] = true;
        }
    }
    return g;
}

// Widens a glyph to the given advance, adding paper columns on both sides (the extra one
// on the right).
void Pad(Glyph& g, int advance) {
    const int extra = advance - g.advance;
    const int before = extra / 2;
    for (auto& row : g.rows) {
        std::vector<bool> wide(static_cast<std::size_t>(advance), false);
        for (int x = 0; x < g.advance; ++x)
            wide[static_cast<std::size_t>(x + before)] = row[static_cast<std::size_t>(x)];
        row = std::move(wide);
    }
    g.advance = advance;
}

bool RowHasInk(const Glyph& g, int y) {
    for (bool ink : g.rows[static_cast<std::size_t>(y)])
        if (ink)
            return true;
    return false;
}

// Clears the row above the x-height in glyph c when the dot touches the stem there.
void SeparateDot(std::vector<Glyph>& glyphs, char c) {
    const Glyph& x = glyphs[static_cast<std::size_t>('x' - kFirst)];
    int xTop = 0;
    while (xTop < kCellHeight && !RowHasInk(x, xTop))
        ++xTop;
    Glyph& g = glyphs[static_cast<std::size_t>(c - kFirst)];
    if (xTop < 2 || xTop >= kCellHeight || !RowHasInk(g, xTop - 1) || !RowHasInk(g, xTop - 2))
        return; // a blank row already separates the dot, or there is no room for one
    auto& row = g.rows[static_cast<std::size_t>(xTop - 1)];
    row.assign(row.size(), false);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        Fail("usage: fontgen <font.ttf> <pixel-size> <baseline-row>");
    const std::string path = argv[1];
    const int size = std::atoi(argv[2]);
    const int baseline = std::atoi(argv[3]);
    if (size <= 0 || baseline <= 0 || baseline >= kCellHeight)
        Fail("bad pixel size or baseline row");

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib))
        Fail("cannot start FreeType");
    if (FT_New_Face(lib, path.c_str(), 0, &face))
        Fail("cannot open " + path);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)))
        Fail("cannot set pixel size");

    std::vector<Glyph> glyphs;
    for (int c = kFirst; c <= kLast; ++c)
        glyphs.push_back(Render(face, c, baseline));
    SeparateDot(glyphs, 'i');
    SeparateDot(glyphs, 'j');
    int digit = 0;
    for (int c = '0'; c <= '9'; ++c)
        digit = std::max(digit, glyphs[static_cast<std::size_t>(c - kFirst)].advance);
    for (int c = '0'; c <= '9'; ++c)
        Pad(glyphs[static_cast<std::size_t>(c - kFirst)], digit);

    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf(
        "// The embedded system font: a bold proportional face in 16-pixel cells, characters\n"
        "// 32..126. Generated by tools/fontgen; do not edit by hand.\n//\n");
    std::printf("// Source font: %s (%s %s), from the DejaVu fonts.\n", name.c_str(),
                face->family_name, face->style_name);
    std::printf("// Licence: Bitstream Vera licence with DejaVu changes in the public domain;\n"
                "// see platform/FONT-LICENSE.\n");
    std::printf(
        "// Rendering: FreeType monochrome hinting at a pixel size of %d, baseline on row %d\n"
        "// of the 16-row cell; digits padded to a common advance of %d pixels; the dots of\n"
        "// 'i' and 'j' kept apart from their stems by a blank row.\n//\n",
        size, baseline, digit);
    std::printf("// Command (fontgen built as described in tools/fontgen/fontgen.cpp):\n"
                "//   /tmp/fontgen %s %d %d\n//       > platform/font_data.cpp\n"
                "//   clang-format -i platform/font_data.cpp\n//\n",
                path.c_str(), size, baseline);
    std::printf(
        "// Layout: one Glyph a character in code order; rows top to bottom, column 0 of the\n"
        "// cell in bit 15 of a row, columns at and past the advance always 0.\n"
        "// Sections: one, kGlyphs, in code order; each glyph under the comment\n"
        "// \"'c' (code), advance n\" and its picture, '#' an inked pixel.\n\n");
    std::printf("#include \"platform/font_data.h\"\n\nnamespace kr::gfx::font_data {\n\n");
    std::printf("const Glyph kGlyphs[kGlyphCount] = {\n");
    for (int c = kFirst; c <= kLast; ++c) {
        const Glyph& g = glyphs[static_cast<std::size_t>(c - kFirst)];
        std::printf("    // '%c' (%d), advance %d\n", c, c, g.advance);
        for (int y = 0; y < kCellHeight; ++y) {
            std::printf("    // ");
            for (int x = 0; x < g.advance; ++x)
                std::printf("%c", g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                                      ? '#'
                                      : '.');
            std::printf("\n");
        }
        std::printf("    {%d, {", g.advance);
        for (int y = 0; y < kCellHeight; ++y) {
            unsigned bits = 0;
            for (int x = 0; x < g.advance; ++x)
                if (g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                    bits |= 0x8000u >> x;
            std::printf("%s0x%04X", y ? ", " : "", bits);
        }
        std::printf("}},\n");
    }
    std::printf("};\n\n} // namespace kr::gfx::font_data\n");
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
