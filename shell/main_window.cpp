// The main window and the shared dispatch table.
#include "shell/main_window.h"

#include "core/commands.h"
#include "core/date_navigation.h"
#include "core/selection_commands.h"
#include "resources/artwork.h"
#include "resources/menus.h"
#include "shell/application.h"
#include "shell/help_dialogs.h"
#include "shell/painting.h"
#include "shell/random_numbers.h"
#include "shell/selection_marks.h"
#include "shell/view_navigation.h"

namespace kr {

namespace {

// One row of the button table below. The constructor passes the fields to AddButton unchanged, so
// a new button needs a row here and an entry in kEntries that covers its id.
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

} // namespace

// Handlers that serve a range read message.number to tell its commands apart, so an id added
// between two range ends reaches that range's handler. The destroy entry has no mode gate: the
// picture is released whatever viewMode holds.
const ui::DispatchEntry MainWindow::kEntries[] = {
    InModeCommandRange<&MainWindow::CmOpenView>(idFrequencyAnalyses, idRandomGenerator),
    InModeCommand<&MainWindow::CmExitProgram>(idExitProgram),
    InModeCommand<&MainWindow::CmExitView>(idExitView),
    InModeCommandRange<&MainWindow::CmSelection>(cmNumberToTestFirst, cmNumberToTestLast),
    InModeCommandRange<&MainWindow::CmSelection>(cmDrawsToTestFirst, cmDrawsToTestLast),
    InModeCommandRange<&MainWindow::CmSelection>(idSpan200, idSpan10),
    InModeCommandRange<&MainWindow::CmSelection>(idNumberDown, idNumberUp),
    InModeCommand<&MainWindow::CmGenerateRandom>(idGenerateRandom),
    InModeCommand<&MainWindow::CmOpenSecondLevel>(idOpenSecondLevel),
    InModeCommand<&MainWindow::CmExitSecondLevel>(idExitSecondLevel),
    InModeCommandRange<&MainWindow::CmDateNavigation>(idDrawBack1, idLastEnteredDraw),
    InModeCommandRange<&MainWindow::CmDateNavigation>(cmGoBack100, cmGoBack1000),
    InModeCommandRange<&MainWindow::CmDateNavigation>(cmGoForward100, cmGoForward1000),
    InModeCommand<&MainWindow::CmDialog>(cmAbout),
    InModeCommandRange<&MainWindow::CmDialog>(cmHelpFirst, cmHelpLast),
    InModeCommand<&MainWindow::CmDialog>(cmHelpFrequencyChartDate),
    InModeCommand<&MainWindow::CmDialog>(cmHelpFrequencyChartView),
    InModeCommand<&MainWindow::CmDialog>(cmHelpEntryDate),
    InModeCommand<&MainWindow::CmDialog>(cmHelpEntryView),
    InModeCommand<&MainWindow::CmDialog>(cmHelpTrendDate),
    InModeCommand<&MainWindow::CmDialog>(cmHelpTrendGraph),
    ui::OnDestroy<&MainWindow::EvDestroy>(),
};

// constinit makes the compiler reject a table that would need run-time set-up, so it is ready
// before any dynamic initialisation. The library window's table is chained behind these entries.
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
    // Info() finds the main window's row here because this constructor leaves mode_ at its
    // default, ViewMode::Main.
    LoadMenu(Info().menuName);
    SetFrame(0, 0, ui::kWindowWidth, ui::kWindowHeight);
    // 4. to 7. AppState for start-up.
    AppState& state = State();
    // The gate in CommandFitsView compares commands with this value, so it must be set before the
    // first command arrives.
    state.viewMode = ModeNumber(ViewMode::Main);
    state.recentDraws = app_.Store().Recent(state.drawCount); // slot 201 cleared
    app_.GenerateRandomSet();
    state.testedNumber = 1;
    // Window-class set-up: light gray background brush and the icon "KR" are the class's
    // (ui::kClassBackground; the host shows res::LoadIcon("KR")); the title picture is loaded
    // into the main window.
    titlePicture_ = res::LoadBitmap("BITMAP_1");
}

