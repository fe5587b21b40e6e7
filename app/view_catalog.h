// The catalogue of views of the program as every host runs it: the window of each view mode
// 1..13, keyed by mode. The main window's buttons 1000..1009 and a date-selection view's
// button 1020 open the view of the mode the view-mode table names (core/view_modes.h); a mode
// whose view is not listed opens nothing, so the program runs whole with any subset of its
// views. The benchmarks, the screenshot tool and the tests use this catalogue too.
#pragma once

#include "shell/application.h"

namespace kr {

// The views that exist, keyed by view mode.
ViewCatalog DefaultViewCatalog();

} // namespace kr
