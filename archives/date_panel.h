// The figures of the date panel that the three date-selection views share: the date of the
// selected draw in words, the two texts kept for the second-level views, the month title and
// the six rows of the month calendar with the draw's day marked, and the five numbers of the
// draw shown. Pure functions of AppState and the draw history; the date-selection windows
// (date_selection_window.h) draw what they return.
#pragma once

#include "core/app_state.h"
#include "core/draw_calendar.h"
#include "core/draw_store.h"
#include "core/view_modes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

inline constexpr int kCalendarRows = 6;    // rows 1..6, top to bottom
inline constexpr int kCalendarColumns = 7; // columns 1..7, Sunday to Saturday

// One cell of the month calendar.
struct CalendarCell {
    std::optional<int> day; // the day of the month shown, nothing for a blank cell
    bool marked = false;    // the selected draw's day: framed red, every other cell light gray
    friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

struct DatePanelFigures {
    DrawDate date;
    std::string dateText;   // FormatDrawDate with one space: becomes selectedDateText
    std::string countText;  // FormatDrawCountText(dateText, selectedDraw): selectedDateCountText
    std::string monthTitle; // month name, two spaces, year: "February  1997"
    // cells[r - 1][k - 1] is the cell at row r, column k.
    std::array<std::array<CalendarCell, kCalendarColumns>, kCalendarRows> cells{};
    // The five numbers of the draw shown, in stored order; zeros for the new-draw slot 201.
    DrawRecord draw;
};

// Whether the date panel of `mode` shows a slot of RecentDraws (the entry-date view, 7,
// and 13 while the data entry view is open over it) rather than a DrawHistory index.
constexpr bool ShowsRecentSlot(ViewMode mode) {
    return mode == ViewMode::EntryDate || mode == ViewMode::Entry;
}

// The panel for the current selection: the date of selectedDraw; in the entry-date view the
// numbers of RecentDraws slot entrySlot, in the other two those of DrawHistory index
// selectedDraw. An index or slot outside the table shows five zeros.
DatePanelFigures ComputeDatePanel(const AppState& state, const DrawHistory& history);

// The cell of the month calendar under client point (x, y): the box between the grid's
// lines, columns of 40 pixels from x = 20, rows of 36 pixels from y = 86 (under the weekday
// names). Nothing outside the six rows and seven columns. A cell's day, if any, is
// cells[row - 1][column - 1].day of the panel shown.
struct CalendarPosition {
    int row = 0;    // 1..6
    int column = 0; // 1..7
    friend bool operator==(const CalendarPosition&, const CalendarPosition&) = default;
};
std::optional<CalendarPosition> CalendarCellAt(int x, int y);

// The text of a calendar cell: five spaces for a blank cell; for a day, one space, the day
// right-aligned in two characters, one space (" 26 ", "  7 ").
std::string CalendarCellText(const CalendarCell& cell);

// The text of one number box: one space, the number right-aligned in two characters, one
// space: "  6 ", " 24 ".
std::string NumberBoxText(int number);

// The prompt above the right half's buttons, by mode (the second-level modes 11..13 give
// their date view's prompt, for a date view repainting under its second-level view).
struct DatePrompt {
    int x = 0;
    std::string_view text; // empty for any other mode
};
DatePrompt DatePromptOf(ViewMode mode);

} // namespace kr
