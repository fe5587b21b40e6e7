/*
 * Shows how often and with what trend one tested number was drawn, as a chart with five rows of
 * figures above it. Opening the view sets up the state and the buttons; each paint then recomputes
 * everything from the application state. The hit flags are built once per paint and feed both the
 * vertical hit lines and the statistics of every span. Those statistics in turn give a span's
 * texts and its trend line, which is drawn after the hit lines and so lies over them.
 */
#include "views/regression_analyzer_window.h"

#include "core/commands.h"
#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/regression_analysis.h"

namespace kr {

namespace {

// The chart: 3 pixels a draw (slot s at x = 3 s + 18), 270 pixels a unit of hit rate above
// y = 365.
constexpr int SlotX(int s) {
    // Slot 1 is at x 21 and slot 200 at x 618.
    return 3 * s + 18;
}
// Hit lines rise from here to y 95, below the last text row at y 78; the ticks start 3 pixels
// under this base.
constexpr int kHitBase = 365;
constexpr int kTickTop = 368;
constexpr int kTickBottom = 371;

// Columns of the span rows.
constexpr int kLabelX = 10;
constexpr int kFactorCaptionX = 130;
constexpr int kFactorX = 205;
constexpr int kCorCaptionX = 280;
constexpr int kCorX = 310;
constexpr int kPercentX = 370;
constexpr int kFreqCaptionX = 470;
constexpr int kFreqX = 510;
constexpr int kExpectedX = 570;

} // namespace

RegressionAnalyzerWindow::RegressionAnalyzerWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    // Paint does not read this value: it shows all five spans whatever is selected.
    State().drawsToTest = 1;
    // The three buttons join edge to edge: 7 + 208 = 215, 215 + 208 = 423, and the last ends at
    // 632.
    AddButton(idNumberDown, "Number DOWN", 7, 395, 208, 40);
    AddButton(idNumberUp, "Number UP", 215, 395, 208, 40);
    AddButton(idExitView, "Exit", 423, 395, 209, 40);
}

void RegressionAnalyzerWindow::Paint(gfx::DeviceContext& dc) {
    const AppState& state = State();

    // 1. to 4. Frame, captions and slot ticks.
    DrawChartBox(dc);
    dc.SetTextColor(kDarkRed);
    DrawConstantText(dc, 230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 10, 3, "Tested Draws");
    DrawConstantText(dc, 19, 375, "<-200 Draws Back");
    DrawConstantText(dc, 557, 375, "Present->");
    DrawConstantText(dc, 500, 3, "Tested Number:");
    for (int s = 1; s <= kRingSlots; ++s) {
        DrawLine(dc, SlotX(s), kTickTop, SlotX(s), kTickBottom, gfx::PenStyle::Solid, 2, kDarkBlue);
    }

    // 5. and 6. The tested number and its hit lines, one for each slot that holds it (a draw
    // holds no number twice).
    dc.SetTextColor(kYellow);
    DrawNumber(dc, 610, 3, state.testedNumber, 2);
    // A tested number that was never drawn leaves every flag 0: no hit lines, dashes for the
    // correlation and flat trend lines.
    const HitFlags hitFlags = BuildHitFlags(state.recentDraws, state.testedNumber);
    for (int s = 1; s <= kRingSlots; ++s) {
        if (hitFlags[static_cast<std::size_t>(s)] != 0) {
            DrawLine(dc, SlotX(s), kHitBase, SlotX(s), kHitBase - 270, gfx::PenStyle::Solid, 2,
                     kPurple);
        }
    }

    // 7. One row and one regression line a span.
    for (int k = 1; k <= kRegressionSpans; ++k) {
        const RegressionSpan& span = RegressionSpanRow(k);
        const int y = span.rowY;
        dc.SetTextColor(span.color);
        DrawConstantText(dc, kLabelX, y, span.label);
        const SpanStatistics st = ComputeSpanStatistics(hitFlags, k);
        // The length must belong to the same k as the statistics, because the regression factor
        // divides the line's rise by it.
        const RegressionRowTexts texts = FormatRegressionRow(st, spanLength[k]);
        DrawConstantText(dc, kCorCaptionX, y, "Cor=");
        DrawConstantText(dc, kCorX, y, texts.correlation);
        DrawConstantText(dc, kPercentX, y, texts.percent);
        DrawConstantText(dc, kFactorCaptionX, y, "Reg.Factor=");
        DrawConstantText(dc, kFactorX, y, texts.factor);
        DrawConstantText(dc, kFreqCaptionX, y, "Freq=");
        DrawConstantText(dc, kFreqX, y, texts.frequency);
        // The same in every row, for comparison with the measured frequency: five numbers drawn
        // out of 38 give 5 / 38, or 13.16%.
        DrawConstantText(dc, kExpectedX, y, kExpectedFrequencyText);
        // The right end is fixed at the span's baseline and the left end carries the rise. In span
        // 1, a fit from 0.25 to 0.5 truncates to 67 and 135, so the line runs from y 297 + 68 =
        // 365 up to 297.
        const RegressionLine line = ComputeRegressionLine(st, k);
        DrawLine(dc, line.from.x, line.from.y, line.to.x, line.to.y, gfx::PenStyle::Solid, 3,
                 span.color);
    }
}

} // namespace kr
