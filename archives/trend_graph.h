// The figures of the Trend Graph: the range of draws it follows from the selected draw
// onward (at most 600), the texts that name that range, and the TrendWalk of the tested
// number, one pixel to the right per draw, 6.6 pixels up for every draw that contains the
// number and 1 pixel down for every draw that does not. A number drawn exactly at its
// expected frequency, 5 times in 38 draws, comes back to the height it started from. Pure
// functions of the draw history and AppState; the window (trend_graph_window.h) draws them.
#pragma once

#include "core/draw_store.h"
#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kr {

inline constexpr std::int32_t kTrendMaxDraws = 600; // draws plotted at most
inline constexpr int kTrendStartX = 7;
inline constexpr double kTrendStartY = 220.0;
inline constexpr double kTrendHitStep = -6.6; // a draw containing the number: up 6.6 pixels
inline constexpr double kTrendMissStep = 1.0; // any other draw: down 1 pixel

// The range of the graph for the draws selectedDraw .. drawLimit - 1.
struct TrendRange {
    std::int32_t span = 0;     // drawLimit - selectedDraw
    std::int32_t endIndex = 0; // the last index plotted: selectedDraw + 599 when span > 600,
                               // else drawLimit - 1
    friend bool operator==(const TrendRange&, const TrendRange&) = default;
};
TrendRange ComputeTrendRange(std::int32_t selectedDraw, std::int32_t drawLimit);

// "600  Draws" when span > 600, "1 Draw" for a span of 1, otherwise the span and "  Draws"
// ("374  Draws", two spaces before "Draws").
std::string TrendSpanText(std::int32_t span);

// The date of the last draw plotted with two spaces after the weekday:
// "Wednesday  February 26, 1997".
std::string TrendEndDateText(const TrendRange& range);

// The points of the TrendWalk after the start point (7, 220): one for each index i from
// selectedDraw to selectedDraw + 599 that is below drawLimit (and within the history), at
// x = 7 + the number of draws so far and y = the whole part, truncated toward zero, of
// 220.0 plus every step so far, summed one draw at a time in double.
std::vector<gfx::Point> ComputeTrendWalk(const DrawHistory& history, std::int32_t selectedDraw,
                                         std::int32_t drawLimit, int testedNumber);

} // namespace kr
