/*
 * Checks that TruncToInt drops the fraction towards zero, clamps values beyond the int range to
 * INT_MAX or INT_MIN, and turns NaN into 0, since a plain cast is undefined for such values.
 */
#include "core/truncation.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>

namespace kr {
namespace {

TEST(TruncToInt, TowardZeroAndDefinedForEveryDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int expected;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {82.61, 82},
        {2147483646.5, INT_MAX - 1},
        {2147483647.0, INT_MAX},
        {3e9, INT_MAX},
        {inf, INT_MAX},
        {-2147483648.5, INT_MIN},
        {-3e9, INT_MIN},
        {-inf, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncToInt(c.v), c.expected) << c.v;
    }
}

} // namespace
} // namespace kr
