#include "archives/frequency_chart_window.h"

#include "archives/frequency_chart.h"
#include "core/commands.h"
#include "shell/application.h"
#include "shell/chance_band.h"
#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"

namespace kr {

namespace {

// The axis labels, four characters wide, and the ticks beside them.
constexpr int kLabelX = 3;
constexpr int kLabelWidth = 4;
constexpr int kGuideStartX = 41;
constexpr int kBandLegendX = 290; // right of the caption (50, 5), 29 characters

} // namespace

FrequencyChartWindow::FrequencyChartWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idExitSecondLevel, "Exit", 403, 396, 230, 40);
}

void FrequencyChartWindow::Paint(gfx::DeviceContext& dc) {
    const AppState& state = State();

    // 1. to 6. Frame, number axis, captions, the range of dates and the vertical axis.
    DrawChartBox(dc);
    DrawHorizontalAxis(dc);
    DrawNumberLabels(dc, kYellow);
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 50, 5, "Number of Times Numbers Drawn");
    DrawConstantText(dc, 5, 395, "From:");
    DrawConstantText(dc, 22, 415, "To:");
    dc.SetTextColor(kBlue);
    DrawConstantText(dc, 51, 395, "Wednesday October 7, 1992");
    DrawComposedText(dc, 51, 415, state.selectedDateCountText);
    DrawVerticalAxis(dc);

    // 7. to 11. The scale, its ticks and labels.
    dc.SetTextColor(kPurple);
    const FrequencyChartFigures figures =
        ComputeFrequencyChart(App().Store().Occurrences().CountsUpTo(state.selectedDraw));
    DrawScaleTicks(dc, ComputeFrequencyChartTicks(figures), kLabelX, kLabelWidth);
    DrawNumber(dc, kLabelX, kBarBase, figures.lowest, kLabelWidth);

    // The band chance gives, when it is on, under the bars so that they stay whole; its
    // heights are the bars' (the whole part of (count - lowest) * scale).
    std::optional<BandEnds> bandEnds;
    if (const std::optional<ChanceBands> bands = App().ChanceBandsFor(DrawsCounted(figures.counts))) {
        bandEnds = PlaceChanceBands(*bands, figures.lowest, [&figures](int count) {
            return static_cast<long long>((count - figures.lowest) * figures.scale);
        });
        DrawChanceBandLines(dc, *bandEnds);
    }

    // 12. The bars from 38 down to 1, each but the lowest with its guide from the axis, so a
    // guide is crossed only by the smaller numbers' bars drawn after it.
    const std::vector<ChartBar> bars = ComputeFrequencyChartBars(figures);
    DrawBars(dc, bars, kPurple, kGuideStartX);
    if (bandEnds) {
        DrawChanceBandTexts(dc, *bandEnds, bars, kBandLegendX);
    }
}

} // namespace kr
