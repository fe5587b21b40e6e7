// The device context: state, recording and the rasteriser for lines, rectangles, text and
// block copies. The pixel rules are written down once, in device_context.h.
//
// Every call is clipped once, before any pixel is written: the primitive (a rectangle, the
// visible steps of a line, the visible part of a text cell, a block) is intersected with the
// clip rectangle, which lies inside the surface, and what is left is written as spans and
// pixels straight into the surface's rows with no further test. All coordinate arithmetic
// before that is done in 64 bits, so that a call with coordinates anywhere in the int range
// neither overflows nor writes outside the clip; lines are clipped along both axes before
// they are stepped, so a line from far outside costs no more than its visible part.
//
// The views draw many small things (ticks, one-pixel lines, one-character labels), so the
// path of a call that is not recorded is kept short: the entry of a recorded call is built
// out of line, a straight line of the one-pixel solid pen is written in place, a wider
// straight one goes straight to its block, a wide pen's diagonal step is its start cap, its
// line one pixel across is two blocks, and a block's rows are written with stores chosen
// once for its width. Each of these gives exactly the pixels of the general rasteriser
// (RasterLine, line_general.h), which the tests check. Colors are held as 8- and 16-byte
// runs of their pixels; rows whose pixels choose between two colors (text cells, dotted
// guides) are made from byte masks, 0xFF where the ink goes:
// background ^ (mask & (ink ^ background)).
//
// Sections: writing spans (color runs, masked rows, blocks); lines; text; the device
// context's calls (state, recording, lines, rectangles, text, block copies, fills).
#include "platform/device_context.h"

#include "platform/font.h"
#include "platform/line_general.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

