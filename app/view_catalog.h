// The catalogue of views of the program as every host runs it: which window each of the
// main window's first ten buttons (1000..1009) opens. A button whose view is not listed does
// nothing when pressed, so the program runs whole with any subset of its views.
#pragma once

#include "shell/application.h"

namespace kr {

// The views that exist, keyed by the id of the main button that opens each one.
ViewCatalog DefaultViewCatalog();

} // namespace kr
