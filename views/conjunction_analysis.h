// The figures of the Conjunction Analyzer: for the tested number, how many draws of a span of
// recent draws held it together with each other number, how many held it at all, the range
// of the partner counts, the pixel scale and label step of the vertical axis, the labels of
// that axis and the geometry of the 37 bars; and which number a click on the chart selects.
// Pure functions of RecentDraws, the tested number, the span and the click's x; the view
// window paints what they return and keeps nothing between paints.
#pragma once

#include "core/draw_store.h"
#include "shell/chart_parts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kr {

// AppState::conjunctionClickX when no click is pending. The view stores only this or an
// accepted x in 55..624.
inline constexpr int kNoPendingClick = 1000;

// The box a click must fall in to select a number: x 55..624 and y 31..392, both included.
// Its columns are those of the bars and labels: number n owns x 15 n + 40 .. 15 n + 54.
inline constexpr int kClickLeft = 55;
inline constexpr int kClickRight = 624;
inline constexpr int kClickTop = 31;
inline constexpr int kClickBottom = 392;

// Whether a left-button press at client (x, y) lies in that box.
constexpr bool AcceptsConjunctionClick(int x, int y) {
    return x >= kClickLeft && x <= kClickRight && y >= kClickTop && y <= kClickBottom;
}

// The number a pending click at x selects: the integer part of (x - 55) / 15, computed in
// double, plus 1; so 55 and 69 select 1, 70 selects 2 and 624 selects 38. Nothing for an x
// outside 55..624: 1000 (and any value of 650 or more) means no click is pending, and the
// values between would name no number 1..38.
std::optional<int> ConjunctionClickNumber(int clickX);

inline constexpr int kConjunctionScaleSpan = 317; // pixels shared out between smallest and largest
inline constexpr int kConjunctionLabelWalkEnd = 360; // the walk goes on while k * scale < 360
inline constexpr int kConjunctionLabelLimit = 340;   // heights from here up get no label

// Everything the paint derives from the span and the tested number.
struct ConjunctionFigures {
    int testedNumber = 0;
    // counts[n] = how many draws of the span hold both the tested number and n, n = 1..38;
    // counts[testedNumber] is cleared to 0 once `drawn` is taken from it, counts[0] stays 0.
    // Signed 16-bit like the original's counters (a span holds at most 200 draws).
    std::array<std::int16_t, kHighestNumber + 1> counts{};
    int drawn = 0;        // draws of the span that hold the tested number
    int largest = 1;      // highest count of the other numbers, at least 1 (the starting value)
    int smallest = 32000; // lowest count of the other numbers
    int scale = 1;        // pixels per count unit, >= 1
    int labelStep = 1;    // an axis value is labelled only when it is a multiple of this, >= 1
};

// Counts over RecentDraws slots spanStart[drawsToTest]..200: each slot that holds the tested
// number adds 1 to each of its five numbers; then drawn, largest and smallest over the
// numbers other than the tested one, scale and labelStep. drawsToTest outside 1..5 is the
// empty span, a tested number outside 1..38 is found in no draw, and a stored number outside
// 1..38 is skipped, so nothing indexes past the counters.
// When all other numbers have the same count of at least 1 (largest == smallest; it takes
// 37 draws of the tested number with every other number in exactly four of them) the
// quotient 317.0 / (largest - smallest) has no value: scale is 1 then, and the chart shows
// every bar as the stub.
ConjunctionFigures ComputeConjunctionFigures(const RecentDraws& recent, int testedNumber,
                                             int drawsToTest);

// A labelled value of the vertical axis: the text of `value` at (8, 347 - height) and its
// tick (36, 355 - height)-(40, 355 - height).
struct AxisLabel {
    int height = 0;
    int value = 0;
    friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// The labels, lowest first: for k = 1, 2, ... while k * scale < 360, the value smallest + k
// at height k * scale, kept when it is a multiple of labelStep and the height is below 340.
std::vector<AxisLabel> ComputeConjunctionLabels(const ConjunctionFigures& figures);

// The bars in paint order, number 38 first and number 1 last, the tested number left out (its
// count is shown only in the header); each guide line (44, top)-(x, top) where the count
// differs from the smallest.
std::vector<ChartBar> ComputeConjunctionBars(const ConjunctionFigures& figures);

// The word after the drawn count: "Time" for 1, "Times" for every other count (0 included).
constexpr std::string_view DrawnWord(int drawn) {
    return drawn == 1 ? "Time" : "Times";
}

} // namespace kr
