// Ratings, scale and bar geometry of the OVERDUE chart (see overdue_analysis.h).
#include "views/overdue_analysis.h"

#include "core/truncation.h"

#include <climits>
#include <cstdint>

namespace kr {

OverdueFigures ComputeOverdueFigures(const RecentDraws& recent) {
    OverdueFigures f;
    const double b = kOverdueBaseRate;
    for (int k = 1; k <= kOverdueBlocks; ++k) {
        // blockCount[v] for v = 0..38; a blank 0 is counted into [0], which no number reads.
        std::array<std::int16_t, kHighestNumber + 1> blockCount{};
        const int first = spanStart[static_cast<std::size_t>(k)];
        const int last = spanStart[static_cast<std::size_t>(k) + 1] - 1;
        for (int s = first; s <= last; ++s) {
            for (const std::uint8_t v : recent.Slot(s).numbers) {
                if (v > kHighestNumber) {
                    continue; // never an index past the counters
                }
                blockCount[v] = static_cast<std::int16_t>(blockCount[v] + 1);
            }
        }
        const double divisor = overdueDivisor[static_cast<std::size_t>(k)];
        for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
            const auto i = static_cast<std::size_t>(n);
            f.ratings[i] = f.ratings[i] - k * (blockCount[i] / divisor - b);
        }
    }

    f.lo = 0.0;
    f.hi = -200.0;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const double r = f.ratings[static_cast<std::size_t>(n)];
        if (r < f.lo) {
            f.lo = r;
        }
        if (r > f.hi) {
            f.hi = r;
        }
    }
    if (f.lo < 0.0) {
        f.hi = f.hi - f.lo;
        for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
            f.ratings[static_cast<std::size_t>(n)] -= f.lo;
        }
        f.lo = 0.0;
    }
    f.scale = OverdueScale(f.hi, f.lo);
    return f;
}

int OverdueScale(double hi, double lo) {
    const double quotient = kOverdueScaleSpan / (hi - lo);
    // Also false for NaN and for +inf (a spread of +0).
    if (!(quotient < static_cast<double>(INT_MAX))) {
        return 1;
    }
    const int scale = TruncToInt(quotient);
    return scale < 1 ? 1 : scale;
}

int OverdueBarHeight(double rating, int scale) {
    const int quarters = TruncToInt(rating * (scale * 0.25));
    // Ratings and scale of ComputeOverdueFigures give 0..82 quarters (0 <= rating <= hi - lo
    // and scale <= 331 / (hi - lo)); anything else is held to the chart's 0..355 pixels.
    if (quarters < 0) {
        return 0;
    }
    return quarters > kBarBase / 4 ? kBarBase : 4 * quarters;
}

std::vector<ChartBar> ComputeOverdueBars(const OverdueFigures& figures) {
    std::vector<ChartBar> bars;
    bars.reserve(kHighestNumber);
    for (int n = kHighestNumber; n >= kLowestNumber; --n) {
        const int top =
            BarTop(OverdueBarHeight(figures.ratings[static_cast<std::size_t>(n)], figures.scale));
        bars.push_back({n, BarX(n), top, top < kBarBase});
    }
    return bars;
}

} // namespace kr
