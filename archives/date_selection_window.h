// The three date-selection views: the Frequency Chart's (mode 5), the entry-date view of data
// entry (mode 7) and the Trend Graph's (mode 8). They look alike: the left half holds the
// month calendar of the selected draw with its day marked, above the navigation buttons; the
// right half the draw's date in words, its five numbers, a prompt and the buttons that open
// the second-level view (1020) and leave the view (1013).
//
// One paint routine serves all three, PaintCalendarPanel, and one routine for the part that
// changes, PaintDatePanel: the handler of cmShowDate, which the navigation commands send
// after each move (core/date_navigation.h). The navigation, 1020 and 1017 are entries of the
// shared table (shell/main_window.h); cmShowDate is these views' own.
//
// Beyond the buttons, the calendar takes the mouse: a left click on a day of the month shown
// sends cmCalendarDayFirst - 1 + day, which selects the draw held that day as the buttons
// would, within their bounds (ApplyCalendarDay); a click anywhere else does nothing.
// cmGoToDate asks for a typed date and selects its draw, or says why it cannot.
#pragma once

#include "shell/main_window.h"

namespace kr {

class DateSelectionWindow : public MainWindow {
public:
    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    void Paint(gfx::DeviceContext& dc) override;

protected:
    // The view of `mode` (5, 7 or 8) with its buttons in creation order: 1020 with the text
    // of the second-level view it opens, 1013 "Exit", then the navigation buttons (no 1025
    // "First Entered Draw" in mode 7, whose 1026 "Last Entered Draw" is twice as wide).
    DateSelectionWindow(AnalyzerApplication& app, ui::Window& parent, ViewMode mode);

private:
    void CmShowDate();
    void EvLButtonDown(const ui::Message& message);
    void CmCalendarDay(const ui::Message& message);
    void CmGoToDate();
    static const ui::DispatchEntry kEntries[];
};

// Opens on the last draw of the history (drawLimit = drawCount; selectedDraw 373 with the
// shipped data): the end date of the Frequency Chart.
class FrequencyChartDateWindow : public DateSelectionWindow {
public:
    static constexpr ViewMode kMode = ViewMode::FrequencyChartDate;
    FrequencyChartDateWindow(AnalyzerApplication& app, ui::Window& parent);
};

// Opens on the newest stored draw, RecentDraws slot 200; slot 201 is the new draw after it.
class EntryDateWindow : public DateSelectionWindow {
public:
    static constexpr ViewMode kMode = ViewMode::EntryDate;
    EntryDateWindow(AnalyzerApplication& app, ui::Window& parent);
};

// Opens on the first draw (selectedDraw 0, drawLimit = drawCount): the start date of the
// Trend Graph.
class TrendDateWindow : public DateSelectionWindow {
public:
    static constexpr ViewMode kMode = ViewMode::TrendDate;
    TrendDateWindow(AnalyzerApplication& app, ui::Window& parent);
};

// The whole view: frames, the heading, the prompt of the mode, the calendar's lines, the five
// number boxes and the weekday names, then PaintDatePanel.
void PaintCalendarPanel(gfx::DeviceContext& dc, MainWindow& view);

// The part that changes with the selection, drawn at once on a device context of the view's
// own client area: the date in words, the month title and the 42 calendar cells with the
// draw's day framed red (every other cell's frame light gray, which erases an earlier mark),
// and the five numbers. Writes selectedDateText and selectedDateCountText on the way, for the
// second-level views.
void PaintDatePanel(MainWindow& view);

} // namespace kr
