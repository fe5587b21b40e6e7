/*
 * Shows a month calendar beside the numbers of the selected draw, and lets the user move the
 * selection by button, calendar click or typed date. The selection lives in AppState, where the
 * constructor of each of the three views sets its starting point. A click is turned into a
 * calendar-day command, and the handlers pass the state to the shared navigation functions with a
 * ViewRedraw for this window. PaintCalendarPanel draws the fixed parts and ends with
 * PaintDatePanel, which can also run alone and stores the date texts that the second-level views
 * use.
 */
#include "archives/date_selection_window.h"

#include "archives/date_panel.h"
#include "core/commands.h"
#include "core/date_navigation.h"
#include "platform/desktop.h"
#include "platform/dialog_layout.h"
#include "shell/application.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "shell/view_navigation.h"

namespace kr {

namespace {

// The calendar: seven columns of 40 pixels from x = 20, a band for the month title from
// y = 14, one for the weekday names from y = 50, then six rows of 36 pixels.
constexpr int ColumnLineX(int i) {
    return 40 * i + 20;
}
constexpr int RowLineY(int i) {
    return 36 * i + 50;
}

// The box of number j (1..5) of the draw and the place of its text.
constexpr int NumberBoxLeft(int j) {
    return 55 * j + 290;
}
constexpr int kNumberBoxTop = 158;
constexpr int kNumberBoxBottom = 194;
constexpr int NumberTextX(int j) {
    return 55 * j + 296;
}
constexpr int kNumberTextY = 168;

// The right half's heading and the line of the date in words.
constexpr int kHeadingX = 342;
constexpr int kHeadingY = 60;
constexpr int kDateTextX = 320;
constexpr int kDateTextY = 96;
constexpr std::size_t kDateTextWidth = 50;
constexpr int kPromptY = 276;
constexpr int kMonthTitleX = 82;
constexpr int kMonthTitleY = 24;
constexpr std::size_t kMonthTitleWidth = 30;

} // namespace

const ui::DispatchEntry DateSelectionWindow::kEntries[] = {
    InModeCommand<&DateSelectionWindow::CmShowDate>(cmShowDate),
    ui::OnLButtonDown<&DateSelectionWindow::EvLButtonDown>(),
    InModeCommandRange<&DateSelectionWindow::CmCalendarDay>(cmCalendarDayFirst, cmCalendarDayLast),
    InModeCommand<&DateSelectionWindow::CmGoToDate>(cmGoToDate),
};

// Linking to MainWindow's table keeps the main window's entries beside the ones added here. With
// constinit the table is ready before any code runs, whatever the order in which files are
// initialised.
constinit const ui::DispatchTable DateSelectionWindow::kTable{&MainWindow::kTable, kEntries};

DateSelectionWindow::DateSelectionWindow(AnalyzerApplication& app, ui::Window& parent,
                                         ViewMode mode)
    : MainWindow(app, parent, mode) {
    // The label of the open button comes from the application's own mode table, so a test's table
    // brings its own wording. A mode that opens nothing gets a button with an empty label.
    const std::optional<ViewMode> second =
        ModeOpenedBy(app.Modes(), idOpenSecondLevel, ModeNumber(mode));
    const std::string_view openText =
        second ? FindRow(app.Modes(), ModeNumber(*second))->openButtonText : std::string_view();
    const bool entryDate = mode == ViewMode::EntryDate;
    AddButton(idOpenSecondLevel, std::string(openText), 318, 310, 310, 60);
    AddButton(idExitView, "Exit", 318, 370, 310, 60);
    AddButton(idDrawBack1, "1 Draw Back", 10, 310, 150, 40);
    AddButton(idDrawBack8, "8 Draws Back", 10, 350, 150, 40);
    if (!entryDate) {
        AddButton(idFirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40);
    }
    AddButton(idDrawAhead1, "1 Draw Ahead", 160, 310, 150, 40);
    AddButton(idDrawAhead8, "8 Draws Ahead", 160, 350, 150, 40);
    // Without a first-draw button in this view, the last-draw button takes the whole width from 10
    // to 310 that the two share in the others.
    if (entryDate) {
        AddButton(idLastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40);
    } else {
        AddButton(idLastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40);
    }
}

void DateSelectionWindow::Paint(gfx::DeviceContext& dc) {
    PaintCalendarPanel(dc, *this);
}

void DateSelectionWindow::CmShowDate() {
    PaintDatePanel(*this);
}

void DateSelectionWindow::EvLButtonDown(const ui::Message& message) {
    const std::optional<CalendarPosition> cell = CalendarCellAt(message.x, message.y);
    if (!cell || GetDesktop() == nullptr) {
        return;
    }
    // Computing the panel again from the current state gives the day as it is painted. A click at
    // (150, 130) falls in row 2, column 4; a blank cell there has no day and sends nothing.
    const DatePanelFigures f = ComputeDatePanel(State(), App().Store().History());
    const std::optional<int> day =
        f.cells[static_cast<std::size_t>(cell->row - 1)][static_cast<std::size_t>(cell->column - 1)]
            .day;
    if (day) {
        // Day 1 maps to the first command of the range and day 26 to the first plus 25.
        GetDesktop()->SendCommand(cmCalendarDayFirst - 1 + *day);
    }
}

void DateSelectionWindow::CmCalendarDay(const ui::Message& message) {
    ViewRedraw redraw(*this);
    ApplyCalendarDay(State(), message.number, redraw);
}

void DateSelectionWindow::CmGoToDate() {
    ui::Desktop* desktop = GetDesktop();
    if (desktop == nullptr) {
        return;
    }
    const std::optional<std::string> typed = desktop->Ask(
        *this, {"Go to Date…", "The date (YYYY-MM-DD or M/D/YYYY):",
                FormatIsoDate(ComputeDrawDate(State().selectedDraw))});
    if (!typed) {
        return;
    }
    // The plan holds either an index to select or a message saying why there is none; in the
    // second case the selection stays as it was.
    const DateJump jump = PlanDateJump(State(), *typed);
    if (jump.index) {
        ViewRedraw redraw(*this);
        SelectDrawIndex(State(), *jump.index, redraw);
    } else {
        desktop->RunDialog(*this, ui::MessageDialog("Go to Date", jump.message));
    }
}

// The history grows; the view follows it, so a saved draw can be picked: the selection runs
// over every stored draw (drawLimit = drawCount) and starts on the newest.
FrequencyChartDateWindow::FrequencyChartDateWindow(AnalyzerApplication& app, ui::Window& parent)
    : DateSelectionWindow(app, parent, kMode) {
    AppState& state = State();
    state.drawLimit = state.drawCount;
    // Indexes start at 0, so an empty history gives -1, for which the panel shows five zeros.
    state.selectedDraw = state.drawCount - 1;
}

EntryDateWindow::EntryDateWindow(AnalyzerApplication& app, ui::Window& parent)
    : DateSelectionWindow(app, parent, kMode) {
    AppState& state = State();
    // In this view the numbers come from entrySlot but the date from selectedDraw, so the two have
    // to be set together.
    state.entrySlot = kRingSlots;
    state.selectedDraw = state.drawCount - 1;
}

TrendDateWindow::TrendDateWindow(AnalyzerApplication& app, ui::Window& parent)
    : DateSelectionWindow(app, parent, kMode) {
    AppState& state = State();
    state.drawLimit = state.drawCount;
    // Starts on the oldest draw, since the date chosen here is where the trend graph begins; the
    // frequency chart's date is an end and starts on the newest.
    state.selectedDraw = 0;
}

void PaintCalendarPanel(gfx::DeviceContext& dc, MainWindow& view) {
    // 1. to 4. Frames, heading and the prompt of the mode.
    dc.SetBkColor(kLightGray);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    DrawFrame(dc, 5, 5, 313, 434, 3, kMagenta);
    DrawFrame(dc, 313, 5, 632, 434, 3, kMagenta);
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, kHeadingX, kHeadingY, "Kestrana 'Pick 5' Numbers Drawn on:");
    // The mode is read from the state and not from the window, because a date view may repaint
    // while its second-level view is open; DatePromptOf gives the same prompt for both modes.
    const DatePrompt prompt = DatePromptOf(ModeFromNumber(view.State().viewMode));
    DrawConstantText(dc, prompt.x, kPromptY, prompt.text);

