// The figures of the Frequency Analyzer: occurrence counts of the numbers 1..38 over one span
// of recent draws, the vertical scale stretched between the lowest and the highest count, the
// ticks of that scale and the geometry of the 38 bars. Pure functions of RecentDraws and the
// selected span; the view window paints what they return and keeps nothing between paints.
#pragma once

#include "core/draw_store.h"
#include "shell/chart_parts.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kr {

// Everything the paint derives from the counts.
struct FrequencyFigures {
    // counts[n] = how many draws of the span contain n, n = 1..38. Signed 16-bit like the
    // original's counters; counts[0] exists and stays zero.
    std::array<std::int16_t, kHighestNumber + 1> counts{};
    int min = 32000;   // lowest of counts[1..38]
    int max = 1;       // highest of counts[1..38], at least 1 (the starting value)
    int scale = 1;     // pixels per count unit, >= 1
    int labelStep = 1; // a scale value is labelled only when it is a multiple of this, >= 1
};

// One bar of the number axis (shell/chart_parts.h): the line (x, 355)-(x, top), width 3; its
// guide, the dotted line (41, top)-(x, top), is drawn when the count differs from the
// lowest count.
using FrequencyBar = ChartBar;

inline constexpr int kFrequencyScaleSpan = 331; // pixels shared out between min and max

// Counts over RecentDraws slots spanStart[drawsToTest]..200, then min, max, scale and
// labelStep. drawsToTest 6 (and any value outside 1..6) is an empty span: all counts 0.
// A stored number outside 1..38 is skipped, so it can never index past the counters (such a
// store is rejected by the store's validation before it gets here).
// When every count is the same (max == min; impossible with valid draws) the quotient
// 331.0 / (max - min) has no value, so scale is 1 instead, and the paint completes with all
// bars as stubs.
FrequencyFigures ComputeFrequencyFigures(const RecentDraws& recent, int drawsToTest);

// The ticks of the vertical scale (shell/chart_parts.h's walk), lowest first: heights step by
// `scale` from the base while height + scale < 350, values from min + 1; heights of 335 and
// above are left out. A labelled tick's value is drawn at (8, 347 - height).
std::vector<ScaleTick> ComputeScaleTicks(const FrequencyFigures& figures);

// The 38 bars in paint order, number 38 first and number 1 last, so that each guide line is
// crossed only by bars painted after it.
std::vector<FrequencyBar> ComputeFrequencyBars(const FrequencyFigures& figures);

} // namespace kr
