#include "headless_test_views.h"

#include "core/commands.h"

namespace kr::testing {

const ui::DispatchEntry TestView::kEntries[] = {
    ui::OnCommandRange<&TestView::CmInternal>(cmShowDate, cmEntryClick),
    ui::OnCommand<&TestView::CmInternal>(cmSaveEntry),
};

constinit const ui::DispatchTable TestView::kTable{&MainWindow::kTable, kEntries};

TestView::TestView(AnalyzerApplication& app, ui::Window& parent, std::string caption, int mode,
                   std::string_view menu)
    : MainWindow(app, parent, std::move(caption)) {
    State().viewMode = static_cast<std::int16_t>(mode);
    State().drawsToTest = 1;
    AddButton(idNumberDown, "Number DOWN", 7, 395, 104, 40);
    AddButton(idNumberUp, "Number UP", 111, 395, 104, 40);
    AddButton(idExitView, "Exit", 527, 395, 104, 40);
    LoadMenu(menu);
}

void TestView::Paint(gfx::DeviceContext& dc) {
    ++paints;
    dc.Rectangle(kTestViewMark.left, kTestViewMark.top, kTestViewMark.right, kTestViewMark.bottom);
}

void TestView::CmInternal(const ui::Message& message) {
    internalCommands.push_back(message.number);
    ui::WindowDC dc(*this);
    dc.MoveTo(100, 100);
    dc.LineTo(100 + message.number % 100, 100);
}

ViewCatalog TestCatalog() {
    auto view = [](int mode, std::string menu) -> ViewFactory {
        return [mode, menu](AnalyzerApplication& app, ui::Window& parent, std::string caption) {
            return std::unique_ptr<ui::Window>(
                std::make_unique<TestView>(app, parent, std::move(caption), mode, menu));
        };
    };
    ViewCatalog catalog;
    catalog.emplace(idRegressionAnalyses, view(2, "menu2"));
    catalog.emplace(idFrequencyChart, view(5, "menu5"));
    catalog.emplace(idPatterns, view(6, "menu6"));
    catalog.emplace(idSkippingHabit, view(9, "menu9"));
    return catalog;
}

} // namespace kr::testing
