#include "app/view_catalog.h"

#include "core/commands.h"
#include "views/frequency_analyzer_window.h"
#include "views/regression_analyzer_window.h"

namespace kr {

namespace {

// The factory of view class V: V(app, parent, caption).
template <class V> ViewFactory Make() {
    return [](AnalyzerApplication& app, ui::Window& parent, std::string caption) {
        return std::unique_ptr<ui::Window>(std::make_unique<V>(app, parent, std::move(caption)));
    };
}

} // namespace

ViewCatalog DefaultViewCatalog() {
    ViewCatalog catalog;
    catalog.emplace(idFrequencyAnalyses, Make<FrequencyAnalyzerWindow>());
    catalog.emplace(idRegressionAnalyses, Make<RegressionAnalyzerWindow>());
    // FIXME: the Conjunction Analyzer, OVERDUE chart, Patterns, Skipping Habit Table, Random
    // Generator and the three date-selection views are not written yet; their buttons do
    // nothing.
    return catalog;
}

} // namespace kr
