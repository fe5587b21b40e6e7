#include "archives/frequency_chart.h"

#include "shell/chart_parts.h"

#include <algorithm>
#include <limits>

namespace kr {

NumberCounts CountDrawnNumbers(const DrawHistory& history, std::int32_t lastIndex) {
    NumberCounts counts{};
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(lastIndex) + 1,
                                                    static_cast<std::int64_t>(history.size()));
    for (std::int64_t i = 0; i < end; ++i) {
        for (const std::uint8_t v : history[static_cast<std::size_t>(i)].numbers) {
            if (v >= kLowestNumber && v <= kHighestNumber) {
                ++counts[v];
            }
        }
    }
    return counts;
}

FrequencyChartFigures ComputeFrequencyChart(const DrawHistory& history, std::int32_t selectedDraw) {
    return ComputeFrequencyChart(CountDrawnNumbers(history, selectedDraw));
}

FrequencyChartFigures ComputeFrequencyChart(const NumberCounts& counts) {
    FrequencyChartFigures f;
    f.counts = counts;
    // highest starts at 1; lowest above any count (the smallest count is at most the mean,
    // 5 x draws / 38, far below the int range).
    f.highest = 1;
    f.lowest = std::numeric_limits<int>::max();
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const int c = f.counts[static_cast<std::size_t>(n)];
        if (c > f.highest) {
            f.highest = c;
        }
        if (c < f.lowest) {
            f.lowest = c;
        }
    }
    // highest >= 1 and lowest <= every count, so the spread is 0 only when all 38 counts are
    // equal (and at least 1); that spread is taken as 1 so the quotient has a value.
    const int spread = std::max(f.highest - f.lowest, 1);
    f.scale = kChartScaleSpan / spread;
    if (f.scale < kChartLeastScale) {
        f.scale = kChartLeastScale;
    }
    f.labelStep = static_cast<int>(16.0 / f.scale) + 1;
    return f;
}

std::vector<FrequencyChartTick> ComputeFrequencyChartTicks(const FrequencyChartFigures& figures) {
    // A scale below 0.1 would never end the walk; ComputeFrequencyChart never gives one.
    return WalkScaleTicks(std::max(figures.scale, kChartLeastScale), figures.lowest,
                          std::max(figures.labelStep, 1));
}

int FrequencyChartBarTop(const FrequencyChartFigures& figures, int n) {
    const int count = figures.counts[static_cast<std::size_t>(n)];
    return BarTop(static_cast<int>((count - figures.lowest) * figures.scale));
}

std::vector<ChartBar> ComputeFrequencyChartBars(const FrequencyChartFigures& figures) {
    std::vector<ChartBar> bars;
    bars.reserve(kHighestNumber);
    for (int n = kHighestNumber; n >= kLowestNumber; --n) {
        bars.push_back({n, BarX(n), FrequencyChartBarTop(figures, n),
                        figures.counts[static_cast<std::size_t>(n)] != figures.lowest});
    }
    return bars;
}

} // namespace kr
