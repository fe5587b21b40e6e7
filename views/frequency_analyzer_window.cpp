#include "views/frequency_analyzer_window.h"

#include "core/commands.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/frequency_analysis.h"

namespace kr {

namespace {

// Number axis shared by the bar charts.
constexpr int kAxisY = 357;
constexpr int kLabelTop = 363;

// Scale texts and ticks.
constexpr int kScaleTextX = 8;
constexpr int kBaseLabelY = 350;
constexpr int kLongTickX = 35;
constexpr int kShortTickX = 37;
constexpr int kTickEndX = 39;
constexpr int kGuideStartX = 41;

} // namespace

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent,
                                                 std::string caption)
    : MainWindow(app, parent, std::move(caption)) {
    AppState& state = State();
    state.viewMode = 1;
    AddButton(idSpan200, "200 Draws", 7, 395, 104, 40);
    AddButton(idSpan100, "100 Draws", 111, 395, 104, 40);
    AddButton(idSpan50, "50 Draws", 215, 395, 104, 40);
    AddButton(idSpan25, "25 Draws", 319, 395, 104, 40);
    AddButton(idSpan10, "10 Draws", 423, 395, 104, 40);
    AddButton(idExitView, "Exit", 527, 395, 105, 40);
    state.drawsToTest = 1; // the view always opens on the past 200 draws
    LoadMenu("menu1");
}

void FrequencyAnalyzerWindow::Paint(gfx::DeviceContext& dc) {
    const AppState& state = State();

    dc.SetBkColor(kLightGrey);
    DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
    DrawLine(dc, 38, kAxisY, 630, kAxisY, gfx::PenStyle::Solid, 3, kDarkGreen);
    dc.SetTextColor(kYellow);
    for (int i = kLowestNumber; i <= kHighestNumber; ++i) {
        DrawVerticalLabel(dc, 15 * i + 40, kLabelTop, i);
    }
    DrawLine(dc, 40, 5, 40, 356, gfx::PenStyle::Solid, 3, kDarkGreen);
    dc.SetTextColor(kDarkRed);
    DrawConstantText(dc, 500, 5, SpanCaption(state.drawsToTest));

    const FrequencyFigures figures = ComputeFrequencyFigures(state.recentDraws, state.drawsToTest);

    dc.SetTextColor(kDarkBlue);
    for (const ScaleTick& tick : ComputeScaleTicks(figures)) {
        const int y = kFrequencyBarBase - tick.height;
        if (tick.labelled) {
            DrawNumber(dc, kScaleTextX, 347 - tick.height, tick.value, 3);
            DrawLine(dc, kLongTickX, y, kTickEndX, y, gfx::PenStyle::Solid, 1, kPurple);
        } else {
            DrawLine(dc, kShortTickX, y, kTickEndX, y, gfx::PenStyle::Solid, 1, kPurple);
        }
    }
    DrawNumber(dc, kScaleTextX, kBaseLabelY, figures.min, 3);

    for (const FrequencyBar& bar : ComputeFrequencyBars(figures)) {
        DrawLine(dc, bar.x, kFrequencyBarBase, bar.x, bar.top, gfx::PenStyle::Solid, 3, kPurple);
        if (bar.guideLine) {
            DrawLine(dc, kGuideStartX, bar.top, bar.x, bar.top, gfx::PenStyle::Dot, 1, kMagenta);
        }
    }
}

} // namespace kr
