// The Patterns view (view mode 6): the 200 most recent draws as a map, time from left (200
// draws back) to right (the newest draw), one row per number, every drawn number a short
// vertical mark; the marks of the indicated number (AppState::testedNumber) are yellow, all
// others purple. A left click anywhere in a number's row band indicates that number.
//
// A change of the indicated number does not repaint the window: the click sends
// cmShowPatterns, whose handler ShowPatterns draws the number's text and every mark again
// through the window's own context, over what is there. Paint ends with the same routine, so
// a repaint and a click give the same picture. Geometry in patterns_analysis.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class PatternsWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::Patterns;

    // No pending click (clickY = -1), the "Exit" button, drawsToTest = 1; testedNumber
    // keeps its value.
    PatternsWindow(AnalyzerApplication& app, ui::Window& parent);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    // Frame, time scale and captions, then ShowPatterns.
    void Paint(gfx::DeviceContext& dc) override;

    // cmShowPatterns (11116): takes a context of the window's own, applies a pending click
    // (clickY in 34..337 indicates its row's number and is cleared to -1), draws the
    // indicated number at (604, 10) and every mark of the map, and releases the context.
    // Nothing is erased: the text and the marks cover what was drawn before.
    void ShowPatterns();

private:
    // Left button down: stores the click; one in the band 34..337 sends cmShowPatterns.
    void EvLButtonDown(const ui::Message& message);

    static const ui::DispatchEntry kEntries[];
};

} // namespace kr
