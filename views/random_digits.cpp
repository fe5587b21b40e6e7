// Glyphs, boxes and sorting of the Random Numbers Generator (see random_digits.h).
#include "views/random_digits.h"

#include "shell/palette.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kr {

namespace {

// DigitFont: one glyph per digit, a row per entry from the top, the leftmost column in the
// highest of three bits.
constexpr std::uint8_t kDigitFont[10][kGlyphRows] = {
    {0b111, 0b101, 0b101, 0b101, 0b101, 0b101, 0b111}, // 0
    {0b010, 0b010, 0b010, 0b010, 0b010, 0b010, 0b010}, // 1
    {0b111, 0b101, 0b001, 0b010, 0b100, 0b100, 0b111}, // 2
    {0b111, 0b101, 0b001, 0b011, 0b001, 0b101, 0b111}, // 3
    {0b100, 0b101, 0b101, 0b111, 0b001, 0b001, 0b001}, // 4
    {0b111, 0b100, 0b100, 0b111, 0b001, 0b101, 0b111}, // 5
    {0b111, 0b101, 0b100, 0b100, 0b111, 0b101, 0b111}, // 6
    {0b111, 0b001, 0b001, 0b010, 0b010, 0b100, 0b100}, // 7
    {0b111, 0b101, 0b111, 0b010, 0b111, 0b101, 0b111}, // 8
    {0b111, 0b101, 0b111, 0b001, 0b001, 0b101, 0b111}, // 9
};

struct BoxColors {
    gfx::Color outline;
    gfx::Color digits;
};
// Indexed by k - 1, so box 1, which shows the smallest number, takes the first pair: yellow
// outline, blue digits. An initializer with fewer pairs would still compile and leave the last
// boxes with default colors.
constexpr BoxColors kBoxColors[kRandomNumbers] = {
    {kYellow, kBlue}, {kGreen, kOrange}, {kCyan, kMagenta}, {kMagenta, kYellow}, {kRed, kGreen},
};

// Boxes are 122 pixels wide but only 120 apart, so neighbours share two pixels of x; they never
// touch because they stand in different rows.
constexpr int kBoxStep = 120;
constexpr int kLowerRowOffset = 198;
constexpr int kRowStep = 19;
// Equal to kBlockLines, so lit cells side by side meet without a gap.
constexpr int kColumnStep = 10;
constexpr int kBlockOffset = 3; // a block starts 3 pixels left of its column's x

// The vertical offset of box k: the even boxes stand in the lower row.
constexpr int BoxOffset(int k) {
    return k % 2 == 0 ? kLowerRowOffset : 0;
}

} // namespace

bool DigitLit(int digit, int row, int column) {
    // This check keeps the table access in bounds, and NumberBlocks leans on it: a number of 100
    // gives tens 10, which simply lights nothing.
    if (digit < 0 || digit > 9 || row < 0 || row >= kGlyphRows || column < 0 ||
        column >= kGlyphColumns) {
        return false;
    }
    // The shift binds tighter than the mask. For digit 7, row 1 (0b001), column 2 shifts by 0 and
    // is lit, while column 0 shifts by 2 and is dark.
    return (kDigitFont[digit][row] >> (kGlyphColumns - 1 - column) & 1) != 0;
}

void SortRandomSet(std::array<std::uint8_t, 6>& randomSet) {
    // After pass i, entry i holds the smallest of entries i..5 and is final. For 9 4 7 2 5, pass 1
    // swaps 9 with 4, then 4 with 2, leaving 2 9 7 4 5.
    for (std::size_t i = 1; i <= 4; ++i) {
        for (std::size_t j = i + 1; j <= 5; ++j) {
            if (randomSet[i] > randomSet[j]) {
                std::swap(randomSet[i], randomSet[j]);
            }
        }
    }
}

RandomBox RandomBoxOf(int k) {
    // Must come before the color lookup, which indexes with k - 1.
    if (k < 1 || k > kRandomNumbers) {
        throw std::out_of_range("random box " + std::to_string(k) + " is not in 1..5");
    }
    const int p = k - 1;
    const int b = BoxOffset(k);
    const BoxColors& colors = kBoxColors[static_cast<std::size_t>(p)];
    // Box 2 has p = 1 and b = 198, which gives the rectangle (138, 208) to (260, 378).
    return {kBoxStep * p + 18, b + 10, kBoxStep * p + 140, b + 180, colors.outline, colors.digits};
}

std::vector<DigitBlock> NumberBlocks(int number, int k) {
    const int p = k - 1;
    const int b = BoxOffset(k);
    const int tens = number / 10;
    const int units = number % 10;
    std::vector<DigitBlock> blocks;
    for (int r = 0; r < kGlyphRows; ++r) {
        const int top = kRowStep * r + 28 + b;
        for (int col = 0; col < kGlyphColumns; ++col) {
            // Without the tens > 0 test, 7 would be drawn as 07, since digit 0 has a glyph of its
            // own.
            if (tens > 0 && DigitLit(tens, r, col)) {
                const int xt = kBoxStep * p + 47 + kColumnStep * col;
                blocks.push_back({xt - kBlockOffset, top});
            }
            if (DigitLit(units, r, col)) {
                // For 27 in box 3 (p = 2), the tens glyph starts at x 284 and the units glyph at
                // 327.
                const int xu = kBoxStep * p + 90 + kColumnStep * col;
                blocks.push_back({xu - kBlockOffset, top});
            }
        }
    }
    return blocks;
}

} // namespace kr
