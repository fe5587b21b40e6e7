/*
 * Checks the view-mode table against a second copy of its rows written out by hand. The main test
 * asks FindViewMode for each number from 0 to 13 and compares the answer field by field, then
 * reads the caption again through ViewModes() by position, so a mode's number must also be its
 * index there. The other tests cover the menu names with the two level predicates, and numbers
 * outside the table, which must give an empty optional. The tests share no state.
 */
#include "core/view_modes.h"

#include <gtest/gtest.h>
#include <string_view>

namespace kr {
namespace {

struct ModeCase {
    int mode;
    std::string_view window;
    std::string_view caption;
    int button;
    std::string_view buttonText;
    // -1 means no parent, as for mode 0; the loop turns an empty parentMode into -1 too, so one
    // comparison serves both cases.
    int parent;
};

TEST(ViewModes, TableOfAllFourteenModes) {
    const ModeCase cases[] = {
        {0, "MainWindow", "Kestrana 'Pick 5' Lottery Analyzer", 0, "", -1},
        {1, "FrequencyAnalyzerWindow", "Frequency Analyzer", 1000, "Frequency Analyses", 0},
        {2, "RegressionAnalyzerWindow", "Regression Analyzer", 1001, "Regression Analyses", 0},
        {3, "ConjunctionAnalyzerWindow", "Conjunction Analyzer", 1002, "Conjunction Analyses", 0},
        {4, "OverdueChartWindow", "'OVERDUE' Chart", 1003, "'OVERDUE' Chart", 0},
        {5, "FrequencyChartDateWindow", "Frequency Chart - Select Date", 1004, "Frequency Chart",
         0},
        {6, "PatternsWindow", "Patterns", 1005, "Patterns", 0},
        {7, "EntryDateWindow", "Enter New or Change Old Data - Select Date", 1006,
         "Enter New or Change Old Data", 0},
        {8, "TrendDateWindow", "Archives - Trend Graph Select Date", 1007,
         "Archives and Trend Analyses", 0},
        {9, "SkippingHabitWindow", "Skipping Habit Table", 1008, "Skipping Habit Table", 0},
        {10, "RandomGeneratorWindow", "Random Numbers Generator", 1009, "Random Generator", 0},
        {11, "FrequencyChartWindow", "Frequency Chart", 1020, "View Chart", 5},
        {12, "TrendGraphWindow", "Trend Graph", 1020, "View Graph", 8},
        {13, "EntryWindow", "Enter New Data", 1020, "Enter/Change Data", 7},
    };
    // Has to stop the test on failure: the loop indexes ViewModes() up to 13, past the end of a
    // shorter table.
    ASSERT_EQ(ViewModes().size(), 14u);
    for (const auto& c : cases) {
        const auto info = FindViewMode(c.mode);
        ASSERT_TRUE(info.has_value()) << c.mode;
        EXPECT_EQ(ModeNumber(info->mode), c.mode);
        EXPECT_EQ(info->windowName, c.window);
        EXPECT_EQ(info->caption, c.caption);
        EXPECT_EQ(info->openButton, c.button);
        EXPECT_EQ(info->openButtonText, c.buttonText);
        EXPECT_EQ(info->parentMode ? ModeNumber(*info->parentMode) : -1, c.parent);
        EXPECT_EQ(ViewModes()[static_cast<std::size_t>(c.mode)].caption, c.caption);
    }
}

TEST(ViewModes, MenuNamesAndLevels) {
    // Indexed by mode number, so the order matters: menus[10] is "menu0" and menus[11] is
    // "menu_1".
    const std::string_view menus[] = {"menum", "menu1",  "menu2",  "menu3", "menu4",
                                      "menu5", "menu6",  "menu7",  "menu8", "menu9",
                                      "menu0", "menu_1", "menu_2", "menu_3"};
    for (int mode = 0; mode <= 13; ++mode) {
        EXPECT_EQ(FindViewMode(mode)->menuName, menus[mode]) << mode;
        // Mode 0 belongs to neither level; 10 is the last of the first level and 11 starts the
        // second.
        EXPECT_EQ(IsFirstLevelMode(mode), mode >= 1 && mode <= 10) << mode;
        EXPECT_EQ(IsSecondLevelMode(mode), mode >= 11) << mode;
    }
}

TEST(ViewModes, OutsideTheTableIsNothing) {
    EXPECT_FALSE(FindViewMode(-1).has_value());
    EXPECT_FALSE(FindViewMode(14).has_value());
    EXPECT_FALSE(FindViewMode(32767).has_value());
}

} // namespace
} // namespace kr
