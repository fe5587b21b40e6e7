/*
 * Paints a bar chart of number counts from the shared application state. Each paint draws the
 * frame and axes first, then recounts the recent draws for the selected span and lays ticks and
 * bars over them. No figures are kept in between, so a changed span shows at the next paint.
 */
#include "views/frequency_analyzer_window.h"

#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "shell/span_buttons.h"
#include "views/frequency_analysis.h"

namespace kr {

namespace {

// Scale texts and ticks.
constexpr int kScaleTextX = 8;
constexpr int kBaseLabelY = 350;
constexpr int kGuideStartX = 41;

} // namespace

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddSpanButtonRow(*this);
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
    DrawScaleTicks(dc, ComputeScaleTicks(figures), kScaleTextX, 3);
    // The ticks start one count above the minimum, so the minimum gets its label separately here.
    DrawNumber(dc, kScaleTextX, kBaseLabelY, figures.min, 3);

    DrawBars(dc, ComputeFrequencyBars(figures), kPurple, kGuideStartX);
}

} // namespace kr
