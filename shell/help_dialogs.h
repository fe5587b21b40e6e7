// The About box and the help dialogs: the handler behind command 12 and every help command
// of every menu. The dialogs are resources (resources/dialogs.h); this only chooses one and
// runs it modally over the window that received the command.
#pragma once

namespace kr::ui {
class Window;
}

namespace kr {

// Runs the dialog of `command` (12, 109..118, 1131, 1132, 1151, 1152, 1161, 1162) over
// `window` and returns when it has ended. Any other command shows nothing.
void ShowDialogForCommand(ui::Window& window, int command);

} // namespace kr
