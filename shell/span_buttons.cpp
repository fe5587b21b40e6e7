/*
 * Lays six buttons edge to edge: each starts where the previous one ends (7 + 104 = 111), and the
 * wider last one ends at 632.
 */
#include "shell/span_buttons.h"

#include "core/commands.h"

namespace kr {

void AddSpanButtonRow(ui::Window& view) {
    view.AddButton(idSpan200, "200 Draws", 7, 395, 104, 40);
    view.AddButton(idSpan100, "100 Draws", 111, 395, 104, 40);
    view.AddButton(idSpan50, "50 Draws", 215, 395, 104, 40);
    view.AddButton(idSpan25, "25 Draws", 319, 395, 104, 40);
    view.AddButton(idSpan10, "10 Draws", 423, 395, 104, 40);
    view.AddButton(idExitView, "Exit", 527, 395, 105, 40);
}

} // namespace kr
