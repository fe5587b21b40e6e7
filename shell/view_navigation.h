// Opening and closing views, and the redraw that commands ask of the view that received
// them. The shared dispatch table forwards its entries here, so the main window holds no
// handler bodies of its own. The table's gate (CommandFitsMode, core/view_modes.h) has
// already ignored a command that does not fit the current viewMode: 1000..1010 reach these
// only in mode 0, 1013 in 1..10, 1020 in 5, 7 and 8, 1017 in 11..13.
#pragma once

#include "core/selection_commands.h"

#include <string_view>

namespace kr {

class MainWindow;
namespace ui {
class Window;
}

// Button 1000..1009 on the main window (viewMode 0): grays About and the ten help items of
// the main menu and shows the view of the button's mode from the application's catalogue
// over the main window. A button whose view is not in the catalogue does nothing.
void OpenFirstLevelView(MainWindow& main, int button);

// "Exit" (1013) of a first-level view (viewMode 1..10, so no second-level view is open above
// it): enables the main menu's items again, sets viewMode 0 and closes the view.
void ExitFirstLevelView(MainWindow& view);

// Button 1020 of a date-selection view (modes 5, 7, 8, so no second-level view is open
// above it): shows the view that the view-mode table opens from the current mode
// (ModeOpenedBy) from the application's catalogue over the date view, after graying the date
// view's own help item (1131, 1151 or 1161) and the Go Back / Go Forward items 301..304,
// 401..404 where its menu has them. A mode whose second-level view is not in
// the catalogue does nothing, and grays nothing.
void OpenSecondLevelView(MainWindow& dateView);

// "Exit" of a second-level view (1017), on that view: enables 301..304 and 401..404 of the
// parent date view's menu again, sets viewMode back to the date view's mode (11 -> 5,
// 12 -> 8, 13 -> 7; any other value stays) and enables the date view's help item, then
// closes the view. The uncovered date view repaints whole with the selection it had.
void CloseSecondLevelView(MainWindow& view);

// The button that leaves `window` as its "Exit" does: 1013 on a first-level view, 1017 on a
// second-level one; 0 for a window that has neither (the main window). The host's Escape
// presses it, so leaving a view has one path whatever the user pressed.
int LeaveButtonOf(ui::Window& window);

// The help item that F1 chooses on `window`: the help command of the current view's menu
// (the view-mode table's), which the menu may have grayed; 0 for the main window, whose
// menu holds all ten, and for a window that is not one of the program's.
int HelpCommandOf(ui::Window& window);

// The help item that F1 chooses in a dialog named dialogName (its resource name, or the
// desktop's name for a message box or a text question) run over `window`. The program has
// help texts for its views only, so a dialog gets the help of the view behind it; 0 in that
// help itself (it is already shown) and wherever HelpCommandOf(window) is 0.
int HelpCommandInDialog(ui::Window& window, std::string_view dialogName);

// Whether the current view of `window` takes `command` (CommandFitsMode on its viewMode);
// false for a window that is not one of the program's. The host asks before it feeds keys
// that only some views take (numbers typed in data entry).
bool ViewTakesCommand(ui::Window& window, int command);

// The keys of the date-selection views: Left and Right step one draw back and ahead, Page
// Up and Page Down eight, each by pressing the view's own button (1021, 1022, 1023, 1024).
enum class DateKey { Left, Right, PageUp, PageDown };

// The button that `key` presses on `window`: the navigation button where the window has
// it, else 0.
int ButtonForDateKey(ui::Window& window, DateKey key);

// "Exit Program" (1010, viewMode 0): closes the main window.
void ExitProgram(MainWindow& main);

// Enables or grays About (12) and the help items 109..118 of the main window's menu.
void EnableMainMenuItems(MainWindow& main, bool enabled);

// The redraw a command asks of the view that received it: the chart area invalidated, or an
// internal command sent to the main window and routed to the focused view.
class ViewRedraw final : public RedrawTarget {
public:
    explicit ViewRedraw(MainWindow& view) : view_(view) {}
    void InvalidateChartArea() override;
    void SendToMainWindow(int command) override;

private:
    MainWindow& view_;
};

} // namespace kr
