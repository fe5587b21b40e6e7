#include "shell/selection_marks.h"

#include "core/commands.h"

namespace kr {

void MarkSelections(ui::Menu& menu, const AppState& state) {
    // "Draws to Test": the item command - 100 == drawsToTest.
    for (int id = cmDrawsToTestFirst; id <= cmDrawsToTestLast; ++id) {
        menu.CheckItem(id, id - 100 == state.drawsToTest);
    }
    // "Number to Test": the item command - 600 == testedNumber.
    for (int id = cmNumberToTestFirst; id <= cmNumberToTestLast; ++id) {
        menu.CheckItem(id, id - 600 == state.testedNumber);
    }
}

} // namespace kr
