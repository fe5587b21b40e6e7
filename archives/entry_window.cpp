#include "archives/entry_window.h"

#include "archives/data_entry.h"
#include "archives/date_panel.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "platform/desktop.h"
#include "platform/dialog_layout.h"
#include "shell/application.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "shell/view_navigation.h"

#include <algorithm>

namespace kr {

namespace {

// Where the paint parks clickX: right of the grid, so that its ApplyEntryClick hits nothing.
constexpr std::int16_t kParkedClickX = 1000;

// The instructions in the box under the save button, and the heading with the draw's date.
constexpr int kInstructionX = 373;
constexpr int kHeadingX = 41;
constexpr int kHeadingY = 7;
constexpr int kDateX = 80;
constexpr int kDateY = 33;

// The selection mark of number 1..38, red while it is selected, light gray to erase it.
void DrawSelectionMark(gfx::DeviceContext& dc, int number, gfx::Color color) {
    const int left = EntryMarkLeft(EntryColumn(number));
    const int top = EntryMarkTop(EntryRow(number));
    DrawFrame(dc, left, top, left + kEntryMarkSize, top + kEntryMarkSize, 4, color);
}

bool IsGridNumber(int value) {
    return value >= kLowestNumber && value <= kHighestNumber;
}

} // namespace

const ui::DispatchEntry EntryWindow::kEntries[] = {
    InModeCommand<&EntryWindow::CmSaveButton>(idSaveEntry),
    ui::OnLButtonDown<&EntryWindow::EvLButtonDown>(),
    InModeCommand<&EntryWindow::CmSaveEntry>(cmSaveEntry),
    InModeCommand<&EntryWindow::ApplyEntryClick>(cmEntryClick),
    InModeCommandRange<&EntryWindow::CmTypedNumber>(cmTypedNumberFirst, cmTypedNumberLast),
};

constinit const ui::DispatchTable EntryWindow::kTable{&MainWindow::kTable, kEntries};

EntryWindow::EntryWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idSaveEntry, "Save New Data and Exit", 353, 140, 279, 80);
    AddButton(idExitSecondLevel, "Exit without Saving", 353, 356, 279, 80);
    AppState& state = State();
    state.clickX = 0;
    state.clickY = 0;
    const bool slot = state.entrySlot >= 1 && state.entrySlot <= kRecentSlots;
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        state.entrySet[static_cast<std::size_t>(j)] =
            slot ? state.recentDraws.Number(state.entrySlot, j) : 0;
    }
    // Said at once, not first at the paint: the flag of an earlier opening must not let
    // "Save New Data and Exit" through before this view has drawn its selection.
    state.entryInvalid = EntryIncomplete(state.entrySet);
    opened_ = state.entrySet;
    std::sort(opened_.begin() + 1, opened_.end());
}

std::string EntryWindow::UnsavedWork() const {
    // A click keeps the places sorted, so the numbers chosen are compared as a set.
    std::array<std::uint8_t, 6> now = State().entrySet;
    std::sort(now.begin() + 1, now.end());
    if (now == opened_) {
        return {};
    }
    return "The numbers entered for the draw of " +
           FormatIsoDate(ComputeDrawDate(State().selectedDraw)) + " are not saved.";
}

void EntryWindow::Paint(gfx::DeviceContext& dc) {
    AppState& state = State();
    // 1. and 2. The frame and the box of the instructions.
    dc.SetBkColor(kLightGray);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    dc.SetTextColor(kDarkBlue);
    DrawFilledBox(dc, 355, 244, 630, 332, 5, kRed);
    // 3. The redraw at the end applies no click.
    state.clickX = kParkedClickX;
    // 4. and 5. The instructions, the heading and the date chosen in the entry-date view.
    DrawConstantText(dc, kInstructionX, 260, "Use  Left Mouse Button  to  Select  or");
    DrawConstantText(dc, kInstructionX, 280, "Deselect  Numbers.    Unwanted  Old");
    DrawConstantText(dc, kInstructionX, 300, "Numbers Should be First Deselected.");
    DrawConstantText(dc, kHeadingX, kHeadingY, "Enter New Data for:");
    dc.SetTextColor(kYellow);
    DrawComposedText(dc, kDateX, kDateY, state.selectedDateText);
    // 6. The five places.
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        DrawFilledBox(dc, EntryPlaceLeft(j), kEntryPlaceTop, EntryPlaceLeft(j) + kEntryPlaceWidth,
                      kEntryPlaceBottom, 3, kRed);
    }
    // 7. and 8. The grid, row by row: the numbers run down the columns.
    dc.SetTextColor(kDarkBlue);
    for (int r = 0; r < kEntryGridRows; ++r) {
        for (int k = 0; k < kEntryGridColumns; ++k) {
            const int number = kEntryGridRows * k + r + 1;
            if (number > kHighestNumber) {
                continue;
            }
            const int left = EntryBoxLeft(k);
            const int top = EntryBoxTop(r);
            DrawFrame(dc, left, top, left + kEntryBoxWidth, top + kEntryBoxHeight, 3, kDarkBlue);
            DrawNumber(dc, left + 11, top + 10, number, 2);
        }
    }
    // 9. The selection, as a click draws it.
    ApplyEntryClick();
}

