#include "archives/trend_graph.h"

#include "core/draw_calendar.h"

#include <algorithm>

namespace kr {

TrendRange ComputeTrendRange(std::int32_t selectedDraw, std::int32_t drawLimit) {
    TrendRange r;
    r.span = drawLimit - selectedDraw;
    r.endIndex = r.span > kTrendMaxDraws ? selectedDraw + kTrendMaxDraws - 1 : drawLimit - 1;
    return r;
}

std::string TrendSpanText(std::int32_t span) {
    if (span > kTrendMaxDraws) {
        return "600  Draws";
    }
    if (span == 1) {
        return "1 Draw";
    }
    return std::to_string(span) + "  Draws";
}

std::string TrendEndDateText(const TrendRange& range) {
    return FormatDrawDate(ComputeDrawDate(range.endIndex), "  ");
}

std::vector<gfx::Point> ComputeTrendWalk(const DrawHistory& history, std::int32_t selectedDraw,
                                         std::int32_t drawLimit, int testedNumber) {
    std::vector<gfx::Point> points;
    const std::int64_t first = std::max<std::int64_t>(selectedDraw, 0);
    const std::int64_t end = std::min<std::int64_t>(
        {static_cast<std::int64_t>(selectedDraw) + kTrendMaxDraws,
         static_cast<std::int64_t>(drawLimit), static_cast<std::int64_t>(history.size())});
    if (end > first) {
        points.reserve(static_cast<std::size_t>(end - first)); // one point a draw, at most 600
    }
    int x = kTrendStartX;
    double y = kTrendStartY;
    for (std::int64_t i = first; i < end; ++i) {
        const DrawRecord& draw = history[static_cast<std::size_t>(i)];
        const bool hit =
            std::find(draw.numbers.begin(), draw.numbers.end(), testedNumber) != draw.numbers.end();
        x = x + 1;
        const double step = hit ? kTrendHitStep : kTrendMissStep;
        y = y + step;
        points.push_back({x, static_cast<int>(y)});
    }
    return points;
}

} // namespace kr
