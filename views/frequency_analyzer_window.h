// The Frequency Analyzer (view mode 1): a bar chart of how often each number 1..38 was drawn
// in the last 200, 100, 50, 25 or 10 draws, its vertical scale stretched between the lowest
// and the highest count. The figures come from frequency_analysis.h; this class lays out the
// buttons and paints.
#pragma once

#include "shell/main_window.h"

namespace kr {

class FrequencyAnalyzerWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::FrequencyAnalyzer;

    FrequencyAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent);
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
