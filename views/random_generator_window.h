// The Random Numbers Generator (view mode 10): the five numbers of AppState::randomSet in
// ascending order as large dot-matrix digits in five colored boxes. The set is drawn at
// start-up and on "Generate New Random Numbers" (button 1019, a command of the shared table
// that invalidates the chart area and then draws a new set); opening the view does not touch
// it, so it is the same set on every opening until the button is pressed. The figures come
// from random_digits.h.
#pragma once

#include "shell/main_window.h"

namespace kr {

class RandomGeneratorWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = ViewMode::RandomGenerator;

    // Buttons "Generate New Random Numbers" and "Exit"; randomSet is left as it is.
    RandomGeneratorWindow(AnalyzerApplication& app, ui::Window& parent);

    // The frame; randomSet sorted ascending in place; then each box, erased light gray inside
    // its outline, with the blocks of its number's glyphs.
    void Paint(gfx::DeviceContext& dc) override;
};

} // namespace kr
