// The row of push buttons along the bottom edge of the views that offer the five spans of
// recent draws as buttons (the Frequency Analyzer and the Conjunction Analyzer). Their
// commands are those of the shared dispatch table: 717..721 choose the span, 1013 is "Exit".
#pragma once

#include "platform/window.h"

namespace kr {

// Adds, in this order and all at y = 395, 40 pixels high: 717 "200 Draws" at x = 7,
// 718 "100 Draws" at 111, 719 "50 Draws" at 215, 720 "25 Draws" at 319, 721 "10 Draws" at
// 423, each 104 pixels wide, and 1013 "Exit" at 527, 105 pixels wide.
void AddSpanButtonRow(ui::Window& view);

} // namespace kr
