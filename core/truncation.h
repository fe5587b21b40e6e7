// Turning a floating-point value into a whole number: every scale, height and position the
// charts compute in double becomes an int by truncation toward zero. A plain cast is
// undefined for NaN, the infinities and values beyond the int range; TruncToInt is defined
// for every double.
#pragma once

#include <climits>
#include <cmath>

namespace kr {

// v truncated toward zero. NaN gives 0; values at or beyond the ends of the int range give
// the nearest end (+inf INT_MAX, -inf INT_MIN).
inline int TruncToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

} // namespace kr
