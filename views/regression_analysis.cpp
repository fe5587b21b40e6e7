// Hit flags, least-squares fit, number texts and line end points of the Regression Analyzer
// (see regression_analysis.h).
#include "views/regression_analysis.h"

#include "core/text_format.h"
#include "core/truncation.h"
#include "shell/chart_parts.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace kr {

namespace {

constexpr std::array<RegressionSpan, kRegressionSpans + 1> kSpans = {{
    {"", {0, 0, 0}, 0, 0},
    {SpanCaption(1), {0, 0, 255}, 18, 297},
    {SpanCaption(2), {0, 127, 0}, 33, 263},
    {SpanCaption(3), {127, 127, 127}, 48, 229},
    {SpanCaption(4), {255, 0, 0}, 63, 195},
    {SpanCaption(5), {255, 0, 255}, 78, 161},
}};

void CheckSpan(int k) {
    if (k < 1 || k > kRegressionSpans) {
        throw std::out_of_range("regression span " + std::to_string(k) + " is not in 1..5");
    }
}

// The percentage field "{" value "%}". Appended piece by piece: GCC 12 at -O3 reports a
// false -Wrestrict overlap in the inlined `"{" + std::string&&`.
std::string PercentField(std::string_view value) {
    std::string field = "{";
    field += value;
    field += "%}";
    return field;
}

// Digits after the point that always suffice to write a double exactly: the smallest
// subnormal, 2^-1074, has 1074 of them.
constexpr int kExactFractionDigits = 1074;

constexpr int kPixelsPerHitRate = 270;
constexpr int kLineRightX = 617; // one pixel left of the last slot tick at 618

} // namespace

const RegressionSpan& RegressionSpanRow(int k) {
    CheckSpan(k);
    return kSpans[static_cast<std::size_t>(k)];
}

HitFlags BuildHitFlags(const RecentDraws& recent, int testedNumber) {
    HitFlags flags{};
    for (int s = 1; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            if (recent.Number(s, j) == testedNumber) {
                flags[static_cast<std::size_t>(s)] = 1;
            }
        }
    }
    return flags;
}

SpanStatistics ComputeSpanStatistics(const HitFlags& hitFlags, int k) {
    CheckSpan(k);
    const int first = spanStart[static_cast<std::size_t>(k)];
    const int n = spanLength[static_cast<std::size_t>(k)];
    const double dn = n;
    SpanStatistics st;

    double positionSum = 0.0;
    for (int p = 1; p <= n; ++p) {
        positionSum += p;
    }
    st.meanPosition = positionSum / dn;

    double hitSum = 0.0;
    for (int s = first; s <= kRingSlots; ++s) {
        hitSum += hitFlags[static_cast<std::size_t>(s)];
    }
    st.hitRate = hitSum / dn;

    for (int s = first; s <= kRingSlots; ++s) {
        const double p = s - first + 1;
        const double h = hitFlags[static_cast<std::size_t>(s)];
        const double dx = p - st.meanPosition;
        const double dy = h - st.hitRate;
        st.sumXY += dx * dy;
        st.sumXX += dx * dx;
        st.sumYY += dy * dy;
    }

    // Every span has at least 10 positions, so sumXX > 0.
    st.slope = st.sumXY / st.sumXX;
    st.intercept = st.hitRate - st.slope * st.meanPosition;
    st.covariance = st.sumXY / dn;
    st.deviationX = std::sqrt(st.sumXX / dn);
    st.deviationY = std::sqrt(st.sumYY / dn);
    if (st.deviationX != 0.0 && st.deviationY != 0.0) {
        st.correlation = (st.covariance / st.deviationX) / st.deviationY;
    }
    st.lineStart = st.intercept;
    st.lineEnd = dn * st.slope + st.intercept;
    return st;
}

SpanStatistics ComputeSpanStatistics(const RecentDraws& recent, int testedNumber, int k) {
    return ComputeSpanStatistics(BuildHitFlags(recent, testedNumber), k);
}

namespace {

// The kept digits of |value| rounded to `decimals` places, halves away from zero, judged on
// the exact decimal expansion: the integer part and the first `decimals` fraction digits as
// one run of digits.
std::string ExactRoundedDigits(double magnitude, std::size_t d) {
    // With 1074 digits after the point the conversion has nothing left to round, so no
    // rounding rule of the library is involved. The largest double has 309 integer digits.
    std::array<char, 1 + 309 + 1 + kExactFractionDigits + 8> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, kExactFractionDigits);
    const std::string_view exact(buffer.data(),
                                 static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = exact.find('.');
    const std::string_view integerDigits = exact.substr(0, point);
    const std::string_view fractionDigits = exact.substr(point + 1);

    std::string digits(integerDigits);
    for (std::size_t i = 0; i < d; ++i) {
        digits += i < fractionDigits.size() ? fractionDigits[i] : '0';
    }
    // The dropped rest is at least half a unit of the last kept digit exactly when its first
    // digit is 5 or more; then the magnitude rounds up (halves away from zero).
    if (d < fractionDigits.size() && fractionDigits[d] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
        }
    }
    return digits;
}

