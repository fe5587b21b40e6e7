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

// The figures of the view of `mode` as it paints from `state` and `history` (the program's
// AppState and draw history), for the modes that have figures: 1 Frequency Analyzer,
// 2 Regression Analyzer, 3 Conjunction Analyzer, 4 OVERDUE chart, 5, 7 and 8 the date
// panel, 6 Patterns, 9 Skipping Habit Table, 10 the random set, 11 Frequency Chart,
// 12 Trend Graph, 13 data entry (the five places). Empty for any other mode.
FigureSet ComputeExportFigures(int mode, const AppState& state, const DrawHistory& history);

} // namespace kr
