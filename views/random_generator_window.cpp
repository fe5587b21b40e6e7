/*
 * Lays out the two buttons and repaints five boxes of dot-matrix digits from the shared
 * application state. Each paint sorts the set, then takes box and glyph blocks from the helper
 * functions and strokes every block as vertical lines.
 */
#include "views/random_generator_window.h"

#include "core/commands.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "views/random_digits.h"

namespace kr {

RandomGeneratorWindow::RandomGeneratorWindow(AnalyzerApplication& app, ui::Window& parent)
    : MainWindow(app, parent, kMode) {
    AddButton(idGenerateRandom, "Generate New Random Numbers", 7, 386, 410, 50);
    AddButton(idExitView, "Exit", 417, 386, 215, 50);
}

void RandomGeneratorWindow::Paint(gfx::DeviceContext& dc) {
    DrawFrame(dc, 1, 1, 636, 438, 3, kMagenta);
    AppState& state = State();
    // Box k shows element k, so sorting must come before the loop. It reorders the shared set
    // itself; repainting a sorted set changes nothing.
    SortRandomSet(state.randomSet);
    for (int k = 1; k <= kRandomNumbers; ++k) {
        const RandomBox box = RandomBoxOf(k);
        // Every block of the box is drawn with this one pen; the box selects its own and
        // puts this one back.
        const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, 1, box.digits});
        DrawFilledBox(dc, box.left, box.top, box.right, box.bottom, 5, box.outline);
        for (const DigitBlock& block :
             NumberBlocks(state.randomSet[static_cast<std::size_t>(k)], k)) {
            for (int x = block.left; x < block.left + kBlockLines; ++x) {
                dc.MoveTo(x, block.top);
                dc.LineTo(x, block.top + kBlockHeight);
            }
        }
    }
}

} // namespace kr
