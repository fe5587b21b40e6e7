// The draws behind a figure of a view: for the bar, cell or point the mouse picked, the draws
// that made the figure (index, date and the five numbers, the counted numbers marked), or,
// where the figure is not a count of draws, its working. Pure functions of the program's state
// and history, put together from the views' own figure rules, so a list can be checked
// against the figure the view draws.
//
// Every list also carries what chance alone gives for its figure: a draw is 5 distinct
// numbers of 38 without replacement, so a given number is in a draw with chance 5/38, and the
// draws are independent of one another. A list explains a figure; it predicts nothing.
//
// The rows' draw indices are DrawHistory indices (0 = October 7, 1992). RecentDraws slot s
// (1..200) of a program holding drawCount draws is index drawCount - 201 + s; a slot before
// the first draw (a history shorter than 200 draws) is blank and holds no draw.
#pragma once

#include "app/pointer_target.h"
#include "core/app_state.h"
#include "core/draw_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kr {

struct DrawsBehindCell {
    std::string text;
    bool counted = false; // a counted number, or the figure the working adds up to: bold
    friend bool operator==(const DrawsBehindCell&, const DrawsBehindCell&) = default;
};

struct DrawsBehindRow {
    std::optional<std::int32_t> drawIndex; // the draw the row shows; none for a working row
    std::vector<DrawsBehindCell> cells;    // one per column
};

struct DrawsBehindList {
    std::string title;                // "Frequency Analyzer: the past 200 draws that hold 17"
    std::vector<std::string> columns; // the header
    std::vector<DrawsBehindRow> rows;
    std::string chance;               // what chance alone gives, in a plain sentence
    // Where the list comes from, as the program's other files name it (ProvenanceFields of
    // app/exports.h: program, view, choices, history-sha256, history, range); the host fills
    // it in, empty otherwise.
    std::vector<std::pair<std::string, std::string>> provenance;
};

// The Frequency Analyzer's bar `number`: the draws of the span state.drawsToTest that hold it.
// As many rows as the bar counts.
DrawsBehindList FrequencyDrawsBehind(const AppState& state, int number);

// The Conjunction Analyzer's bar `partner`: the draws of the span that hold both the tested
// number and `partner` (both marked). For the tested number itself, the draws that hold it.
DrawsBehindList ConjunctionDrawsBehind(const AppState& state, int partner);

// The Regression Analyzer's row of span k (1..5): the span's draws that hold the tested
// number, each with its RecentDraws slot and its position 1..n in the span, oldest first, the
// positions the fit reads. Empty for k outside 1..5.
DrawsBehindList RegressionDrawsBehind(const AppState& state, int span);

// The 'OVERDUE' bar `number`: the working of its rating, one row per block (its slots, its
// count of the number, divisor, weight and term k * (b - c / d)) with the running sum, then the
// shift that makes the least rating 0 and the rating itself, the figure the bar is drawn from:
// the same operations in the same order as ComputeOverdueFigures, so the last row is that
// rating to the last bit.
DrawsBehindList OverdueDrawsBehind(const AppState& state, int number);

// The Patterns cell of RecentDraws slot `slot` (1..200) in the row of `number`: that slot's
// draw, `number` marked where it is drawn. No row for a blank slot.
DrawsBehindList PatternsDrawsBehind(const AppState& state, int slot, int number);

// The Skipping Habit cell `cell` (0..99; 99 holds the gaps of 99 draws or more): every gap of
// the tested number the cell counts, oldest first, with its first and last skipped draws and
// the appearance that ended it (none for the current run). As many rows as the cell counts,
// over the draws the table counts (the first state.drawCount of `history`).
DrawsBehindList SkippingHabitDrawsBehind(const AppState& state, const DrawHistory& history,
                                         int cell);

// The Frequency Chart's bar `number`: the draws from the first up to state.selectedDraw that
// hold it. As many rows as the bar counts.
DrawsBehindList FrequencyChartDrawsBehind(const AppState& state, const DrawHistory& history,
                                          int number);

// The Trend Graph's point of the draw at `drawIndex`: that draw, whether it holds the tested
// number, the draws and hits from the selected draw up to it, and the point's x and y as the
// walk sums them. No row for a draw the graph does not plot.
DrawsBehindList TrendDrawsBehind(const AppState& state, const DrawHistory& history,
                                 std::int32_t drawIndex);

// The list behind what the pointer is on (pointer_target.h): the bar's, the cell's or the
// point's list above. A Regression chart slot gives that slot's draw, like a Patterns cell.
// The lists of the views with a tested number read it from `state`, so that a target taken
// before the number changed gives the list of the number now tested.
DrawsBehindList DrawsBehindOf(const AppState& state, const DrawHistory& history,
                              const PointerTarget& target);

// The name Export CSV… suggests for the list of `target`: the view's file name as its own
// exports suggest it (`viewFileName`, "frequency-past-10-draws.csv"; its extension dropped),
// the target in words, and "-draws-behind.csv". A bar by its number ("bar-22"), a Regression
// row by its span ("row-past-25-draws"), a skip cell by its gap ("gap-5", "gap-99-or-more"),
// a Patterns cell by its row and draw ("row-6-draw-1997-03-05"), a slot or a trend point by its
// draw ("draw-1997-03-05"), each draw by its date as a person knows it.
std::string DrawsBehindFileName(std::string_view viewFileName, const PointerTarget& target);

// The list as CSV: a "# key: value" line for each provenance field, "# list: " and the title,
// "# chance: " and the sentence, then the header and the rows (RFC 4180 quoting where needed),
// each line ended by "\n".
std::string DrawsBehindCsv(const DrawsBehindList& list);

// The header and the rows, tab-separated, for the clipboard.
std::string DrawsBehindTabs(const DrawsBehindList& list);

} // namespace kr