    // 5. The calendar's lines from the top line (i = -1) down, each column line with the
    // row line below it, and the five number boxes among them.
    for (int i = -1; i <= kCalendarColumns; ++i) {
        if (i >= 0) {
            // Only the two outer lines reach up to y = 14; the inner ones start at 50, which
            // leaves the band of the month title undivided.
            const bool outer = i == 0 || i == kCalendarColumns;
            DrawLine(dc, ColumnLineX(i), outer ? 14 : 50, ColumnLineX(i), outer ? 301 : 300,
                     gfx::PenStyle::Solid, 2, kBlue);
        }
        if (i >= 1 && i <= kNumbersPerDraw) {
            DrawFrame(dc, NumberBoxLeft(i), kNumberBoxTop, NumberBoxLeft(i) + 35, kNumberBoxBottom,
                      3, kMagenta);
        }
        DrawLine(dc, 21, RowLineY(i), 300, RowLineY(i), gfx::PenStyle::Solid, 2, kBlue);
    }

    // 6. The weekday names, three letters each.
    dc.SetTextColor(kYellow);
    for (int i = 0; i < kCalendarColumns; ++i) {
        DrawConstantText(dc, 40 * i + 27, 60,
                         WeekdayNames[static_cast<std::size_t>(i)].substr(0, 3));
    }

