/*
 * Draws a 10 x 10 grid of gap counts for one tested number and recomputes the figures on each
 * refresh. Paint lays down the fixed parts and then calls ShowSkipTable, which also runs alone as
 * a command handler. Nothing is cached between calls: the tested number and span come from the
 * shared state, the draws from the application's store. Since a refresh alone doesn't redraw the
 * grid, ShowSkipTable has to erase whatever it replaces.
 */
#include "views/skipping_habit_window.h"

#include "core/commands.h"
#include "core/text_format.h"
#include "shell/application.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/skipping_habit_analysis.h"

#include <span>

namespace kr {

namespace {

constexpr int kGridSize = 10; // rows (tens) and columns (units)
constexpr int kHeaderY = 7;
constexpr int kCountX = 200;    // the draw count of span 6, after ten spaces that clear it
constexpr int kSpanTextX = 240; // the span text
constexpr int kTestedNumberX = 610;

// The red outer and heading lines, width 5.
struct Line {
    int x1, y1, x2, y2;
};
constexpr Line kRedLines[] = {
    {98, 32, 539, 32}, {98, 62, 539, 62},   {98, 363, 539, 363},
    {98, 35, 98, 363}, {138, 35, 138, 363}, {539, 35, 539, 363},
};

} // namespace

const ui::DispatchEntry SkippingHabitWindow::kEntries[] = {
    InModeCommand<&SkippingHabitWindow::ShowSkipTable>(cmShowSkipTable),
};

// Chains to the MainWindow table, and constinit requires initialization at compile time, so it
// doesn't depend on static initialization order.
constinit const ui::DispatchTable SkippingHabitWindow::kTable{&MainWindow::kTable, kEntries};

SkippingHabitWindow::SkippingHabitWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idNumberDown, "Number DN", 7, 395, 208, 40);
    AddButton(idNumberUp, "Number UP", 215, 395, 208, 40);
    AddButton(idExitView, "Exit", 423, 395, 209, 40);
    State().drawsToTest = 1;
}

void SkippingHabitWindow::Paint(gfx::DeviceContext& dc) {
    // 1. The frame, an outline only.
    dc.SetBkColor(kLightGray);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    // 2. Headings in the context's own black: the units over the columns, the tens beside
    // rows 1..9; the blue lines between the cells.
    dc.SetTextColor(kBlack);
    for (int i = 0; i < kGridSize; ++i) {
        DrawNumber(dc, 40 * i + 156, 40, i, 0);
        // Index 0 gets only its units heading, since red lines already bound the first row and
        // column. For i = 3 the label 30 sits at y 160, under the line at y 153.
        if (i > 0) {
            DrawNumber(dc, 111, 30 * i + 70, 10 * i, 0);
            DrawLine(dc, 102, 30 * i + 63, 536, 30 * i + 63, gfx::PenStyle::Solid, 2, kBlue);
            DrawLine(dc, 40 * i + 139, 36, 40 * i + 139, 360, gfx::PenStyle::Solid, 2, kBlue);
        }
    }
    // 3. The outer and heading lines.
    for (const Line& l : kRedLines) {
        DrawLine(dc, l.x1, l.y1, l.x2, l.y2, gfx::PenStyle::Solid, 5, kRed);
    }
    // 4. and 5.
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 500, kHeaderY, "Tested Number:");
    ShowSkipTable();
}

void SkippingHabitWindow::ShowSkipTable() {
    ui::WindowDC dc(*this);
    dc.SetBkColor(kLightGray);

    const AppState& state = State();
    const DrawStore& store = App().Store();
    const int drawsHeld = static_cast<int>(SkipDrawsHeld(store.History(), state.drawCount).size());
    // drawsToTest is a selection code, not a length; SkipSpanLength turns it into one using the
    // draws held.
    const SkipTable table = CountSkips(store.Occurrences(), drawsHeld, state.testedNumber,
                                       SkipSpanLength(state.drawsToTest, drawsHeld));

    dc.SetTextColor(kYellow);
    DrawComposedText(dc, kTestedNumberX, kHeaderY, FormatNumber(state.testedNumber, 2) + "  ");

    dc.SetTextColor(kPurple);
    for (int r = 0; r < kGridSize; ++r) {
        for (int k = 0; k < kGridSize; ++k) {
            const SkipCellClear clear = SkipCellClearRect(r, k);
            // Clearing comes before the zero test, so a count left from the previous number or
            // span disappears even when the new count is 0.
            DrawFilledBox(dc, clear.left, clear.top, clear.right, clear.bottom, 1, kLightGray);
            // The index is the gap itself: row 3, column 7 reads table[37].
            const std::int32_t count = table[static_cast<std::size_t>(kGridSize * r + k)];
            if (count > 0) {
                DrawNumber(dc, SkipCellTextX(k), SkipCellTextY(r), count, 3);
            }
        }
    }

    dc.SetTextColor(kBlue);
    // Runs for every span; otherwise the draw count would stay visible after leaving span 6.
    DrawConstantText(dc, kCountX, kHeaderY, "          ");
    DrawConstantText(dc, kSpanTextX, kHeaderY, SkipSpanText(state.drawsToTest));
    if (state.drawsToTest == 6) {
        dc.SetTextColor(kYellow);
        DrawNumber(dc, kCountX, kHeaderY, drawsHeld, 0);
    }
}

} // namespace kr
