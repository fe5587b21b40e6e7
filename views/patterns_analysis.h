// The geometry of the Patterns map: the 200 most recent draws as columns, one pixel column a
// draw (slot s at x = 3 s + 17, 20 for the oldest to 617 for the newest), each number 1..38
// a row band of 8 pixels (its marks on y = 8 v + 28 .. 8 v + 33, its click band on
// y = 8 v + 26 .. 8 v + 33), its marks, and the text of the indicated number. Pure
// functions; the view window paints what they return.
#pragma once

#include "core/draw_store.h"

#include <optional>
#include <string>
#include <vector>

namespace kr {

// Clicks at y = 34 .. 337 (both included) indicate a number; any other y indicates none.
inline constexpr int kPatternsClickTop = 34;
inline constexpr int kPatternsClickBottom = 337;
inline constexpr int kPatternsRowHeight = 8;

// x of the map column of RecentDraws slot s (1..200).
constexpr int PatternsColumnX(int slot) {
    return 3 * slot + 17;
}

// The first pixel row of the marks of number v (1..38); a mark is six pixels high.
constexpr int PatternsMarkTop(int number) {
    return kPatternsRowHeight * number + 28;
}
inline constexpr int kPatternsMarkHeight = 6;

// The number whose band holds client row y: (y - 34) div 8 + 1 for y in 34..337 (1..38),
// nothing outside. Only the row counts; the x of a click plays no part.
constexpr std::optional<int> PatternsNumberAt(int y) {
    if (y < kPatternsClickTop || y > kPatternsClickBottom) {
        return std::nullopt;
    }
    return (y - kPatternsClickTop) / kPatternsRowHeight + 1;
}

// One mark of the map: number `number` drawn in RecentDraws slot `slot`, the filled box
// (x, top)-(x + 1, top + 6), yellow for the indicated number and purple for the others.
struct PatternsMark {
    int slot = 0;   // 1..200
    int number = 0; // 1..38
    int x = 0;      // PatternsColumnX(slot)
    int top = 0;    // PatternsMarkTop(number)
    bool indicated = false;
    friend bool operator==(const PatternsMark&, const PatternsMark&) = default;
};

// The marks in paint order: slots 1..200, in each the numbers 1..5 in stored order. A stored
// number outside 1..38 has no row and gets no mark.
std::vector<PatternsMark> ComputePatternsMarks(const RecentDraws& recent, int indicated);

// The indicated number as its three drawn characters: " 7 " for one digit, "17 " for two,
// so that each text covers the one before it completely.
std::string IndicatedNumberText(int number);

} // namespace kr
