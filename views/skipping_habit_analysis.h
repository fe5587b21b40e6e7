// The figures of the Skipping Habit Table: how many draws the tested number skipped between
// its appearances. A gap is the number of consecutive draws without the number; it is counted
// when the appearance that ends it lies within the chosen span of the newest draws (even if
// the gap began before the span), and the current run since the number's last appearance is
// always counted as one more gap. Gaps 0..98 each have a cell; gaps of 99 draws or more share
// cell 99. The table is laid out as 10 x 10 cells: row r holds the tens, column k the units,
// so the gap 10 r + k is in cell (r, k).
//
// The scan covers the whole history the program holds (drawCount draws): a draw saved by
// data entry is counted like the shipped ones, and "since October 7, 1992" is every one of
// them. Pure functions; the view window paints what they return.
#pragma once

#include "core/draw_store.h"
#include "core/number_occurrences.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kr {

inline constexpr int kSkipCells = 100;     // gaps 0..98, and cell 99 for 99 or more
inline constexpr int kSkipLastSingle = 98; // the longest gap with a cell of its own

// counts[g] = the number of gaps of exactly g draws (g = 0..98), counts[99] those of 99 draws
// or more. 32-bit: a history of kMaxHistoryLength draws cannot overflow a cell.
using SkipTable = std::array<std::int32_t, kSkipCells>;

// Counts the gaps of testedNumber over draws (index 0 = the first draw, the last element the
// newest) for the span of the `span` newest draws. With last = draws.size() - 1 and prev the
// index after the previous appearance (0 before the first one): each appearance at index i
// (a draw holds the number once, however often it lists it) is the gap i - prev, counted when
// i > last - span (the appearance lies within the span); afterwards, when the number is not
// in the newest draw, the current run last + 1 - prev is counted whatever the span. A span
// beyond the history counts every gap. An empty history counts nothing. This walks every
// draw; the window reads the same table from the store's occurrences (below).
SkipTable CountSkips(std::span<const DrawRecord> draws, int testedNumber, int span);

// The same table for the first `held` draws of the history that `occurrences` describes
// (held within 0..occurrences.Length(), as SkipDrawsHeld gives it), read from the store's
// record of where the number appears instead of walking the draws: the appearances within the
// span are found by binary search, and a span over every held draw of the whole history reads
// the gap table kept beside it. Its cost follows the span, not the history's length.
SkipTable CountSkips(const NumberOccurrences& occurrences, std::int32_t held, int testedNumber,
                     int span);

// The draws the table counts: the first drawCount draws of the history (the draws the
// program holds), never more than the history has; none for a drawCount below 1.
std::span<const DrawRecord> SkipDrawsHeld(const DrawHistory& history, std::int32_t drawCount);

// The span length of drawsToTest: 200, 100, 50, 25, 10 for 1..5, historyLength for 6 (every
// draw since the first); 0 (only the current run is counted) for any other value.
int SkipSpanLength(int drawsToTest, int historyLength);

// The span text drawn at (240, 7) for drawsToTest 1..6, its spaces included: the shorter
// texts carry trailing spaces that cover the longer one of span 6. Empty for other values.
std::string_view SkipSpanText(int drawsToTest);

// The client position of cell (row, column)'s count, and the rectangle cleared before it is
// drawn.
constexpr int SkipCellTextX(int column) {
    return 40 * column + 147;
}
constexpr int SkipCellTextY(int row) {
    return 30 * row + 70;
}
struct SkipCellClear {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr SkipCellClear SkipCellClearRect(int row, int column) {
    return {40 * column + 147, 30 * row + 73, 40 * column + 172, 30 * row + 83};
}

} // namespace kr
