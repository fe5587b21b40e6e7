// The main window, the shared dispatch table and the opening and closing of first-level
// views.
#include "shell/main_window.h"

#include "core/commands.h"
#include "core/view_modes.h"
#include "resources/artwork.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "shell/application.h"

namespace kr {

namespace {

struct MainButton {
    int id;
    const char* text;
    int x;
    int y;
    int width;
    int height;
};

// In creation order. The two columns step diagonally, "Exit Program" between their top rows.
constexpr MainButton kMainButtons[] = {
    {idFrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35},
    {idRegressionAnalyses, "Regression Analyses", 30, 295, 229, 35},
    {idConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35},
    {idOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
    {idFrequencyChart, "Frequency Chart", 90, 400, 229, 35},
    {idPatterns, "Patterns", 399, 260, 229, 35},
    {idSkippingHabit, "Skipping Habit Table", 379, 295, 229, 35},
    {idArchives, "Archives and Trend Analyses", 359, 330, 229, 35},
    {idEnterData, "Enter New or Change Old Data", 339, 365, 229, 35},
    {idRandomGenerator, "Random Generator", 319, 400, 229, 35},
    {idExitProgram, "Exit Program", 259, 260, 120, 70},
};

// About and the ten help items of the main menu, grayed while a first-level view is open.
void EnableMainMenuItems(ui::Window& mainWindow, bool enabled) {
    ui::Menu& menu = mainWindow.GetMenu();
    menu.EnableItem(cmAbout, enabled);
    for (int id = cmHelpFirst; id <= cmHelpLast; ++id) {
        menu.EnableItem(id, enabled);
    }
}

// The caption of the first-level view that button `id` opens.
std::string FirstLevelCaption(int id) {
    for (const ViewModeInfo& mode : ViewModes()) {
        if (mode.openButton == id && mode.parentMode == 0) {
            return std::string(mode.caption);
        }
    }
    return std::string();
}

} // namespace

// The selection commands' view of the window that received them.
class MainWindow::Redraw final : public RedrawTarget {
public:
    explicit Redraw(MainWindow& window) : window_(window) {}
    void InvalidateChartArea() override { window_.InvalidateChartArea(); }
    void SendToMainWindow(int command) override {
        if (ui::Desktop* desktop = window_.GetDesktop()) {
            desktop->SendCommand(command);
        }
    }

private:
    MainWindow& window_;
};

const ui::DispatchEntry MainWindow::kEntries[] = {
    ui::OnCommandRange<&MainWindow::CmOpenView>(idFrequencyAnalyses, idRandomGenerator),
    ui::OnCommand<&MainWindow::CmExitProgram>(idExitProgram),
    ui::OnCommand<&MainWindow::CmExitView>(idExitView),
    ui::OnCommandRange<&MainWindow::CmSelection>(cmNumberToTestFirst, cmNumberToTestLast),
    ui::OnCommandRange<&MainWindow::CmSelection>(cmDrawsToTestFirst, cmDrawsToTestLast),
    ui::OnCommandRange<&MainWindow::CmSelection>(idSpan200, idSpan10),
    ui::OnCommandRange<&MainWindow::CmSelection>(idNumberDown, idNumberUp),
    ui::OnCommand<&MainWindow::CmDialog>(cmAbout),
    ui::OnCommandRange<&MainWindow::CmDialog>(cmHelpFirst, cmHelpLast),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpFrequencyChartDate),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpFrequencyChartView),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpEntryDate),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpEntryView),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpTrendDate),
    ui::OnCommand<&MainWindow::CmDialog>(cmHelpTrendGraph),
    ui::OnDestroy<&MainWindow::EvDestroy>(),
};

constinit const ui::DispatchTable MainWindow::kTable{&ui::Window::kTable, kEntries};

