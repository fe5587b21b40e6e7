#include "archives/date_panel.h"

#include "core/text_format.h"

namespace kr {

namespace {

// The draw the panel shows: a slot of RecentDraws in the entry-date view, a DrawHistory
// index in the other two; five zeros for anything outside its table.
DrawRecord ShownDraw(const AppState& state, const DrawHistory& history) {
    if (ShowsRecentSlot(ModeFromNumber(state.viewMode))) {
        if (state.entrySlot < 1 || state.entrySlot > kRecentSlots) {
            return {};
        }
        return state.recentDraws.Slot(state.entrySlot);
    }
    if (state.selectedDraw < 0 || static_cast<std::size_t>(state.selectedDraw) >= history.size()) {
        return {};
    }
    return history[static_cast<std::size_t>(state.selectedDraw)];
}

// n in two characters with a space on each side. Appended piece by piece: GCC 12 at -O3
// reports a false -Wrestrict overlap in the inlined `" " + std::string&&`.
std::string SpacedNumber(int n) {
    std::string text = " ";
    text += FormatNumber(n, 2);
    text += " ";
    return text;
}

} // namespace

DatePanelFigures ComputeDatePanel(const AppState& state, const DrawHistory& history) {
    DatePanelFigures f;
    f.date = ComputeDrawDate(state.selectedDraw);
    f.dateText = FormatDrawDate(f.date, " ");
    f.countText = FormatDrawCountText(f.dateText, state.selectedDraw);
    f.monthTitle = LimitText(std::string(MonthNames[static_cast<std::size_t>(f.date.month)]) +
                             "  " + std::to_string(f.date.year));

    const int first = FirstWeekdayOfMonth(f.date.year, f.date.month);
    const int length = GridMonthLength(f.date.year, f.date.month);
    for (int r = 1; r <= kCalendarRows; ++r) {
        for (int k = 1; k <= kCalendarColumns; ++k) {
            CalendarCell& cell =
                f.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)];
            cell.day = MonthGridDay(r, k, first, length);
            cell.marked = cell.day == f.date.day;
        }
    }
    f.draw = ShownDraw(state, history);
    return f;
}

std::optional<CalendarPosition> CalendarCellAt(int x, int y) {
    constexpr int kLeft = 20;  // the first column line
    constexpr int kTop = 86;   // the line under the weekday names
    constexpr int kColumnWidth = 40;
    constexpr int kRowHeight = 36;
    if (x < kLeft || y < kTop || x >= kLeft + kCalendarColumns * kColumnWidth ||
        y >= kTop + kCalendarRows * kRowHeight) {
        return std::nullopt;
    }
    return CalendarPosition{(y - kTop) / kRowHeight + 1, (x - kLeft) / kColumnWidth + 1};
}

std::string CalendarCellText(const CalendarCell& cell) {
    if (!cell.day) {
        return "     ";
    }
    return SpacedNumber(*cell.day);
}

std::string NumberBoxText(int number) {
    return SpacedNumber(number);
}

DatePrompt DatePromptOf(ViewMode mode) {
    switch (mode) {
    case ViewMode::FrequencyChartDate:
    case ViewMode::FrequencyChart:
        return {330, "Select End-Date for the Chart using Calendar"};
    case ViewMode::EntryDate:
    case ViewMode::Entry:
        return {350, "Please use Calendar to Select the Date"};
    case ViewMode::TrendDate:
    case ViewMode::TrendGraph:
        return {324, "Select Start-Date for the Graph using Calendar"};
    default:
        return {};
    }
}

} // namespace kr
