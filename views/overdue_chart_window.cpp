#include "views/overdue_chart_window.h"

#include "core/commands.h"
#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/overdue_analysis.h"

namespace kr {

namespace {

// The rating scale: " 0" to "10", 33 pixels a unit of rating, "10" at 330 pixels above the
// base line, just over the coldest bar (at most 328 pixels).
constexpr int kRatingSteps = 10;
constexpr int kPixelsPerRating = 33;
constexpr int kScaleTextX = 18;
constexpr int kTickStartX = 36;
constexpr int kTickEndX = 39;
constexpr int kGuideStartX = 45;
constexpr int kGuideRise = 1; // the guide stands one pixel above the bar's top

} // namespace

OverdueChartWindow::OverdueChartWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idExitView, "Exit", 7, 395, 625, 40);
    State().drawsToTest = 1; // seen by the views opened after this one; the chart ignores it
}

void OverdueChartWindow::Paint(gfx::DeviceContext& dc) {
    DrawChartBox(dc);
    DrawHorizontalAxis(dc);
    DrawNumberLabels(dc, kYellow);
    DrawVerticalAxis(dc);

    const OverdueFigures figures = ComputeOverdueFigures(State().recentDraws);

    dc.SetTextColor(kDarkBlue);
    for (int i = 0; i <= kRatingSteps; ++i) {
        const int y = kPixelsPerRating * i;
        if (i > 0) {
            DrawLine(dc, kTickStartX, kBarBase - y, kTickEndX, kBarBase - y, gfx::PenStyle::Solid,
                     1, kBlue);
        }
        DrawNumber(dc, kScaleTextX, 347 - y, i, 2);
    }

    DrawBars(dc, ComputeOverdueBars(figures), kDarkRed, kGuideStartX, kGuideRise);
}

} // namespace kr
