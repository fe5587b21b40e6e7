#include "app/hover_text.h"

#include "core/draw_store.h"
#include "core/view_modes.h"
#include "shell/chart_parts.h"
#include "stats/number_figures.h"
#include "views/frequency_analysis.h"

#include <cstdio>

namespace kr {
namespace {

constexpr int kHalfPitch = 7;   // half the 15 pixels between two bars, rounded down
constexpr int kChartTop = 5;    // the vertical axis's top
constexpr int kChartBottom = kBarStubTop;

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

std::optional<int> BarNumberAt(int x, int y) {
    if (y < kChartTop || y > kChartBottom) {
        return std::nullopt;
    }
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (x >= BarX(n) - kHalfPitch && x <= BarX(n) + kHalfPitch) {
            return n;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FrequencyHoverText(const AppState& state, int x, int y) {
    const std::optional<int> number = BarNumberAt(x, y);
    if (!number) {
        return std::nullopt;
    }
    const FrequencyFigures f = ComputeFrequencyFigures(state.recentDraws, state.drawsToTest);
    const int draws = kRecentSlots - SpanFirstSlot(state.drawsToTest); // slots start..200
    const int count = f.counts[static_cast<std::size_t>(*number)];
    // A number is in a draw with chance 5/38: n * 5/38 expected over n draws.
    const double expected = static_cast<double>(draws) * kNumbersPerDraw / kHighestNumber;
    const stats::CountBand band = stats::NumberBand(draws);
    return std::to_string(*number) + ": drawn " + Times(count) + " in the past " +
           std::to_string(draws) + " draws (chance alone: " + OneDecimal(expected) +
           " expected, " + std::to_string(band.lo) + "\u2013" + std::to_string(band.hi) +
           " for one number)";
}

std::optional<std::string> HoverTextOf(const AppState& state, int x, int y) {
    if (IsMode(state.viewMode, ViewMode::FrequencyAnalyzer)) {
        return FrequencyHoverText(state, x, y);
    }
    return std::nullopt;
}

} // namespace kr
