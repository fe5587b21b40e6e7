#include "core/date_navigation.h"

#include "core/commands.h"
#include "core/view_modes.h"

#include <cstdint>

namespace kr {
namespace {

// The draws of Go Back 301..304 and Go Forward 401..404, by the command's last digit.
constexpr std::int32_t kStepDraws[] = {0, 100, 200, 500, 1000};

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
        draw = draw < limit - 8 ? draw + 8 : limit - 1;
        break;
    case idFirstEnteredDraw:
        draw = 0;
        break;
    case idLastEnteredDraw:
        draw = limit - 1;
        break;
    default:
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
        if (slot > 8) {
            slot = static_cast<std::int16_t>(slot - 8);
            draw -= 8;
        } else {
            slot = 1;
            draw = state.drawCount - kRingSlots;
        }
        break;
    case idDrawAhead8:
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

} // namespace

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
    target.SendToMainWindow(cmShowDate);
    return true;
}

} // namespace kr
