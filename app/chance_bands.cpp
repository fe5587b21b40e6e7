/*
 * Turns the statistics' two count bands for a number of draws into the plain bounds the views
 * take, counting a negative number as 0.
 */
#include "app/chance_bands.h"

#include "stats/number_figures.h"

#include <algorithm>

namespace kr {

ChanceBands StatisticsChanceBands(int draws) {
    const int n = std::max(draws, 0);
    const stats::CountBand one = stats::NumberBand(n);
    const stats::CountBand all = stats::AllNumbersBand(n);
    return {{one.lo, one.hi}, {all.lo, all.hi}};
}

ChanceBandSource StatisticsChanceBandSource() {
    return [](int draws) { return StatisticsChanceBands(draws); };
}

} // namespace kr
