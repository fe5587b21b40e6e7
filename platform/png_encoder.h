// The PNG encoding of a surface, in memory. Writing the bytes to a file is left to
// WriteFileAtomically (core/atomic_file.h); Surface::WritePng does both.
#pragma once

#include "core/status.h"
#include "platform/surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kr::gfx {

// surface as a PNG that decodes to exactly its 8-bit RGB pixels (no alpha, no gamma or text
// chunks), the whole file's bytes: a palette image when the surface has at most 256 colors,
// else RGB. An empty surface is a failure ("the surface is empty"); so is one libpng refuses,
// with its reason.
Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface);

// One text of a PNG file: a keyword and its text. The keyword is 1..79 printable Latin-1
// characters (0x20..0x7E, 0xA1..0xFF) without leading, trailing or consecutive spaces, as
// the PNG standard asks; the text is UTF-8 without control characters other than '\n'.
struct PngText {
    std::string keyword;
    std::string text;
};

// The same encoding with `texts` as text chunks right after the header chunk (IHDR), in the
// order given, so a reader meets them before the pixels: a tEXt chunk for a text of ASCII
// characters only, an uncompressed iTXt chunk (no language tag) for any other. The pixel
// chunks are those EncodePng(surface) writes, untouched. A keyword or text that breaks the
// rules above is a failure naming the keyword.
Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface, std::span<const PngText> texts);

} // namespace kr::gfx