namespace kr::gfx {
namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using u8 = std::uint8_t;

// Pens wider than this are drawn this wide: no layout needs more, and it keeps every
// offset far from overflow.
constexpr int kMaxPenWidth = 1024;
// The dot pattern of a dotted pen of width 1: kDotOn pixels on, then off up to kDotPeriod.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

int SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<i64>(
        static_cast<i64>(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int PenWidth(const Pen& pen) {
    return std::clamp(pen.width, 1, kMaxPenWidth);
}
bool DrawsDots(const Pen& pen) {
    return pen.style == PenStyle::Dot && pen.width <= 1;
}

// ---- Writing spans --------------------------------------------------------------------
// A surface row is 3 bytes (R, G, B) a pixel. A span of one color is written from 8-byte
// words of that color held in registers, a text row from a table of four-pixel pieces,
// both in fixed-size copies that the compiler turns into single moves, never byte by byte.

constexpr std::size_t kPixelBytes = 3;

inline void Put(u8* p, Color c) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

// Rows up to this many bytes are written in fixed pieces from a color's runs, longer ones
// by WriteWideBlock.
constexpr std::size_t kNarrowBytes = 64;

// Copies n < 8 bytes (one pixel or two), in two 4-byte pieces from 4 bytes on. The pieces
// may overlap; each copies src[k] to dst[k], so an overlap writes the same bytes twice.
inline void CopyShort(u8* dst, const u8* src, std::size_t n) {
    if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            dst[i] = src[i];
    }
}

inline void Store8(u8* p, u64 word) {
    std::memcpy(p, &word, 8);
}

// 16 bytes as one value, which the compiler keeps in a vector register (GCC's and Clang's
// vector extension: element-wise &, ^ and |, no arithmetic is used).
constexpr std::size_t kBlockBytes = 16;
using Block = u8 __attribute__((vector_size(kBlockBytes)));

inline Block LoadBlock(const u8* p) {
    Block b;
    std::memcpy(&b, p, kBlockBytes);
    return b;
}
inline void StoreBlock(u8* p, Block b) {
    std::memcpy(p, &b, kBlockBytes);
}

// One color as 8-byte words and 16-byte blocks of its pixels repeated: the 8 bytes of a
// span that start at byte o of the span are word[o % 3], the 16 bytes block[o % 3], as the
// pixels repeat every 3 bytes. Blocks 0, 1, 2 lie side by side: 48 bytes, 16 pixels.
struct ColorWords {
    u64 word[3];
    Block block[3];

    explicit ColorWords(Color c)
        : word{Word(c, 0), Word(c, 1), Word(c, 2)},
          // the 48 bytes are words 0, 2, 1, 0, 2, 1; each block is made of two of them in
          // registers (through memory, its loads would wait for the words' stores)
          block{Pair(word[0], word[2]), Pair(word[1], word[0]), Pair(word[2], word[1])} {}

    // The block whose first 8 bytes are `first` and whose last 8 are `second`.
    static Block Pair(u64 first, u64 second) {
        using Words = u64 __attribute__((vector_size(kBlockBytes)));
        return reinterpret_cast<Block>(Words{first, second});
    }

    // word[o] alone: the 8 bytes of a run of color c from byte o (0..2) of a pixel on.
    static u64 Word(Color c, std::size_t o) {
        const u64 r = c.r, g = c.g, b = c.b;
        if constexpr (std::endian::native == std::endian::little) {
            // the pixel's bytes as one number, turned to start at byte o
            const u64 pixel = r | g << 8 | b << 16;
            return Repeated((pixel >> 8 * o | pixel << (24 - 8 * o)) & 0xFFFFFF);
        } else {
            return o == 0 ? Repeated(r, g, b) : o == 1 ? Repeated(g, b, r) : Repeated(b, r, g);
        }
    }

    // The word whose bytes in memory are a, b, c, a, b, c, a, b, whatever the byte order.
    // (Little-endian: the three bytes as one number, repeated by a multiplication, as the
    // copies at bits 0, 24 and 48 do not overlap.)
    static u64 Repeated(u64 a, u64 b, u64 c) {
        if constexpr (std::endian::native == std::endian::little)
            return Repeated(a | b << 8 | c << 16);
        else
            return a << 56 | b << 48 | c << 40 | a << 32 | b << 24 | c << 16 | a << 8 | b;
    }
    static u64 Repeated(u64 pixel) { return pixel * 0x0001'0000'0100'0001u; } // little-endian

    // Writes `bytes` bytes (a whole number of pixels, at least kBlockBytes: WriteWideBlock's
    // rows, the narrower ones WriteBlock writes itself) from p on.
    void Span(u8* p, std::size_t bytes) const {
        std::size_t o = 0;
        for (; o + 3 * kBlockBytes <= bytes; o += 3 * kBlockBytes) {
            StoreBlock(p + o, block[0]);
            StoreBlock(p + o + kBlockBytes, block[1]);
            StoreBlock(p + o + 2 * kBlockBytes, block[2]);
        }
        if (o + kBlockBytes <= bytes) {
            StoreBlock(p + o, block[0]);
            o += kBlockBytes;
            if (o + kBlockBytes <= bytes) {
                StoreBlock(p + o, block[1]);
                o += kBlockBytes;
            }
        }
        if (o < bytes) // the last 16 bytes, overlapping what is written
            StoreBlock(p + bytes - kBlockBytes, block[(bytes - kBlockBytes) % 3]);
    }
};

// Two colors as runs, for rows in which a byte mask chooses between them: a mask byte
// 0xFF takes the ink's byte, 0 the background's, so a run of such a row is
// background ^ (mask & change), change being the ink's bytes ^ the background's.
struct MaskedColors {
    ColorWords background;
    ColorWords change;

    MaskedColors(Color ink, Color bk) : background(bk), change(ink) {
        for (std::size_t k = 0; k < 3; ++k) {
            change.word[k] ^= background.word[k];
            change.block[k] ^= background.block[k];
        }
    }

    // The 16 bytes from byte o on of the row whose mask starts at `mask` (at a pixel's first
    // byte); they must lie in the mask.
    Block BlockAt(const u8* mask, std::size_t o) const {
        return background.block[o % 3] ^ (LoadBlock(mask + o) & change.block[o % 3]);
    }
};

// The 16 (Block) or 8 (u64) bytes from byte `at` on of masked rows, with the colors' runs
// for that byte.
template <class Run> struct MaskedPiece {
    std::size_t at;
    Run background;
    Run change;

    MaskedPiece(const MaskedColors& c, std::size_t o) : at(o) {
        if constexpr (std::is_same_v<Run, Block>) {
            background = c.background.block[o % 3];
            change = c.change.block[o % 3];
        } else {
            background = c.background.word[o % 3];
            change = c.change.word[o % 3];
        }
    }
    // The piece of the row whose mask starts at `mask`.
    Run Of(const u8* mask) const {
        Run m;
        std::memcpy(&m, mask + at, sizeof m);
        return background ^ (m & change);
    }
};

// Writes bytes [from, from + n) (n >= 1) of `rows` masked rows exactly, to p and the rows
// below it, the masks `maskPitch` bytes apart: in at most three pieces that may overlap,
// each made from the mask, or, below 8 bytes, made in a buffer and copied. The mask must
// hold from + n bytes, and at least 48.
void MaskedRowsExact(u8* p, std::ptrdiff_t pitch, const u8* mask, std::size_t maskPitch, int rows,
                     const MaskedColors& colors, std::size_t from, std::size_t n) {
    // The pieces and their colors are chosen once; the colors are held in locals, as the
    // rows' bytes may alias anything.
    if (n >= kBlockBytes) {
        const MaskedPiece<Block> head(colors, from);
        const MaskedPiece<Block> middle(colors, from + kBlockBytes);
        const MaskedPiece<Block> tail(colors, from + n - kBlockBytes);
        for (int i = 0; i < rows; ++i, p += pitch, mask += maskPitch) {
            StoreBlock(p, head.Of(mask));
            if (n > 2 * kBlockBytes)
                StoreBlock(p + kBlockBytes, middle.Of(mask));
            StoreBlock(p + n - kBlockBytes, tail.Of(mask));
        }
    } else if (n >= 8) {
        const MaskedPiece<u64> head(colors, from);
        const MaskedPiece<u64> tail(colors, from + n - 8);
        for (int i = 0; i < rows; ++i, p += pitch, mask += maskPitch) {
            Store8(p, head.Of(mask));
            Store8(p + n - 8, tail.Of(mask));
        }
    } else {
        const MaskedColors c = colors;
        for (int i = 0; i < rows; ++i, p += pitch, mask += maskPitch) {
            u8 row[3 * kBlockBytes];
            for (std::size_t k = 0; k < sizeof row; k += kBlockBytes)
                StoreBlock(row + k, c.BlockAt(mask, k));
            CopyShort(p, row + from, n);
        }
    }
}

// WriteBlock's rows wider than kNarrowBytes, up to the row at `end`: the first from the
// color's words, the others copied from it; or, for a gray (its three bytes equal, as the
// light gray every view is erased with), each row set to its one byte, which stores
// without loading. Out of line, so that the narrow blocks of lines and ticks need none of
// the registers the copies do.
[[gnu::noinline]] void WriteWideBlock(u8* first, std::size_t rowBytes, u8* end,
                                      std::ptrdiff_t pitch, const Color& c) {
    if (c.r == c.g && c.g == c.b) {
        for (u8* row = first; row != end; row += pitch)
            std::memset(row, c.r, rowBytes);
        return;
    }
    ColorWords(c).Span(first, rowBytes);
    for (u8* row = first + pitch; row != end; row += pitch)
        std::memcpy(row, first, rowBytes);
}

// Writes `rows` rows of rowBytes bytes, 8 to 16 (three to five pixels), from first on, each
// `pitch` bytes after the one before, in two 8-byte stores a row: head = ColorWords::Word(c,
// 0) at the row's start, tail = ColorWords::Word(c, 1) at its last 8 bytes, which start
// (rowBytes - 8) % 3 == 1 byte into a pixel, rowBytes being a whole number of pixels.
[[gnu::always_inline]] inline void WriteTwoWordRows(u8* first, std::size_t rowBytes, i64 rows,
                                                    std::ptrdiff_t pitch, u64 head, u64 tail) {
    u8* const end = first + rows * pitch;
    const std::size_t back = rowBytes - 8;
    for (u8* row = first; row != end; row += pitch) {
        Store8(row, head);
        Store8(row + back, tail);
    }
}

// Writes `rows` rows of rowBytes bytes (a whole number of pixels, at least one) of color c,
// the first from `first` on, each `pitch` bytes after the one before. Each row is written
// the same way: the way is chosen once, by the width, and only the words that way stores
// are made.
void WriteBlock(u8* first, std::size_t rowBytes, i64 rows, std::ptrdiff_t pitch, const Color& c) {
    u8* const end = first + rows * pitch;
    auto eachRow = [first, end, pitch](auto write) {
        for (u8* row = first; row != end; row += pitch)
            write(row);
    };
    if (rowBytes >= 8 && rowBytes <= 16) { // bars, ticks, the sides of a frame, pen caps
        WriteTwoWordRows(first, rowBytes, rows, pitch, ColorWords::Word(c, 0),
                         ColorWords::Word(c, 1));
    } else if (rowBytes == 6) { // two pixels: 4 bytes, and 4 more from byte 2 on
        const u64 headWord = ColorWords::Word(c, 0);
        const u64 tailWord = ColorWords::Word(c, 2);
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, &headWord, 4);
        std::memcpy(&tail, &tailWord, 4);
        eachRow([head, tail](u8* row) {
            std::memcpy(row, &head, 4);
            std::memcpy(row + 2, &tail, 4);
        });
    } else if (rowBytes == 3) { // one pixel: 2 bytes and 1
        std::uint16_t head;
        std::memcpy(&head, &c, 2); // r, g
        eachRow([head, last = c.b](u8* row) {
            std::memcpy(row, &head, 2);
            row[2] = last;
        });
    } else if (rowBytes <= kNarrowBytes) { // a text's cells, the digit blocks: 16-byte pieces
        const ColorWords words(c);
        const Block head = words.block[0];
        const Block second = words.block[1];
        const Block third = words.block[2];
        const Block tail = words.block[(rowBytes - kBlockBytes) % 3];
        eachRow([=](u8* row) {
            StoreBlock(row, head);
            if (rowBytes > 2 * kBlockBytes)
                StoreBlock(row + kBlockBytes, second);
            if (rowBytes > 3 * kBlockBytes)
                StoreBlock(row + 2 * kBlockBytes, third);
            StoreBlock(row + rowBytes - kBlockBytes, tail);
        });
    } else {
        WriteWideBlock(first, rowBytes, end, pitch, c);
    }
}

// A rectangle x in [l, r), y in [t, b) in 64-bit coordinates, before it is clipped.
struct Rect64 {
    i64 l, t, r, b;
};

// The part of r inside the clip, as a Rect (its coordinates then lie in the clip).
Rect VisiblePart(const Rect64& r, const Rect& clip) {
    const i64 l = std::max<i64>(r.l, clip.left);
    const i64 t = std::max<i64>(r.t, clip.top);
    const i64 xr = std::min<i64>(r.r, clip.right);
    const i64 b = std::min<i64>(r.b, clip.bottom);
    if (l >= xr || t >= b)
        return {};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(xr), static_cast<int>(b)};
}

// Writes into a surface, never outside the clip.
struct Raster {
    u8* base;             // pixel (0, 0)
    std::ptrdiff_t pitch; // bytes a row
    Rect clip;            // inside the surface's bounds

