// The data entry view (view mode 13), the second-level view of the entry-date view: the date
// of the draw chosen there, a grid of the numbers 1 to 38 on which the left mouse button
// selects and deselects that draw's five numbers, the five places that hold them (sorted,
// empty places first), and a line that says at every change whether they can be saved. The
// draw is one of the 200 most recent draws, to be corrected, or the new draw after the newest
// (entrySlot 201). Geometry and the click rules in data_entry.h.
//
// A click does not repaint the window: one on the grid sends cmEntryClick, whose handler
// ApplyEntryClick applies it and draws the marks, the places and the validity line at once
// through the window's own context. Paint ends with the same routine (after parking clickX
// right of the grid, so that it only redraws), so a repaint and a click give the same picture.
//
// "Save New Data and Exit" (1000, which in the main window opens the Frequency Analyzer)
// sends cmSaveEntry when the places are complete; the save step writes the draw through
// AnalyzerApplication::SaveDraw and closes the view as "Exit without Saving" (1017, the
// shared second-level exit) does. A save that fails says why in a message box and leaves the
// view open with the numbers still selected.
#pragma once

#include "shell/main_window.h"

namespace kr {

class EntryWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::Entry;

    // Over the entry-date view `parent`: the buttons 1000 "Save New Data and Exit" and 1017
    // "Exit without Saving", the menu "menu_3", no click yet (clickX = clickY = 0), and
    // entrySet a copy of RecentDraws slot entrySlot (five empty places for slot 201), with
    // entryInvalid saying whether a place is empty.
    EntryWindow(AnalyzerApplication& app, ui::Window& parent);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;

    // Button 1000 (idSaveEntry) while entryInvalid: why it saves nothing (EntryProblem).
    std::string ButtonTip(int id) const override;
    // Numbers chosen that differ from the draw the view opened on and are not saved.
    std::string UnsavedWork() const override;

    // Frame, instructions, the date, the five place boxes and the number grid, then
    // ApplyEntryClick with clickX parked at 1000.
    void Paint(gfx::DeviceContext& dc) override;

    // cmEntryClick (11118): takes a context of the window's own and applies the click at
    // (clickX, clickY): a number hit is deselected (its mark erased) or selected into the
    // first empty place, and the places sorted, empty ones first. Then, whether or not a
    // number was hit, it draws the five places' texts, the red mark of every number they
    // hold, sets entryInvalid and draws the validity line, and releases the context.
    void ApplyEntryClick();

private:
    std::array<std::uint8_t, 6> opened_{}; // entrySet as the view opened, sorted

    // Left button down: stores the click; one inside the grid's area sends cmEntryClick.
    void EvLButtonDown(const ui::Message& message);
    // cmTypedNumberFirst..Last, number = command - 12100 typed on the keyboard
    // (archives/typed_number.h): a click in the middle of that number's box, stored and
    // applied as EvLButtonDown does.
    void CmTypedNumber(const ui::Message& message);
    // Button 1000: sends cmSaveEntry unless entryInvalid.
    void CmSaveButton();
    // cmSaveEntry (119): the save step. With five distinct numbers 1..38 in entrySet, the
    // draw at history index selectedDraw becomes them (a correction for entrySlot 1..200, the
    // new draw for 201). On success selectedDraw = drawCount - 201 + entrySlot for the grown
    // drawCount and the view closes as 1017 does; on failure a message box says why and
    // nothing changes.
    void CmSaveEntry();

    static const ui::DispatchEntry kEntries[];
};

} // namespace kr
