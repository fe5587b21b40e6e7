// Counting, scale and bar geometry of the Frequency Analyzer (see frequency_analysis.h).
#include "views/frequency_analysis.h"

#include "shell/chart_parts.h"

#include <algorithm>
#include <array>

namespace kr {

FrequencyFigures ComputeFrequencyFigures(const RecentDraws& recent, int drawsToTest) {
    FrequencyFigures f;
    for (int s = SpanFirstSlot(drawsToTest); s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            const int n = recent.Number(s, j);
            if (n < kLowestNumber || n > kHighestNumber) {
                continue; // never an index outside 1..38; counts[0] stays zero
            }
            auto& c = f.counts[static_cast<std::size_t>(n)];
            c = static_cast<std::int16_t>(c + 1);
        }
    }

    const CountRange range = RangeOfCounts(f.counts);
    f.max = range.highest;
    f.min = range.lowest;

    // max starts at 1 and min at or below every count, so max - min >= 0; it is 0 only when
    // all 38 counts are equal and at least 1, and CountScale gives 1 then.
    f.scale = CountScale(kFrequencyScaleSpan, f.max - f.min);
    f.labelStep = LabelStep(f.scale);
    return f;
}

std::vector<ScaleTick> ComputeScaleTicks(const FrequencyFigures& figures) {
    // a zero step would never end the walk
    return WalkScaleTicks(std::max(figures.scale, 1), figures.min, std::max(figures.labelStep, 1));
}

std::vector<FrequencyBar> ComputeFrequencyBars(const FrequencyFigures& figures) {
    std::vector<FrequencyBar> bars;
    bars.reserve(kHighestNumber);
    for (int i = kHighestNumber; i >= kLowestNumber; --i) {
        const int count = figures.counts[static_cast<std::size_t>(i)];
        const int h = (count - figures.min) * figures.scale;
        FrequencyBar bar;
        bar.number = i;
        bar.x = BarX(i);
        bar.top = BarTop(h);
        bar.guideLine = count != figures.min;
        bars.push_back(bar);
    }
    return bars;
}

} // namespace kr
