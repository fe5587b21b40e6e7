/*
 * Changes the selected draw of the date views by step command, calendar click or typed date.
 * ApplyDateNavigation moves the state directly, with one mover for mode 7, where the entry slot
 * must follow the draw, and one for modes 5 and 8. ApplyCalendarDay turns a day into a history
 * index for SelectDrawIndex, while PlanDateJump only works out an index or a message and changes
 * nothing. These two rely on SelectableDrawsOf for the limits, but the movers clamp by themselves,
 * so a new range has to be set in both places.
 */
#include "core/date_navigation.h"

#include "core/commands.h"
#include "core/draw_calendar.h"
#include "core/results_import.h"
#include "core/view_modes.h"

#include <algorithm>
#include <cstdint>

namespace kr {
namespace {

// The draws of Go Back 301..304 and Go Forward 401..404, by the command's last digit.
constexpr std::int32_t kStepDraws[] = {0, 100, 200, 500, 1000};

// The remainder is the table index: 303 gives 3, so 500 draws. Entry 0 only fills the place no
// command uses, and a remainder above 4 would read past the table, so callers check the command
// first.
constexpr std::int32_t StepOf(int command) {
    return kStepDraws[command % 100];
}

// Modes 5 and 8: selectedDraw within 0..drawLimit - 1.
void MoveSelectedDraw(AppState& state, int command) {
    std::int32_t& draw = state.selectedDraw;
    const std::int32_t limit = state.drawLimit;
    switch (command) {
    case idDrawBack1:
        if (draw > 0) {
            draw -= 1;
        }
        break;
    case idDrawAhead1:
        if (draw < limit - 1) {
            draw += 1;
        }
        break;
    case idDrawBack8:
        draw = draw > 7 ? draw - 8 : 0;
        break;
    case idDrawAhead8:
        // With a limit of 100, draw 91 steps to 99, and 92 or more goes straight to 99, the last
        // index.
        draw = draw < limit - 8 ? draw + 8 : limit - 1;
        break;
    case idFirstEnteredDraw:
        draw = 0;
        break;
    case idLastEnteredDraw:
        draw = limit - 1;
        break;
    default:
        // ApplyDateNavigation lets only navigation commands through, so what is not Go Back here
        // is Go Forward.
        if (command >= cmGoBack100 && command <= cmGoBack1000) {
            const std::int32_t n = StepOf(command);
            draw = draw >= n ? draw - n : 0;
        } else {
            const std::int32_t n = StepOf(command);
            draw = draw < limit - n ? draw + n : limit - 1;
        }
        break;
    }
}

// Mode 7: entrySlot within 1..201, selectedDraw = drawCount - 201 + entrySlot.
void MoveEntrySlot(AppState& state, int command) {
    std::int16_t& slot = state.entrySlot;
    std::int32_t& draw = state.selectedDraw;
    switch (command) {
    case idDrawBack1:
        if (slot > 1) {
            slot = static_cast<std::int16_t>(slot - 1);
            draw -= 1;
        }
        break;
    case idDrawAhead1:
        if (slot < kRecentSlots) {
            slot = static_cast<std::int16_t>(slot + 1);
            draw += 1;
        }
        break;
    case idDrawBack8:
        // Slot 9 steps to slot 1 with the draw 8 lower. From slot 8 down both values are set
        // outright, because subtracting 8 from the draw alone would break its tie to the slot.
        if (slot > 8) {
            slot = static_cast<std::int16_t>(slot - 8);
            draw -= 8;
        } else {
            slot = 1;
            draw = state.drawCount - kRingSlots;
        }
        break;
    case idDrawAhead8:
        // Slot 193 is the last that can move a full 8, to 201; from 194 on both values go to the
        // new draw.
        if (slot < kRecentSlots - 7) {
            slot = static_cast<std::int16_t>(slot + 8);
            draw += 8;
        } else {
            slot = kRecentSlots;
            draw = state.drawCount;
        }
        break;
    case idLastEnteredDraw:
        slot = kRingSlots;
        draw = state.drawCount - 1;
        break;
    default:
        break;
    }
}

// A date as the date views show it: "Friday February 28, 1997".
std::string DayText(const DrawDate& date) {
    return FormatDrawDate(date, " ");
}

std::string IndexText(std::int32_t index) {
    return DayText(ComputeDrawDate(index));
}

// Trims spaces and tabs around a typed text.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Without this return, a text of blanks only would reach substr with a start of npos, which
    // throws.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The range tests count on the command numbers of each group being consecutive.
bool IsDateNavigationCommand(int command) {
    return (command >= idDrawBack1 && command <= idLastEnteredDraw) ||
           (command >= cmGoBack100 && command <= cmGoBack1000) ||
           (command >= cmGoForward100 && command <= cmGoForward1000);
}

bool ApplyDateNavigation(AppState& state, int command, RedrawTarget& target) {
    // The view-mode table lists each window's commands: only the three date-selection views
    // take navigation commands, and the entry-date view neither 1025 nor the Go menus.
    if (!IsDateNavigationCommand(command) || !CommandFitsMode(command, state.viewMode)) {
        return false; // includes viewMode > 10: a second-level view is open
    }
    if (IsMode(state.viewMode, ViewMode::EntryDate)) {
        MoveEntrySlot(state, command);
    } else {
        MoveSelectedDraw(state, command);
    }
    // Sent after the move, so that a redraw reading the state finds the new selection.
    target.SendToMainWindow(cmShowDate);
    return true;
}

std::optional<SelectableDraws> SelectableDrawsOf(const AppState& state) {
    if (IsMode(state.viewMode, ViewMode::EntryDate)) {
        // With fewer than 200 draws stored the first index is negative: 50 draws give -150. Users
        // of the range have to cut it off at 0 themselves.
        return SelectableDraws{state.drawCount - kRingSlots, state.drawCount};
    }
    if (IsMode(state.viewMode, ViewMode::FrequencyChartDate) ||
        IsMode(state.viewMode, ViewMode::TrendDate)) {
        return SelectableDraws{0, state.drawLimit - 1};
    }
    return std::nullopt;
}

bool SelectDrawIndex(AppState& state, std::int32_t index, RedrawTarget& target) {
    const std::optional<SelectableDraws> bounds = SelectableDrawsOf(state);
    // Every check comes before the first write, so a refused index leaves draw and slot as they
    // were. The test against 0 covers the negative lower bound of a short history.
    if (!bounds || index < bounds->first || index > bounds->last || index < 0) {
        return false;
    }
    state.selectedDraw = index;
    // With 1000 draws, index 800 gives slot 1 and index 1000 gives slot 201; the bounds checked
    // above keep the slot in that range.
    if (IsMode(state.viewMode, ViewMode::EntryDate)) {
        // slot 201 is the new draw at index drawCount, slot 1 the oldest of the 200 recent
        state.entrySlot = static_cast<std::int16_t>(index - state.drawCount + kRecentSlots);
    }
    target.SendToMainWindow(cmShowDate);
    return true;
}

bool ApplyCalendarDay(AppState& state, int command, RedrawTarget& target) {
    if (command < cmCalendarDayFirst || command > cmCalendarDayLast ||
        !CommandFitsMode(command, state.viewMode)) {
        return false;
    }
    const DrawDate shown = ComputeDrawDate(state.selectedDraw);
    const std::int32_t day = command - cmCalendarDayFirst + 1;
    // A day past the month's end, such as 31 in June, comes back without an index, as does a day
    // with no draw.
    const std::optional<std::int32_t> index = LocateDrawDay(shown.year, shown.month, day).index;
    return index && SelectDrawIndex(state, *index, target);
}

DateJump PlanDateJump(const AppState& state, std::string_view typed) {
    const ParsedDate date = ParseDate(Trimmed(typed));
    if (!date.fault.empty()) {
        std::string message = date.fault; // a sentence of its own: "The date is empty"
        if (message[0] >= 'a' && message[0] <= 'z') {
            message[0] = static_cast<char>(message[0] - 'a' + 'A');
        }
        return {std::nullopt, message};
    }
    // The weekday comes from the calendar, not from the draw schedule, because the typed date need
    // not be a draw day.
    const std::string dayText = DayText(DateOnCalendar(date.year, date.month, date.day));
    const DrawDayPosition position = LocateDrawDay(date.year, date.month, date.day);
    if (!position.index) {
        // No earlier draw means a date before October 7, 1992, index 0. For October 8, 1992 the
        // neighbours are indices 0 and 1, so the message names October 7 and October 14.
        if (!position.before) {
            return {std::nullopt, dayText + " is not a draw day: the first draw is on " +
                                      IndexText(*position.after)};
        }
        return {std::nullopt, dayText + " is not a draw day: the draws before and after it are on " +
                                  IndexText(*position.before) + " and " +
                                  IndexText(*position.after)};
    }
    const std::optional<SelectableDraws> bounds = SelectableDrawsOf(state);
    if (!bounds) {
        return {std::nullopt, "No date can be selected here"};
    }
    // Keeps the range named in the message from starting at a negative index when the history is
    // short.
    const std::int32_t first = std::max<std::int32_t>(bounds->first, 0);
    if (*position.index < first || *position.index > bounds->last) {
        return {std::nullopt, dayText + " is not one of the draws this view selects, " +
                                  IndexText(first) + " to " + IndexText(bounds->last)};
    }
    return {*position.index, {}};
}

} // namespace kr