MainWindow::MainWindow(AnalyzerApplication& app) : ui::Window(nullptr, kProgramTitle), app_(app) {
    // 1. Initialised as a library window with no parent and the title (above).
    // 2. The eleven buttons, in creation order.
    for (const MainButton& b : kMainButtons) {
        AddButton(b.id, b.text, b.x, b.y, b.width, b.height);
    }
    // 3. Style, menu, position and size.
    SetStyle(ui::kStylePopup | ui::kStyleVisible | ui::kStyleCaption | ui::kStyleSysMenu |
             ui::kStyleMinimizeBox);
    LoadMenu("menum");
    SetFrame(0, 0, ui::kWindowWidth, ui::kWindowHeight);
    // 4. to 7. AppState for start-up.
    AppState& state = State();
    state.viewMode = 0;
    state.recentDraws = app_.Store().Recent(state.drawCount); // slot 201 cleared
    app_.GenerateRandomSet();
    state.testedNumber = 1;
    // Window-class set-up: light grey background brush and the icon "KR" are the class's
    // (ui::kClassBackground; the host shows res::LoadIcon("KR")); the title picture is loaded
    // into the main window.
    titlePicture_ = res::LoadBitmap("BITMAP_1");
}

MainWindow::MainWindow(AnalyzerApplication& app, ui::Window& parent, std::string caption)
    : ui::Window(&parent, std::move(caption)), app_(app) {
    SetStyle(ui::kStylePopup | ui::kStyleVisible | ui::kStyleCaption);
    SetFrame(0, 0, ui::kWindowWidth, ui::kWindowHeight);
}

AppState& MainWindow::State() const {
    return app_.State();
}

void MainWindow::LoadMenu(std::string_view name) {
    if (const ui::MenuTemplate* menu = res::FindMenu(name)) {
        SetMenu(*menu);
    }
}

void MainWindow::InvalidateChartArea() {
    Invalidate({kChartArea.left, kChartArea.top, kChartArea.right, kChartArea.bottom}, false);
}

void MainWindow::Paint(gfx::DeviceContext& dc) {
    if (titlePicture_) {
        DrawBitmap(dc, kTitlePictureX, kTitlePictureY, *titlePicture_);
    }
}

void MainWindow::CmOpenView(const ui::Message& message) {
    AppState& state = State();
    if (state.viewMode != 0) {
        return; // a view is already open
    }
    const auto factory = app_.Catalog().find(message.number);
    ui::Desktop* desktop = GetDesktop();
    if (factory == app_.Catalog().end() || desktop == nullptr) {
        return; // no such view in this program
    }
    EnableMainMenuItems(*this, false);
    std::unique_ptr<ui::Window> view =
        factory->second(app_, *this, FirstLevelCaption(message.number));
    desktop->Show(std::move(view));
}

void MainWindow::CmExitProgram() {
    if (State().viewMode != 0) {
        return;
    }
    if (ui::Desktop* desktop = GetDesktop()) {
        desktop->Close(*this);
    }
}

void MainWindow::CmExitView() {
    AppState& state = State();
    if (state.viewMode >= 11) {
        return; // a second-level view is open above this one
    }
    ui::Desktop* desktop = GetDesktop();
    if (desktop == nullptr || Parent() == nullptr) {
        return; // the main window itself has no "Exit" button
    }
    EnableMainMenuItems(*Parent(), true);
    state.viewMode = 0;
    desktop->Close(*this);
}

void MainWindow::CmSelection(const ui::Message& message) {
    Redraw redraw(*this);
    ApplySelectionCommand(State(), message.number, redraw);
}

void MainWindow::CmDialog(const ui::Message& message) {
    const char* resource = res::DialogForCommand(message.number);
    ui::Desktop* desktop = GetDesktop();
    if (resource != nullptr && desktop != nullptr) {
        desktop->RunDialog(*this, resource);
    }
}

void MainWindow::EvDestroy() {
    titlePicture_.reset();
}

void DrawBitmap(gfx::DeviceContext& dc, int x, int y, const gfx::Bitmap& bitmap) {
    gfx::MemoryDC memory;
    const gfx::Bitmap* previous = memory.SelectBitmap(&bitmap);
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    dc.BitBlt(x, y, width, height, memory.Selected()->pixels, 0, 0);
    memory.SelectBitmap(previous);
}

} // namespace kr
