#include "core/view_modes.h"

#include <array>

namespace kr {
namespace {

constexpr std::array<ViewModeInfo, 14> kViewModes = {{
    {0, "MainWindow", "Kestrana 'Pick 5' Lottery Analyzer", "menum", 0, "", -1},
    {1, "FrequencyAnalyzerWindow", "Frequency Analyzer", "menu1", 1000, "Frequency Analyses", 0},
    {2, "RegressionAnalyzerWindow", "Regression Analyzer", "menu2", 1001, "Regression Analyses", 0},
    {3, "ConjunctionAnalyzerWindow", "Conjunction Analyzer", "menu3", 1002, "Conjunction Analyses",
     0},
    {4, "OverdueChartWindow", "'OVERDUE' Chart", "menu4", 1003, "'OVERDUE' Chart", 0},
    {5, "FrequencyChartDateWindow", "Frequency Chart - Select Date", "menu5", 1004,
     "Frequency Chart", 0},
    {6, "PatternsWindow", "Patterns", "menu6", 1005, "Patterns", 0},
    {7, "EntryDateWindow", "Enter New or Change Old Data - Select Date", "menu7", 1006,
     "Enter New or Change Old Data", 0},
    {8, "TrendDateWindow", "Archives - Trend Graph Select Date", "menu8", 1007,
     "Archives and Trend Analyses", 0},
    {9, "SkippingHabitWindow", "Skipping Habit Table", "menu9", 1008, "Skipping Habit Table", 0},
    {10, "RandomGeneratorWindow", "Random Numbers Generator", "menu0", 1009, "Random Generator", 0},
    {11, "FrequencyChartWindow", "Frequency Chart", "menu_1", 1020, "View Chart", 5},
    {12, "TrendGraphWindow", "Trend Graph", "menu_2", 1020, "View Graph", 8},
    {13, "EntryWindow", "Enter New Data", "menu_3", 1020, "Enter/Change Data", 7},
}};

} // namespace

std::span<const ViewModeInfo> ViewModes() {
    return kViewModes;
}

std::optional<ViewModeInfo> FindViewMode(int mode) {
    if (mode < kFirstViewMode || mode > kLastViewMode) {
        return std::nullopt;
    }
    return kViewModes[static_cast<std::size_t>(mode)];
}

} // namespace kr
