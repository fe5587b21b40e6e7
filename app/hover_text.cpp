#include "app/hover_text.h"

#include "core/draw_store.h"
#include "core/view_modes.h"
#include "shell/chart_parts.h"
#include "stats/number_figures.h"
#include "archives/frequency_chart.h"
#include "core/draw_calendar.h"
#include "views/frequency_analysis.h"

#include <algorithm>

#include <cstdio>

namespace kr {
namespace {

// One decimal, as the texts give an expectation: "26.3".
std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Times(int count) {
    return std::to_string(count) + (count == 1 ? " time" : " times");
}

} // namespace

// A number is in a draw with chance 5/38: n * 5/38 expected over n draws, and the band of
// one number that of Binomial(n, 5/38).
std::string ChanceAlone(int draws) {
    const double expected = static_cast<double>(draws) * kNumbersPerDraw / kHighestNumber;
    const stats::CountBand band = stats::NumberBand(draws);
    return "(chance alone: " + OneDecimal(expected) + " expected, " + std::to_string(band.lo) +
           "\u2013" + std::to_string(band.hi) + " for one number)";
}

std::optional<std::string> FrequencyHoverText(const AppState& state, int x, int y) {
    const std::optional<int> number = BarNumberAt(x, y);
    if (!number) {
        return std::nullopt;
    }
    const FrequencyFigures f = ComputeFrequencyFigures(state.recentDraws, state.drawsToTest);
    const int draws = kRecentSlots - SpanFirstSlot(state.drawsToTest); // slots start..200
    const int count = f.counts[static_cast<std::size_t>(*number)];
    return std::to_string(*number) + ": drawn " + Times(count) + " in the past " +
           std::to_string(draws) + " draws " + ChanceAlone(draws);
}

std::optional<std::string> FrequencyChartHoverText(const AppState& state,
                                                   const DrawHistory& history, int x, int y) {
    const std::optional<int> number = BarNumberAt(x, y);
    if (!number || history.empty()) {
        return std::nullopt;
    }
    const std::int32_t last = std::min<std::int32_t>(
        state.selectedDraw, static_cast<std::int32_t>(history.size()) - 1);
    const NumberCounts counts = CountDrawnNumbers(history, last);
    const int draws = last + 1;
    return std::to_string(*number) + ": drawn " +
           Times(counts[static_cast<std::size_t>(*number)]) + " in the " + std::to_string(draws) +
           (draws == 1 ? " draw" : " draws") + " up to " +
           FormatDrawDate(ComputeDrawDate(last), " ") + " " + ChanceAlone(draws);
}

std::optional<std::string> HoverTextOf(const AppState& state, const DrawHistory& history, int x,
                                       int y) {
    if (IsMode(state.viewMode, ViewMode::FrequencyAnalyzer)) {
        return FrequencyHoverText(state, x, y);
    }
    if (IsMode(state.viewMode, ViewMode::FrequencyChart)) {
        return FrequencyChartHoverText(state, history, x, y);
    }
    return std::nullopt;
}

} // namespace kr
