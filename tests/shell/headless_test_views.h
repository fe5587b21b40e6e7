// A small stand-in view for the shell's tests: derived from MainWindow like every view, it
// takes its mode's caption and menu, carries Number DOWN/UP and Exit buttons, paints one
// rectangle, and has entries of its own for the internal commands, each drawing a panel
// through its own window context and noting the command.
#pragma once

#include "shell/application.h"
#include "shell/main_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace kr::testing {

inline constexpr gfx::Rect kTestViewMark{20, 30, 60, 70}; // the rectangle the view paints

class TestView : public MainWindow {
public:
    TestView(AnalyzerApplication& app, ui::Window& parent, ViewMode mode);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    void Paint(gfx::DeviceContext& dc) override;

    std::vector<int> internalCommands; // internal commands handled here, in order
    int paints = 0;

private:
    void CmInternal(const ui::Message& message);
    static const ui::DispatchEntry kEntries[];
};

// Views of modes 2, 5, 6 and 9 (buttons 1001, 1004, 1005, 1008), each with the caption and
// menu of its mode.
ViewCatalog TestCatalog();

} // namespace kr::testing
