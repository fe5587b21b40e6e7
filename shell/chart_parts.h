// The parts the program's bar charts share: the framed light-gray chart box every chart view
// starts with, the number axis (a dark green horizontal and vertical axis, and under the
// horizontal one the numbers 1..38 as stacked two-character labels), the place of each
// number's bar with the stub rule for a bar of height 0, the dotted guide from the vertical
// axis to a bar's top, and the span captions of the recent-draw spans; and for the charts'
// figures the bar record they return, drawn bar by bar with its guide, and the whole-pixel
// count scale with its label step and its ticks.
// Each view calls the parts in its own order (drawing order decides what covers what) and
// keeps its own label colors and guide positions.
#pragma once

#include "core/draw_store.h"
#include "platform/device_context.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kr {

// Every bar rises from y = 355; a bar of height 0 is the one-pixel stub from 355 to 356.
inline constexpr int kBarBase = 355;
inline constexpr int kBarStubTop = 356;

// x of the bar of number n (1..38): 15 n + 44.
constexpr int BarX(int n) {
    return 15 * n + 44;
}

// The top of a bar of `height` pixels: 355 - height, or the stub's 356 for height 0.
constexpr int BarTop(int height) {
    return height == 0 ? kBarStubTop : kBarBase - height;
}

// One bar of the number axis as a chart's figures give it: the line (x, 355)-(x, top),
// width 3, and, when `guideLine` is set, a dotted guide from the vertical axis to the bar's
// top (where the guide starts and at which height is the chart's own).
struct ChartBar {
    int number = 0;         // 1..38
    int x = 0;              // BarX(number)
    int top = 0;            // BarTop(height)
    bool guideLine = false; // the chart draws the bar's guide
    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};

// The highest and the lowest of counts[1..38], `skipped` (when 1..38) left out, as the
// charts' scales take them: the highest starts at 1 and the lowest at 32000, so the highest
// is at least 1 and highest - lowest is never negative once a count has been seen.
struct CountRange {
    int highest = 1;
    int lowest = 32000;
};
CountRange RangeOfCounts(std::span<const std::int16_t, kHighestNumber + 1> counts, int skipped = 0);

// Pixels per count unit of a chart whose counts spread over `spread` units (highest minus
// lowest) and whose highest count may rise `pixels` pixels: the integer part of
// pixels / spread, computed in double, and 1 when that is 0 (or below). A spread of 0 or
// less (every count the same) has no quotient and gets 1 as well, so the chart shows every
// bar as the stub.
int CountScale(int pixels, int spread);

// The label step of a scale of `scale` pixels per unit: the integer part of 16.0 / scale,
// plus 1, so that labelled values stand at least about 16 pixels apart. A scale below 1
// counts as 1.
int LabelStep(int scale);

// One tick of a chart's count scale, `height` pixels above the bar base (screen
// y = 355 - height), for the count `value`. A labelled tick gets the long line (35..39) and
// the text of its value, the others the short line (37..39).
struct ScaleTick {
    int height = 0;
    int value = 0;
    bool labelled = false;
    friend bool operator==(const ScaleTick&, const ScaleTick&) = default;
};

// The ticks of a count scale of `scale` pixels per unit (> 0) from `lowest` at the base, lowest
// first. The height of count v is the whole part of the running sum of `scale` added
// (v - lowest) times, by repeated addition in double; the walk goes on while the previous
// whole height plus one more scale step stays below 350, and heights of 335 and more get no
// tick. A count is labelled when it is a multiple of `labelStep` (>= 1).
std::vector<ScaleTick> WalkScaleTicks(double scale, int lowest, int labelStep);

// The ticks in order, each a purple line at y = 355 - height, solid, width 1: a labelled
// one from x 35, after its value in `labelWidth` characters at (labelX, 347 - height) in the
// text color in force; the others from x 37; all to x 39, end point excluded.
void DrawScaleTicks(gfx::DeviceContext& dc, std::span<const ScaleTick> ticks, int labelX,
                    int labelWidth);

// x of the stacked label of number n: 15 n + 40; its characters at y 363 and 376.
constexpr int NumberLabelX(int n) {
    return 15 * n + 40;
}
inline constexpr int kNumberLabelTop = 363;

// Background color light gray, then the box (1, 1)-(637, 439) filled light gray with a red
// outline of width 3.
void DrawChartBox(gfx::DeviceContext& dc);

// The horizontal axis (38, 357)-(630, 357) and the vertical axis (40, 5)-(40, 356), solid,
// width 3, dark green.
void DrawHorizontalAxis(gfx::DeviceContext& dc);
void DrawVerticalAxis(gfx::DeviceContext& dc);

// The labels 1..38, each n in two characters stacked at (15 n + 40, 363) and
// (15 n + 40, 376), in `color`; the label of `highlighted` (when 1..38) in
// `highlightColor`.
void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color);
void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color, int highlighted,
                      gfx::Color highlightColor);

// The bar of number n: (15 n + 44, 355)-(15 n + 44, top), solid, width 3, in `color`.
void DrawBar(gfx::DeviceContext& dc, int n, int top, gfx::Color color);

// A guide line (x1, y)-(x2, y), dotted, width 1, magenta.
void DrawGuideLine(gfx::DeviceContext& dc, int x1, int y, int x2);

// The bars of a chart in the order given (the charts give 38 first, so a guide runs only
// across the places of bars painted after it), each in `color` and, when it has one, at
// once followed by its guide (guideStartX, top - guideRise)-(x, top - guideRise).
void DrawBars(gfx::DeviceContext& dc, std::span<const ChartBar> bars, gfx::Color color,
              int guideStartX, int guideRise = 0);

// The caption of span k = 1..5 of recent draws: "Past 200 Draws", "Past 100 Draws",
// "Past 50 Draws", "Past 25 Draws", "Past 10 Draws"; empty for any other k.
constexpr std::string_view SpanCaption(int drawsToTest) {
    constexpr std::string_view kCaptions[] = {
        "", "Past 200 Draws", "Past 100 Draws", "Past 50 Draws", "Past 25 Draws", "Past 10 Draws"};
    return drawsToTest >= 1 && drawsToTest <= 5 ? kCaptions[drawsToTest] : std::string_view();
}

} // namespace kr
