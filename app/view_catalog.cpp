#include "app/view_catalog.h"

#include "views/frequency_analyzer_window.h"
#include "views/patterns_window.h"
#include "views/random_generator_window.h"
#include "views/regression_analyzer_window.h"
#include "views/skipping_habit_window.h"

namespace kr {

namespace {

// The catalogue line of view class V: V(app, parent) under V::kMode.
template <class V> std::pair<const int, ViewFactory> Entry() {
    return {V::kMode, [](AnalyzerApplication& app, ui::Window& parent) {
                return std::unique_ptr<ui::Window>(std::make_unique<V>(app, parent));
            }};
}

} // namespace

ViewCatalog DefaultViewCatalog() {
    return ViewCatalog{
        Entry<FrequencyAnalyzerWindow>(), Entry<RegressionAnalyzerWindow>(),
        Entry<PatternsWindow>(),          Entry<SkippingHabitWindow>(),
        Entry<RandomGeneratorWindow>(),
        // FIXME: the Conjunction Analyzer, OVERDUE chart, the three date-selection views and
        // their second-level views are not written yet; their buttons do nothing.
    };
}

} // namespace kr
