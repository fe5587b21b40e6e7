/*
 * Opens a view by pressing the buttons that lead to it, after working out the way from the mode
 * table's parent links.
 */
#include "app/open_view.h"

#include "core/view_modes.h"
#include "platform/desktop.h"

#include <vector>

namespace kr {

ui::Window* OpenViewOfMode(AnalyzerApplication& app, ViewMode mode, const ViewOpened& opened) {
    // The modes from the first-level view up to `mode`.
    std::vector<ViewMode> path;
    const ViewModeTable modes = app.Modes();
    // The walk goes from the target up to Main, so inserting at the front turns it into pressing
    // order.
    for (const ViewModeInfo* info = FindRow(modes, ModeNumber(mode));
         info != nullptr && info->mode != ViewMode::Main;
         info = FindRow(modes, ModeNumber(*info->parentMode))) {
        path.insert(path.begin(), info->mode);
    }
    ui::Desktop& desktop = app.Desktop();
    if (path.empty() || desktop.Top() == nullptr) {
        return nullptr;
    }
    for (ViewMode step : path) {
        ui::Window* top = desktop.Top();
        // An unchanged top window means the click opened nothing.
        if (!desktop.ClickButton(*top, FindRow(modes, ModeNumber(step))->openButton) ||
            desktop.Top() == top) {
            return nullptr;
        }
        // Painting comes before the callback, which may rely on a painted view.
        desktop.PaintPending();
        if (opened) {
            opened(step, *desktop.Top());
        }
    }
    return desktop.Top();
}

} // namespace kr
