// The figures of the Regression Analyzer: the hit flags of the tested number over the 200
// most recent draws, a least-squares fit of drawn-or-not against the position within each of
// the five spans, the number texts of each span's row and the end points of its regression
// line. Pure functions of RecentDraws and the tested number; the view window paints what
// they return and keeps nothing between paints.
#pragma once

#include "core/draw_store.h"
#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

inline constexpr int kRegressionSpans = 5;

// One row of the span table: label, color, the row's screen line and the baseline of its
// regression line.
struct RegressionSpan {
    std::string_view label; // SpanCaption(k): "Past 200 Draws" .. "Past 10 Draws"
    gfx::Color color;
    int rowY = 0;     // 15 * k + 3
    int baseline = 0; // 331 - 34 * k
};

// Span k = 1..5. Throws std::out_of_range for any other k.
const RegressionSpan& RegressionSpanRow(int k);

// hitFlags[s] = 1 when testedNumber is one of the five numbers of RecentDraws slot s, else 0,
// for s = 1..200; hitFlags[0] is unused and 0. A tested number outside 1..38 has no hits.
using HitFlags = std::array<std::uint8_t, kRingSlots + 1>;
HitFlags BuildHitFlags(const RecentDraws& recent, int testedNumber);

// The least-squares fit of one span, in double. Positions run 1..n, oldest draw first.
struct SpanStatistics {
    double meanPosition = 0.0; // (1 + 2 + ... + n) / n
    double hitRate = 0.0;      // draws of the span containing the number, divided by n
    double sumXY = 0.0;        // sum of (p - meanPosition) * (h - hitRate), in slot order
    double sumXX = 0.0;        // sum of (p - meanPosition)^2, in slot order
    double sumYY = 0.0;        // sum of (h - hitRate)^2, in slot order
    double slope = 0.0;        // sumXY / sumXX
    double intercept = 0.0;    // hitRate - slope * meanPosition
    double covariance = 0.0;   // sumXY / n
    double deviationX = 0.0;   // sqrt(sumXX / n)
    double deviationY = 0.0;   // sqrt(sumYY / n)
    // (covariance / deviationX) / deviationY; empty when either deviation is 0, that is when
    // the number was drawn in none or in every one of the span's draws.
    std::optional<double> correlation;
    double lineStart = 0.0; // intercept: the fitted hit rate at position 0
    double lineEnd = 0.0;   // n * slope + intercept: the fitted hit rate at position n
};

// The fit over span k (1..5: RecentDraws slots spanStart[k]..200, n = spanLength[k]), every
// operation in the order written above so that the last bits, and with them the sign of a
// correlation that is zero in exact arithmetic, come out the same on every build. Throws
// std::out_of_range for k outside 1..5.
SpanStatistics ComputeSpanStatistics(const HitFlags& hitFlags, int k);
SpanStatistics ComputeSpanStatistics(const RecentDraws& recent, int testedNumber, int k);

// `value` in fixed-point notation with exactly `decimals` digits after the point (none and
// no point for 0), rounded to the nearest last digit with halves away from zero, '-' in
// front when the value is below zero, also when it rounds to zero; -0.0 is not below zero.
// "Halves" are judged on the double's exact binary value, written out in full in decimal
// (every double has a finite decimal expansion), not on a shortened decimal text:
// 0.125 (exact) gives "0.13" with 2 decimals, while 0.145, stored as 0.14499999999999999,
// gives "0.14". Infinities and NaN give "inf", "-inf" and "nan"; a negative
// `decimals` counts as 0.
std::string FormatFixed(double value, int decimals);

// The texts of one span row, each padded and cut to exactly its drawn number of characters.
struct RegressionRowTexts {
    std::string factor;      // 7: 1000 * (lineEnd - lineStart) / n, 2 decimals, or " ---.--"
    std::string correlation; // 8: 4 decimals, or "--.---"
    std::string percent;     // 9: "{" + 100 * c^2 (3 decimals, or "--.---"; 6 wide) + "%}"
    std::string frequency;   // 6: 100 * hitRate, 2 decimals (5 wide), then "%"
};

inline constexpr std::string_view kExpectedFrequencyText = "{13.16%}";

// `text` padded on the left with spaces to `minLength`, then cut to its first `drawn`
// characters.
std::string PadAndCut(std::string text, std::size_t minLength, std::size_t drawn);

// The row texts of span statistics `st` over a span of n draws.
RegressionRowTexts FormatRegressionRow(const SpanStatistics& st, int n);

// The regression line of span k, from (x0, y0) to (x1, y1), width 3, in the span's color:
// it shows the rise of the fit over the span at 270 pixels per unit of hit rate, ending at
// (617, baseline).
struct RegressionLine {
    gfx::Point from;
    gfx::Point to;
    friend bool operator==(const RegressionLine&, const RegressionLine&) = default;
};
RegressionLine ComputeRegressionLine(const SpanStatistics& st, int k);

} // namespace kr
