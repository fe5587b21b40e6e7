#include "shell/chart_parts.h"

#include "core/draw_store.h"
#include "shell/painting.h"
#include "shell/palette.h"

#include <algorithm>

namespace kr {

// Index 0 is never read, and the default skipped = 0 leaves nothing out. With all counts 0 the
// result is highest 1 and lowest 0, a spread of 1.
CountRange RangeOfCounts(std::span<const std::int16_t, kHighestNumber + 1> counts, int skipped) {
    CountRange range;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (n == skipped) {
            continue;
        }
        const int c = counts[static_cast<std::size_t>(n)];
        range.highest = std::max(range.highest, c);
        range.lowest = std::min(range.lowest, c);
    }
    return range;
}

// 340 pixels over a spread of 12 give 28.33, so 28; over a spread of 400 they give 0.85, cut to 0
// and raised to 1.
int CountScale(int pixels, int spread) {
    if (spread <= 0) {
        return 1;
    }
    // |pixels / spread| <= |pixels|: finite and within int, so the truncation is defined.
    const int scale = static_cast<int>(static_cast<double>(pixels) / spread);
    return scale < 1 ? 1 : scale;
}

// Scale 5 gives 3 + 1 = 4, so labels stand 20 pixels apart; scale 20 gives 0 + 1, a label on every
// count.
int LabelStep(int scale) {
    return static_cast<int>(16.0 / (scale < 1 ? 1 : scale)) + 1;
}

// The least scale for which the walk makes room for its ticks before it starts (the charts'
// scales are never smaller); below it the room would be out of all proportion.
constexpr double kLeastReservedScale = 0.1;

std::vector<ScaleTick> WalkScaleTicks(double scale, int lowest, int labelStep) {
    constexpr int kWalkEnd = 350;   // the walk stops before height + scale reaches it
    constexpr int kTickLimit = 335; // heights from here up get no tick
    std::vector<ScaleTick> ticks;
    // The ticked heights lie below kTickLimit and grow by about `scale` a count, so there
    // are at most kTickLimit / scale + 1 of them (+ 1 for the rounding of the running sum):
    // room for them at once, so that a long scale is not copied as it grows.
    if (scale >= kLeastReservedScale) {
        ticks.reserve(static_cast<std::size_t>(kTickLimit / scale) + 2);
    }
    double sum = 0.0;
    int height = 0;
    int value = lowest;
    while (height + scale < kWalkEnd) {
        sum = sum + scale;
        height = static_cast<int>(sum);
        value = value + 1;
        if (height < kTickLimit) {
            ticks.push_back({height, value, value % labelStep == 0});
        }
    }
    return ticks;
}

void DrawScaleTicks(gfx::DeviceContext& dc, std::span<const ScaleTick> ticks, int labelX,
                    int labelWidth) {
    constexpr int kLongTickX = 35;
    constexpr int kShortTickX = 37;
    constexpr int kTickEndX = 39;
    // The pen is selected once for every tick: the labels between them draw with the text
    // color alone, so each tick's line is drawn as DrawLine would draw it.
    const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, 1, kPurple});
    for (const ScaleTick& tick : ticks) {
        const int y = kBarBase - tick.height;
        if (tick.labelled) {
            DrawNumber(dc, labelX, 347 - tick.height, tick.value, labelWidth);
        }
        dc.MoveTo(tick.labelled ? kLongTickX : kShortTickX, y);
        dc.LineTo(kTickEndX, y);
    }
}

void DrawChartBox(gfx::DeviceContext& dc) {
    dc.SetBkColor(kLightGray);
    DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
}

void DrawHorizontalAxis(gfx::DeviceContext& dc) {
    DrawLine(dc, 38, 357, 630, 357, gfx::PenStyle::Solid, 3, kDarkGreen);
}

void DrawVerticalAxis(gfx::DeviceContext& dc) {
    DrawLine(dc, 40, 5, 40, 356, gfx::PenStyle::Solid, 3, kDarkGreen);
}

void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color) {
    DrawNumberLabels(dc, color, 0, color);
}

void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color, int highlighted,
                      gfx::Color highlightColor) {
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        dc.SetTextColor(n == highlighted ? highlightColor : color);
        DrawVerticalLabel(dc, NumberLabelX(n), kNumberLabelTop, n);
    }
}

void DrawBar(gfx::DeviceContext& dc, int n, int top, gfx::Color color) {
    DrawLine(dc, BarX(n), kBarBase, BarX(n), top, gfx::PenStyle::Solid, 3, color);
}

void DrawGuideLine(gfx::DeviceContext& dc, int x1, int y, int x2) {
    DrawLine(dc, x1, y, x2, y, gfx::PenStyle::Dot, 1, kMagenta);
}

void DrawBars(gfx::DeviceContext& dc, std::span<const ChartBar> bars, gfx::Color color,
              int guideStartX, int guideRise) {
    for (const ChartBar& bar : bars) {
        DrawBar(dc, bar.number, bar.top, color);
        if (bar.guideLine) {
            DrawGuideLine(dc, guideStartX, bar.top - guideRise, bar.x);
        }
    }
}

} // namespace kr
