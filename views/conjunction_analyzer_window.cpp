#include "views/conjunction_analyzer_window.h"

#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "shell/span_buttons.h"
#include "views/conjunction_analysis.h"

#include <cstdint>
#include <optional>

namespace kr {

namespace {

// The header along the top edge.
constexpr int kHeaderY = 5;
constexpr int kSpanCaptionX = 230;
constexpr int kNumberCaptionX = 420;
constexpr int kNumberX = 480;
constexpr int kDrawnCaptionX = 510;
constexpr int kDrawnX = 558;
constexpr int kTimesX = 590;

// The vertical axis: labels, their ticks, and where the guides start.
constexpr int kAxisTextX = 8;
constexpr int kSmallestLabelY = 348;
constexpr int kTickStartX = 36;
constexpr int kTickEndX = 40;
constexpr int kGuideStartX = 44;

} // namespace

const ui::DispatchEntry ConjunctionAnalyzerWindow::kEntries[] = {
    ui::OnLButtonDown<&ConjunctionAnalyzerWindow::EvLButtonDown>(),
};

constinit const ui::DispatchTable ConjunctionAnalyzerWindow::kTable{&MainWindow::kTable, kEntries};

ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddSpanButtonRow(*this);
    State().drawsToTest = 1; // the view always opens on the past 200 draws
    State().conjunctionClickX = kNoPendingClick;
}

void ConjunctionAnalyzerWindow::EvLButtonDown(const ui::Message& message) {
    AppState& state = State();
    if (AcceptsConjunctionClick(message.x, message.y)) {
        state.conjunctionClickX = static_cast<std::int16_t>(message.x); // 55..624
        InvalidateChartArea();
    } else {
        state.conjunctionClickX = kNoPendingClick;
    }
}

void ConjunctionAnalyzerWindow::Paint(gfx::DeviceContext& dc) {
    AppState& state = State();

    DrawChartBox(dc);
    DrawHorizontalAxis(dc);
    // The pending click chooses the tested number here, at every paint, not in the handler.
    if (const std::optional<int> clicked = ConjunctionClickNumber(state.conjunctionClickX)) {
        state.testedNumber = static_cast<std::int16_t>(*clicked);
    }
    DrawNumberLabels(dc, kDarkRed, state.testedNumber, kYellow);
    DrawVerticalAxis(dc);
    dc.SetTextColor(kDarkRed);
    DrawConstantText(dc, kSpanCaptionX, kHeaderY, SpanCaption(state.drawsToTest));

    const ConjunctionFigures figures =
        ComputeConjunctionFigures(state.recentDraws, state.testedNumber, state.drawsToTest);

    dc.SetTextColor(kYellow);
    DrawNumber(dc, kNumberX, kHeaderY, state.testedNumber, 2);
    DrawNumber(dc, kDrawnX, kHeaderY, figures.drawn, 3);
    // Purple from here to the end of the paint: the header captions and the axis labels.
    dc.SetTextColor(kPurple);
    DrawConstantText(dc, kNumberCaptionX, kHeaderY, "Number:");
    DrawConstantText(dc, kDrawnCaptionX, kHeaderY, "Drawn:");
    DrawConstantText(dc, kTimesX, kHeaderY, DrawnWord(figures.drawn));

    for (const AxisLabel& label : ComputeConjunctionLabels(figures)) {
        const int y = kBarBase - label.height;
        DrawNumber(dc, kAxisTextX, 347 - label.height, label.value, 3);
        DrawLine(dc, kTickStartX, y, kTickEndX, y, gfx::PenStyle::Solid, 1, kPurple);
    }
    DrawNumber(dc, kAxisTextX, kSmallestLabelY, figures.smallest, 3);

    DrawBars(dc, ComputeConjunctionBars(figures), kDarkBlue, kGuideStartX);
}

} // namespace kr