    Raster(Surface& surface, Rect c)
        : base(surface.Data()), pitch(static_cast<std::ptrdiff_t>(surface.Width()) * 3), clip(c) {}

    // Byte offset of pixel (x, y); only formed for pixels inside the clip.
    std::ptrdiff_t Offset(i64 x, i64 y) const {
        return static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 3;
    }
    u8* At(i64 x, i64 y) const { return base + Offset(x, y); }

    // Fills x in [l, r), y in [t, b) as far as it lies in the clip.
    // (The color is passed by reference: as a value its 3 bytes are put together in memory
    // and read back whole, and the read waits for the writes.)
    void Fill(i64 l, i64 t, i64 r, i64 b, const Color& c) const {
        l = std::max<i64>(l, clip.left);
        t = std::max<i64>(t, clip.top);
        r = std::min<i64>(r, clip.right);
        b = std::min<i64>(b, clip.bottom);
        if (l < r && t < b)
            WriteBlock(At(l, t), static_cast<std::size_t>(r - l) * kPixelBytes, b - t, pitch, c);
    }
};

// ---- Lines ------------------------------------------------------------------------------

// How a line is painted: pen color and width, dots, and what fills the gaps.
struct Stroke {
    Color color;
    int width = 1;       // 1..kMaxPenWidth
    bool dotted = false; // only with width 1
    bool paintGaps = false;
    Color gapColor;
    i64 phase = 0; // dot pattern position of the first pixel, >= 0
};

Stroke StrokeOf(const Pen& pen, Color bk, BkMode mode) {
    Stroke s;
    s.color = pen.color;
    s.width = PenWidth(pen);
    s.dotted = DrawsDots(pen);
    s.paintGaps = mode == BkMode::Opaque;
    s.gapColor = bk;
    return s;
}

// The offset across the major axis of step i of a line of `length` steps that rises by
// `rise` (<= length): round(i * rise / length), ties away from the start, which is
// floor((i * rise + length - ceil(length / 2)) / length). With i <= length < 2^32 and
// rise < 2^32, i * rise <= (2^32 - 1)^2 and the sum stays below 2^64.
struct LineSteps {
    u64 length; // >= 1
    u64 rise;
    u64 bias; // length - ceil(length / 2)

    LineSteps(u64 len, u64 r) : length(len), rise(r), bias(len - (len + 1) / 2) {}

    u64 Numerator(i64 i) const { return static_cast<u64>(i) * rise + bias; }
    u64 OffsetAt(i64 i) const { return Numerator(i) / length; }

    // The first step whose offset is at least target, for 1 <= target <= rise: offset i
    // reaches it exactly when i * rise + bias >= target * length (both below 2^64).
    i64 FirstReaching(u64 target) const {
        return static_cast<i64>((target * length - bias + rise - 1) / rise);
    }

    // The first step in [lo, hi) whose offset is at least target, or hi when there is
    // none (offsets never decrease along the line and never pass the rise).
    i64 FirstAtLeast(i64 target, i64 lo, i64 hi) const {
        if (target <= 0)
            return lo;
        if (static_cast<u64>(target) > rise)
            return hi;
        return std::clamp(FirstReaching(static_cast<u64>(target)), lo, hi);
    }
};

// The dot pattern of 48 pixels (8 periods, 9 blocks) and one period more, so that the 16
// bytes from any byte of the 48 pixels on lie in it, from each phase d on: pixel j is "on"
// when (d + j) % kDotPeriod < kDotOn, its 3 mask bytes 0xFF.
constexpr std::size_t kDotPatternPixels = 8 * kDotPeriod;
constexpr std::size_t kDotPatternBytes = kDotPatternPixels * kPixelBytes;
constexpr std::size_t kDotMaskPixels = kDotPatternPixels + kDotPeriod;
constexpr auto kDotMasks = [] {
    std::array<std::array<u8, kDotMaskPixels * kPixelBytes>, kDotPeriod> masks{};
    for (std::size_t d = 0; d < kDotPeriod; ++d)
        for (std::size_t j = 0; j < kDotMaskPixels; ++j)
            if ((d + j) % kDotPeriod < kDotOn)
                for (std::size_t k = 0; k < kPixelBytes; ++k)
                    masks[d][kPixelBytes * j + k] = 0xFF;
    return masks;
}();

// Paints steps [first, last) of a horizontal dotted line whose gaps are painted, from its
// leftmost pixel p on: step i is "on" when (i + phase) % kDotPeriod < kDotOn. The pixels
// repeat every kDotPeriod, so the 9 blocks of 48 of them, in the order of memory, are made
// once from the pattern of the leftmost pixel's phase and stored along the row; the end is
// written exactly. Leftwards the phase falls by one a pixel of memory: on when
// (d - j) % kDotPeriod < kDotOn, which is the rising pattern from kDotOn - 1 - d.
void HorizontalDots(u8* p, i64 first, i64 last, i64 majorStep, const Stroke& s) {
    const i64 leftmost = majorStep > 0 ? first : last - 1; // the step at p, >= 0
    const int dot = static_cast<int>((leftmost + s.phase) % kDotPeriod);
    const int phase = majorStep > 0 ? dot : (kDotOn - 1 - dot + kDotPeriod) % kDotPeriod;
    const u8* const mask = kDotMasks[static_cast<std::size_t>(phase)].data();
    const MaskedColors colors(s.color, s.gapColor);
    constexpr std::size_t kBlocks = kDotPatternBytes / kBlockBytes;
    Block pattern[kBlocks];
    for (std::size_t k = 0; k < kBlocks; ++k)
        pattern[k] = colors.BlockAt(mask, kBlockBytes * k);
    std::size_t bytes = static_cast<std::size_t>(last - first) * kPixelBytes;
    if (bytes < kBlockBytes) {
        MaskedRowsExact(p, 0, mask, 0, 1, colors, 0, bytes);
        return;
    }
    // Whole patterns while more than a block would be left, then whole blocks, then the
    // last 16 bytes (fewer than 160 are left, so they lie in the mask).
    for (; bytes >= kDotPatternBytes + kBlockBytes; bytes -= kDotPatternBytes)
        for (std::size_t k = 0; k < kBlocks; ++k, p += kBlockBytes)
            StoreBlock(p, pattern[k]);
    for (std::size_t k = 0; kBlockBytes * (k + 1) <= bytes; ++k)
        StoreBlock(p + kBlockBytes * k, pattern[k]);
    if (bytes % kBlockBytes != 0) // overlapping what is written
        StoreBlock(p + bytes - kBlockBytes, colors.BlockAt(mask, bytes - kBlockBytes));
}

// Draws a solid horizontal or vertical line from (x1, y1) towards (x2, y2), end point
// excluded, `width` pixels wide: its steps, widened to [lo, hi] across, are one block, and
// the square start cap [x1 + lo, x1 + hi] x [y1 + lo, y1 + hi] adds to its length (both hold
// the start point, so together they are one block too; for width 1 the cap is the start
// point). Fill clips the block.
void StraightLine(const Raster& r, i64 x1, i64 y1, i64 x2, i64 y2, int width, const Color& color) {
    const i64 lo = -(width - 1) / 2;
    const i64 hi = width / 2;
    if (y1 == y2) {
        const i64 a = std::min(x2 > x1 ? x1 : x2 + 1, x1 + lo);
        const i64 b = std::max(x2 > x1 ? x2 : x1 + 1, x1 + hi + 1);
        r.Fill(a, y1 + lo, b, y1 + hi + 1, color);
    } else {
        const i64 a = std::min(y2 > y1 ? y1 : y2 + 1, y1 + lo);
        const i64 b = std::max(y2 > y1 ? y2 : y1 + 1, y1 + hi + 1);
        r.Fill(x1 + lo, a, x1 + hi + 1, b, color);
    }
}

// The major ranges [first, last] of the two blocks of a wide pen's line from m1 towards m2
// along its major axis (|m2 - m1| = length >= 2) that moves one pixel across. RasterLine gives
// it rise 1: step i keeps the start's offset while i + bias < length, that is up to step
// half - 1 with half = (length + 1) / 2, and the end's from step half to the last. So the
// line is two blocks: the start cap [m1 + lo, m1 + hi] with steps 1 .. half - 1 (the same run
// across, the steps next to the cap's rows), and steps half .. length - 1 one pixel across.
struct OneAcrossRanges {
    i64 startFirst, startLast; // the start's block, the cap's run across
    i64 endFirst, endLast;     // the end's block, one pixel across
};
inline OneAcrossRanges OneAcrossRangesOf(i64 m1, i64 m2, i64 lo, i64 hi) {
    const i64 length = m2 > m1 ? m2 - m1 : m1 - m2;
    const i64 half = (length + 1) / 2;
    if (m2 > m1)
        return {m1 + lo, std::max(m1 + hi, m1 + (half - 1)), m1 + half, m1 + (length - 1)};
    return {std::min(m1 + lo, m1 - (half - 1)), m1 + hi, m1 - (length - 1), m1 - half};
}

// The blocks of a wide pen's short lines, with what they need made once: the clip, the pen's
// half-widths and its color's words, so that a walk of many short steps (LinesTo) pays for
// them once. A block of three to five pixels a row (the pen caps) is two stores a row.
class PenBlocks {
public:
    PenBlocks(const Raster& raster, const Color& color, int width)
        : raster_(raster), color_(color), lo_(-(width - 1) / 2), hi_(width / 2),
          head_(ColorWords::Word(color, 0)), tail_(ColorWords::Word(color, 1)) {}

