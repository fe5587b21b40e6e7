/*
 * Turns a selection command into a change of AppState followed by one redraw request. Each branch
 * stores the new choice before it asks for the redraw; the order matters because SendToMainWindow
 * is synchronous, so a table drawn during the send must already find the new value.
 */
#include "core/selection_commands.h"

#include "core/commands.h"
#include "core/view_modes.h"

namespace kr {
namespace {

void RedrawAfterSelection(const AppState& state, RedrawTarget& target) {
    if (IsMode(state.viewMode, ViewMode::SkippingHabitTable)) {
        target.SendToMainWindow(cmShowSkipTable);
    } else {
        target.InvalidateChartArea();
    }
}

} // namespace

bool ApplySelectionCommand(AppState& state, int command, RedrawTarget& target) {
    if (command >= cmNumberToTestFirst && command <= cmNumberToTestLast) {
        state.testedNumber = static_cast<std::int16_t>(command - 600);
        RedrawAfterSelection(state, target);
        return true;
    }
    if (command >= cmDrawsToTestFirst && command <= cmDrawsToTestLast) {
        state.drawsToTest = static_cast<std::uint16_t>(command - 100);
        RedrawAfterSelection(state, target);
        return true;
    }
    if (command >= idSpan200 && command <= idSpan10) {
        // The stored value is the position of the choice, not a count of draws: 717 gives 1 and
        // 721 gives 5. The choice 6 comes only from the menu command 106.
        state.drawsToTest = static_cast<std::uint16_t>(command - 716);
        target.InvalidateChartArea();
        return true;
    }
    if (command == idNumberDown) {
        // Testing for less than 2 also sends a stored 0 to 38.
        state.testedNumber = state.testedNumber < 2
                                 ? std::int16_t{38}
                                 : static_cast<std::int16_t>(state.testedNumber - 1);
        RedrawAfterSelection(state, target);
        return true;
    }
    if (command == idNumberUp) {
        state.testedNumber = state.testedNumber > 37
                                 ? std::int16_t{1}
                                 : static_cast<std::int16_t>(state.testedNumber + 1);
        RedrawAfterSelection(state, target);
        return true;
    }
    return false;
}

} // namespace kr
