// The Trend Graph (view mode 12), the second-level view of the mode-8 date view: the
// TrendWalk of the tested number through at most 600 draws from the selected draw onward,
// one red line against a graduation of nine steps of 18 pixels above and below the zero line.
// "Number DN", "Number UP" and the "Number to Test" menu change the tested number and repaint the
// chart area (shared selection commands); "Exit" (1017) returns to the date view. The figures
// come from trend_graph.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class TrendGraphWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::TrendGraph;

    // Over the date view `parent`: the buttons 1015, 1016 and 1017 and the menu "menu_2".
    TrendGraphWindow(AnalyzerApplication& app, ui::Window& parent);
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
