// "Generate New Random Numbers", the button 1019 of the Random Numbers Generator, as the
// shared dispatch table forwards it.
#pragma once

namespace kr {

class MainWindow;

// Marks the view's chart area for repaint, then draws a new randomSet with the application's
// clock and generator. The paint runs later from the loop and so shows the new set.
void GenerateNewRandomNumbers(MainWindow& view);

} // namespace kr
