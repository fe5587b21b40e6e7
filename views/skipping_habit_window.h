// The Skipping Habit Table (view mode 9): for the tested number and the chosen span, how
// often each gap length between two of its appearances occurred, in a 10 x 10 table of gap
// tens (rows) and units (columns). The only analysis view that reads the whole draw history
// and offers the span of every draw since the first one.
//
// A change of number or span does not repaint the window: the selection commands send
// cmShowSkipTable, whose handler ShowSkipTable draws the header and every cell again through
// the window's own context over the fixed grid. Paint draws the grid and ends with the same
// routine. The figures come from skipping_habit_analysis.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class SkippingHabitWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::SkippingHabitTable;

    // Buttons "Number DN", "Number UP", "Exit"; drawsToTest = 1; testedNumber keeps its value.
    SkippingHabitWindow(AnalyzerApplication& app, ui::Window& parent);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    // Frame, headings and grid lines, then ShowSkipTable.
    void Paint(gfx::DeviceContext& dc) override;

    // cmShowSkipTable (11117): takes a context of the window's own, counts the gaps of the
    // tested number over the span, draws the tested number, the 100 cells (each cleared,
    // then its count when it is not 0) and the span header, and releases the context.
    void ShowSkipTable();

private:
    static const ui::DispatchEntry kEntries[];
};

} // namespace kr
