// Click selection, counting, scale, axis labels and bar geometry of the Conjunction Analyzer
// (see conjunction_analysis.h).
#include "views/conjunction_analysis.h"

#include <algorithm>

namespace kr {

namespace {

constexpr int kColumnWidth = 15; // one number's share of the axis, in pixels

bool IsNumber(int n) {
    return n >= kLowestNumber && n <= kHighestNumber;
}

} // namespace

std::optional<int> ConjunctionClickNumber(int clickX) {
    if (clickX < kClickLeft || clickX > kClickRight) {
        return std::nullopt;
    }
    // (x - 55) / 15 lies in 0..37.93 here, so the truncation is defined.
    return static_cast<int>(static_cast<double>(clickX - kClickLeft) / kColumnWidth) + 1;
}

ConjunctionFigures ComputeConjunctionFigures(const RecentDraws& recent, int testedNumber,
                                             int drawsToTest) {
    ConjunctionFigures f;
    f.testedNumber = testedNumber;
    // A tested number outside 1..38 (0 would match the blanks of a damaged store) is found
    // in no draw.
    const int first = IsNumber(testedNumber) ? SpanFirstSlot(drawsToTest) : kRingSlots + 1;
    for (int s = first; s <= kRingSlots; ++s) {
        const DrawRecord& draw = recent.Slot(s);
        if (std::find(draw.numbers.begin(), draw.numbers.end(), testedNumber) ==
            draw.numbers.end()) {
            continue;
        }
        for (const std::uint8_t n : draw.numbers) {
            if (!IsNumber(n)) {
                continue; // never an index outside 1..38; counts[0] stays zero
            }
            auto& c = f.counts[n];
            c = static_cast<std::int16_t>(c + 1);
        }
    }

    if (IsNumber(testedNumber)) {
        f.drawn = f.counts[static_cast<std::size_t>(testedNumber)];
        f.counts[static_cast<std::size_t>(testedNumber)] = 0;
    }

    const CountRange range = RangeOfCounts(f.counts, testedNumber);
    f.largest = range.highest;
    f.smallest = range.lowest;

    // largest starts at 1 and ends at or above every count, smallest at or below, so the
    // spread is never negative; CountScale gives 1 for a spread of 0.
    f.scale = CountScale(kConjunctionScaleSpan, f.largest - f.smallest);
    f.labelStep = LabelStep(f.scale);
    return f;
}

std::vector<AxisLabel> ComputeConjunctionLabels(const ConjunctionFigures& figures) {
    std::vector<AxisLabel> labels;
    const int scale = std::max(figures.scale, 1); // a zero step would never end the walk
    const int labelStep = std::max(figures.labelStep, 1);
    for (int k = 1; k * scale < kConjunctionLabelWalkEnd; ++k) {
        const int height = k * scale;
        const int value = figures.smallest + k;
        if (value % labelStep == 0 && height < kConjunctionLabelLimit) {
            labels.push_back({height, value});
        }
    }
    return labels;
}

std::vector<ChartBar> ComputeConjunctionBars(const ConjunctionFigures& figures) {
    std::vector<ChartBar> bars;
    bars.reserve(kHighestNumber);
    for (int n = kHighestNumber; n >= kLowestNumber; --n) {
        if (n == figures.testedNumber) {
            continue;
        }
        const int count = figures.counts[static_cast<std::size_t>(n)];
        bars.push_back({n, BarX(n), BarTop((count - figures.smallest) * figures.scale),
                        count != figures.smallest});
    }
    return bars;
}

} // namespace kr
