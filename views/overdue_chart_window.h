// The OVERDUE chart (view mode 4): every number 1..38 rated from 0 ("HOT", drawn often
// lately) to 10 ("COLD", "OVERDUE" if the frequencies tend to even out) from its weighted
// frequency in five blocks of the 200 most recent draws, one bar a number against a scale
// labelled 0 to 10. The chart depends on the draws alone. The figures come from
// overdue_analysis.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class OverdueChartWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::OverdueChart;

    OverdueChartWindow(AnalyzerApplication& app, ui::Window& parent);
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
