// F1 in the program's own windows beside the views (the statistics window, the list of the
// draws behind a figure): a message box over the window with its help.
#pragma once

#include "app/window_help.h"

class QWidget;

namespace kr::qt {

// Gives `window` an F1 key that shows `help` in a message box over it.
void AddWindowHelp(QWidget& window, const WindowHelp& help);

} // namespace kr::qt
