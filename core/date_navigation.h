// The navigation of the three date-selection views: the buttons 1021..1026 and the menu
// commands "Go Back" (301..304) and "Go Forward" (401..404) move the selected draw and then
// ask for the date panel to be redrawn. Pure AppState logic; the redraw goes through
// RedrawTarget (core/selection_commands.h), so the commands run and are tested without any
// window.
#pragma once

#include "core/app_state.h"
#include "core/selection_commands.h"
#include "core/view_modes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

// Whether `mode` is one of the three date-selection views (5, 7 and 8).
constexpr bool IsDateSelectionMode(ViewMode mode) {
    return mode == ViewMode::FrequencyChartDate || mode == ViewMode::EntryDate ||
           mode == ViewMode::TrendDate;
}

// Whether `command` is one of the navigation commands 1021..1026, 301..304, 401..404.
bool IsDateNavigationCommand(int command);

// Applies a navigation command, then sends cmShowDate once, whether or not the selection
// moved. Every move clamps at its bound:
//
//   modes 5 and 8, 0 <= selectedDraw <= drawLimit - 1:
//     1021 back 1, 1022 ahead 1, 1023 back 8, 1024 ahead 8, 1025 first draw (0),
//     1026 last draw (drawLimit - 1), 301..304 back 100, 200, 500, 1000,
//     401..404 ahead 100, 200, 500, 1000;
//   mode 7, 1 <= entrySlot <= 201 and selectedDraw = drawCount - 201 + entrySlot moving with it:
//     1021 back 1, 1022 ahead 1, 1023 back 8 (at most to slot 1), 1024 ahead 8 (at most to
//     the new-draw slot 201), 1026 the newest stored draw (slot 200); there is no 1025 and
//     there are no Go Back / Go Forward menus.
//
// While a second-level view is open (viewMode > 10) nothing happens at all, and neither in
// any mode other than 5, 7 and 8, nor for a command the mode does not have (1025 and
// 301..404 in mode 7). Returns true when the command moved the selection (or left it at
// its bound) and asked for the redraw; false when it did nothing.
bool ApplyDateNavigation(AppState& state, int command, RedrawTarget& target);

// The history indices a date view can select, both included, the bounds of its navigation:
// 0..drawLimit - 1 in modes 5 and 8; in mode 7 the 200 most recent draws and the new one
// after them, drawCount - 200..drawCount (entry slots 1..201). Nothing in any other mode.
struct SelectableDraws {
    std::int32_t first = 0;
    std::int32_t last = 0;
};
std::optional<SelectableDraws> SelectableDrawsOf(const AppState& state);

// Selects the draw at history `index` as the navigation buttons would have: selectedDraw
// (and in mode 7 the entry slot with it), then cmShowDate once. Nothing happens, and false
// is returned, outside modes 5, 7 and 8 (so also while a second-level view is open) and for
// an index outside SelectableDrawsOf.
bool SelectDrawIndex(AppState& state, std::int32_t index, RedrawTarget& target);

// A click on day command - 12000 (cmCalendarDayFirst..cmCalendarDayLast) of the calendar's
// month, the month of selectedDraw: selects the draw held that day (SelectDrawIndex). A day
// without a draw, past the month's end, or outside the view's bounds does nothing; false.
bool ApplyCalendarDay(AppState& state, int command, RedrawTarget& target);

// What a typed date of "Go to Date…" comes to in the view of `state`: the index to select,
// or the reason there is none, in a sentence that names dates as the views show them: not a
// date; not a draw day (naming the draw days before and after it); a draw day the view
// cannot select (naming the first and last it can).
struct DateJump {
    std::optional<std::int32_t> index;
    std::string message; // empty when index is set
};
DateJump PlanDateJump(const AppState& state, std::string_view typed);

} // namespace kr
