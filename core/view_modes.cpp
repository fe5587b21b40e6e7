/*
 * Describes the program's windows in one constant table and answers lookups on it: by mode number,
 * by command and mode, and by the button pressed over a given mode. Each row refers to one of the
 * command lists through a span, so a list has to outlive the table; static storage sees to that.
 * The two lookups by mode check the range and then index the table directly, which makes the row
 * order part of the contract. The lookup by button searches the rows instead. Nothing here changes
 * state, so the functions may be called in any order.
 */
#include "core/view_modes.h"

#include "core/commands.h"

#include <array>

namespace kr {
namespace {

// The commands of each mode's window: its push buttons, its menu items and the internal
// commands its panel routines answer.
constexpr CommandRange kMainCommands[] = {
    {idFrequencyAnalyses, idExitProgram}, {cmAbout, cmAbout}, {cmHelpFirst, cmHelpLast}};
// A range is written lowest number first; a reversed pair would compile but contain no command. A
// single command is written as a range whose two ends are the same.
constexpr CommandRange kFrequencyAnalyzerCommands[] = {
    {idSpan200, idSpan10},
    {idExitView, idExitView},
    {cmHelpFrequencyAnalyzer, cmHelpFrequencyAnalyzer}};
// The number buttons and the number menu are separate ranges, and both are needed: with one
// missing, that way of choosing a number would be ignored. The skipping habit and trend graph
// lists carry the same two.
constexpr CommandRange kRegressionAnalyzerCommands[] = {
    {idNumberDown, idNumberUp},
    {idExitView, idExitView},
    {cmNumberToTestFirst, cmNumberToTestLast},
    {cmHelpRegressionAnalyzer, cmHelpRegressionAnalyzer}};
constexpr CommandRange kConjunctionAnalyzerCommands[] = {
    {idSpan200, idSpan10},
    {idExitView, idExitView},
    {cmHelpConjunctionAnalyzer, cmHelpConjunctionAnalyzer}};
constexpr CommandRange kOverdueChartCommands[] = {{idExitView, idExitView},
                                                  {cmHelpOverdueChart, cmHelpOverdueChart}};
// The range from idDrawBack1 to idLastEnteredDraw also takes in the number that the entry-date
// list leaves out by splitting the same stretch in two.
constexpr CommandRange kFrequencyChartDateCommands[] = {
    {idExitView, idExitView},          {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idLastEnteredDraw},  {cmGoBack100, cmGoBack1000},
    {cmGoForward100, cmGoForward1000}, {cmHelpFrequencyChartDate, cmHelpFrequencyChartDate},
    {cmShowDate, cmShowDate}};
constexpr CommandRange kPatternsCommands[] = {
    {idExitView, idExitView}, {cmHelpPatterns, cmHelpPatterns}, {cmShowPatterns, cmShowPatterns}};
// No "First Entered Draw" (1025) and no Go Back / Go Forward menus in the entry-date view.
constexpr CommandRange kEntryDateCommands[] = {
    {idExitView, idExitView},           {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idDrawAhead8},        {idLastEnteredDraw, idLastEnteredDraw},
    {cmHelpEntryDate, cmHelpEntryDate}, {cmShowDate, cmShowDate}};
constexpr CommandRange kTrendDateCommands[] = {
    {idExitView, idExitView},          {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idLastEnteredDraw},  {cmGoBack100, cmGoBack1000},
    {cmGoForward100, cmGoForward1000}, {cmHelpTrendDate, cmHelpTrendDate},
    {cmShowDate, cmShowDate}};
constexpr CommandRange kSkippingHabitCommands[] = {{idNumberDown, idNumberUp},
                                                   {idExitView, idExitView},
                                                   {cmNumberToTestFirst, cmNumberToTestLast},
                                                   {cmDrawsToTestFirst, cmDrawsToTestLast},
                                                   {cmHelpSkippingHabit, cmHelpSkippingHabit},
                                                   {cmShowSkipTable, cmShowSkipTable}};
constexpr CommandRange kRandomGeneratorCommands[] = {
    {idGenerateRandom, idGenerateRandom},
    {idExitView, idExitView},
    {cmHelpRandomGenerator, cmHelpRandomGenerator}};
// The second-level lists take idExitSecondLevel where the first-level ones take idExitView, so the
// exit command of one level does not fit a window of the other.
constexpr CommandRange kFrequencyChartCommands[] = {
    {idExitSecondLevel, idExitSecondLevel}, {cmHelpFrequencyChartView, cmHelpFrequencyChartView}};
constexpr CommandRange kTrendGraphCommands[] = {{idNumberDown, idNumberUp},
                                                {idExitSecondLevel, idExitSecondLevel},
                                                {cmNumberToTestFirst, cmNumberToTestLast},
                                                {cmHelpTrendGraph, cmHelpTrendGraph}};
constexpr CommandRange kEntryCommands[] = {{idSaveEntry, idSaveEntry},
                                           {idExitSecondLevel, idExitSecondLevel},
                                           {cmHelpEntryView, cmHelpEntryView},
                                           {cmEntryClick, cmEntryClick},
                                           {cmSaveEntry, cmSaveEntry}};

// Row m must describe mode m, because FindViewMode and CommandFitsMode use the mode as the index.
// The array size is written out: with a row missing, the last element would be zero-filled without
// a compile error, so change the size, the rows and kLastViewMode together. Modes 11, 12 and 13
// share idOpenSecondLevel and differ in their parent, 5, 8 and 7, which is what ModeOpenedBy tells
// them apart by.
constexpr std::array<ViewModeInfo, 14> kViewModes = {{
    {0, "MainWindow", "Kestrana 'Pick 5' Lottery Analyzer", "menum", 0, 0, "", -1, kMainCommands},
    {1, "FrequencyAnalyzerWindow", "Frequency Analyzer", "menu1", cmHelpFrequencyAnalyzer,
     idFrequencyAnalyses, "Frequency Analyses", 0, kFrequencyAnalyzerCommands},
    {2, "RegressionAnalyzerWindow", "Regression Analyzer", "menu2", cmHelpRegressionAnalyzer,
     idRegressionAnalyses, "Regression Analyses", 0, kRegressionAnalyzerCommands},
    {3, "ConjunctionAnalyzerWindow", "Conjunction Analyzer", "menu3", cmHelpConjunctionAnalyzer,
     idConjunctionAnalyses, "Conjunction Analyses", 0, kConjunctionAnalyzerCommands},
    {4, "OverdueChartWindow", "'OVERDUE' Chart", "menu4", cmHelpOverdueChart, idOverdueChart,
     "'OVERDUE' Chart", 0, kOverdueChartCommands},
    {5, "FrequencyChartDateWindow", "Frequency Chart - Select Date", "menu5",
     cmHelpFrequencyChartDate, idFrequencyChart, "Frequency Chart", 0, kFrequencyChartDateCommands},
    {6, "PatternsWindow", "Patterns", "menu6", cmHelpPatterns, idPatterns, "Patterns", 0,
     kPatternsCommands},
    {7, "EntryDateWindow", "Enter New or Change Old Data - Select Date", "menu7", cmHelpEntryDate,
     idEnterData, "Enter New or Change Old Data", 0, kEntryDateCommands},
    {8, "TrendDateWindow", "Archives - Trend Graph Select Date", "menu8", cmHelpTrendDate,
     idArchives, "Archives and Trend Analyses", 0, kTrendDateCommands},
    {9, "SkippingHabitWindow", "Skipping Habit Table", "menu9", cmHelpSkippingHabit,
     idSkippingHabit, "Skipping Habit Table", 0, kSkippingHabitCommands},
    {10, "RandomGeneratorWindow", "Random Numbers Generator", "menu0", cmHelpRandomGenerator,
     idRandomGenerator, "Random Generator", 0, kRandomGeneratorCommands},
    {11, "FrequencyChartWindow", "Frequency Chart", "menu_1", cmHelpFrequencyChartView,
     idOpenSecondLevel, "View Chart", 5, kFrequencyChartCommands},
    {12, "TrendGraphWindow", "Trend Graph", "menu_2", cmHelpTrendGraph, idOpenSecondLevel,
     "View Graph", 8, kTrendGraphCommands},
    {13, "EntryWindow", "Enter New Data", "menu_3", cmHelpEntryView, idOpenSecondLevel,
     "Enter/Change Data", 7, kEntryCommands},
}};

} // namespace

std::span<const ViewModeInfo> ViewModes() {
    return kViewModes;
}

// The range check comes before the cast because a negative mode would become a huge index, and
// operator[] does not check. The row is returned as a copy, but its texts and command list still
// refer to static data and stay valid.
std::optional<ViewModeInfo> FindViewMode(int mode) {
    if (mode < kFirstViewMode || mode > kLastViewMode) {
        return std::nullopt;
    }
    return kViewModes[static_cast<std::size_t>(mode)];
}

bool CommandFitsMode(int command, int mode) {
    if (mode < kFirstViewMode || mode > kLastViewMode) {
        return false;
    }
    // The first range that holds the command decides, so ranges may overlap without harm. Command
    // 1025 in mode 7 passes all six ranges without a match and gives false.
    for (const CommandRange& range : kViewModes[static_cast<std::size_t>(mode)].commands) {
        if (range.Contains(command)) {
            return true;
        }
    }
    return false;
}

std::optional<int> ModeOpenedBy(int button, int fromMode) {
    for (const ViewModeInfo& info : kViewModes) {
        // Both fields must match, since the button alone is ambiguous for the second level:
        // idOpenSecondLevel from mode 8 skips row 11, whose parent is 5, and returns 12. From mode
        // 6 no row matches and the result is empty. A new row must not repeat an existing pair of
        // button and parent, or the later row could never be found.
        if (info.parentMode == fromMode && info.openButton == button) {
            return info.mode;
        }
    }
    return std::nullopt;
}

} // namespace kr
