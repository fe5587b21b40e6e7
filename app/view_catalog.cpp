/*
 * Builds the one table of views from which the program takes its windows and its exports. Each
 * line pairs a mode and a window factory with the export choices of that view, and CatalogLine
 * takes the mode and the factory from the window class, so a class cannot be listed under
 * another's mode. ProgramViews builds the table on its first call and hands out a view of it;
 * WindowsOf reduces such a table to the factories by mode, and DefaultViewCatalog does so for the
 * program's own table.
 */
#include "app/view_catalog.h"

#include "archives/date_selection_window.h"
#include "archives/entry_window.h"
#include "archives/frequency_chart_window.h"
#include "archives/trend_graph_window.h"
#include "views/conjunction_analyzer_window.h"
#include "views/frequency_analyzer_window.h"
#include "views/overdue_chart_window.h"
#include "views/patterns_window.h"
#include "views/random_generator_window.h"
#include "views/regression_analyzer_window.h"
#include "views/skipping_habit_window.h"

namespace kr {

namespace {

// The order written here is the order callers get, since nothing sorts it: the main window stays
// first and a new view goes in at the place of its mode. A field left out keeps its default from
// ViewExport, so "random", which names no range, has a null one and callers must test for it.
// Fields that are named must follow the order of their declaration.
std::vector<CatalogView> MakeProgramViews() {
    return {
        {ViewMode::Main, {}, {.name = "main"}},
        CatalogLine<FrequencyAnalyzerWindow>({.name = "frequency",
                                              .lastSpan = 5,
                                              .figures = &FiguresOfFrequencyAnalyzer,
                                              .range = &RecentSpanDraws}),
        CatalogLine<RegressionAnalyzerWindow>({.name = "regression",
                                               .number = true,
                                               .figures = &FiguresOfRegressionAnalyzer,
                                               .range = &AllRecentDraws}),
        CatalogLine<ConjunctionAnalyzerWindow>({.name = "conjunction",
                                                .lastSpan = 5,
                                                .number = true,
                                                .figures = &FiguresOfConjunctionAnalyzer,
                                                .range = &RecentSpanDraws}),
        CatalogLine<OverdueChartWindow>(
            {.name = "overdue", .figures = &FiguresOfOverdueChart, .range = &AllRecentDraws}),
        CatalogLine<FrequencyChartDateWindow>({.name = "frequency-chart-date",
                                               .draw = true,
                                               .figures = &FiguresOfDatePanel,
                                               .range = &SelectedDrawOnly}),
        CatalogLine<PatternsWindow>({.name = "patterns",
                                     .number = true,
                                     .figures = &FiguresOfPatterns,
                                     .range = &AllRecentDraws}),
        CatalogLine<EntryDateWindow>({.name = "entry-date",
                                      .draw = true,
                                      .figures = &FiguresOfDatePanel,
                                      .range = &SelectedDrawOnly}),
        CatalogLine<TrendDateWindow>({.name = "trend-date",
                                      .draw = true,
                                      .figures = &FiguresOfDatePanel,
                                      .range = &SelectedDrawOnly}),
        CatalogLine<SkippingHabitWindow>({.name = "skipping",
                                          .lastSpan = 6,
                                          .number = true,
                                          .figures = &FiguresOfSkippingHabit,
                                          .range = &SkippingHabitDraws}),
        CatalogLine<RandomGeneratorWindow>(
            {.name = "random", .seed = true, .figures = &FiguresOfRandomSet}),
        CatalogLine<FrequencyChartWindow>({.name = "frequency-chart",
                                           .draw = true,
                                           .figures = &FiguresOfFrequencyChart,
                                           .range = &DrawsUpToSelected}),
        CatalogLine<TrendGraphWindow>({.name = "trend",
                                       .number = true,
                                       .draw = true,
                                       .figures = &FiguresOfTrendGraph,
                                       .range = &TrendGraphDraws}),
        CatalogLine<EntryWindow>({.name = "entry",
                                  .draw = true,
                                  .figures = &FiguresOfDataEntry,
                                  .range = &SelectedDrawOnly}),
    };
}

} // namespace

// The span points into the static vector, so it stays valid after the call and a ViewSet can keep
// it; changing the vector later would leave such spans dangling.
std::span<const CatalogView> ProgramViews() {
    static const std::vector<CatalogView> views = MakeProgramViews(); // made once, never changed
    return views;
}

ViewCatalog WindowsOf(std::span<const CatalogView> views) {
    ViewCatalog catalog;
    for (const CatalogView& view : views) {
        // The main window's line has an empty factory, because the program makes that window
        // itself. Leaving it out means that a mode found in the result has something to call.
        if (view.open) {
            catalog.emplace(view.mode, view.open);
        }
    }
    return catalog;
}

// Builds a new catalogue on each call, so a caller may change its copy without touching the shared
// table.
ViewCatalog DefaultViewCatalog() {
    return WindowsOf(ProgramViews());
}

} // namespace kr
