#include "views/frequency_analyzer_window.h"

#include "core/commands.h"
#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/frequency_analysis.h"

namespace kr {

namespace {

// Scale texts and ticks.
constexpr int kScaleTextX = 8;
constexpr int kBaseLabelY = 350;
constexpr int kLongTickX = 35;
constexpr int kShortTickX = 37;
constexpr int kTickEndX = 39;
constexpr int kGuideStartX = 41;

} // namespace

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idSpan200, "200 Draws", 7, 395, 104, 40);
    AddButton(idSpan100, "100 Draws", 111, 395, 104, 40);
    AddButton(idSpan50, "50 Draws", 215, 395, 104, 40);
    AddButton(idSpan25, "25 Draws", 319, 395, 104, 40);
    AddButton(idSpan10, "10 Draws", 423, 395, 104, 40);
    AddButton(idExitView, "Exit", 527, 395, 105, 40);
    State().drawsToTest = 1; // the view always opens on the past 200 draws
}

void FrequencyAnalyzerWindow::Paint(gfx::DeviceContext& dc) {
    const AppState& state = State();

    DrawChartBox(dc);
    DrawHorizontalAxis(dc);
    DrawNumberLabels(dc, kYellow);
    DrawVerticalAxis(dc);
    dc.SetTextColor(kDarkRed);
    DrawConstantText(dc, 500, 5, SpanCaption(state.drawsToTest));

    const FrequencyFigures figures = ComputeFrequencyFigures(state.recentDraws, state.drawsToTest);

    dc.SetTextColor(kDarkBlue);
    for (const ScaleTick& tick : ComputeScaleTicks(figures)) {
        const int y = kBarBase - tick.height;
        if (tick.labelled) {
            DrawNumber(dc, kScaleTextX, 347 - tick.height, tick.value, 3);
            DrawLine(dc, kLongTickX, y, kTickEndX, y, gfx::PenStyle::Solid, 1, kPurple);
        } else {
            DrawLine(dc, kShortTickX, y, kTickEndX, y, gfx::PenStyle::Solid, 1, kPurple);
        }
    }
    DrawNumber(dc, kScaleTextX, kBaseLabelY, figures.min, 3);

    for (const FrequencyBar& bar : ComputeFrequencyBars(figures)) {
        DrawBar(dc, bar.number, bar.top, kPurple);
        if (bar.guideLine) {
            DrawGuideLine(dc, kGuideStartX, bar.top, bar.x);
        }
    }
}

} // namespace kr
