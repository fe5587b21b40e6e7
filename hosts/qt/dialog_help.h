// F1 in a modal dialog of the window: the dialog gets the key as the view does, and opens the
// help that shell's HelpCommandInDialog chooses for it, as a dialog over the dialog. The
// dialog stays open under it.
#pragma once

#include <functional>

class QWidget;

namespace kr::qt {

// Gives `dialog` an F1 key of its own (the window's F1 does not reach a modal dialog), which
// calls `openHelp`.
void AddHelpKey(QWidget& dialog, std::function<void()> openHelp);

} // namespace kr::qt