    // 7. The part that changes.
    PaintDatePanel(view);
}

// Opens its own device context, so CmShowDate can call it outside a paint. It draws no grid lines
// or number boxes and relies on PaintCalendarPanel having drawn them.
void PaintDatePanel(MainWindow& view) {
    AppState& state = view.State();
    const DatePanelFigures f = ComputeDatePanel(state, view.App().Store().History());

    ui::WindowDC dc(view);
    dc.SetBkColor(kLightGray);
    // Painting also updates the state: this text and the count text below are set nowhere else in
    // these functions, so skipping the repaint after a move would leave the old date in them.
    state.selectedDateText = f.dateText;
    dc.SetTextColor(kYellow);
    DrawComposedText(dc, kDateTextX, kDateTextY, CenterText(f.dateText, kDateTextWidth));
    state.selectedDateCountText = f.countText;

    dc.SetTextColor(kBlack);
    DrawComposedText(dc, kMonthTitleX, kMonthTitleY, CenterText(f.monthTitle, kMonthTitleWidth));
    for (int r = 1; r <= kCalendarRows; ++r) {
        for (int k = 1; k <= kCalendarColumns; ++k) {
            const CalendarCell& cell =
                f.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)];
            // Unmarked cells get a frame too, in the background colour, which wipes the red one
            // left by the previous selection. In the same way a blank cell's five spaces cover a
            // day of the month shown before.
            DrawFrame(dc, 40 * k - 15, 36 * r + 55, 40 * k + 14, 36 * r + 80, 3,
                      cell.marked ? kRed : kLightGray);
            DrawConstantText(dc, 40 * k - 12, 36 * r + 60, CalendarCellText(cell));
        }
    }

    dc.SetTextColor(kBlue);
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        DrawConstantText(dc, NumberTextX(j), kNumberTextY, NumberBoxText(f.draw.Number(j)));
    }
}

} // namespace kr
