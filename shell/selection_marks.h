// The check marks of the selection menus: "Draws to Test" marks the span the view counts
// (101..106 for drawsToTest 1..6) and "Number to Test" the tested number (601..638). The
// marks only show the current choice; the items' commands and enabled states stay as they
// are.
#pragma once

#include "core/app_state.h"
#include "platform/menu.h"

namespace kr {

// Marks the items of state's span and tested number in `menu` and takes the mark from every
// other item of the two menus. A menu without such items is left as it is; a span or number
// outside its range marks nothing.
void MarkSelections(ui::Menu& menu, const AppState& state);

} // namespace kr
