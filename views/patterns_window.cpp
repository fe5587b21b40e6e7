#include "views/patterns_window.h"

#include "core/commands.h"
#include "platform/desktop.h"
#include "shell/application.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/patterns_analysis.h"

namespace kr {

namespace {

constexpr int kTickTop = 345;
constexpr int kTickBottom = 351;
constexpr int kCaptionY = 364;
constexpr int kNumberX = 604;
constexpr int kNumberY = 10;

} // namespace

const ui::DispatchEntry PatternsWindow::kEntries[] = {
    InModeCommand<&PatternsWindow::ShowPatterns>(cmShowPatterns),
    ui::OnLButtonDown<&PatternsWindow::EvLButtonDown>(),
};

constinit const ui::DispatchTable PatternsWindow::kTable{&MainWindow::kTable, kEntries};

PatternsWindow::PatternsWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    State().clickY = -1; // no click pending
    AddButton(idExitView, "Exit", 7, 395, 625, 40);
    State().drawsToTest = 1;
}

void PatternsWindow::Paint(gfx::DeviceContext& dc) {
    // 1. The frame, an outline only: the class brush has filled the background.
    dc.SetBkColor(kLightGray);
    DrawFrame(dc, 1, 1, 636, 438, 3, kViolet);
    // 2. One tick under each column of the map.
    for (int s = 1; s <= kRingSlots; ++s) {
        const int x = PatternsColumnX(s);
        DrawLine(dc, x, kTickTop, x, kTickBottom, gfx::PenStyle::Solid, 1, kDarkRed);
    }
    // 3. to 5. Captions.
    dc.SetTextColor(kDarkBlue);
    DrawConstantText(dc, 19, kCaptionY, "<-200 Draws Back");
    DrawConstantText(dc, 557, kCaptionY, "Present->");
    dc.SetTextColor(kBlue);
    DrawConstantText(dc, 270, kCaptionY, "Past 200 Draws");
    dc.SetTextColor(kDarkRed);
    DrawConstantText(dc, 480, 10, "Indicated Number:");
    // 6. The indicated number and the map, as the command draws them.
    ShowPatterns();
}

void PatternsWindow::EvLButtonDown(const ui::Message& message) {
    AppState& state = State();
    state.clickX = static_cast<std::int16_t>(message.x);
    state.clickY = static_cast<std::int16_t>(message.y);
    if (PatternsNumberAt(message.y) && GetDesktop() != nullptr) {
        GetDesktop()->SendCommand(cmShowPatterns);
    }
}

void PatternsWindow::ShowPatterns() {
    ui::WindowDC dc(*this);
    dc.SetBkColor(kLightGray);

    AppState& state = State();
    if (const std::optional<int> number = PatternsNumberAt(state.clickY)) {
        state.testedNumber = static_cast<std::int16_t>(*number);
        state.clickY = -1;
    }

    dc.SetTextColor(kYellow);
    DrawConstantText(dc, kNumberX, kNumberY, IndicatedNumberText(state.testedNumber));

    // Every mark, one pixel wide and six high; the rectangle's right and bottom edges are
    // exclusive.
    for (const PatternsMark& mark : ComputePatternsMarks(state.recentDraws, state.testedNumber)) {
        DrawFilledBox(dc, mark.x, mark.top, mark.x + 1, mark.top + kPatternsMarkHeight, 1,
                      mark.indicated ? kYellow : kPurple);
    }
}

} // namespace kr
