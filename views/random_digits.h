// The figures of the Random Numbers Generator: the set sorted in place, the five boxes (in
// alternating upper and lower rows) with their outline and digit colors, and the large
// dot-matrix digits drawn in them. A digit is a glyph of 7 rows x 3 columns (DigitFont); each
// lit cell is a block of ten one-pixel vertical lines, 20 pixels high, with rows 19 pixels
// apart, so that lit neighbours join into solid strokes. A two-digit number has its tens
// glyph in the left half of the box and its units glyph in the right half; a one-digit number
// only the units glyph. Pure functions; the view window paints what they return.
#pragma once

#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kr {

inline constexpr int kRandomNumbers = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphColumns = 3;
inline constexpr int kBlockLines = 10;  // one-pixel lines a lit cell is drawn with
inline constexpr int kBlockHeight = 20; // each line from top to top + 20, the end excluded

// Whether the glyph of `digit` (0..9) is lit at row (0..6, top first) and column (0..2, left
// first). False outside those ranges.
bool DigitLit(int digit, int row, int column);

// Exchange sort of randomSet[1..5], ascending, in place: for i = 1..4, j = i + 1..5, numbers
// i and j are exchanged when number i is greater. randomSet[0] is left alone.
void SortRandomSet(std::array<std::uint8_t, 6>& randomSet);

// Box k (1..5, 1 = the smallest number): its rectangle, outlined with width 5 in `outline`,
// and the color of its digits. Boxes 1, 3, 5 are in the upper row (y 10..180), 2 and 4 in
// the lower one (y 208..378); box k spans x 120 (k - 1) + 18 .. 120 (k - 1) + 140.
struct RandomBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    gfx::Color outline;
    gfx::Color digits;
};
// Throws std::out_of_range for any other k.
RandomBox RandomBoxOf(int k);

// One lit cell: the ten lines x = left .. left + 9, each from (x, top) to (x, top + 20).
struct DigitBlock {
    int left = 0;
    int top = 0;
    friend bool operator==(const DigitBlock&, const DigitBlock&) = default;
};

// The blocks of `number` (1..38; any value 0..99 is laid out the same way) in box k, in paint
// order: glyph row by row, and in each row column by column the tens block (when the number
// has tens) before the units block.
std::vector<DigitBlock> NumberBlocks(int number, int k);

} // namespace kr
