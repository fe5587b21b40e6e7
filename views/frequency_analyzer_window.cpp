#include "views/frequency_analyzer_window.h"

#include "shell/application.h"
#include "shell/chance_band.h"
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
constexpr int kBandLegendX = 48; // left of the span caption (500, 5)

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
    DrawNumber(dc, kScaleTextX, kBaseLabelY, figures.min, 3);

    // The band chance gives, when it is on, under the bars so that they stay whole.
    std::optional<BandEnds> bandEnds;
    if (const std::optional<ChanceBands> bands = App().ChanceBandsFor(DrawsCounted(figures.counts))) {
        bandEnds = PlaceChanceBands(*bands, figures.min, [&figures](int count) {
            return static_cast<long long>(count - figures.min) * figures.scale;
        });
        DrawChanceBandLines(dc, *bandEnds);
    }

    const std::vector<ChartBar> bars = ComputeFrequencyBars(figures);
    DrawBars(dc, bars, kPurple, kGuideStartX);
    if (bandEnds) {
        DrawChanceBandTexts(dc, *bandEnds, bars, kBandLegendX);
    }
}

} // namespace kr
