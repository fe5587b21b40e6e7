// Opening the view of any mode the way a user does: the main window's button of a
// first-level view, then for a second-level view the date view's button 1020. Used by the
// benchmarks, the screenshot tool and the tests to reach a view without knowing its path.
#pragma once

#include "shell/application.h"

namespace kr {

// Presses the buttons that open the view of `mode` (1..13) on a program whose main window is
// shown and that shows no view yet, then runs the paint pass. Returns the view's window, or
// nullptr when the program's catalogue lacks it (or one of the views on its way).
ui::Window* OpenViewOfMode(AnalyzerApplication& app, int mode);

} // namespace kr