    // The square start cap at (x, y), [x + lo, x + hi] x [y + lo, y + hi]: all a diagonal
    // step draws, RasterLine's steps being drawn from step 1 on.
    void Cap(i64 x, i64 y) const { Fill(x + lo_, y + lo_, x + hi_ + 1, y + hi_ + 1); }

    // The line from (x1, y1) towards (x2, y2), end point excluded, that moves one pixel
    // across and two or more along: its two blocks (OneAcrossRangesOf), each clipped by Fill,
    // which leaves exactly the pixels of RasterLine's kept steps.
    void OneAcross(i64 x1, i64 y1, i64 x2, i64 y2) const {
        const bool xMajor = y2 - y1 == 1 || y1 - y2 == 1; // |dx| >= 2 then
        const OneAcrossRanges r =
            xMajor ? OneAcrossRangesOf(x1, x2, lo_, hi_) : OneAcrossRangesOf(y1, y2, lo_, hi_);
        if (xMajor) {
            Fill(r.startFirst, y1 + lo_, r.startLast + 1, y1 + hi_ + 1);
            Fill(r.endFirst, y2 + lo_, r.endLast + 1, y2 + hi_ + 1);
        } else {
            Fill(x1 + lo_, r.startFirst, x1 + hi_ + 1, r.startLast + 1);
            Fill(x2 + lo_, r.endFirst, x2 + hi_ + 1, r.endLast + 1);
        }
    }

private:
    // Fills x in [l, r), y in [t, b) as far as it lies in the clip.
    void Fill(i64 l, i64 t, i64 r, i64 b) const {
        l = std::max<i64>(l, raster_.clip.left);
        t = std::max<i64>(t, raster_.clip.top);
        r = std::min<i64>(r, raster_.clip.right);
        b = std::min<i64>(b, raster_.clip.bottom);
        if (l >= r || t >= b)
            return;
        const std::size_t rowBytes = static_cast<std::size_t>(r - l) * kPixelBytes;
        if (rowBytes >= 8 && rowBytes <= 16)
            WriteTwoWordRows(raster_.At(l, t), rowBytes, b - t, raster_.pitch, head_, tail_);
        else
            WriteBlock(raster_.At(l, t), rowBytes, b - t, raster_.pitch, color_);
    }

