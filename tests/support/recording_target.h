// A RedrawTarget that records the redraws a command asks for, for the tests of the commands
// that run without windows (selection commands, date navigation).
#pragma once

#include "core/selection_commands.h"

#include <vector>

namespace kr::test {

// Every redraw request in order: kInvalidate for InvalidateChartArea, otherwise the command
// sent to the main window.
class RecordingTarget final : public RedrawTarget {
public:
    static constexpr int kInvalidate = 0;
    void InvalidateChartArea() override { calls.push_back(kInvalidate); }
    void SendToMainWindow(int command) override { calls.push_back(command); }
    std::vector<int> calls;
};

} // namespace kr::test
