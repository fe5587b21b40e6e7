// The quantile definition, q(a) = the smallest c with CDF(c) >= a, at its boundaries: a equal
// to a CDF step (the step itself, not the next value), just above and below a step, a at 0
// and 1, and Boost's binomial CDF against hand-known small cases.
#include "stats/quantile.h"

#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kr::stats {
namespace {

// A CDF with exactly representable steps over 0..4: 1/8, 4/8, 4/8, 7/8, 1.
double StepCdf(int c) {
    static constexpr double kSteps[] = {0.125, 0.5, 0.5, 0.875, 1.0};
    return kSteps[c];
}

TEST(DiscreteQuantile, StepBoundaries) {
    struct Case {
        double a;
        int q;
    };
    const Case cases[] = {
        {0.0, 0},   {0.125, 0},         {std::nextafter(0.125, 1.0), 1},
        {0.3, 1},   {0.5, 1},           {std::nextafter(0.5, 1.0), 3}, // skips the flat 2
        {0.875, 3}, {0.9, 4},           {1.0, 4},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(DiscreteQuantile(StepCdf, t.a, 0, 4), t.q) << t.a;
    }
}

TEST(DiscreteQuantile, AboveRoundedEndGivesSupportEnd) {
    // A CDF that rounding leaves short of 1 at the end: the answer is the support's end.
    const auto shortCdf = [](int c) { return c < 3 ? 0.25 * c : 0.9999999999999998; };
    EXPECT_EQ(DiscreteQuantile(shortCdf, 1.0, 0, 3), 3);
    EXPECT_EQ(DiscreteQuantile(shortCdf, 0.25, 0, 3), 1);
    EXPECT_EQ(DiscreteQuantile(shortCdf, 0.0, 0, 3), 0);
}

TEST(DiscreteQuantile, BinomialHandCases) {
    // Bin(4, 1/2): CDF 1/16, 5/16, 11/16, 15/16, 1, every step exact in binary.
    const boost::math::binomial_distribution<double> coin(4, 0.5);
    const auto cdf = [&](int c) { return boost::math::cdf(coin, c); };
    struct Case {
        double a;
        int q;
    };
    const Case cases[] = {
        {0.0625, 0}, {0.0626, 1}, {0.3125, 1}, {0.3126, 2}, {0.6875, 2},
        {0.6876, 3}, {0.9375, 3}, {0.9376, 4}, {0.025, 0},  {0.975, 4},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(DiscreteQuantile(cdf, t.a, 0, 4), t.q) << t.a;
    }
    // Bin(374, 5/38), the band of one number: against a linear scan of the same CDF.
    const boost::math::binomial_distribution<double> number(374, 5.0 / 38.0);
    const auto numberCdf = [&](int c) { return boost::math::cdf(number, c); };
    for (const double a : {0.025 / 38, 0.025, 0.5, 0.975, 1 - 0.025 / 38}) {
        int scan = 0;
        while (numberCdf(scan) < a) {
            ++scan;
        }
        EXPECT_EQ(DiscreteQuantile(numberCdf, a, 0, 374), scan) << a;
    }
}

TEST(SampleQuantile, Boundaries) {
    // Ten values; the empirical CDF is (i + 1)/10 at the i-th, with ties at 3 and 7.
    const std::vector<double> v = {1, 2, 3, 3, 3, 5, 7, 7, 8, 9};
    struct Case {
        double a;
        double q;
    };
    const Case cases[] = {
        {0.0, 1},  {0.1, 1}, {std::nextafter(0.1, 1.0), 2}, {0.3, 3}, {0.5, 3},
        {0.51, 5}, {0.6, 5}, {0.7, 7},  {0.8, 7}, {0.95, 9}, {1.0, 9},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(SampleQuantile(v, t.a), t.q) << t.a;
    }
    // 0.07 of 100 values: 7/100 is the double 0.07, so the quantile is the 7th value (index
    // 6), though 0.07 * 100 rounds to 7.000000000000001 and its ceiling would give the 8th.
    std::vector<double> hundred;
    for (int i = 0; i < 100; ++i) {
        hundred.push_back(i);
    }
    EXPECT_EQ(SampleQuantile(hundred, 0.07), 6.0);
    EXPECT_EQ(SampleQuantile(hundred, 0.05), 4.0);
    EXPECT_EQ(SampleQuantile(hundred, 0.5), 49.0);
    EXPECT_EQ(SampleQuantile(hundred, 0.95), 94.0);
    EXPECT_TRUE(std::isnan(SampleQuantile(std::vector<double>{}, 0.5)));
    EXPECT_EQ(SampleQuantile(std::vector<double>{4.0}, 0.0), 4.0);
    EXPECT_EQ(SampleQuantile(std::vector<double>{4.0}, 1.0), 4.0);
}

} // namespace
} // namespace kr::stats