    Raster raster_;
    Color color_;
    i64 lo_;
    i64 hi_;
    u64 head_; // ColorWords::Word(color, 0) and (color, 1)
    u64 tail_;
};

// A walk of short steps with a pen `Width` (3 to 5) pixels wide, as long as every step is
// one LinesTo writes here: a diagonal step (its start cap) or a line one pixel across and two
// or more down or up (its two blocks along y, OneAcrossRangesOf), with the caps at both ends
// wholly in the clip, so that every pixel of the step, lying between them, is inside too. The
// width is known to the compiler, so each cap's rows are a few stores and the state fits in
// registers; the frame's fields are copied in by value for the same reason (the stores
// could alias anything in memory).
struct SmallPenFrame {
    i64 insideLeft; // the start points whose cap lies in the clip: x - insideLeft in
    i64 insideTop;  // [0, insideX], y - insideTop in [0, insideY]
    u64 insideX;
    u64 insideY;
    u8* base; // the byte of pixel (lo, 0), from which column x's run across starts
    std::ptrdiff_t pitch;
    u64 head; // ColorWords::Word(color, 0) and (color, 1)
    u64 tail;
};

// Draws points from the first on while each is such a step from `at`, moving `at` along;
// returns how many it drew (it stops at the first it does not draw).
template <int Width>
std::size_t WalkSmallPen(const SmallPenFrame frame, Point& at, std::span<const Point> points) {
    constexpr i64 lo = -(Width - 1) / 2;
    constexpr i64 hi = Width / 2;
    constexpr std::size_t rowBytes = Width * kPixelBytes;
    static_assert(rowBytes >= 8 && rowBytes <= 16);
    const SmallPenFrame f = frame;
    auto inside = [&f](i64 x, i64 y) {
        return static_cast<u64>(x - f.insideLeft) <= f.insideX &&
               static_cast<u64>(y - f.insideTop) <= f.insideY;
    };
    // The byte of the pen's run across column x in row y.
    auto run = [&f](i64 x, i64 y) { return f.base + y * f.pitch + x * i64{kPixelBytes}; };
    // Rows [first, last] of the pen's run across column x.
    auto rows = [&](i64 x, i64 first, i64 last) {
        WriteTwoWordRows(run(x, first), rowBytes, last - first + 1, f.pitch, f.head, f.tail);
    };
    i64 x = at.x;
    i64 y = at.y;
    bool atInside = inside(x, y);
    std::size_t drawn = 0;
    for (const Point& p : points) {
        const i64 dx = p.x - x;
        const i64 dy = p.y - y;
        const u64 stepX = static_cast<u64>(dx + 1); // 0 or 2 for one pixel either way
        const u64 stepY = static_cast<u64>(dy + 1);
        if ((stepX & ~u64{2}) != 0 || !atInside)
            break;
        const bool toInside = inside(p.x, p.y);
        if (!toInside)
            break;
        if ((stepY & ~u64{2}) == 0) { // a diagonal step: its start cap, Width rows
            u8* row = run(x, y + lo);
#pragma GCC unroll 5
            for (int r = 0; r < Width; ++r, row += f.pitch) {
                Store8(row, f.head);
                Store8(row + rowBytes - 8, f.tail);
            }
        } else if (stepY > 2) { // a rise or a fall: its two blocks along y
            const OneAcrossRanges r = OneAcrossRangesOf(y, p.y, lo, hi);
            rows(x, r.startFirst, r.startLast);
            rows(p.x, r.endFirst, r.endLast);
        } else {
            break; // one across and none along: a straight line
        }
        x = p.x;
        y = p.y;
        atInside = toInside;
        ++drawn;
    }
    at = {static_cast<int>(x), static_cast<int>(y)};
    return drawn;
}

// Writes n (>= 1) pixels of color c along a row from p on: one or two pixels byte by byte,
// up to 5 in two 8-byte stores made from the color (every tick and short stroke of the
// charts), longer runs by WriteBlock.
[[gnu::always_inline]] inline void WriteThinRow(u8* p, i64 n, std::ptrdiff_t pitch,
                                                const Color& color) {
    const Color c = color; // read before the stores, which could alias it
    if (n <= 2) {
        Put(p, c);
        if (n == 2)
            Put(p + kPixelBytes, c);
    } else if (n <= 5) {
        // The last 8 of the 9 to 15 bytes start (3 n - 8) % 3 == 1 byte into a pixel.
        const u64 head = ColorWords::Word(c, 0);
        const u64 tail = ColorWords::Word(c, 1);
        Store8(p, head);
        Store8(p + n * 3 - 8, tail);
    } else {
        WriteBlock(p, static_cast<std::size_t>(n) * kPixelBytes, 1, pitch, color);
    }
}

// The pixels [first, end) along one axis of a straight line from `from` towards `to` (which
// differ), end point excluded, cut to [lo, hi): the run may be empty.
struct AxisRun {
    i64 first;
    i64 end;
};
inline AxisRun RunWithin(int from, int to, int lo, int hi) {
    return {std::max<i64>(to > from ? from : i64{to} + 1, lo),
            std::min<i64>(to > from ? to : i64{from} + 1, hi)};
}

// Draws a horizontal or vertical line of the one-pixel solid pen from `from` towards `to`
// (which differ in exactly one coordinate), end point excluded: the run of pixels from the
// start point up to the end point, cut to the clip and written in place. These are the
// pixels StraightLine and RasterLine give such a line; it is the path of the ticks, the thin
// axes and the frames, and it needs no registers saved, no block and no stroke.
[[gnu::always_inline]] inline void ThinStraightLine(Surface& surface, const Rect& clip,
                                                    Point from, Point to, const Color& color) {
    const bool across = from.y == to.y; // along a row
    const int fixed = across ? from.y : from.x;
    if (fixed < (across ? clip.top : clip.left) || fixed >= (across ? clip.bottom : clip.right))
        return;
    const AxisRun run = across ? RunWithin(from.x, to.x, clip.left, clip.right)
                               : RunWithin(from.y, to.y, clip.top, clip.bottom);
    if (run.first >= run.end)
        return;
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(surface.Width()) * 3;
    if (across) {
        WriteThinRow(surface.Data() + fixed * pitch + run.first * 3, run.end - run.first, pitch,
                     color);
        return;
    }
    const Color c = color; // read before the stores, which could alias it
    u8* p = surface.Data() + run.first * pitch + fixed * 3;
    for (u8* const end = p + (run.end - run.first) * pitch; p != end; p += pitch)
        Put(p, c);
}

// Draws the line from (x1, y1) towards (x2, y2), end point excluded, by the rules in
// device_context.h; a solid horizontal or vertical one is StraightLine's. Pixel i of the path (i =
// 0 at the start) lies i steps along the major axis; its offset across is LineSteps::OffsetAt(i).
// The steps are clipped along the major axis, then along the minor one (for a wide pen, a step is
// kept while any pixel of its run across lies in the clip), and the kept steps are walked with an
// error term.
void RasterLine(const Raster& r, i64 x1, i64 y1, i64 x2, i64 y2, const Stroke& s) {
    if (x1 == x2 && y1 == y2)
        return;
    const i64 lo = -(s.width - 1) / 2;
    const i64 hi = s.width / 2;
    const bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
    const i64 m1 = xMajor ? x1 : y1;
    const i64 m2 = xMajor ? x2 : y2;
    const i64 n1 = xMajor ? y1 : x1;
    const i64 n2 = xMajor ? y2 : x2;
    const i64 majorStep = m2 > m1 ? 1 : -1;
    const i64 minorStep = n2 >= n1 ? 1 : -1;
    const u64 length = static_cast<u64>(m2 > m1 ? m2 - m1 : m1 - m2); // steps, >= 1
    const u64 rise = static_cast<u64>(n2 >= n1 ? n2 - n1 : n1 - n2);  // <= length

    // A wide pen's square start cap holds step 0 widened (its run across the start point),
    // so its steps are drawn from step 1 on.
    if (s.width > 1)
        r.Fill(x1 + lo, y1 + lo, x1 + hi + 1, y1 + hi + 1, s.color);
    const i64 firstStep = s.width > 1 ? 1 : 0;

    // The steps whose major coordinate lies inside the clip.
    const i64 clipLo = xMajor ? r.clip.left : r.clip.top;
    const i64 clipHi = xMajor ? r.clip.right : r.clip.bottom; // exclusive
    i64 first = majorStep > 0 ? clipLo - m1 : m1 - clipHi + 1;
    i64 last = majorStep > 0 ? clipHi - m1 : m1 - clipLo + 1; // exclusive
    first = std::max<i64>(first, firstStep);
    last = std::min<i64>(last, static_cast<i64>(length));
    if (first >= last)
        return;

    // Of those, the steps whose run across [minor + lo, minor + hi] meets the clip's minor
    // range [minorLo, minorHi), as a range [offsetLo, offsetHi) of offsets.
    const i64 minorLo = xMajor ? r.clip.top : r.clip.left;
    const i64 minorHi = xMajor ? r.clip.bottom : r.clip.right;
    const i64 offsetLo = minorStep > 0 ? minorLo - hi - n1 : n1 - (minorHi - lo) + 1;
    const i64 offsetHi = minorStep > 0 ? minorHi - lo - n1 : n1 - (minorLo - hi) + 1;
    const LineSteps steps(length, rise);
    first = steps.FirstAtLeast(offsetLo, first, last);
    last = steps.FirstAtLeast(offsetHi, first, last);
    if (first >= last)
        return;

    // The error term: the remainder of step i's numerator; the offset grows by one each
    // time it reaches the length. The error stays below the length and the offset at most
    // the rise, both below 2^32.
    const u64 numerator = steps.Numerator(first);
    u64 offset = numerator / length;
    u64 error = numerator % length;
    const i64 major0 = m1 + majorStep * first;
    const i64 minor0 = n1 + minorStep * static_cast<i64>(offset);

    if (s.dotted && rise == 0 && xMajor && s.paintGaps) {
        // A horizontal dotted guide with its gaps painted: the dot pattern of these steps
        // in the order of memory, copied along the row.
        HorizontalDots(r.At(std::min(major0, m1 + majorStep * (last - 1)), n1), first, last,
                       majorStep, s);
        return;
    }
    if (s.width == 1) {
        // Every kept pixel lies in the clip: write them at their byte offsets.
        std::ptrdiff_t at = xMajor ? r.Offset(major0, minor0) : r.Offset(minor0, major0);
        const std::ptrdiff_t majorBytes = majorStep * (xMajor ? 3 : r.pitch);
        const std::ptrdiff_t minorBytes = minorStep * (xMajor ? r.pitch : 3);
        int dot = static_cast<int>((first + s.phase) % kDotPeriod); // phase >= 0
        for (i64 i = first; i < last; ++i) {
            if (!s.dotted || dot < kDotOn)
                Put(r.base + at, s.color);
            else if (s.paintGaps)
                Put(r.base + at, s.gapColor);
            if (++dot == kDotPeriod)
                dot = 0;
            at += majorBytes;
            error += rise;
            if (error >= length) {
                error -= length;
                at += minorBytes;
            }
        }
        return;
    }

    // A wide pen: the steps that share an offset form a block, the run across them
    // widened from lo to hi; each block is one fill (clipped across, as a step is kept
    // when only part of its run is visible). A wide pen always draws solid.
    auto fillBlock = [&](i64 runStart, i64 runEnd, u64 blockOffset) {
        const i64 a = m1 + majorStep * runStart; // the block's first and last steps
        const i64 b = m1 + majorStep * (runEnd - 1);
        const i64 minor = n1 + minorStep * static_cast<i64>(blockOffset);
        const i64 majorMin = std::min(a, b);
        const i64 majorMax = std::max(a, b) + 1;
        if (xMajor)
            r.Fill(majorMin, minor + lo, majorMax, minor + hi + 1, s.color);
        else
            r.Fill(minor + lo, majorMin, minor + hi + 1, majorMax, s.color);
    };
    // Most lines of the charts are one block: their last kept step has the first one's
    // offset, which a multiplication tells.
    if (offset == rise || steps.Numerator(last - 1) < (offset + 1) * length) {
        fillBlock(first, last, offset);
        return;
    }
    // Otherwise a block ends at the first step of the next offset, FirstReaching(offset +
    // 1), which is carried from block to block as a quotient and remainder by the rise:
    // each offset adds the length to its numerator.
    const u64 numeratorNext = (offset + 1) * length - steps.bias + rise - 1; // below 2^64
    i64 nextStart = static_cast<i64>(numeratorNext / rise);
    u64 nextRemainder = numeratorNext % rise;
    const i64 quotient = static_cast<i64>(length / rise);
    const u64 remainder = length % rise;
    for (i64 runStart = first; runStart < last; ++offset) {
        const i64 runEnd = offset < rise ? std::min(nextStart, last) : last;
        fillBlock(runStart, runEnd, offset);
        runStart = runEnd;
        nextStart += quotient;
        nextRemainder += remainder;
        if (nextRemainder >= rise) {
            nextRemainder -= rise;
            ++nextStart;
        }
    }
}

// A rectangle (l, t)-(xr, yb), its outline's pixels included, outlined with a dotted pen:
// the inside and the outline's gaps show the brush, so it is filled all, then the outline is
// gone around clockwise from the top-left corner, the pattern running on. Out of line, so
// that the solid rectangles' path stays short.
[[gnu::noinline]] void DottedRectangle(const Raster& raster, i64 l, i64 t, i64 xr, i64 yb,
                                       Stroke side, const Color& brush) {
    raster.Fill(l, t, xr + 1, yb + 1, brush);
    RasterLine(raster, l, t, xr, t, side);
    side.phase += xr - l;
    RasterLine(raster, xr, t, xr, yb, side);
    side.phase += yb - t;
    RasterLine(raster, xr, yb, l, yb, side);
    side.phase += xr - l;
    RasterLine(raster, l, yb, l, t, side);
}

// A solid rectangle whose bands do not meet: the block `outer` with its inside `hole` in the
// brush and the rest, four bands, in the ink: the hole, then the top and bottom bands at full
// width and the sides between them, each pixel written once. The hole is left as it is where
// the surface is known to hold the brush already (a chart's framed box drawn over the erase
// that starts its paint); the surface is asked before the raster takes its rows, which ends
// what it knows. Out of line, so that the rectangles whose bands meet, such as the one-pixel
// marks of a map, keep a short path.
[[gnu::noinline]] void OutlinedRectangle(Surface& surface, const Rect& clip, const Rect64& outer,
                                         const Rect64& hole, const Color& ink, const Color& brush) {
    const bool fillHole = !surface.KnownFilled(VisiblePart(hole, clip), brush);
    const Raster raster(surface, clip);
    if (fillHole)
        raster.Fill(hole.l, hole.t, hole.r, hole.b, brush);
    raster.Fill(outer.l, outer.t, outer.r, hole.t, ink); // top, full width
    raster.Fill(outer.l, hole.b, outer.r, outer.b, ink); // bottom, full width
    raster.Fill(outer.l, hole.t, hole.l, hole.b, ink);   // left, between them
    raster.Fill(hole.r, hole.t, outer.r, hole.b, ink);   // right, between them
}

// ---- Text -------------------------------------------------------------------------------
// An opaque text's cells are written glyph by glyph, from the glyphs' pixel masks (font.h):
// a cell row is the background run with the text color's bytes where the mask's are 0xFF,
// made 16 (or 8) bytes at a time. A glyph whose blocks end inside the text's visible row
// writes them whole, running on past its cell into the cells after it, which are written
// after it and so over it; the first glyph when the clip cuts it, and the glyphs whose
// blocks would run past the visible row, are written exactly.

// Writes the first Blocks blocks of `rows` cell rows, from mask rows `mask` on, to p and
// the rows below it.
template <std::size_t Blocks>
void CellRows(u8* p, std::ptrdiff_t pitch, const u8* mask, int rows, const MaskedColors& colors) {
    const MaskedColors c = colors; // copied: the rows' bytes may alias anything
    for (int i = 0; i < rows; ++i, p += pitch, mask += kPixelMaskRowBytes) {
        StoreBlock(p, c.BlockAt(mask, 0));
        if constexpr (Blocks > 1)
            StoreBlock(p + kBlockBytes, c.BlockAt(mask, kBlockBytes));
        if constexpr (Blocks > 2)
            StoreBlock(p + 2 * kBlockBytes, c.BlockAt(mask, 2 * kBlockBytes));
    }
}

// Makes the entry of a call, its fields set by `fields` and its clip `clip`, and hands it
// to the recorder. Out of line, so that a call that is not recorded pays one test for it.
template <class Fields>
[[gnu::noinline]] void Record(Recorder& recorder, DrawEntry::Call call, Rect clip,
                              const Fields& fields) {
    DrawEntry e;
    e.call = call;
    fields(e);
    e.clip = clip;
    recorder.Record(e);
}

} // namespace

