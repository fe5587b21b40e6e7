// The figures of the Frequency Chart: how many of the draws from the first one up to the
// selected draw contain each number 1..38, and the vertical scale that stretches the range
// between the least and the most frequent number over about 331 pixels, with its ticks and
// the top of each bar. Pure functions of the draw history and the selected index; the window
// (frequency_chart_window.h) paints what they return.
#pragma once

#include "core/draw_store.h"
#include "core/number_occurrences.h"
#include "shell/chart_parts.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kr {

// Counts over DrawHistory indices 0..lastIndex (at most the last stored draw), walking the
// draws. A last index below 0 counts nothing. A stored number outside 1..38 is skipped, so it
// never indexes past the counters. The window reads the same counts from the store's
// occurrences (NumberOccurrences::CountsUpTo), which cost the same whatever the history's
// length.
NumberCounts CountDrawnNumbers(const DrawHistory& history, std::int32_t lastIndex);

inline constexpr double kChartScaleSpan = 331.0; // pixels shared out between lowest and highest
inline constexpr double kChartLeastScale = 0.1;  // the scale is never smaller

struct FrequencyChartFigures {
    NumberCounts counts{};
    int highest = 1;    // the largest count, at least 1 (its starting value)
    int lowest = 0;     // the smallest count
    double scale = 0.0; // pixels per unit of count, at least 0.1
    int labelStep = 1;  // a count is labelled on the axis when it is a multiple of this
};

// counts = CountDrawnNumbers(history, selectedDraw); scale = 331 / (highest - lowest), raised
// to 0.1 when smaller; labelStep = whole part of 16 / scale, plus 1.
// When every number has the same count (highest == lowest, which needs a multiple of 38
// draws with every number drawn equally often) the quotient has no value; the scale is then
// that of a range of one count, 331, so the axis shows the common count at the base and the
// next one at the top, and every bar is a stub.
FrequencyChartFigures ComputeFrequencyChart(const DrawHistory& history, std::int32_t selectedDraw);

// The same figures from the counts up to the selected draw, as the store keeps them
// (DrawStore::Occurrences().CountsUpTo(selectedDraw)).
FrequencyChartFigures ComputeFrequencyChart(const NumberCounts& counts);

// One tick of the vertical axis, `height` pixels above the bar base (screen y = 355 - height).
// A labelled tick gets the long line (35..39) and the count `value` at (3, 347 - height), the
// others the short line (37..39).
using FrequencyChartTick = ScaleTick;

// The ticks, lowest first. The height of count v is the whole part of the running sum of
// scale added (v - lowest) times — by repeated addition, which can land one pixel below the
// product (v - lowest) * scale that places the bars — and the walk goes on while the previous
// whole height plus one more scale step stays below 350. Heights of 335 and more get no tick.
std::vector<FrequencyChartTick> ComputeFrequencyChartTicks(const FrequencyChartFigures& figures);

// The top of the bar of number n (1..38): 355 - whole part of ((counts[n] - lowest) * scale),
// or the stub's 356 when that is 355. With the scale at 0.1 a bar may rise above the chart.
int FrequencyChartBarTop(const FrequencyChartFigures& figures, int n);

// The 38 bars in paint order, number 38 first: each at FrequencyChartBarTop, with its guide
// unless its count is the lowest, so a guide is crossed only by the bars of the smaller
// numbers drawn after it.
std::vector<ChartBar> ComputeFrequencyChartBars(const FrequencyChartFigures& figures);

} // namespace kr
