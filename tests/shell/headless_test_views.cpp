/*
 * Supplies a minimal view and a catalogue of factories for it, so that opening a mode gives a
 * window whose paints and commands tests can count.
 */
#include "headless_test_views.h"

#include "core/commands.h"

namespace kr::testing {

const ui::DispatchEntry TestView::kEntries[] = {
    ui::OnCommandRange<&TestView::CmInternal>(cmShowDate, cmEntryClick),
    ui::OnCommand<&TestView::CmInternal>(cmSaveEntry),
};

// Commands not listed in kEntries, such as help, go on to the MainWindow table.
constinit const ui::DispatchTable TestView::kTable{&MainWindow::kTable, kEntries};

TestView::TestView(AnalyzerApplication& app, ui::Window& parent, ViewMode mode)
    : MainWindow(app, parent, mode) {
    State().drawsToTest = 1;
    AddButton(idNumberDown, "Number DOWN", 7, 395, 104, 40);
    AddButton(idNumberUp, "Number UP", 111, 395, 104, 40);
    AddButton(idExitView, "Exit", 527, 395, 104, 40);
}

void TestView::Paint(gfx::DeviceContext& dc) {
    ++paints;
    dc.Rectangle(kTestViewMark.left, kTestViewMark.top, kTestViewMark.right, kTestViewMark.bottom);
}

void TestView::CmInternal(const ui::Message& message) {
    internalCommands.push_back(message.number);
    ui::WindowDC dc(*this);
    dc.MoveTo(100, 100);
    // The length follows the command number: one ending in 37 draws to x = 137, one ending in 00
    // draws nothing.
    dc.LineTo(100 + message.number % 100, 100);
}

ViewCatalog TestCatalog() {
    auto view = [](ViewMode mode) -> ViewFactory {
        // The mode is captured by value because the factory outlives the call that makes it.
        return [mode](AnalyzerApplication& app, ui::Window& parent) {
            return std::unique_ptr<ui::Window>(std::make_unique<TestView>(app, parent, mode));
        };
    };
    ViewCatalog catalog;
    for (ViewMode mode : {ViewMode::RegressionAnalyzer, ViewMode::FrequencyChartDate,
                          ViewMode::Patterns, ViewMode::SkippingHabitTable}) {
        catalog.emplace(mode, view(mode));
    }
    return catalog;
}

} // namespace kr::testing