void RasterLineGeneral(Surface& surface, Rect clip, Point from, Point to, const Pen& pen,
                       Color bk, BkMode mode) {
    RasterLine(Raster(surface, clip.Intersect(surface.Bounds())), from.x, from.y, to.x, to.y,
               StrokeOf(pen, bk, mode));
}

struct TextRuns {
    Color ink;
    Color bk;
    MaskedColors colors;
    TextRuns(Color text, Color background) : ink(text), bk(background), colors(text, background) {}
};

const char* CallName(DrawEntry::Call call) {
    switch (call) {
    case DrawEntry::Call::MoveTo:
        return "MoveTo";
    case DrawEntry::Call::LineTo:
        return "LineTo";
    case DrawEntry::Call::Rectangle:
        return "Rectangle";
    case DrawEntry::Call::TextOut:
        return "TextOut";
    case DrawEntry::Call::BitBlt:
        return "BitBlt";
    case DrawEntry::Call::FillRect:
        return "FillRect";
    }
    return "?";
}

DeviceContext::DeviceContext(Surface& surface, Rect clip, Recorder* recorder)
    : surface_(&surface), clip_(clip.Intersect(surface.Bounds())), recorder_(recorder),
      font_(&Font::System()) {}

DeviceContext::~DeviceContext() = default;

