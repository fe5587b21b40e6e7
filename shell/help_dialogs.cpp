/*
 * Looks up a command's dialog resource and runs it only if one exists and the window has a
 * desktop.
 */
#include "shell/help_dialogs.h"

#include "platform/desktop.h"
#include "resources/dialogs.h"

namespace kr {

void ShowDialogForCommand(ui::Window& window, int command) {
    const char* resource = res::DialogForCommand(command);
    ui::Desktop* desktop = window.GetDesktop();
    if (resource != nullptr && desktop != nullptr) {
        desktop->RunDialog(window, resource);
    }
}

} // namespace kr
