/*
 * Turns a mouse position into a sentence about the chart under it. HoverTextOf asks
 * PointerTargetAt what lies there and passes the target to the text function of its view; the two
 * count charts take the raw position instead and look up the bar again with BarNumberAt. Figures
 * are computed afresh from the state or history on each call, so nothing is cached between mouse
 * moves. WrapHoverText works on the finished sentence, separately from that path.
 */
#include "app/hover_text.h"

#include "app/hover_phrases.h"
#include "core/draw_store.h"
#include "core/view_modes.h"
#include "shell/chart_parts.h"
#include "stats/number_figures.h"
#include "archives/frequency_chart.h"
#include "core/draw_calendar.h"
#include "views/frequency_analysis.h"

#include <algorithm>

namespace kr {

using hover::ChanceAlone;
using hover::Times;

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
    // Caps the selection at the newest draw held: with 374 draws, a selectedDraw of 400 is read as
    // index 373, and the text speaks of 374 draws. The empty history has already returned, so the
    // cap is at least 0.
    const std::int32_t last = std::min<std::int32_t>(
        state.selectedDraw, static_cast<std::int32_t>(history.size()) - 1);
    const NumberCounts counts = CountDrawnNumbers(history, last);
    const int draws = last + 1;
    return std::to_string(*number) + ": drawn " +
           Times(counts[static_cast<std::size_t>(*number)]) + " in the " + std::to_string(draws) +
           (draws == 1 ? " draw" : " draws") + " up to " +
           FormatDrawDate(ComputeDrawDate(last), " ") + " " + ChanceAlone(draws);
}

namespace {

// The characters of UTF-8 `text`: every byte but the continuation bytes 10xxxxxx.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // The en dash of the bands takes three bytes, of which only the first is counted.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string WrapHoverText(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t line = 0; // characters on the current line
    std::size_t at = 0;
    while (at <= text.size()) {
        // With no space left, find gives npos and the minimum turns it into the end of the text.
        // The last word then sets `at` to size + 1, which ends the loop before substr could throw.
        const std::size_t space = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, space - at);
        const std::size_t length = Characters(word);
        // The first word has no separator before it, so an overlong one does not start the text
        // with an empty line.
        if (at > 0) {
            // The 1 is the joining space. With width 9, "17: drawn 30" fits "drawn" exactly (3 + 1
            // + 5) but not "30" (9 + 1 + 2), giving "17: drawn" and "30".
            if (line + 1 + length > width) {
                out += '\n';
                line = 0;
            } else {
                out += ' ';
                ++line;
            }
        }
        out += word;
        line += length;
        at = space + 1;
    }
    return out;
}

std::optional<std::string> HoverTextOf(const AppState& state, const DrawHistory& history, int x,
                                       int y) {
    const std::optional<PointerTarget> target = PointerTargetAt(state, history, x, y);
    if (!target) {
        return std::nullopt;
    }
    switch (target->view) {
    case ViewMode::FrequencyAnalyzer:
        return FrequencyHoverText(state, x, y);
    case ViewMode::FrequencyChart:
        return FrequencyChartHoverText(state, history, x, y);
    case ViewMode::ConjunctionAnalyzer:
        return ConjunctionHoverText(state, *target);
    case ViewMode::RegressionAnalyzer:
        return RegressionHoverText(state, history, *target);
    case ViewMode::OverdueChart:
        return OverdueHoverText(state, *target);
    case ViewMode::Patterns:
        return PatternsHoverText(state, history, *target);
    case ViewMode::SkippingHabitTable:
        return SkipHoverText(state, history, *target);
    case ViewMode::TrendGraph:
        return TrendHoverText(state, history, *target);
    // A target in any other view has no words, and the caller gets nothing instead of an empty
    // text.
    default:
        return std::nullopt;
    }
}

} // namespace kr
