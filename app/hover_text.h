// What the mouse points at on a chart, in words: the hit areas of the charts' bars and the
// texts shown for them (the Qt host's tooltip), put together from the views' pure figure
// functions and the statistics library, so they run and are tested without a toolkit.
//
// The hit areas are those of pointer_target.h.
//
// So far the bars of the Frequency Analyzer and of the Frequency Chart; the other views give
// no text yet.
#pragma once

#include "app/pointer_target.h"
#include "core/app_state.h"
#include "core/draw_store.h"

#include <optional>
#include <string>

namespace kr {

// The Frequency Analyzer's text for the bar under (x, y), on the span of `state`:
// "17: drawn 30 times in the past 200 draws (chance alone: 26.3 expected, 17–36 for one
// number)". The expectation is n * 5/38 (each draw holds 5 of the 38 numbers, so a number is
// in a draw with chance 5/38); the band is [q(0.025), q(0.975)] of Binomial(n, 5/38), the
// range that holds one given number's count in 95 % of spans by chance alone
// (stats::NumberBand). Nothing off the bars.
std::optional<std::string> FrequencyHoverText(const AppState& state, int x, int y);

// The Frequency Chart's text for the bar under (x, y), over the draws from the first up to
// selectedDraw of `history`: "17: drawn 49 times in the 374 draws up to Wednesday February
// 26, 1997 (chance alone: 49.2 expected, 37–62 for one number)", the expectation and band as
// FrequencyHoverText gives them for that many draws.
std::optional<std::string> FrequencyChartHoverText(const AppState& state,
                                                   const DrawHistory& history, int x, int y);

// The text at (x, y) of the view shown (state.viewMode); nothing where it says nothing.
std::optional<std::string> HoverTextOf(const AppState& state, const DrawHistory& history, int x,
                                       int y);

} // namespace kr
