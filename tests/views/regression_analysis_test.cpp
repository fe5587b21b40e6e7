// Sections, one a test suite, in order: ShippedRegression, RegressionSpanTable, RegressionSpans,
//  RegressionLine, FormatFixed, PadAndCut, FormatRegressionRow.
#include "tests/support/draw_matchers.h"
#include "tests/support/recent_draws.h"
#include "views/regression_analysis.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kr {

// GoogleTest finds PrintTo by argument-dependent lookup, which ignores unnamed namespaces, so this
// overload has to stand in kr, outside the unnamed namespace below. With it a failed comparison
// prints both end points instead of raw bytes.
void PrintTo(const RegressionLine& l, std::ostream* os) {
    gfx::PrintTo(l.from, os);
    *os << " to ";
    gfx::PrintTo(l.to, os);
}

namespace {

class ShippedRegression : public ::testing::Test {
protected:
    // Built anew for each test, because GoogleTest constructs a fresh fixture object per test;
    // nothing a test does to it reaches the next one.
    RecentDraws recent = test::RecentDrawsOf();
};

TEST_F(ShippedRegression, HitFlagsMarkTheSlotsHoldingTheNumber) {
    const HitFlags one = BuildHitFlags(recent, 1);
    // Entry 0 is no slot: flags are indexed by slot number, 1 for the oldest draw to 200 for the
    // newest, and it stays 0 so that summing the whole array counts hits only.
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(one[1], 1);   // slot 1 = history index 174: 1 9 12 32 37
    EXPECT_EQ(one[200], 0); // slot 200 = index 373: 6 24 25 26 36
    EXPECT_EQ(std::accumulate(one.begin(), one.end(), 0), 28); // 14.00 % of 200
    const HitFlags last = BuildHitFlags(recent, 36);
    EXPECT_EQ(last[200], 1);
    const HitFlags none = BuildHitFlags(recent, 0); // slot 201's zeros are not among 1..200
    EXPECT_EQ(std::accumulate(none.begin(), none.end(), 0), 0);
}

// The factor text is 1000 * (lineEnd - lineStart) / n, and the percentage is 100 times the square
// of the unrounded correlation. For span 5 the rise is -10/33 over 10 draws, which gives -30.30;
// the squared correlation is 6.25/74.25 = 0.084175..., which gives 8.418.
TEST_F(ShippedRegression, TestedNumberOneAllFiveSpans) {
    const struct {
        int k;
        const char* factor;
        const char* correlation;
        const char* percent;
        const char* frequency;
        gfx::Point from;
        gfx::Point to;
    } rows[] = {
        {1, "   0.08", "  0.0132", "{ 0.017%}", "14.00%", {21, 301}, {617, 297}},
        {2, "  -0.91", " -0.0696", "{ 0.485%}", "17.00%", {321, 238}, {617, 263}},
        {3, "  -4.61", " -0.1815", "{ 3.293%}", "16.00%", {471, 167}, {617, 229}},
        {4, " -14.62", " -0.2875", "{ 8.265%}", "16.00%", {546, 97}, {617, 195}},
        // Span 5 holds one hit, at position 3: slope -1/33, lineStart 4/15, lineEnd -2/55,
        // so y0 = 72 and y1 = trunc(-9.8) = -9, and the left end is at 161 - 81.
        {5, " -30.30", " -0.2901", "{ 8.418%}", "10.00%", {591, 80}, {617, 161}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("span " + std::to_string(r.k));
        const SpanStatistics st = ComputeSpanStatistics(recent, 1, r.k);
        ASSERT_TRUE(st.correlation.has_value());
        const RegressionRowTexts t = FormatRegressionRow(st, spanLength[r.k]);
        EXPECT_EQ(t.factor, r.factor);
        EXPECT_EQ(t.correlation, r.correlation);
        EXPECT_EQ(t.percent, r.percent);
        EXPECT_EQ(t.frequency, r.frequency);
        // The right end sits at x = 617 on the span's baseline, whatever the fit; only the left
        // end's height carries the slope.
        EXPECT_EQ(ComputeRegressionLine(st, r.k), (RegressionLine{r.from, r.to}));
    }
}

// The exact comparisons hold because the test repeats the same double operations in the same
// order. An algebraically equal rewrite of a formula, such as computing the intercept from sums,
// may differ in the last bit and fail here.
TEST_F(ShippedRegression, StatisticsFollowTheirDefinitions) {
    const SpanStatistics st = ComputeSpanStatistics(recent, 1, 2);
    EXPECT_EQ(st.meanPosition, 50.5);
    EXPECT_EQ(st.hitRate, 0.17);
    EXPECT_EQ(st.slope, st.sumXY / st.sumXX);
    EXPECT_EQ(st.intercept, st.hitRate - st.slope * st.meanPosition);
    // Divided by n, not n - 1: covariance and deviations are those of a whole population, as
    // deviationX = sqrt(83325 / 100) confirms below.
    EXPECT_EQ(st.covariance, st.sumXY / 100);
    // The line is evaluated at position 0, one step before the span's first draw, and at position
    // n, so its rise is exactly n slopes and not n - 1.
    EXPECT_EQ(st.lineStart, st.intercept);
    EXPECT_EQ(st.lineEnd, 100 * st.slope + st.intercept);
    // sum of (p - 50.5)^2 over 1..100 = (100^3 - 100) / 12, exact in double
    EXPECT_EQ(st.sumXX, 83325.0);
    EXPECT_EQ(st.deviationX, std::sqrt(833.25));
    // 17 hits: sum of (h - 0.17)^2 = 17 * 0.83^2 + 83 * 0.17^2 = 14.11, to rounding
    EXPECT_NEAR(st.sumYY, 14.11, 1e-12);
}

// Without a hit the flags do not vary, deviationY is 0 and the correlation would be 0/0. The
// optional stays empty instead, and the row shows dashes padded to the usual widths, while factor
// and frequency still print as zeros.
TEST_F(ShippedRegression, NumberSevenAbsentFromThePastTenDraws) {
    const SpanStatistics st = ComputeSpanStatistics(recent, 7, 5);
    EXPECT_EQ(st.hitRate, 0.0);
    EXPECT_EQ(st.deviationY, 0.0);
    EXPECT_FALSE(st.correlation.has_value());
    EXPECT_EQ(st.slope, 0.0);
    EXPECT_EQ(st.intercept, 0.0);
    const RegressionRowTexts t = FormatRegressionRow(st, 10);
    EXPECT_EQ(t.factor, "   0.00");
    EXPECT_EQ(t.correlation, "  --.---");
    EXPECT_EQ(t.percent, "{--.---%}");
    EXPECT_EQ(t.frequency, " 0.00%");
    EXPECT_EQ(ComputeRegressionLine(st, 5), (RegressionLine{{591, 161}, {617, 161}}));
}

TEST_F(ShippedRegression, NumberTwentyEightPastTwentyFiveKeepsTheSignOfARoundingResidue) {
    // Zero in exact arithmetic; the sums in slot order leave a tiny negative residue in
    // sumXY (-6.66e-16; summed newest first it would be +6.66e-16).
    const SpanStatistics st = ComputeSpanStatistics(recent, 28, 4);
    // The two bounds pin the order of summation as well as the size of the residue. Summing in
    // another order can flip its sign, and the row would then read "  0.0000" instead of "
    // -0.0000".
    EXPECT_LT(st.sumXY, -6.6e-16);
    EXPECT_GT(st.sumXY, -6.7e-16);
    ASSERT_TRUE(st.correlation.has_value());
    EXPECT_LT(*st.correlation, 0.0);
    EXPECT_GT(*st.correlation, -1e-14);
    const RegressionRowTexts t = FormatRegressionRow(st, 25);
    EXPECT_EQ(t.correlation, " -0.0000");
    EXPECT_EQ(t.percent, "{ 0.000%}"); // the square loses the sign
}

// Span numbers are one-based, so 0 is as invalid as 6 or a negative number. Both the statistics
// and the table lookup must refuse them by throwing.
TEST_F(ShippedRegression, OnlySpansOneToFiveExist) {
    for (int k : {0, 6, -1}) {
        EXPECT_THROW(ComputeSpanStatistics(recent, 1, k), std::out_of_range) << "span " << k;
        EXPECT_THROW(RegressionSpanRow(k), std::out_of_range) << "span " << k;
    }
}

// Rows lie 15 pixels apart, rowY = 18 + 15 * (k - 1), and baselines climb by 34 pixels, 297 - 34 *
// (k - 1): for k = 3 that is 48 and 229.
TEST(RegressionSpanTable, RowsOfTheFiveSpans) {
    const struct {
        int k;
        std::string_view label;
        gfx::Color color;
        int rowY;
        int baseline;
    } rows[] = {
        {1, "Past 200 Draws", {0, 0, 255}, 18, 297},    {2, "Past 100 Draws", {0, 127, 0}, 33, 263},
        {3, "Past 50 Draws", {127, 127, 127}, 48, 229}, {4, "Past 25 Draws", {255, 0, 0}, 63, 195},
        {5, "Past 10 Draws", {255, 0, 255}, 78, 161},
    };
    for (const auto& r : rows) {
        const RegressionSpan& span = RegressionSpanRow(r.k);
        EXPECT_EQ(span.label, r.label) << "span " << r.k;
        EXPECT_EQ(span.color, r.color) << "span " << r.k;
        EXPECT_EQ(span.rowY, r.rowY) << "span " << r.k;
        EXPECT_EQ(span.baseline, r.baseline) << "span " << r.k;
    }
}

// The opposite extreme to a number never drawn, with the same outcome: a hit in every draw leaves
// no variation either, so there is no correlation and the line is flat.
TEST(RegressionSpans, EveryHitGivesFlatZeroSlopeAndNoCorrelation) {
    HitFlags flags{};
    // Span 5 reads the newest ten slots, 191 to 200; flags in older slots would not enter its
    // statistics.
    for (int s = 191; s <= 200; ++s) {
        flags[static_cast<std::size_t>(s)] = 1;
    }
    const SpanStatistics st = ComputeSpanStatistics(flags, 5);
    EXPECT_EQ(st.hitRate, 1.0);
    EXPECT_FALSE(st.correlation.has_value());
    const RegressionRowTexts t = FormatRegressionRow(st, 10);
    EXPECT_EQ(t.factor, "   0.00");
    EXPECT_EQ(t.frequency, "100.00"); // "100.00%" cut to 6 characters
    EXPECT_EQ(ComputeRegressionLine(st, 5), (RegressionLine{{591, 161}, {617, 161}}));
}

// The hits are at positions 6 to 10 of the span, so sumXY = 0.5 + 1.5 + 2.5 + 3.5 + 4.5 = 12.5 and
// the slope is 12.5 / 82.5 = 5/33, positive. Screen y grows downward, hence the rising fit starts
// at a larger y than it ends.
TEST(RegressionSpans, HitsOnlyInTheNewerHalfRiseTowardThePresent) {
    HitFlags flags{};
    for (int s = 196; s <= 200; ++s) {
        flags[static_cast<std::size_t>(s)] = 1;
    }
    const SpanStatistics st = ComputeSpanStatistics(flags, 5);
    ASSERT_TRUE(st.correlation.has_value());
    EXPECT_GT(st.slope, 0.0);
    EXPECT_GT(*st.correlation, 0.0);
    const RegressionLine line = ComputeRegressionLine(st, 5);
    EXPECT_GT(line.from.y, 161); // the left end sits below the baseline when the fit rises
    EXPECT_EQ(line.to, (gfx::Point{617, 161}));
}

// The left end's y is baseline - (trunc(270 * lineStart) - trunc(270 * lineEnd)). The first case
// shows why the ends are truncated separately: -67 and 67 differ by 134, whereas truncating the
// difference of the products, or rounding them down, would give 135.
TEST(RegressionLine, EachEndIsTruncatedTowardZeroOnItsOwn) {
    const struct {
        int k;
        double lineStart;
        double lineEnd;
        gfx::Point from;
    } cases[] = {
        {1, -0.25, 0.25, {21, 297 + 67 + 67}},  // -67.5 -> -67, 67.5 -> 67
        {5, 0.25, -0.25, {591, 161 - 67 - 67}}, // 67.5 -> 67, -67.5 -> -67
        {3, 0.0, 0.0, {471, 229}},
        {2, 0.5, 0.75, {321, 263 + 202 - 135}},   // 135, 202.5 -> 202
        {4, -0.75, -0.5, {546, 195 - 135 + 202}}, // -202.5 -> -202, -135
    };
    for (const auto& c : cases) {
        SpanStatistics st;
        // Just the two line ends are set and the other statistics keep their defaults, so the
        // drawn line must follow from these two alone.
        st.lineStart = c.lineStart;
        st.lineEnd = c.lineEnd;
        const RegressionLine line = ComputeRegressionLine(st, c.k);
        EXPECT_EQ(line.from, c.from) << "span " << c.k << " start " << c.lineStart;
        EXPECT_EQ(line.to, (gfx::Point{617, RegressionSpanRow(c.k).baseline}));
    }
}

// Converting a NaN or an out-of-range double to int is undefined behaviour in C++, so such values
// have to be replaced first: NaN counts as 0 and infinity as INT_MAX. Adding the baseline then
// exceeds int as well, which is why the result is clamped.
TEST(RegressionLine, NonFiniteEndsDoNotReachAnIntegerConversion) {
    SpanStatistics st;
    st.lineStart = std::numeric_limits<double>::quiet_NaN();
    st.lineEnd = std::numeric_limits<double>::infinity();
    const RegressionLine line = ComputeRegressionLine(st, 1);
    EXPECT_EQ(line.to, (gfx::Point{617, 297}));
    EXPECT_EQ(line.from.x, 21);
    EXPECT_EQ(line.from.y, std::numeric_limits<int>::max()); // 297 + (INT_MAX - 0), clamped
}

// A row shared by the two table tests of FormatFixed below.
struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// Rounding looks at the value the double really stores, not at the literal: 0.145 lies just under
// the half and goes down, 0.0125 just above it and goes up. Carries may lengthen the integer part,
// as 9.9999 to three decimals shows, and large values are written out without an exponent.
TEST(FormatFixed, RoundsTheExactValueHalvesAwayFromZero) {
    const FixedCase cases[] = {
        {0.125, 2, "0.13"}, // exact half: away from zero (printf gives 0.12)
        {-0.125, 2, "-0.13"},
        {0.625, 2, "0.63"}, // exact half (printf gives 0.62)
        {-0.625, 2, "-0.63"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {2.5, 0, "3"},
        {1.5, 0, "2"},
        {0.145, 2, "0.14"},     // stored as 0.14499999999999999000...
        {1.005, 2, "1.00"},     // stored as 1.00499999999999989...
        {2.675, 2, "2.67"},     // stored as 2.67499999999999982...
        {9.995, 2, "9.99"},     // stored as 9.99499999999999921...
        {99.995, 2, "100.00"},  // stored as 99.99500000000000454...
        {0.00005, 4, "0.0001"}, // stored as 0.0000500000000000000024...
        {0.0125, 3, "0.013"},   // stored as 0.01250000000000000069...
        {1.0 / 3.0, 4, "0.3333"},
        {2.0 / 3.0, 4, "0.6667"},
        {9.9999, 3, "10.000"},
        {999.9996, 3, "1000.000"},
        {-999.9996, 3, "-1000.000"},
        {14.0, 2, "14.00"},
        {0.0, 2, "0.00"},
        {0.0, 0, "0"},
        {1e20, 2, "100000000000000000000.00"},
        {5e-324, 4, "0.0000"},
        {12.345678, 0, "12"},
        {-30.3, 2, "-30.30"},
        {8.4175, 3, "8.418"}, // stored as 8.41750000000000042...
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected)
            << "value " << c.value << " decimals " << c.decimals;
    }
}

// The sign is decided by comparing the value with zero before rounding, so a small negative number
// keeps its minus even when all printed digits are 0. Negative zero compares equal to zero and
// gets none.
TEST(FormatFixed, SignOnlyBelowZero) {
    const FixedCase cases[] = {
        {-0.00004, 4, "-0.0000"}, {-6.7e-16, 4, "-0.0000"}, {-0.4, 0, "-0"},
        {-5e-324, 2, "-0.00"},    {-0.0, 2, "0.00"}, // negative zero is not below zero
        {-0.0, 0, "0"},           {0.00004, 4, "0.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected)
            << "value " << c.value << " decimals " << c.decimals;
    }
}

TEST(FormatFixed, NonFiniteValues) {
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2), "-inf");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

// FormatFixed as it was first written: every value through its exact decimal expansion.
// The oracle for the test below.
std::string ExactFormatFixed(double value, int decimals) {
    // Non-finite values leave first, since their text has no decimal point and the digit handling
    // below relies on one.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // A negative number of decimals counts as 0.
    const std::size_t d = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    // Room for the longest expansion: the largest double has 309 integer digits and the smallest
    // subnormal, 2^-1074, needs 1074 fraction digits. The rest is the point and some spare.
    std::array<char, 1 + 309 + 1 + 1074 + 8> buffer{};
    // With 1074 fraction digits no double is rounded by to_chars, so the only rounding is the one
    // done by hand below. The magnitude is used here; the sign is added at the end.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed, 1074);
    // to_chars writes no terminating null, so the length has to come from result.ptr.
    const std::string_view exact(buffer.data(),
                                 static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = exact.find('.');
    const std::string_view integerDigits = exact.substr(0, point);
    const std::string_view fractionDigits = exact.substr(point + 1);
    // The kept digits are gathered without the point so that a carry can run from the fraction
    // straight into the integer part.
    std::string digits(integerDigits);
    for (std::size_t i = 0; i < d; ++i) {
        digits += i < fractionDigits.size() ? fractionDigits[i] : '0';
    }
    // Because the expansion is exact, the first dropped digit settles the rounding: 5 or more
    // means at least a half, which goes away from zero. For 0.125 with two decimals the digits are
    // "012", the next is '5', and the result is "013", printed as 0.13.
    if (d < fractionDigits.size() && fractionDigits[d] >= '5') {
        std::size_t i = digits.size();
        // Adds one to the last kept digit, turning each 9 into 0 and moving left until a digit can
        // absorb the carry.
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached when even the leading digit was a 9: 9.9999 with three decimals goes from
            // "9999" to "0000" and then to "10000".
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
        }
    }
    std::string text = value < 0 ? "-" : "";
    // Measured after the carry, which may have added a digit: "10000" with three decimals leaves
    // two integer digits, giving 10.000.
    const std::size_t integerLength = digits.size() - d;
    text.append(digits, 0, integerLength);
    if (d > 0) {
        text += '.';
        text.append(digits, integerLength, d);
    }
    return text;
}

// FormatFixed decides most roundings from one multiplication; it must give the exact
// expansion's text for every double. Checked on values of the sizes the view formats, on
// doubles of any bit pattern, and on the doubles nearest to the halves k + 1/2 of the last
// kept digit (where the product is closest to a tie), for 0 to 16 decimals.
TEST(FormatFixed, GivesTheExactExpansionsTextForEveryKindOfDouble) {
    // The fixed seed makes a failure repeatable with the same standard library; the distributions'
    // algorithms are not fixed by the C++ standard, so another library may test other values.
    std::mt19937_64 rng(0x5eed'f1ed);
    std::uniform_int_distribution<int> decimals(0, 16);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The default range covers all 64-bit patterns, so the doubles built from them include
    // subnormals, infinities and NaNs.
    std::uniform_int_distribution<std::uint64_t> bits;
    // ASSERT_EQ returns from this lambda only, not from the test, so the loop has to look for a
    // failure itself. The value is printed in hexfloat because that shows the double exactly.
    auto check = [](double value, int d) {
        ASSERT_EQ(FormatFixed(value, d), ExactFormatFixed(value, d))
            << std::hexfloat << value << std::defaultfloat << " with " << d << " decimals";
    };
    // Each round makes 19 checks: four scaled values, one random bit pattern and seven doubles
    // near a tie with both signs.
    for (int i = 0; i < 40000; ++i) {
        const int d = decimals(rng);
        // The sizes of the view's figures: correlations, percentages, factors and beyond.
        for (const double scale : {1.0, 100.0, 10000.0, 1e9}) {
            check(unit(rng) * scale, d);
        }
        check(std::bit_cast<double>(bits(rng)), d);
        // Near a tie: (k + 1/2) / 10^d for a k of up to 15 digits, and its neighbours.
        const double k = std::floor(std::ldexp(std::fabs(unit(rng)), 1 + i % 50));
        // k + 0.5 is exact, as k is at most 2^50 and a double holds 53 bits. The division usually
        // rounds, so the quotient may fall on either side of the true tie; that is why its
        // neighbours are tried too.
        double near = (k + 0.5) / std::pow(10.0, d);
        for (int step = 0; step < 3; ++step) {
            near = std::nextafter(near, 0.0);
        }
        // Starting three doubles below the quotient, seven steps cover three below, the quotient
        // itself and three above.
        for (int step = 0; step < 7; ++step, near = std::nextafter(near, 1e300)) {
            check(near, d);
            check(-near, d);
        }
        // Stops at the first failing round instead of repeating the failure for the remaining
        // ones.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// minLength is the width to pad to and drawn the most characters kept. The cut takes characters
// off the right end without rounding, so "-1234.56" becomes "-1234.5" and "{100.000%}" loses its
// closing brace.
TEST(PadAndCut, PadsOnTheLeftThenCuts) {
    const struct {
        const char* text;
        std::size_t minLength;
        std::size_t drawn;
        const char* expected;
    } cases[] = {
        {"0.08", 7, 7, "   0.08"},
        {"-14.62", 7, 7, " -14.62"},
        {"-1234.56", 7, 7, "-1234.5"},
        {"--.---", 8, 8, "  --.---"},
        {"", 3, 3, "   "},
        {"abcdef", 0, 3, "abc"},
        {"{100.000%}", 0, 9, "{100.000%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadAndCut(c.text, c.minLength, c.drawn), c.expected) << "text " << c.text;
    }
}

// The factor is 1000 * rise / n, so 0.16 over 200 draws reads 0.80. Dashes replace it once |rise|
// / n reaches 10 or is not finite; 99.9 over 10 draws is 9.99 and still prints.
TEST(FormatRegressionRow, FactorTextAndItsLimit) {
    const struct {
        double rise; // lineEnd - lineStart
        int n;
        const char* factor;
    } cases[] = {
        {0.0008 * 200, 200, "   0.80"},
        {100.0, 10, " ---.--"}, // |rise| / n = 10.0: at the limit
        {-100.0, 10, " ---.--"},
        {99.9, 10, "9990.00"},
        {-99.9, 10, "-9990.0"}, // "-9990.00" cut to 7 characters
        {0.123, 10, "  12.30"},
        {-0.0001, 100, "  -0.00"}, // rounds to zero, keeps the sign
        {std::numeric_limits<double>::quiet_NaN(), 10, " ---.--"},
        {std::numeric_limits<double>::infinity(), 10, " ---.--"},
    };
    for (const auto& c : cases) {
        SpanStatistics st;
        // A start other than zero makes sure the factor comes from the difference of the ends and
        // not from lineEnd alone.
        st.lineStart = 0.5;
        st.lineEnd = 0.5 + c.rise;
        if (std::isnan(c.rise)) {
            st.lineEnd = c.rise;
        }
        EXPECT_EQ(FormatRegressionRow(st, c.n).factor, c.factor) << "rise " << c.rise;
    }
}

// The percentage is computed from the correlation given, not from its source: -0.2901 squared is
// 0.08415801, hence 8.416 here against 8.418 for the unrounded correlation of the shipped draws. A
// perfect correlation fills "{100.000%}", ten characters, and the cut to nine drops the brace.
TEST(FormatRegressionRow, CorrelationPercentAndFrequencyTexts) {
    const struct {
        double correlation;
        double hitRate;
        const char* correlationText;
        const char* percent;
        const char* frequency;
    } cases[] = {
        {-0.2901, 0.1, " -0.2901", "{ 8.416%}", "10.00%"},
        {1.0, 1.0, "  1.0000", "{100.000%", "100.00"},
        {-1.0, 0.04, " -1.0000", "{100.000%", " 4.00%"},
        {0.5, 0.125, "  0.5000", "{25.000%}", "12.50%"},
        {0.00005, 0.005, "  0.0001", "{ 0.000%}", " 0.50%"},
    };
    for (const auto& c : cases) {
        SpanStatistics st;
        // Giving the optional a value selects the digits; left empty, it would select the dashes.
        st.correlation = c.correlation;
        st.hitRate = c.hitRate;
        const RegressionRowTexts t = FormatRegressionRow(st, 25);
        EXPECT_EQ(t.correlation, c.correlationText) << "correlation " << c.correlation;
        EXPECT_EQ(t.percent, c.percent) << "correlation " << c.correlation;
        EXPECT_EQ(t.frequency, c.frequency) << "hit rate " << c.hitRate;
    }
    EXPECT_EQ(kExpectedFrequencyText, "{13.16%}");
}

} // namespace
} // namespace kr
