/*
 * Binds commands and mouse or destroy messages to the test windows' methods through tables chained
 * from DerivedWindow to BaseWindow to Window, so the derived entry for 40 is found before the base
 * one. PaintingWindow counts its paints and draws two lines, then a panel if asked.
 */
#include "ui_test_windows.h"

namespace kr::ui::test {

const DispatchEntry BaseWindow::kEntries[] = {
    OnCommandRange<&BaseWindow::CmRange>(10, 19), OnCommand<&BaseWindow::CmClose>(20),
    OnCommand<&BaseWindow::CmSend>(30),           OnCommand<&BaseWindow::CmShared>(40),
    OnDestroy<&BaseWindow::EvDestroy>(),
};
// constinit rejects run-time initialization, so the link to the parent table is in place before
// any start-up code runs.
constinit const DispatchTable BaseWindow::kTable{&Window::kTable, kEntries};

const DispatchEntry DerivedWindow::kEntries[] = {
    OnCommand<&DerivedWindow::CmOverride>(40),
    OnCommandRange<&DerivedWindow::CmOwn>(50, 51),
    OnLButtonDown<&DerivedWindow::EvClick>(),
};
constinit const DispatchTable DerivedWindow::kTable{&BaseWindow::kTable, kEntries};

void PaintingWindow::Paint(gfx::DeviceContext& dc) {
    ++paints;
    // Stays in scope to the end of Paint, so both lines are drawn with this pen.
    gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, 1, kPaintColor});
    // A horizontal line across the whole client area at y = 10, and one at y = 100.
    dc.MoveTo(0, 10);
    dc.LineTo(ClientRect().right, 10);
    dc.MoveTo(0, 100);
    dc.LineTo(ClientRect().right, 100);
    if (panelInPaint) {
        DrawPanel(*this);
    }
}

void DrawPanel(Window& window) {
    WindowDC dc(window);
    dc.FillRect({300, 200, 310, 210}, gfx::Brush{kPanelColor});
}

} // namespace kr::ui::test