void DeviceContext::RecordMoveTo(int x, int y) {
    Record(*recorder_, DrawEntry::Call::MoveTo, clip_, [x, y](DrawEntry& e) { e.p1 = {x, y}; });
}

// The line from the current position to (x, y). A thin straight line is written in place;
// a wider straight one (one block), a wide pen's diagonal step (its cap) and any other line
// (stepped) go out of line, each to a function of its own, so that none of them pays for the
// set-up of another and a tick's line saves no registers.
[[gnu::always_inline]] inline void DeviceContext::StrokeTo(int x, int y) {
    const Point from = std::exchange(position_, Point{x, y});
    const bool straight = (from.x == x) != (from.y == y);
    if (straight && pen_.style == PenStyle::Solid && pen_.width <= 1)
        ThinStraightLine(*surface_, clip_, from, {x, y}, pen_.color);
    else if (straight && !DrawsDots(pen_))
        WideStraightLineTo(from.x, from.y, x, y);
    else if (pen_.width > 1 && x != from.x && static_cast<u64>(i64{x} - from.x + 1) <= 2 &&
             static_cast<u64>(i64{y} - from.y + 1) <= 2)
        // A diagonal step of a wide pen (the trend's walk is made of them) is its start cap
        // alone: RasterLine draws the cap, then the steps from step 1 on, and it has none.
        StartCapAt(from.x, from.y);
    else if (pen_.width > 1 && x != from.x &&
             (static_cast<u64>(i64{x} - from.x + 1) <= 2 ||
              static_cast<u64>(i64{y} - from.y + 1) <= 2))
        // Not straight, so y differs too; one pixel across, many along (the trend's climbs).
        OneAcrossLineTo(from.x, from.y, x, y);
    else
        SteppedLineTo(from.x, from.y, x, y);
}

void DeviceContext::LineTo(int x, int y) {
    if (recorder_) {
        RecordedLineTo(x, y);
        return;
    }
    StrokeTo(x, y);
}

void DeviceContext::WideStraightLineTo(int x1, int y1, int x2, int y2) {
    StraightLine(Raster(*surface_, clip_), x1, y1, x2, y2, PenWidth(pen_), pen_.color);
}

void DeviceContext::SteppedLineTo(int x1, int y1, int x2, int y2) {
    RasterLine(Raster(*surface_, clip_), x1, y1, x2, y2, StrokeOf(pen_, bkColor_, bkMode_));
}

void DeviceContext::StartCapAt(int x, int y) {
    PenBlocks(Raster(*surface_, clip_), pen_.color, PenWidth(pen_)).Cap(x, y);
}

void DeviceContext::OneAcrossLineTo(int x1, int y1, int x2, int y2) {
    PenBlocks(Raster(*surface_, clip_), pen_.color, PenWidth(pen_)).OneAcross(x1, y1, x2, y2);
}

void DeviceContext::LinesTo(std::span<const Point> points) {
    if (recorder_) {
        for (const Point& p : points)
            RecordedLineTo(p.x, p.y);
        return;
    }
    // Runs of the walk's own steps with a pen of three to five pixels go to WalkSmallPen, with
    // the pen's set-up made once; every other point (near the clip's edges, another kind of
    // line, another pen) is drawn as LineTo draws it.
    const int width = PenWidth(pen_);
    const i64 lo = -(width - 1) / 2;
    const i64 hi = width / 2;
    const i64 insideWidth = i64{clip_.right} - hi - 1 - (i64{clip_.left} - lo);
    const i64 insideHeight = i64{clip_.bottom} - hi - 1 - (i64{clip_.top} - lo);
    if (width < 3 || width > 5 || insideWidth < 0 || insideHeight < 0) {
        for (const Point& p : points)
            StrokeTo(p.x, p.y);
        return;
    }
    const Raster raster(*surface_, clip_);
    const SmallPenFrame frame{i64{clip_.left} - lo,
                              i64{clip_.top} - lo,
                              static_cast<u64>(insideWidth),
                              static_cast<u64>(insideHeight),
                              raster.base + lo * static_cast<i64>(kPixelBytes),
                              raster.pitch,
                              ColorWords::Word(pen_.color, 0),
                              ColorWords::Word(pen_.color, 1)};
    for (std::size_t i = 0; i < points.size();) {
        const std::span<const Point> rest = points.subspan(i);
        i += width == 3   ? WalkSmallPen<3>(frame, position_, rest)
             : width == 4 ? WalkSmallPen<4>(frame, position_, rest)
                          : WalkSmallPen<5>(frame, position_, rest);
        if (i < points.size()) {
            StrokeTo(points[i].x, points[i].y);
            ++i;
        }
    }
}

void DeviceContext::RecordedLineTo(int x, int y) {
    Record(*recorder_, DrawEntry::Call::LineTo, clip_, [this, x, y](DrawEntry& e) {
        e.p1 = position_;
        e.p2 = {x, y};
        e.pen = pen_;
        e.bkColor = bkColor_;
        e.bkMode = bkMode_;
    });
    StrokeTo(x, y);
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (recorder_)
        Record(*recorder_, DrawEntry::Call::Rectangle, clip_,
               [this, left, top, right, bottom](DrawEntry& e) {
                   e.rect = {left, top, right, bottom};
                   e.pen = pen_;
                   e.brush = brush_;
               });
    i64 l = std::min(left, right), r = std::max(left, right);
    i64 t = std::min(top, bottom), b = std::max(top, bottom);
    if (l == r || t == b)
        return;
    const i64 xr = r - 1; // the outline's right and bottom pixels
    const i64 yb = b - 1;
    if (DrawsDots(pen_) && l < xr && t < yb) {
        DottedRectangle(Raster(*surface_, clip_), l, t, xr, yb, StrokeOf(pen_, bkColor_, bkMode_),
                        brush_.color);
        return;
    }
    // Solid outline (a one-pixel-wide or -high rectangle is all outline): four bands
    // centred on the outline pixels, meeting in square corners, drawn over the brush. The
    // bands cover the columns [l, l + hi] and [xr + lo, xr] and the rows [t, t + hi] and
    // [yb + lo, yb] of the rectangle, so the brush shows only in the hole between them,
    // [l + hi + 1, xr + lo) x [t + hi + 1, yb + lo), and each pixel is written once: the
    // hole with the brush, then the bands.
    const int width = PenWidth(pen_);
    const i64 lo = -(width - 1) / 2;
    const i64 hi = width / 2;
    if (l + hi + 1 >= xr + lo || t + hi + 1 >= yb + lo) { // the bands meet: one block
        Raster(*surface_, clip_).Fill(l + lo, t + lo, xr + hi + 1, yb + hi + 1, pen_.color);
        return;
    }
    OutlinedRectangle(*surface_, clip_, Rect64{l + lo, t + lo, xr + hi + 1, yb + hi + 1},
                      Rect64{l + hi + 1, t + hi + 1, xr + lo, yb + lo}, pen_.color, brush_.color);
}

