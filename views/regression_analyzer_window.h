// The Regression Analyzer (view mode 2): for the tested number, the hit lines of the 200 most
// recent draws and, for five spans of recent draws, the least-squares trend of its drawing
// with regression factor, correlation, its square in percent and the frequency, the trend
// lines drawn over the chart. The figures come from regression_analysis.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class RegressionAnalyzerWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::RegressionAnalyzer;

    RegressionAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent);
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
