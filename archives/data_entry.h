// The figures of data entry: where each number of the grid stands, which number a click hits,
// what a click on a number does to the five places of AppState::entrySet, and whether the
// places hold a draw that can be saved. Pure functions; the data entry view (entry_window.h)
// draws what they return.
//
// The grid holds 38 boxes in 6 columns and 7 rows, and the numbers run down the columns:
// number N stands in column k = (N - 1) div 7 (0..5) and row r = (N - 1) mod 7 (0..6), so
// column 5 holds only 36, 37 and 38.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

// entrySet and its like: places 1..5 ([0] unused), 0 for an empty place, else 1..38.
using EntryPlaces = std::array<std::uint8_t, kNumbersPerDraw + 1>;

inline constexpr int kEntryGridColumns = 6;
inline constexpr int kEntryGridRows = 7;

// The column (0..5) and row (0..6) of number 1..38.
constexpr int EntryColumn(int number) {
    return (number - 1) / kEntryGridRows;
}
constexpr int EntryRow(int number) {
    return (number - 1) % kEntryGridRows;
}

// The box of the number at column k, row r: a frame from (BoxLeft, BoxTop) to
// (BoxLeft + 37, BoxTop + 35), the number's text at (BoxLeft + 11, BoxTop + 10).
constexpr int EntryBoxLeft(int column) {
    return 41 * column + 54;
}
constexpr int EntryBoxTop(int row) {
    return 39 * row + 141;
}
inline constexpr int kEntryBoxWidth = 37;
inline constexpr int kEntryBoxHeight = 35;

// The selection mark inside the box: a frame from (MarkLeft, MarkTop) to (MarkLeft + 26,
// MarkTop + 26), width 4.
constexpr int EntryMarkLeft(int column) {
    return 41 * column + 60;
}
constexpr int EntryMarkTop(int row) {
    return 39 * row + 146;
}
inline constexpr int kEntryMarkSize = 26;

// Place j (1..5): a filled box from (52 j, 67) to (52 j + 38, 103), its text at (52 j + 6, 77).
constexpr int EntryPlaceLeft(int j) {
    return 52 * j;
}
inline constexpr int kEntryPlaceTop = 67;
inline constexpr int kEntryPlaceBottom = 103;
inline constexpr int kEntryPlaceWidth = 38;
inline constexpr int kEntryPlaceTextY = 77;

// Whether a left click at (x, y) is one on the grid: 53 < x < 300 and 142 < y < 411. Only
// such a click is applied; any other is ignored without a redraw.
constexpr bool InEntryClickArea(int x, int y) {
    return x > 53 && x < 300 && y > 142 && y < 411;
}

// The number whose click cell holds (x, y), or nothing. The cell of the number at column k,
// row r reaches from x = 41 k + 54 to 41 k + 94 and from y = 39 r + 140 to 39 r + 178 (past
// the box's right and lower edges): k is the whole part of (x - 54) / 41 and r that of
// (y - 140) / 39. A point outside the click area hits nothing, and so does one in column 5,
// rows 3 to 6, where there is no number. Cells are counted only inside the click area: the
// paint parks clickX at 1000 so that it hits nothing, and a position left by a click outside
// the area (which truncation toward zero would put in column or row 0) hits nothing either.
std::optional<int> EntryNumberAt(int x, int y);

// A click on number 1..38. When a place holds it, that place is emptied (the number is
// deselected); otherwise the number goes into the first empty place, if there is one (a
// sixth number changes nothing). Then the places are sorted ascending, empty places (0)
// first. Returns whether the number was deselected, so that its mark is erased.
bool ToggleEntryNumber(EntryPlaces& places, int number);

// Whether any place is empty: AppState::entryInvalid.
bool EntryIncomplete(const EntryPlaces& places);

// Why the places cannot be saved, in one sentence: "Choose 5 numbers to save: 3 are chosen,
// 2 more to go."; empty when no place is empty.
std::string EntryProblem(const EntryPlaces& places);

// The draw the places hold, in place order, when they hold five distinct numbers 1..38;
// nothing otherwise.
std::optional<DrawRecord> EntryRecord(const EntryPlaces& places);

// The validity line: blue at (54, 114) when the places can be saved, red at (57, 114) when
// they cannot. The valid text's leading and trailing spaces cover the invalid one.
inline constexpr std::string_view kEntryValidText = "    Data is VALID and CAN be Saved   ";
inline constexpr int kEntryValidX = 54;
inline constexpr std::string_view kEntryInvalidText = "Data is INVALID and CAN'T be Saved";
inline constexpr int kEntryInvalidX = 57;
inline constexpr int kEntryValidityY = 114;

} // namespace kr