// The same digits found from one multiplication, when that decides them. The computed
// product t is the exact product p = magnitude * 10^d rounded to a double, and rounding
// keeps order: p and t lie on the same side of every double, or t is that double. Below
// 2^52 every half k + 1/2 is a double, and t's floor and fraction are exact; so unless t is
// a half itself, p's fraction lies on the same side of one half as t's, and p rounds as t
// does. The rounded number then fits a 64-bit integer. A half, a product of 2^52 or more,
// or more decimals than the table holds get no answer here.
std::optional<std::string> QuickRoundedDigits(double magnitude, std::size_t d) {
    constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (d >= kPowersOfTen.size()) {
        return std::nullopt;
    }
    const double t = magnitude * kPowersOfTen[d]; // 10^d is exact
    if (!(t < 0x1p52)) {
        return std::nullopt;
    }
    const double whole = std::floor(t);
    const double fraction = t - whole;
    if (fraction == 0.5) {
        return std::nullopt;
    }
    const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // At least d + 1 digits: the integer part, 0 when there is none, and d fraction digits.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded);
    const std::size_t length = static_cast<std::size_t>(result.ptr - buffer.data());
    std::string digits(length < d + 1 ? d + 1 - length : 0, '0');
    digits.append(buffer.data(), length);
    return digits;
}

} // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    const std::size_t d = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    const double magnitude = std::fabs(value);
    std::optional<std::string> quick = QuickRoundedDigits(magnitude, d);
    const std::string digits = quick ? std::move(*quick) : ExactRoundedDigits(magnitude, d);

    std::string text = value < 0 ? "-" : "";
    const std::size_t integerLength = digits.size() - d;
    text.append(digits, 0, integerLength);
    if (d > 0) {
        text += '.';
        text.append(digits, integerLength, d);
    }
    return text;
}

std::string PadAndCut(std::string text, std::size_t minLength, std::size_t drawn) {
    text = PadLeft(std::move(text), minLength);
    if (text.size() > drawn) {
        text.resize(drawn);
    }
    return text;
}

RegressionRowTexts FormatRegressionRow(const SpanStatistics& st, int n) {
    RegressionRowTexts t;
    const double dn = n;
    const double rise = st.lineEnd - st.lineStart;
    // Written so that a NaN rise also gets the dashes.
    if (std::fabs(rise) / dn < 10.0) {
        t.factor = PadAndCut(FormatFixed(1000.0 * rise / dn, 2), 7, 7);
    } else {
        t.factor = PadAndCut(" ---.--", 7, 7);
    }

    if (st.correlation) {
        const double c = *st.correlation;
        t.correlation = PadAndCut(FormatFixed(c, 4), 8, 8);
        t.percent = PadAndCut(PercentField(PadLeft(FormatFixed(100.0 * (c * c), 3), 6)), 0, 9);
    } else {
        t.correlation = PadAndCut("--.---", 8, 8);
        t.percent = PadAndCut(PercentField(PadLeft("--.---", 6)), 0, 9);
    }

    t.frequency = PadAndCut(PadLeft(FormatFixed(100.0 * st.hitRate, 2), 5) + "%", 0, 6);
    return t;
}

RegressionLine ComputeRegressionLine(const SpanStatistics& st, int k) {
    const RegressionSpan& span = RegressionSpanRow(k);
    const int first = spanStart[static_cast<std::size_t>(k)];
    const int y0 = TruncToInt(kPixelsPerHitRate * st.lineStart);
    const int y1 = TruncToInt(kPixelsPerHitRate * st.lineEnd);
    // Both truncations lie within the int range; the difference is formed in 64 bits so
    // that even the extreme ends cannot overflow.
    const long long rise = static_cast<long long>(y1) - y0;
    const long long leftY = span.baseline + rise;
    const int clampedLeftY = leftY > INT_MAX   ? INT_MAX
                             : leftY < INT_MIN ? INT_MIN
                                               : static_cast<int>(leftY);
    return {{3 * first + 18, clampedLeftY}, {kLineRightX, span.baseline}};
}

} // namespace kr
