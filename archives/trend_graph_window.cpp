#include "archives/trend_graph_window.h"

#include "archives/trend_graph.h"
#include "core/commands.h"
#include "core/text_format.h"
#include "shell/application.h"
#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"

namespace kr {

namespace {

// The zero line and the graduation: nine steps of 18 pixels above and below it.
constexpr int kZeroY = 220;
constexpr int kGraduationStep = 18;
constexpr int kGraduationSteps = 9;
constexpr int kLineEndX = 610;

} // namespace

TrendGraphWindow::TrendGraphWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idNumberDown, "Number DN", 7, 395, 208, 40);
    AddButton(idNumberUp, "Number UP", 215, 395, 208, 40);
    AddButton(idExitSecondLevel, "Exit", 423, 395, 209, 40);
}

void TrendGraphWindow::Paint(gfx::DeviceContext& dc) {
    const AppState& state = State();
    const TrendRange range = ComputeTrendRange(state.selectedDraw, state.drawLimit);

    // 1. to 3. Frame, captions, the span and the dates it runs between.
    DrawChartBox(dc);
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 500, 5, "Tested Number:");
    DrawConstantText(dc, 94, 5, "From:");
    DrawConstantText(dc, 111, 20, "To:");
    dc.SetTextColor(kPurple);
    DrawComposedText(dc, 10, 5, TrendSpanText(range.span));
    DrawComposedText(dc, 140, 5, state.selectedDateText);
    DrawComposedText(dc, 140, 20, TrendEndDateText(range));

    // 4. The tested number and the zero line.
    dc.SetTextColor(kBlue);
    DrawNumber(dc, 610, 5, state.testedNumber, 2);
    DrawLine(dc, 10, kZeroY, kLineEndX, kZeroY, gfx::PenStyle::Solid, 1, kBlue);
    DrawConstantText(dc, 624, 212, "0");

    // 5. The graduation, below and above the zero line, with its labels.
    for (int k = 1; k <= kGraduationSteps; ++k) {
        const int below = kZeroY + kGraduationStep * k;
        const int above = kZeroY - kGraduationStep * k;
        DrawLine(dc, 8, below, kLineEndX, below, gfx::PenStyle::Dot, 1, kYellow);
        DrawLine(dc, 8, above, kLineEndX, above, gfx::PenStyle::Dot, 1, kYellow);
        const std::string steps = FormatNumber(k, 2);
        DrawComposedText(dc, 613, 212 - kGraduationStep * k, "+" + steps);
        DrawComposedText(dc, 616, 212 + kGraduationStep * k, "-" + steps);
    }

    // 6. The TrendWalk with a pen of its own. It may leave the graduation and the frame; the
    // context clips it to the client area.
    dc.MoveTo(kTrendStartX, static_cast<int>(kTrendStartY));
    const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, 4, kRed});
    dc.LinesTo(ComputeTrendWalk(App().Store().History(), state.selectedDraw, state.drawLimit,
                                state.testedNumber));
}

} // namespace kr