void EntryWindow::ApplyEntryClick() {
    ui::WindowDC dc(*this);
    dc.SetBkColor(kLightGray);

    AppState& state = State();
    if (const std::optional<int> number = EntryNumberAt(state.clickX, state.clickY)) {
        if (ToggleEntryNumber(state.entrySet, *number)) {
            DrawSelectionMark(dc, *number, kLightGray);
        }
    }

    dc.SetTextColor(kBlue);
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        DrawConstantText(dc, EntryPlaceLeft(j) + 6, kEntryPlaceTextY,
                         NumberBoxText(state.entrySet[static_cast<std::size_t>(j)]));
    }
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        const int value = state.entrySet[static_cast<std::size_t>(j)];
        if (IsGridNumber(value)) {
            DrawSelectionMark(dc, value, kRed);
        }
    }

    state.entryInvalid = EntryIncomplete(state.entrySet);
    if (state.entryInvalid) {
        dc.SetTextColor(kRed);
        DrawConstantText(dc, kEntryInvalidX, kEntryValidityY, kEntryInvalidText);
    } else {
        dc.SetTextColor(kBlue);
        DrawConstantText(dc, kEntryValidX, kEntryValidityY, kEntryValidText);
    }
}

void EntryWindow::EvLButtonDown(const ui::Message& message) {
    AppState& state = State();
    state.clickX = static_cast<std::int16_t>(message.x);
    state.clickY = static_cast<std::int16_t>(message.y);
    if (InEntryClickArea(message.x, message.y) && GetDesktop() != nullptr) {
        GetDesktop()->SendCommand(cmEntryClick);
    }
}

void EntryWindow::CmTypedNumber(const ui::Message& message) {
    const int number = message.number - cmTypedNumberFirst + 1;
    const int x = EntryBoxLeft(EntryColumn(number)) + kEntryBoxWidth / 2;
    const int y = EntryBoxTop(EntryRow(number)) + kEntryBoxHeight / 2;
    EvLButtonDown(ui::Message{ui::MessageKind::LButtonDown, 0, x, y});
}

std::string EntryWindow::ButtonTip(int id) const {
    const AppState& state = State();
    return id == idSaveEntry && state.entryInvalid ? EntryProblem(state.entrySet) : std::string();
}

void EntryWindow::CmSaveButton() {
    if (!State().entryInvalid && GetDesktop() != nullptr) {
        GetDesktop()->SendCommand(cmSaveEntry);
    }
}

void EntryWindow::CmSaveEntry() {
    AppState& state = State();
    const std::optional<DrawRecord> record = EntryRecord(state.entrySet);
    if (!record) {
        return; // an empty place or a number twice: nothing to save
    }
    if (Status saved = App().SaveDraw(state.selectedDraw, *record, storage::ChangeSource::Entry);
        !saved) {
        if (ui::Desktop* desktop = GetDesktop()) {
            desktop->RunDialog(*this,
                               ui::MessageDialog(std::string(Info().caption), saved.Message()));
        }
        return;
    }
    // The same slot of the entry-date view, in the history as it is now: the new draw's slot
    // 201 stands for the next new draw.
    state.selectedDraw = state.drawCount - kRecentSlots + state.entrySlot;
    CloseSecondLevelView(*this);
}

} // namespace kr
