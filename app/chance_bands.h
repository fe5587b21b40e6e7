// The bands the count charts draw when "Show the Range Chance Gives" is on: those of the
// statistics (stats/number_figures.h) for the chart's draws, handed to the views as plain
// counts, since the views sit below the statistics.
#pragma once

#include "core/view_modes.h"
#include "shell/chance_band.h"

namespace kr {

// For n draws: the one-number band [q(0.025), q(0.975)] of Bin(n, 5/38) and the all-38 band
// [q(0.025/38), q(1 - 0.025/38)], as the statistics compute them.
ChanceBands StatisticsChanceBands(int draws);

// The views that draw the band: the Frequency Analyzer and the Frequency Chart.
constexpr bool DrawsChanceBand(ViewMode mode) {
    return mode == ViewMode::FrequencyAnalyzer || mode == ViewMode::FrequencyChart;
}

// StatisticsChanceBands as the source AnalyzerApplication::SetChanceBands takes.
ChanceBandSource StatisticsChanceBandSource();

} // namespace kr
