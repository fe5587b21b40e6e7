// The figures of a view as tables, for the CSV and JSON exports (app/exports.h): each view's
// numbers exactly as its own pure functions give them (views/*_analysis.h, archives/*.h),
// read from the AppState and the history the view paints from, never worked out again here.
//
// A view's figures are a few named tables. The first, "summary", has one row: the view's
// single values (its choices as the view reads them, extremes, scale, label step, texts).
// The others have one row per number, span, tick, mark, cell or point.
#pragma once

#include "core/app_state.h"
#include "core/draw_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kr {

// One cell: empty (a value the view does not have, written as an empty CSV field and as JSON
// null), a truth value, a whole number, a double or a text.
using FigureValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

inline FigureValue Int(std::int64_t value) {
    return FigureValue(value);
}
inline FigureValue Real(double value) {
    return FigureValue(value);
}
inline FigureValue Flag(bool value) {
    return FigureValue(value);
}
inline FigureValue Text(std::string value) {
    return FigureValue(std::move(value));
}

struct FigureTable {
    std::string name;                 // "summary", "bars", ...: the JSON key
    std::vector<std::string> columns; // the CSV header and the JSON keys of each row
    std::vector<std::vector<FigureValue>> rows;
    bool single = false; // exactly one row, written in JSON as an object, not an array
};

using FigureSet = std::vector<FigureTable>;

// History indices first..last, both included.
struct DrawSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
    friend bool operator==(const DrawSpan&, const DrawSpan&) = default;
};

// The figures of a view as it paints from `state` and `history` (the program's AppState and
// draw history), and the draws they read (none when they read no draw). The view catalogue
// (app/view_catalog.h) names each view's pair.
using FiguresFunction = FigureSet (*)(const AppState& state, const DrawHistory& history);
using FiguresRangeFunction = std::optional<DrawSpan> (*)(const AppState& state,
                                                         const DrawHistory& history);

// The figures of each view that has some.
FigureSet FiguresOfFrequencyAnalyzer(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfRegressionAnalyzer(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfConjunctionAnalyzer(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfOverdueChart(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfDatePanel(const AppState& state, const DrawHistory& history); // 5, 7, 8
FigureSet FiguresOfPatterns(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfSkippingHabit(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfRandomSet(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfFrequencyChart(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfTrendGraph(const AppState& state, const DrawHistory& history);
FigureSet FiguresOfDataEntry(const AppState& state, const DrawHistory& history); // the five places

// The draws the figures read, as history indices, from the AppState they are computed from.
// The recent draws of the span (drawsToTest): the Frequency and Conjunction Analyzers.
std::optional<DrawSpan> RecentSpanDraws(const AppState& state, const DrawHistory& history);
// All 200 recent draws: the Regression Analyzer, the OVERDUE chart, Patterns.
std::optional<DrawSpan> AllRecentDraws(const AppState& state, const DrawHistory& history);
// selectedDraw alone: the date views and data entry.
std::optional<DrawSpan> SelectedDrawOnly(const AppState& state, const DrawHistory& history);
// The draws the Skipping Habit Table counts in (every draw held).
std::optional<DrawSpan> SkippingHabitDraws(const AppState& state, const DrawHistory& history);
// From the first draw up to selectedDraw: the Frequency Chart.
std::optional<DrawSpan> DrawsUpToSelected(const AppState& state, const DrawHistory& history);
// From selectedDraw over the graph's span: the Trend Graph.
std::optional<DrawSpan> TrendGraphDraws(const AppState& state, const DrawHistory& history);

} // namespace kr