void DeviceContext::TextOut(int x, int y, std::string_view text, int count) {
    const std::string_view drawn =
        text.substr(0, static_cast<std::size_t>(std::clamp<i64>(count, 0, text.size())));
    if (recorder_)
        Record(*recorder_, DrawEntry::Call::TextOut, clip_, [this, x, y, drawn](DrawEntry& e) {
            e.p1 = {x, y};
            e.text = std::string(drawn);
            e.textColor = textColor_;
            e.bkColor = bkColor_;
            e.bkMode = bkMode_;
        });
    const Font& font = *font_;
    // The visible rows of the cells, as glyph rows [rowFirst, rowEnd).
    const i64 top = std::max<i64>(y, clip_.top);
    const i64 bottom = std::min<i64>(static_cast<i64>(y) + font.CellHeight(), clip_.bottom);
    if (top >= bottom)
        return;
    const int rowFirst = static_cast<int>(top - y);
    const int rowEnd = static_cast<int>(bottom - y);
    // The visible characters [firstChar, endChar): the cells that meet the clip's columns,
    // the first one from its column `skip` on. Together they cover the text's visible
    // columns [left, right).
    std::size_t firstChar = 0;
    i64 cellLeft = x;
    while (firstChar < drawn.size() && cellLeft + font.Advance(drawn[firstChar]) <= clip_.left)
        cellLeft += font.Advance(drawn[firstChar++]);
    if (firstChar == drawn.size() || cellLeft >= clip_.right)
        return;
    const int skip = static_cast<int>(std::max<i64>(clip_.left - cellLeft, 0));
    const i64 left = cellLeft + skip;
    std::size_t endChar = firstChar;
    i64 cellRight = cellLeft;
    unsigned inkRows = 0; // rows where any visible glyph has ink
    for (; endChar < drawn.size() && cellRight < clip_.right; ++endChar) {
        const GlyphMask& glyph = font.Mask(drawn[endChar]);
        cellRight += glyph.advance;
        inkRows |= glyph.inkRows;
    }
    const i64 right = std::min<i64>(cellRight, clip_.right);
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * kPixelBytes;
    const Raster r(*surface_, clip_);

    if (bkMode_ == BkMode::Transparent) {
        // Only the ink pixels, found from the left by counting leading zeros.
        for (int gy = rowFirst; gy < rowEnd; ++gy) {
            u8* const p = r.At(left, static_cast<i64>(y) + gy);
            i64 at = 0; // pixel column of the cell within [left, right)
            const i64 width = right - left;
            for (std::size_t k = firstChar; k < endChar; ++k) {
                const GlyphMask& glyph = font.Mask(drawn[k]);
                unsigned mask = glyph.rows[gy];
                const int shift = k == firstChar ? skip : 0;
                mask = (mask << shift) & 0xFFFFu;
                if (width - at < 16) // the columns past `right` are not drawn
                    mask &= 0xFFFFu << (16 - (width - at));
                while (mask != 0) {
                    const int col = std::countl_zero(static_cast<std::uint16_t>(mask));
                    Put(p + (at + col) * 3, textColor_);
                    mask &= ~(0x8000u >> col);
                }
                at += glyph.advance - shift;
            }
        }
        return;
    }

    // Opaque: the rows of [rowFirst, rowEnd) from the first to the last with ink in some
    // visible glyph, [inkFirst, inkEnd), are written glyph by glyph; the others are
    // background.
    const unsigned visibleRows = inkRows & ~((1u << rowFirst) - 1) & ((1u << rowEnd) - 1);
    const int inkFirst = visibleRows != 0 ? std::countr_zero(visibleRows) : rowEnd;
    const int inkEnd = visibleRows != 0 ? std::bit_width(visibleRows) : rowEnd;
    if (rowFirst < inkFirst)
        WriteBlock(r.At(left, top), rowBytes, inkFirst - rowFirst, r.pitch, bkColor_);
    if (inkEnd < rowEnd)
        WriteBlock(r.At(left, static_cast<i64>(y) + inkEnd), rowBytes, rowEnd - inkEnd, r.pitch,
                   bkColor_);
    if (inkFirst == inkEnd)
        return;
    if (!textRuns_)
        textRuns_ = std::make_unique<TextRuns>(textColor_, bkColor_);
    else if (textRuns_->ink != textColor_ || textRuns_->bk != bkColor_)
        *textRuns_ = TextRuns(textColor_, bkColor_);
    const MaskedColors& colors = textRuns_->colors;
    u8* const inkRowStart = r.At(left, static_cast<i64>(y) + inkFirst);
    const int rows = inkEnd - inkFirst;
    std::size_t at = 0; // where the cell's first visible column lies in the visible row
    for (std::size_t k = firstChar; k < endChar; ++k) {
        const GlyphMask& glyph = font.Mask(drawn[k]);
        const u8* const mask = glyph.pixelMask + std::size_t{kPixelMaskRowBytes} * inkFirst;
        const std::size_t cellBytes = static_cast<std::size_t>(glyph.advance) * kPixelBytes;
        const std::size_t from = k == firstChar ? static_cast<std::size_t>(skip) * kPixelBytes : 0;
        u8* const p = inkRowStart + at;
        const std::size_t blocks = (cellBytes + kBlockBytes - 1) / kBlockBytes;
        if (from == 0 && at + blocks * kBlockBytes <= rowBytes) {
            if (blocks == 1)
                CellRows<1>(p, r.pitch, mask, rows, colors);
            else if (blocks == 2)
                CellRows<2>(p, r.pitch, mask, rows, colors);
            else
                CellRows<3>(p, r.pitch, mask, rows, colors);
        } else {
            MaskedRowsExact(p, r.pitch, mask, kPixelMaskRowBytes, rows, colors, from,
                            std::min(cellBytes - from, rowBytes - at));
        }
        at += cellBytes - from;
    }
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    if (recorder_)
        Record(*recorder_, DrawEntry::Call::BitBlt, clip_, [x, y, w, h, sx, sy](DrawEntry& e) {
            e.p1 = {x, y};
            e.rect = {sx, sy, SaturatedSum(sx, w), SaturatedSum(sy, h)};
        });
    // Destination pixels inside the clip whose source pixel exists; the rest are left alone.
    const i64 dx = static_cast<i64>(sx) - x; // source = destination + (dx, dy)
    const i64 dy = static_cast<i64>(sy) - y;
    const i64 left = std::max<i64>({x, clip_.left, -dx});
    const i64 top = std::max<i64>({y, clip_.top, -dy});
    const i64 right = std::min<i64>({static_cast<i64>(x) + w, clip_.right, source.Width() - dx});
    const i64 bottom = std::min<i64>({static_cast<i64>(y) + h, clip_.bottom, source.Height() - dy});
    if (left >= right || top >= bottom)
        return;
    if (&source == surface_) {
        // A copy within one surface reads what it may already have written: pixel by
        // pixel, rows top to bottom, each left to right, as the rule has always been.
        for (i64 py = top; py < bottom; ++py)
            for (i64 px = left; px < right; ++px)
                surface_->SetPixel(
                    static_cast<int>(px), static_cast<int>(py),
                    source.Pixel(static_cast<int>(px + dx), static_cast<int>(py + dy)));
        return;
    }
    const Raster r(*surface_, clip_);
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * kPixelBytes;
    const std::ptrdiff_t sourcePitch = static_cast<std::ptrdiff_t>(source.Width()) * 3;
    for (i64 py = top; py < bottom; ++py)
        std::memcpy(r.At(left, py), source.Data() + (py + dy) * sourcePitch + (left + dx) * 3,
                    rowBytes);
}

void DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    if (recorder_)
        Record(*recorder_, DrawEntry::Call::FillRect, clip_, [&](DrawEntry& e) {
            e.rect = rect;
            e.brush = brush;
        });
    surface_->Fill(rect.Intersect(clip_), brush.color);
}

} // namespace kr::gfx
