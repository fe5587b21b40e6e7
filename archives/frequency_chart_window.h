// The Frequency Chart (view mode 11), the second-level view of the mode-5 date view: for
// every number 1..38, how many times it was drawn from the first draw up to and including the
// selected draw, as a bar chart whose scale stretches the range between the least and the
// most frequent number. It has no selection of its own; "Exit" (1017) returns to the date
// view. The figures come from frequency_chart.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class FrequencyChartWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::FrequencyChart;

    // Over the date view `parent`: the button 1017 "Exit" and the menu "menu_1".
    FrequencyChartWindow(AnalyzerApplication& app, ui::Window& parent);
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
