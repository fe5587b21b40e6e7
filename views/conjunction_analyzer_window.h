// The Conjunction Analyzer (view mode 3): for the tested number, how many times every other
// number was drawn together with it in the last 200, 100, 50, 25 or 10 draws, as a bar chart
// over the number axis. A left-button press over a number's label or bar chooses the tested
// number; the choice takes effect at the next paint and stays pending, so every later paint
// selects the same number again while the view is open. The figures come from
// conjunction_analysis.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class ConjunctionAnalyzerWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::ConjunctionAnalyzer;

    ConjunctionAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    void Paint(gfx::DeviceContext& dc) override;

private:
    // Keeps an accepted click pending and marks the chart for repaint; any other click
    // cancels a pending one and repaints nothing.
    void EvLButtonDown(const ui::Message& message);

    static const ui::DispatchEntry kEntries[];
};

} // namespace kr
