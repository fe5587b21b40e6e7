/*
 * Moves the user between the main window, first-level views and second-level views, keeping menu
 * items and viewMode in step. Opening looks up a factory by button and current viewMode, grays
 * items in the window beneath, builds the view, marks its selections and hands it to the desktop.
 * Closing finds the window beneath through Parent(), restores its items and viewMode, and closes
 * the view last. The remaining functions map keys, help and redraw requests to the current window
 * and change no state themselves.
 */
#include "shell/view_navigation.h"

#include "core/commands.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "resources/dialogs.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/selection_marks.h"

namespace kr {

namespace {

// The factory of the view that `button` opens over `window` in the current viewMode
// (ModeOpenedBy), when the program's catalogue has that view and the window is on a desktop;
// nullptr otherwise.
const ViewFactory* FactoryOpenedBy(MainWindow& window, int button) {
    const std::optional<ViewMode> mode =
        ModeOpenedBy(window.App().Modes(), button, window.State().viewMode);
    // Callers use GetDesktop() unchecked after a non-null result, so this test must stay here.
    if (!mode || window.GetDesktop() == nullptr) {
        return nullptr;
    }
    const ViewCatalog& catalog = window.App().Catalog();
    const auto found = catalog.find(*mode);
    return found == catalog.end() ? nullptr : &found->second;
}

// Grays or enables the Go Back / Go Forward items 301..304, 401..404 of a date view's menu;
// a menu without them (the entry-date view's) is left as it is.
void EnableStepItems(ui::Menu& menu, bool enabled) {
    // The loop relies on the four ids being consecutive, as does the one below.
    for (int id = cmGoBack100; id <= cmGoBack1000; ++id) {
        menu.EnableItem(id, enabled);
    }
    for (int id = cmGoForward100; id <= cmGoForward1000; ++id) {
        menu.EnableItem(id, enabled);
    }
}

} // namespace

void EnableMainMenuItems(MainWindow& main, bool enabled) {
    ui::Menu& menu = main.GetMenu();
    menu.EnableItem(cmAbout, enabled);
    for (int id = cmHelpFirst; id <= cmHelpLast; ++id) {
        menu.EnableItem(id, enabled);
    }
}

void OpenFirstLevelView(MainWindow& main, int button) {
    const ViewFactory* factory = FactoryOpenedBy(main, button);
    if (factory == nullptr) {
        return; // no such view in this program
    }
    // Graying waits until a factory is found; otherwise a button without a view would leave the
    // menu disabled with nothing open to restore it.
    EnableMainMenuItems(main, false);
    std::unique_ptr<ui::Window> view = (*factory)(main.App(), main);
    // Marks are set before Show, because the move there leaves this pointer empty.
    MarkSelections(view->GetMenu(), main.State());
    main.GetDesktop()->Show(std::move(view));
}

void ExitFirstLevelView(MainWindow& view) {
    ui::Desktop* desktop = view.GetDesktop();
    auto* main = dynamic_cast<MainWindow*>(view.Parent());
    if (desktop == nullptr || main == nullptr) {
        return; // the main window itself has no "Exit" button
    }
    EnableMainMenuItems(*main, true);
    view.State().viewMode = ModeNumber(ViewMode::Main);
    // Show gave the desktop ownership of the view, so closing comes last and nothing touches the
    // view afterwards.
    desktop->Close(view);
}

void OpenSecondLevelView(MainWindow& dateView) {
    const ViewFactory* factory = FactoryOpenedBy(dateView, idOpenSecondLevel);
    if (factory == nullptr) {
        return; // not a date view, or its second-level view is not in this program
    }
    ui::Menu& menu = dateView.GetMenu();
    // viewMode must still be the date view's here, as it selects the row whose help item is
    // grayed.
    menu.EnableItem(FindRow(dateView.App().Modes(), dateView.State().viewMode)->helpCommand, false);
    EnableStepItems(menu, false);
    std::unique_ptr<ui::Window> view = (*factory)(dateView.App(), dateView);
    MarkSelections(view->GetMenu(), dateView.State());
    dateView.GetDesktop()->Show(std::move(view));
}

void CloseSecondLevelView(MainWindow& view) {
    ui::Desktop* desktop = view.GetDesktop();
    auto* dateView = dynamic_cast<MainWindow*>(view.Parent());
    if (desktop == nullptr || dateView == nullptr) {
        return; // the main window has no second-level "Exit"
    }
    AppState& state = view.State();
    ui::Menu& menu = dateView->GetMenu();
    // The step items come back whatever viewMode holds; only the help item depends on the mode
    // check below.
    EnableStepItems(menu, true);
    if (IsSecondLevelMode(state.viewMode)) {
        const ViewModeTable modes = view.App().Modes();
        // Two lookups are chained: mode 11 gives parent mode 5, and the row of mode 5 supplies
        // both the new viewMode and the help item to enable.
        const ViewModeInfo& dateInfo =
            *FindRow(modes, ModeNumber(*FindRow(modes, state.viewMode)->parentMode));
        state.viewMode = ModeNumber(dateInfo.mode);
        menu.EnableItem(dateInfo.helpCommand, true);
    }
    desktop->Close(view);
}

int LeaveButtonOf(ui::Window& window) {
    for (const int id : {idExitView, idExitSecondLevel}) {
        if (window.FindButton(id) != nullptr) {
            return id;
        }
    }
    return 0;
}

int HelpCommandOf(ui::Window& window) {
    const auto* view = dynamic_cast<MainWindow*>(&window);
    if (view == nullptr) {
        return 0;
    }
    const ViewModeInfo* info = FindRow(view->App().Modes(), view->State().viewMode);
    return info != nullptr ? info->helpCommand : 0;
}

int HelpCommandInDialog(ui::Window& window, std::string_view dialogName) {
    const int help = HelpCommandOf(window);
    const char* helpDialog = help != 0 ? res::DialogForCommand(help) : nullptr;
    // The null test must come first, since comparing a string_view with a null pointer is
    // undefined; the comparison itself is by text, not by address.
    return helpDialog != nullptr && dialogName != helpDialog ? help : 0;
}

bool ViewTakesCommand(ui::Window& window, int command) {
    const auto* view = dynamic_cast<MainWindow*>(&window);
    return view != nullptr && CommandFitsMode(command, view->State().viewMode);
}

int ButtonForDateKey(ui::Window& window, DateKey key) {
    int id = 0;
    switch (key) {
    case DateKey::Left:
        id = idDrawBack1;
        break;
    case DateKey::Right:
        id = idDrawAhead1;
        break;
    case DateKey::PageUp:
        id = idDrawBack8;
        break;
    case DateKey::PageDown:
        id = idDrawAhead8;
        break;
    }
    // The key alone does not decide: PageUp maps to 1023, but a window lacking that button yields
    // 0.
    return window.FindButton(id) != nullptr ? id : 0;
}

void ExitProgram(MainWindow& main) {
    if (ui::Desktop* desktop = main.GetDesktop()) {
        desktop->Close(main);
    }
}

void ViewRedraw::InvalidateChartArea() {
    view_.InvalidateChartArea();
}

void ViewRedraw::SendToMainWindow(int command) {
    // A view that is on no desktop drops the command silently.
    if (ui::Desktop* desktop = view_.GetDesktop()) {
        desktop->SendCommand(command);
    }
}

} // namespace kr
