#include "archives/trend_graph.h"

#include "core/draw_calendar.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kr {

TrendRange ComputeTrendRange(std::int32_t selectedDraw, std::int32_t drawLimit) {
    TrendRange r;
    r.span = drawLimit - selectedDraw;
    // At a span of exactly 600 both branches give selectedDraw + 599.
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
    const std::int64_t first = std::max<std::int64_t>(selectedDraw, 0);
    const std::int64_t end = std::min<std::int64_t>(
        {static_cast<std::int64_t>(selectedDraw) + kTrendMaxDraws,
         static_cast<std::int64_t>(drawLimit), static_cast<std::int64_t>(history.size())});
    if (end <= first) {
        return {};
    }
    // One point a draw, at most 600, written in place: the walk is made on every paint.
    std::vector<gfx::Point> points(static_cast<std::size_t>(end - first));
    // A draw holds the number when one of its five bytes equals it. The first four are
    // compared at once: in x = bytes ^ the number in every byte, a byte is 0 exactly where
    // they are equal, and (x - 0x01010101) & ~x & 0x80808080 is non-zero exactly when some
    // byte of x is 0. A number that is no byte value is held by no draw.
    static_assert(kNumbersPerDraw == 5 && sizeof(DrawRecord) == 5);
    const bool aByte = testedNumber >= 0 && testedNumber <= 0xFF;
    const auto number = static_cast<std::uint8_t>(aByte ? testedNumber : 0);
    const std::uint32_t numberInEachByte = 0x01010101u * number;
    const DrawRecord* draw = history.data() + first;
    int x = kTrendStartX;
    double y = kTrendStartY;
    for (gfx::Point& point : points) {
        std::uint32_t firstFour;
        std::memcpy(&firstFour, draw->numbers.data(), sizeof firstFour);
        const std::uint32_t equal = firstFour ^ numberInEachByte;
        const bool hit = aByte && (((equal - 0x01010101u) & ~equal & 0x80808080u) != 0 ||
                                   draw->numbers[4] == number);
        ++draw;
        x = x + 1;
        const double step = hit ? kTrendHitStep : kTrendMissStep;
        y = y + step;
        point = {x, static_cast<int>(y)};
    }
    return points;
}

} // namespace kr
