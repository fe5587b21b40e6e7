// The figures of the OVERDUE chart: a rating of every number 1..38 from how often it was
// drawn in five consecutive blocks of the 200 most recent draws, the recent blocks weighing
// more, shifted so that the hottest number rates 0; the pixel scale that stretches the
// coldest rating over the chart; and the geometry of the 38 bars. Pure functions of
// RecentDraws alone (the tested number and the span play no part); the view window paints
// what they return and keeps nothing between paints.
#pragma once

#include "core/draw_store.h"
#include "shell/chart_parts.h"

#include <array>
#include <vector>

namespace kr {

// Block k = 1..5 runs from RecentDraws slot spanStart[k] to spanStart[k + 1] - 1: slots
// 1..100, 101..150, 151..175, 176..190 and 191..200 (the 10 newest draws). It weighs k and
// its counts are divided by overdueDivisor[k]: 100, 50, 25, 12 and 10. The fourth divisor is
// 12 although the block holds 15 draws, so that block counts a quarter more than its draws
// alone would give.
inline constexpr int kOverdueBlocks = 5;

// The base rate b subtracted from every block's frequency: 1/195.
inline constexpr double kOverdueBaseRate = 1.0 / 195.0;

inline constexpr int kOverdueScaleSpan = 331; // the coldest rating rises at most this high

// Everything the paint derives from the draws.
struct OverdueFigures {
    // ratings[n], n = 1..38 (ratings[0] is unused): the sum over the blocks k of
    // k * (b - c_k(n) / d_k), accumulated block by block in that order, in double; then,
    // when the least of them is negative, shifted by it so that the least is exactly 0.
    std::array<double, kHighestNumber + 1> ratings{};
    double lo = 0.0;    // 0 after the shift (the least rating when that was negative, else 0)
    double hi = -200.0; // the greatest rating, after the shift
    int scale = 1;      // pixels per unit of rating, >= 1
};

// Ratings, normalisation and scale. Numbers stored outside 1..38 count for no number.
OverdueFigures ComputeOverdueFigures(const RecentDraws& recent);

// trunc(331 / (hi - lo)) computed in double, and 1 when that is 0. When hi - lo is 0 (all
// 38 ratings equal and the least of them not positive, which valid draws never give) the
// quotient is infinite, and when it is so small that the quotient passes the int range the
// ratings differ by rounding alone (two ratings that differ at all differ by at least 1/300):
// both give 1, and the chart shows every bar as the stub. So does a NaN spread.
int OverdueScale(double hi, double lo);

// The pixel height of a bar of `rating` on `scale`: 4 * trunc(rating * (scale * 0.25)), the
// height rounded down to a multiple of 4 pixels. The figures of ComputeOverdueFigures give
// 0..328 (every RecentDraws does: five numbers a slot keep the spread of the ratings below
// 81); a height outside 0..355 from other values is held to that range.
int OverdueBarHeight(double rating, int scale);

// The 38 bars in paint order, number 38 first and number 1 last. A bar that has height gets
// the guide (45, top - 1)-(x, top - 1), one pixel above its top.
std::vector<ChartBar> ComputeOverdueBars(const OverdueFigures& figures);

} // namespace kr
