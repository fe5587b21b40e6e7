#include "shell/view_navigation.h"

#include "core/commands.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace kr {

void EnableMainMenuItems(MainWindow& main, bool enabled) {
    ui::Menu& menu = main.GetMenu();
    menu.EnableItem(cmAbout, enabled);
    for (int id = cmHelpFirst; id <= cmHelpLast; ++id) {
        menu.EnableItem(id, enabled);
    }
}

void OpenFirstLevelView(MainWindow& main, int button) {
    AppState& state = main.State();
    if (state.viewMode != 0) {
        return; // a view is already open
    }
    const std::optional<int> mode = ModeOpenedBy(button, 0);
    if (!mode) {
        return;
    }
    const ViewCatalog& catalog = main.App().Catalog();
    const auto factory = catalog.find(*mode);
    ui::Desktop* desktop = main.GetDesktop();
    if (factory == catalog.end() || desktop == nullptr) {
        return; // no such view in this program
    }
    EnableMainMenuItems(main, false);
    desktop->Show(factory->second(main.App(), main));
}

void ExitFirstLevelView(MainWindow& view) {
    AppState& state = view.State();
    if (state.viewMode >= 11) {
        return; // a second-level view is open above this one
    }
    ui::Desktop* desktop = view.GetDesktop();
    auto* main = dynamic_cast<MainWindow*>(view.Parent());
    if (desktop == nullptr || main == nullptr) {
        return; // the main window itself has no "Exit" button
    }
    EnableMainMenuItems(*main, true);
    state.viewMode = 0;
    desktop->Close(view);
}

void ExitProgram(MainWindow& main) {
    if (main.State().viewMode != 0) {
        return;
    }
    if (ui::Desktop* desktop = main.GetDesktop()) {
        desktop->Close(main);
    }
}

void ViewRedraw::InvalidateChartArea() {
    view_.InvalidateChartArea();
}

void ViewRedraw::SendToMainWindow(int command) {
    if (ui::Desktop* desktop = view_.GetDesktop()) {
        desktop->SendCommand(command);
    }
}

} // namespace kr
