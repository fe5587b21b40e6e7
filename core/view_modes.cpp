/*
 * Holds the fixed table of the program's windows and answers questions about it: which row
 * describes a mode, whether a command belongs to a mode's window, and which mode a button opens
 * from another. Each row points to one of the command lists above it, so a command is accepted in
 * a view only when a range of that list covers it. The lookups that take a table work on rows in
 * any order; the shorter forms use the built-in table. Everything here is constant, so no call
 * depends on an earlier one.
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
// Ranges include both ends, so a single command is written with the same value twice. The span
// buttons 717..721 are accepted here and in the Conjunction Analyzer's list.
constexpr CommandRange kFrequencyAnalyzerCommands[] = {
    {idSpan200, idSpan10},
    {idExitView, idExitView},
    {cmHelpFrequencyAnalyzer, cmHelpFrequencyAnalyzer}};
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
// The draw buttons form one unbroken range here, while the entry-date list splits it in two to
// leave out a button in between.
constexpr CommandRange kFrequencyChartDateCommands[] = {
    {idExitView, idExitView},          {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idLastEnteredDraw},  {cmGoBack100, cmGoBack1000},
    {cmGoForward100, cmGoForward1000}, {cmHelpFrequencyChartDate, cmHelpFrequencyChartDate},
    {cmShowDate, cmShowDate},          {cmGoToDate, cmCalendarDayLast}};
constexpr CommandRange kPatternsCommands[] = {
    {idExitView, idExitView}, {cmHelpPatterns, cmHelpPatterns}, {cmShowPatterns, cmShowPatterns}};
// No "First Entered Draw" (1025) and no Go Back / Go Forward menus in the entry-date view.
constexpr CommandRange kEntryDateCommands[] = {
    {idExitView, idExitView},           {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idDrawAhead8},        {idLastEnteredDraw, idLastEnteredDraw},
    {cmHelpEntryDate, cmHelpEntryDate}, {cmShowDate, cmShowDate},
    {cmGoToDate, cmCalendarDayLast}};
// Equal to kFrequencyChartDateCommands except for the help command, so a change to the navigation
// the two views share has to be made in both lists.
constexpr CommandRange kTrendDateCommands[] = {
    {idExitView, idExitView},          {idOpenSecondLevel, idOpenSecondLevel},
    {idDrawBack1, idLastEnteredDraw},  {cmGoBack100, cmGoBack1000},
    {cmGoForward100, cmGoForward1000}, {cmHelpTrendDate, cmHelpTrendDate},
    {cmShowDate, cmShowDate},          {cmGoToDate, cmCalendarDayLast}};
// The only list that accepts the Draws to Test commands. cmShowSkipTable has to be in it because
// RedrawAfterSelection sends that command through the main window to repaint this view; without
// the range, CommandFitsMode would reject it for this mode.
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
// The second-level views, from here on, leave by idExitSecondLevel, where the views opened from
// the main window use idExitView.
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
                                           {cmSaveEntry, cmSaveEntry},
                                           {cmTypedNumberFirst, cmTypedNumberLast}};

// A row's position is its mode number: Main is 0, SkippingHabitTable 9, Entry 13. A new mode needs
// its row at that position and a larger array size. Main has no parent, so ModeOpenedBy cannot
// return it. The last three rows share the button idOpenSecondLevel and are told apart by their
// parent mode alone.
constexpr std::array<ViewModeInfo, 14> kViewModes = {{
    {ViewMode::Main, "MainWindow", "Kestrana 'Pick 5' Lottery Analyzer", "menum", 0, 0, "",
     std::nullopt, kMainCommands},
    {ViewMode::FrequencyAnalyzer, "FrequencyAnalyzerWindow", "Frequency Analyzer", "menu1",
     cmHelpFrequencyAnalyzer, idFrequencyAnalyses, "Frequency Analyses", ViewMode::Main,
     kFrequencyAnalyzerCommands},
    {ViewMode::RegressionAnalyzer, "RegressionAnalyzerWindow", "Regression Analyzer", "menu2",
     cmHelpRegressionAnalyzer, idRegressionAnalyses, "Regression Analyses", ViewMode::Main,
     kRegressionAnalyzerCommands},
    {ViewMode::ConjunctionAnalyzer, "ConjunctionAnalyzerWindow", "Conjunction Analyzer", "menu3",
     cmHelpConjunctionAnalyzer, idConjunctionAnalyses, "Conjunction Analyses", ViewMode::Main,
     kConjunctionAnalyzerCommands},
    {ViewMode::OverdueChart, "OverdueChartWindow", "'OVERDUE' Chart", "menu4", cmHelpOverdueChart,
     idOverdueChart, "'OVERDUE' Chart", ViewMode::Main, kOverdueChartCommands},
    {ViewMode::FrequencyChartDate, "FrequencyChartDateWindow", "Frequency Chart - Select Date",
     "menu5", cmHelpFrequencyChartDate, idFrequencyChart, "Frequency Chart", ViewMode::Main,
     kFrequencyChartDateCommands},
    {ViewMode::Patterns, "PatternsWindow", "Patterns", "menu6", cmHelpPatterns, idPatterns,
     "Patterns", ViewMode::Main, kPatternsCommands},
    {ViewMode::EntryDate, "EntryDateWindow", "Enter New or Change Old Data - Select Date", "menu7",
     cmHelpEntryDate, idEnterData, "Enter New or Change Old Data", ViewMode::Main,
     kEntryDateCommands},
    {ViewMode::TrendDate, "TrendDateWindow", "Archives - Trend Graph Select Date", "menu8",
     cmHelpTrendDate, idArchives, "Archives and Trend Analyses", ViewMode::Main,
     kTrendDateCommands},
    {ViewMode::SkippingHabitTable, "SkippingHabitWindow", "Skipping Habit Table", "menu9",
     cmHelpSkippingHabit, idSkippingHabit, "Skipping Habit Table", ViewMode::Main,
     kSkippingHabitCommands},
    {ViewMode::RandomGenerator, "RandomGeneratorWindow", "Random Numbers Generator", "menu0",
     cmHelpRandomGenerator, idRandomGenerator, "Random Generator", ViewMode::Main,
     kRandomGeneratorCommands},
    {ViewMode::FrequencyChart, "FrequencyChartWindow", "Frequency Chart", "menu_1",
     cmHelpFrequencyChartView, idOpenSecondLevel, "View Chart", ViewMode::FrequencyChartDate,
     kFrequencyChartCommands},
    {ViewMode::TrendGraph, "TrendGraphWindow", "Trend Graph", "menu_2", cmHelpTrendGraph,
     idOpenSecondLevel, "View Graph", ViewMode::TrendDate, kTrendGraphCommands},
    {ViewMode::Entry, "EntryWindow", "Enter New Data", "menu_3", cmHelpEntryView, idOpenSecondLevel,
     "Enter/Change Data", ViewMode::EntryDate, kEntryCommands},
}};

// FindViewMode and CommandFitsMode index the table by the mode's number.
constexpr bool RowsInModeOrder() {
    for (std::size_t i = 0; i < kViewModes.size(); ++i) {
        if (ModeNumber(kViewModes[i].mode) != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
// Checked while compiling, so a misplaced row stops the build. Otherwise, with rows 11 and 12
// swapped, asking for TrendGraph by direct index would yield the Frequency Chart row.
static_assert(RowsInModeOrder());

} // namespace

ViewModeTable ViewModes() {
    return kViewModes;
}

// Tries position `mode` first and accepts it only if the row there carries that mode, so a
// reordered table cannot give a wrong row. The test for a negative mode comes before the cast,
// which would turn -1 into a huge index. The result points into the table's rows and is null when
// no row has the mode.
const ViewModeInfo* FindRow(ViewModeTable table, int mode) {
    // A table in mode order (the program's is) holds mode m at position m.
    if (mode >= 0 && static_cast<std::size_t>(mode) < table.size() &&
        IsMode(mode, table[static_cast<std::size_t>(mode)].mode)) {
        return &table[static_cast<std::size_t>(mode)];
    }
    // Reached when the position did not match, as in a partial table whose only row is mode 9 at
    // position 0. For the built-in table it finds nothing more: mode 14 or -1 passes through all
    // the rows and ends in null.
    for (const ViewModeInfo& info : table) {
        if (IsMode(mode, info.mode)) {
            return &info;
        }
    }
    return nullptr;
}

// Accepts any integer and returns a copy of the row, or nothing for a number without one.
std::optional<ViewModeInfo> FindViewMode(int mode) {
    const ViewModeInfo* info = FindRow(kViewModes, mode);
    return info == nullptr ? std::nullopt : std::optional<ViewModeInfo>(*info);
}

const ViewModeInfo& FindViewMode(ViewMode mode) {
    // Indexes without a bounds check or search: it relies on the order asserted above and on
    // `mode` being one of the table's modes.
    return kViewModes[static_cast<std::size_t>(ModeNumber(mode))];
}

// A mode without a row accepts no command. For mode 9, command 620 fits because it lies within the
// Number to Test range 601..638.
bool CommandFitsMode(ViewModeTable table, int command, int mode) {
    const ViewModeInfo* info = FindRow(table, mode);
    if (info == nullptr) {
        return false;
    }
    for (const CommandRange& range : info->commands) {
        if (range.Contains(command)) {
            return true;
        }
    }
    return false;
}

bool CommandFitsMode(int command, int mode) {
    return CommandFitsMode(kViewModes, command, mode);
}

std::optional<ViewMode> ModeOpenedBy(ViewModeTable table, int button, int fromMode) {
    for (const ViewModeInfo& info : table) {
        // The parent must be tested for presence before it is dereferenced, since Main has none.
        // Button and parent must both match: idOpenSecondLevel opens mode 11 from mode 5, mode 13
        // from mode 7 and mode 12 from mode 8. If several rows match, the first in table order
        // wins.
        if (info.parentMode && IsMode(fromMode, *info.parentMode) && info.openButton == button) {
            return info.mode;
        }
    }
    return std::nullopt;
}

std::optional<ViewMode> ModeOpenedBy(int button, int fromMode) {
    return ModeOpenedBy(kViewModes, button, fromMode);
}

} // namespace kr
