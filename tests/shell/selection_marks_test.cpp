// The check marks of "Draws to Test" and "Number to Test" follow the view's span and tested
// number: set when a view opens, moved by every selection command (menu items, span buttons,
// the number buttons' wrap), one mark per menu at a time.
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/headless/headless_program.h"
#include "shell/selection_marks.h"

#include <gtest/gtest.h>
#include <vector>

namespace kr {
namespace {

// The checked items of the two menus, in id order.
std::vector<int> Marks(const ui::Menu& menu) {
    std::vector<int> marked;
    for (int id = cmDrawsToTestFirst; id <= cmNumberToTestLast; ++id) {
        if (menu.IsChecked(id)) {
            marked.push_back(id);
        }
    }
    return marked;
}

// The marks the menu of the view shown should carry: its span where it has "Draws to Test",
// its number where it has "Number to Test".
std::vector<int> Expected(const ui::Menu& menu, const AppState& state) {
    std::vector<int> marks;
    if (menu.Contains(cmDrawsToTestFirst)) {
        marks.push_back(100 + state.drawsToTest);
    }
    if (menu.Contains(cmNumberToTestFirst)) {
        marks.push_back(600 + state.testedNumber);
    }
    return marks;
}

struct Step {
    bool menuItem; // a menu choice, else a button press
    int id;
    int span;   // drawsToTest after the step
    int number; // testedNumber after the step
};

void Play(HeadlessProgram& program, std::initializer_list<Step> steps) {
    const AppState& state = program.State();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(step.menuItem ? program.ChooseMenu(step.id) : program.PressButton(step.id));
        ASSERT_EQ(state.drawsToTest, step.span);
        ASSERT_EQ(state.testedNumber, step.number);
        const ui::Menu& menu = program.Top()->GetMenu();
        EXPECT_EQ(Marks(menu), Expected(menu, state));
        // The marks leave the commands alone: the marked items stay enabled.
        for (const int marked : Marks(menu)) {
            EXPECT_TRUE(menu.IsEnabled(marked)) << marked;
        }
    }
}

TEST(SelectionMarks, BothMenusFollowTheSkippingHabitTablesChoices) {
    HeadlessProgram program(DefaultViewCatalog());
    ASSERT_TRUE(program.PressButton(idSkippingHabit));
    const ui::Menu& menu = program.Top()->GetMenu();
    ASSERT_TRUE(menu.Contains(cmDrawsToTestFirst));
    ASSERT_TRUE(menu.Contains(cmNumberToTestFirst));
    // Marked as soon as the view opens.
    EXPECT_EQ(Marks(menu), Expected(menu, program.State()));
    ASSERT_EQ(Marks(menu).size(), 2u);
    const int number = program.State().testedNumber;
    // clang-format off
    Play(program, {
        {true, 103, 3, number},
        {true, 617, 3, 17},
        {true, 638, 3, 38},
        {true, 638, 3, 38}, // the marked item again: the mark stays
        {true, 101, 1, 38},
    });
    // clang-format on
}

TEST(SelectionMarks, TheNumberMarkFollowsTheRegressionAnalyzersButtons) {
    HeadlessProgram program(DefaultViewCatalog());
    ASSERT_TRUE(program.PressButton(idRegressionAnalyses));
    const ui::Menu& menu = program.Top()->GetMenu();
    ASSERT_TRUE(menu.Contains(cmNumberToTestFirst));
    EXPECT_EQ(Marks(menu), Expected(menu, program.State()));
    const int span = program.State().drawsToTest;
    // clang-format off
    Play(program, {
        {true,  638,          span, 38},
        {false, idNumberUp,   span, 1},  // wraps 38 -> 1
        {false, idNumberDown, span, 38}, // wraps 1 -> 38
        {false, idNumberDown, span, 37},
    });
    // clang-format on
}

TEST(SelectionMarks, AMenuWithoutTheItemsOrAStateOutOfRangeMarksNothing) {
    ui::MenuTemplate t;
    t.name = "OTHER";
    t.items = {{"Help", 0, {{"Some Help", 110, {}, false, false}}, false, false}};
    ui::Menu menu(t);
    AppState state;
    state.drawsToTest = 2;
    state.testedNumber = 5;
    MarkSelections(menu, state);
    EXPECT_FALSE(menu.IsChecked(110));

    ui::MenuTemplate numbers;
    numbers.items = {{"Number to Test", 0, {{"1", 601, {}, false, false}}, false, false}};
    ui::Menu numberMenu(numbers);
    state.testedNumber = 0; // before the main window sets it
    MarkSelections(numberMenu, state);
    EXPECT_FALSE(numberMenu.IsChecked(601));
    state.testedNumber = 1;
    MarkSelections(numberMenu, state);
    EXPECT_TRUE(numberMenu.IsChecked(601));
}

} // namespace
} // namespace kr