namespace {

// The row of `mode` in the application's table; the main window's for a mode it lacks.
const ViewModeInfo& RowOf(const AnalyzerApplication& app, ViewMode mode) {
    // Looked up in the application's own table first; the fallback spares callers a null check.
    const ViewModeInfo* row = FindRow(app.Modes(), ModeNumber(mode));
    return row != nullptr ? *row : FindViewMode(ViewMode::Main);
}

} // namespace

// Caption and mode_ both come from the row found, not from the argument, so a mode the table lacks
// gives a window that is Main throughout. The initialisers use the parameter app because the base
// class is built before app_ is set.
MainWindow::MainWindow(AnalyzerApplication& app, ui::Window& parent, ViewMode mode)
    : ui::Window(&parent, std::string(RowOf(app, mode).caption)), app_(app),
      mode_(RowOf(app, mode).mode) {
    SetStyle(ui::kStylePopup | ui::kStyleVisible | ui::kStyleCaption);
    SetFrame(0, 0, ui::kWindowWidth, ui::kWindowHeight);
    LoadMenu(Info().menuName);
    // Taken from mode_ rather than mode, so the command gate and Info() agree even after the
    // fallback.
    State().viewMode = ModeNumber(mode_);
}

// The mode compared is the application's shared viewMode, not window.Mode(), so the view opened
// last decides even when another window receives the command.
bool CommandFitsView(const MainWindow& window, int command) {
    return CommandFitsMode(window.App().Modes(), command, window.State().viewMode);
}

const ViewModeInfo& MainWindow::Info() const {
    return RowOf(app_, mode_);
}

// Const, yet it hands out modifiable state: app_ is a reference, and the constness of the window
// does not extend to the application.
AppState& MainWindow::State() const {
    return app_.State();
}

void MainWindow::LoadMenu(std::string_view name) {
    if (const ui::MenuTemplate* menu = res::FindMenu(name)) {
        SetMenu(*menu);
    }
}

void MainWindow::InvalidateChartArea() {
    Invalidate(kChartArea, false);
}

void MainWindow::Paint(gfx::DeviceContext& dc) {
    // Empty in a view, whose constructor loads no picture, and in the main window once EvDestroy
    // has run.
    if (titlePicture_) {
        DrawBitmap(dc, kTitlePictureX, kTitlePictureY, *titlePicture_);
    }
}

void MainWindow::CmOpenView(const ui::Message& message) {
    OpenFirstLevelView(*this, message.number);
}

void MainWindow::CmExitProgram() {
    ExitProgram(*this);
}

void MainWindow::CmExitView() {
    ExitFirstLevelView(*this);
}

// The marks are set last and from the state, not from the command number. Buttons such as 1015 and
// 1016 match no menu item, yet they still move the mark: with testedNumber 5 afterwards, item 605
// is checked and the rest of 601..638 are cleared.
void MainWindow::CmSelection(const ui::Message& message) {
    ViewRedraw redraw(*this);
    ApplySelectionCommand(State(), message.number, redraw);
    MarkSelections(GetMenu(), State());
}

void MainWindow::CmDialog(const ui::Message& message) {
    ShowDialogForCommand(*this, message.number);
}

void MainWindow::CmGenerateRandom() {
    GenerateNewRandomNumbers(*this);
}

void MainWindow::CmOpenSecondLevel() {
    OpenSecondLevelView(*this);
}

void MainWindow::CmExitSecondLevel() {
    CloseSecondLevelView(*this);
}

// Unlike CmSelection, this does not refresh the menu marks, so a navigation step that changed
// drawsToTest or testedNumber would leave them stale.
void MainWindow::CmDateNavigation(const ui::Message& message) {
    ViewRedraw redraw(*this);
    ApplyDateNavigation(State(), message.number, redraw);
}

// Makes HasTitlePicture false and later paints draw nothing; in a view the optional is already
// empty and the reset has no effect.
void MainWindow::EvDestroy() {
    titlePicture_.reset();
}

} // namespace kr
