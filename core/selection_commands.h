// The selection commands every analysis view shares: Number to Test (601..638), Draws to Test
// (101..106), the span buttons (717..721) and Number DOWN/UP (1015, 1016), applied to AppState,
// followed by the redraw each one asks for. The window system is reached only through
// RedrawTarget, so the commands run and are tested without any window.
#pragma once

#include "core/app_state.h"

namespace kr {

// What a selection command needs of the window that received it.
class RedrawTarget {
public:
    virtual ~RedrawTarget() = default;
    // Marks the chart area of the receiving view for a later repaint, without erasing.
    virtual void InvalidateChartArea() = 0;
    // Sends `command` synchronously to the main window, whose routing hands it to the view.
    virtual void SendToMainWindow(int command) = 0;
};

// Applies a selection command and redraws:
//   601..638  testedNumber = command - 600
//   101..106  drawsToTest = command - 100
//   717..721  drawsToTest = command - 716, then always InvalidateChartArea
//   1015      testedNumber - 1, 1 wraps to 38
//   1016      testedNumber + 1, 38 wraps to 1
// Redraw of 601..638, 101..106, 1015 and 1016: when viewMode is 9 (Skipping Habit Table) one
// SendToMainWindow(cmShowSkipTable), otherwise one InvalidateChartArea. A repeated choice
// redraws all the same. Returns true when `command` is one of these; any other command
// returns false and changes nothing.
bool ApplySelectionCommand(AppState& state, int command, RedrawTarget& target);

} // namespace kr
