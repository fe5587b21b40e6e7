// Opening the view of any mode the way a user does: the main window's button of a
// first-level view, then for a second-level view the date view's button 1020. Used by the
// benchmarks, the screenshot tool and the tests to reach a view without knowing its path.
#pragma once

#include "shell/application.h"

#include <functional>

namespace kr {

// Called once a view on the way has opened and been painted, with its mode and window: the
// place to make the choices a user makes in it before going on (the selected draw of a date
// view before its second-level view opens).
using ViewOpened = std::function<void(ViewMode mode, ui::Window& view)>;

// Presses the buttons that open the view of `mode` (1..13) on a program whose main window is
// shown and that shows no view yet, running the paint pass after each (and `opened`, when
// given). Returns the view's window, or nullptr when the program's catalogue lacks it (or one
// of the views on its way).
ui::Window* OpenViewOfMode(AnalyzerApplication& app, ViewMode mode, const ViewOpened& opened = {});

} // namespace kr
