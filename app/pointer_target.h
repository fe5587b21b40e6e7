// What the mouse is on in a view: the bar, the cell or the point under a client point, as a
// plain description that the words under the mouse (hover_text.h) and the lists of the draws
// behind a figure both start from, so that every one of them answers for exactly the same
// places. Pure functions of the AppState and the draw history; no toolkit.
//
// Hit areas, view by view (client pixels, both ends included unless said otherwise):
// - Frequency Analyzer, Conjunction Analyzer, 'OVERDUE' chart, Frequency Chart: a Bar.
//   Number n's bar is hit anywhere in its column, BarX(n) +- 7 (half the 15-pixel pitch of
//   the number axis, so the columns of two neighbours touch without overlapping), over the
//   chart's height, from the vertical axis's top (y = 5) down to the bar base's stub
//   (y = 356). The Conjunction Analyzer draws no bar for the tested number: its column hits
//   nothing.
// - Regression Analyzer: a Cell for a figure of a span row, a Point for a draw of the chart.
//   Row k = 1..5 is the band y = 15 k + 3 .. 15 k + 17 (one row's pitch from its text top);
//   its columns are cut where the row's texts start: 0 the span label (x 10..129), 1 the
//   regression factor ("Reg.Factor=", x 130..279), 2 the correlation and its square in
//   percent ("Cor=", x 280..469), 3 the frequency with the expected one ("Freq=", x
//   470..630). The chart's draws: slot s = 1..200 owns the three pixel columns around its
//   line, x = 3 s + 17 .. 3 s + 19, from the hit lines' top (y = 95) down to the slot ticks'
//   foot (y = 371).
// - Patterns: a Cell, the draw of slot s = 1..200 in the row of number v = 1..38: the three
//   pixel columns around the slot's marks, x = 3 s + 16 .. 3 s + 18, and the row's click band
//   y = 8 v + 26 .. 8 v + 33. A cell is hit whether or not v was drawn there.
// - Skipping Habit Table: a Cell (r, k), row r and column k = 0..9, the box between the grid
//   lines, x = 40 k + 139 .. 40 k + 178 and y = 30 r + 63 .. 30 r + 92 (the right and bottom
//   lines belong to the next box; the outer ones, x = 539 and y = 363, to none).
// - Trend Graph: a Point of the walk, the one nearest the mouse in x. The walk has one point
//   a pixel column, x = 8 .. 7 + the draws plotted, so the point is the one in the mouse's
//   column; up to 3 pixels left of the first or right of the last still give that end. Any y
//   of the graph's area (y = 3 .. 394) counts: the walk may leave the graduation.
// The other views (the main window, the date views, the random numbers, data entry) have no
// targets.
#pragma once

#include "core/app_state.h"
#include "core/draw_store.h"
#include "core/view_modes.h"

#include <cstdint>
#include <optional>

namespace kr {

struct PointerTarget {
    enum class Kind : std::uint8_t {
        Bar,   // one number's bar of a count or rating chart
        Cell,  // a box of a table or a map: a Regression row figure, a Patterns cell, a skip cell
        Point, // a draw on a time axis: a Trend Graph walk point, a Regression chart slot
    };

    ViewMode view = ViewMode::Main; // the view the target belongs to (AppState::viewMode)
    Kind kind = Kind::Bar;
    // The number the figure is about, 1..38: the bar's number; on Patterns the number of the
    // cell's row; on the Regression Analyzer, the Skipping Habit Table and the Trend Graph the
    // tested number.
    int number = 0;
    // A cell's place, -1 for a bar:
    // - Regression Cell: row = the span k (1..5), column = the figure 0..3 (see above);
    //   Regression Point: row -1, column = the RecentDraws slot 1..200;
    // - Patterns Cell: row = the number v (1..38, as `number`), column = the slot 1..200;
    // - Skipping Habit Cell: row = the tens r, column = the units k, both 0..9, so the cell
    //   counts the gaps of 10 r + k draws (cell (9, 9) those of 99 or more);
    // - Trend Graph Point: row -1, column = the step 1..600 of the walk.
    int row = -1;
    int column = -1;
    // The DrawHistory index the cell or point stands for, else -1: the slot's draw on the
    // Patterns map and the Regression chart (drawCount - 201 + slot), the walk step's draw on
    // the Trend Graph (selectedDraw + step - 1).
    std::int32_t drawIndex = -1;

    friend bool operator==(const PointerTarget&, const PointerTarget&) = default;
};

// The number 1..38 whose bar column holds client point (x, y); nothing elsewhere.
std::optional<int> BarNumberAt(int x, int y);

// The gap length a Skipping Habit cell counts: 10 row + column (99 stands for 99 or more).
constexpr int SkipCellGap(int row, int column) {
    return 10 * row + column;
}

// The DrawHistory index of RecentDraws slot s (1..200) when the program holds drawCount
// draws: drawCount - 201 + s, slot 200 being the newest draw; -1 when the history is too
// short to fill the slot (a slot that holds no draw).
std::int32_t RecentSlotDrawIndex(std::int32_t drawCount, int slot);

// What client point (x, y) of the view shown (state.viewMode) is on; nothing off every
// target and in the views without any.
std::optional<PointerTarget> PointerTargetAt(const AppState& state, const DrawHistory& history,
                                             int x, int y);

} // namespace kr
