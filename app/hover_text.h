// What the mouse points at on a chart, in words: the hit areas of the charts' bars and the
// texts shown for them (the Qt host's tooltip), put together from the views' pure figure
// functions and the statistics library, so they run and are tested without a toolkit.
//
// The hit areas are those of pointer_target.h.
//
// Every figure that could look like a signal comes with what chance alone gives; none of the
// texts says what will be drawn.
#pragma once

#include "app/pointer_target.h"
#include "core/app_state.h"
#include "core/draw_store.h"

#include <optional>
#include <string>
#include <string_view>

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

// The texts of the other views, for a target PointerTargetAt gave in that view:
// - Conjunction bar m: "24 with 7: together in 6 of the 26 draws of the past 200 that hold 7
//   (chance alone: 2.8 expected, 0–6 for one number)". Given the tested number is drawn, m
//   is among the other four of the remaining 37 with chance 4/37, so the count over the
//   draws that hold the tested number is Binomial(drawn, 4/37).
// - Regression row figure: the count of the span's draws that hold the tested number against
//   Binomial(n, 5/38); the regression factor and the correlation against their mean 0 and
//   their standard deviation by chance alone (stats/chance_figures.h). A chart slot: its
//   draw, and whether it holds the tested number.
// - 'OVERDUE' bar: the rating the bar shows (its height / 33), said to be a weighted count,
//   with the number's counts in the five blocks against n * 5/38 each.
// - Patterns cell: the draw's date and numbers, and whether the row's number is among them.
// - Skipping Habit cell: the gap length, how often the table counts it, and the count chance
//   alone gives that cell (stats::ExpectedSkipTable).
// - Trend Graph point: the draw's date and numbers, the line's height on the graph's scale
//   and the number's count since the first plotted draw against Binomial(draws, 5/38).
std::optional<std::string> ConjunctionHoverText(const AppState& state, const PointerTarget& target);
std::optional<std::string> RegressionHoverText(const AppState& state, const DrawHistory& history,
                                               const PointerTarget& target);
std::optional<std::string> OverdueHoverText(const AppState& state, const PointerTarget& target);
std::optional<std::string> PatternsHoverText(const AppState& state, const DrawHistory& history,
                                             const PointerTarget& target);
std::optional<std::string> SkipHoverText(const AppState& state, const DrawHistory& history,
                                         const PointerTarget& target);
std::optional<std::string> TrendHoverText(const AppState& state, const DrawHistory& history,
                                          const PointerTarget& target);

// `text` broken into lines of at most `width` characters (UTF-8 sequences count as one) at
// its spaces, each break replacing one space with '\n', for a tooltip that would otherwise
// run wider than the window; a word longer than `width` keeps a line of its own.
std::string WrapHoverText(std::string_view text, std::size_t width);

// The width the window's tooltip lines keep to: about the 640-pixel view's width in the
// tooltip's font, so that the one-line texts of the count charts stay one line.
inline constexpr std::size_t kHoverTipWidth = 96;

// The text at (x, y) of the view shown (state.viewMode); nothing where it says nothing.
std::optional<std::string> HoverTextOf(const AppState& state, const DrawHistory& history, int x,
                                       int y);

} // namespace kr
