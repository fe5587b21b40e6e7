// A small stand-in view for the shell's tests: derived from MainWindow like every view, it
// sets its mode, carries Number DOWN/UP and Exit buttons and a menu resource, paints one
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
    TestView(AnalyzerApplication& app, ui::Window& parent, std::string caption, int mode,
             std::string_view menu);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    void Paint(gfx::DeviceContext& dc) override;

    std::vector<int> internalCommands; // internal commands handled here, in order
    int paints = 0;

private:
    void CmInternal(const ui::Message& message);
    static const ui::DispatchEntry kEntries[];
};

// Views for buttons 1001 (mode 2, "menu2"), 1004 (mode 5, "menu5"), 1005 (mode 6, "menu6")
// and 1008 (mode 9, "menu9"), each with the caption the main window gives it.
ViewCatalog TestCatalog();

} // namespace kr::testing
