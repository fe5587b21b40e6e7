/*
 * Builds the table from view mode to window factory, taking both the key and the constructed type
 * from the view class itself, so the two cannot drift apart.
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

// The catalogue line of view class V: V(app, parent) under V::kMode.
template <class V> std::pair<const int, ViewFactory> Entry() {
    // The lambda converts to the base pointer itself, so its return type is the same for every V;
    // whoever calls the factory owns the new window.
    return {V::kMode, [](AnalyzerApplication& app, ui::Window& parent) {
                return std::unique_ptr<ui::Window>(std::make_unique<V>(app, parent));
            }};
}

} // namespace

ViewCatalog DefaultViewCatalog() {
    // Each class listed needs a kMode of its own, since that is the key: the date views, for
    // example, declare 5, 7 and 8.
    return ViewCatalog{
        Entry<FrequencyAnalyzerWindow>(),
        Entry<RegressionAnalyzerWindow>(),
        Entry<ConjunctionAnalyzerWindow>(),
        Entry<OverdueChartWindow>(),
        Entry<FrequencyChartDateWindow>(),
        Entry<PatternsWindow>(),
        Entry<EntryDateWindow>(),
        Entry<TrendDateWindow>(),
        Entry<SkippingHabitWindow>(),
        Entry<RandomGeneratorWindow>(),
        Entry<FrequencyChartWindow>(),
        Entry<TrendGraphWindow>(),
        Entry<EntryWindow>(),
    };
}

} // namespace kr
