#include "shell/chance_band.h"

#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace kr {

namespace {

constexpr int kLineLeft = 42;   // just right of the vertical axis (40, width 3)
constexpr int kLineRight = 631; // end point excluded: the horizontal axis ends at 630
constexpr int kCharWidth = 8;   // the system font's cell
constexpr int kTextHeight = 16;
constexpr int kArrowX = 48;     // the cut-off arrow, left of the first bar (59)
constexpr int kLegendY = 5;     // the caption row, above the highest bar top (24)
constexpr int kSampleWidth = 16;

// Where each band writes its counts: apart, so that two ends on the same edge stay legible.
constexpr int kOneNumberTextX = 400;
constexpr int kAllNumbersTextX = 512;

constexpr gfx::Color kOneNumberColor = kOrange;
constexpr gfx::Color kAllNumbersColor = kViolet;

int ScreenY(int height) {
    return kBarBase - height;
}

// An arrow inside the chart, at x kArrowX, its tip on the edge at y, pointing off the chart:
// down at the base, up at the top.
void DrawCutArrow(gfx::DeviceContext& dc, int y, BandCut cut, gfx::Color color) {
    const int inward = cut == BandCut::Below ? -1 : 1; // from the edge into the chart
    const int tip = y + inward;
    DrawLine(dc, kArrowX, tip + 9 * inward, kArrowX, tip, gfx::PenStyle::Solid, 1, color);
    DrawLine(dc, kArrowX - 4, tip + 4 * inward, kArrowX, tip, gfx::PenStyle::Solid, 1, color);
    DrawLine(dc, kArrowX + 4, tip + 4 * inward, kArrowX, tip, gfx::PenStyle::Solid, 1, color);
}

bool IsOneNumberEnd(std::size_t i) {
    return i < 2;
}

} // namespace

int DrawsCounted(const std::array<std::int16_t, kHighestNumber + 1>& counts) {
    const long long sum = std::accumulate(counts.begin() + kLowestNumber, counts.end(), 0LL);
    return static_cast<int>(sum / kNumbersPerDraw);
}

int DrawsCounted(const NumberCounts& counts) {
    const long long sum = std::accumulate(counts.begin() + kLowestNumber, counts.end(), 0LL);
    return static_cast<int>(sum / kNumbersPerDraw);
}

BandEnd PlaceBandEnd(int count, int lowest, const CountHeight& heightOf) {
    BandEnd end;
    end.count = count;
    const long long height = heightOf(count);
    if (count < lowest || height < 0) {
        end.cut = BandCut::Below;
        end.height = 0;
    } else if (height > kBandTopHeight) {
        end.cut = BandCut::Above;
        end.height = kBandTopHeight;
    } else {
        end.height = static_cast<int>(height);
    }
    return end;
}

BandEnds PlaceChanceBands(const ChanceBands& bands, int lowest,
                                        const CountHeight& heightOf) {
    return {PlaceBandEnd(bands.oneNumber.lo, lowest, heightOf),
            PlaceBandEnd(bands.oneNumber.hi, lowest, heightOf),
            PlaceBandEnd(bands.allNumbers.lo, lowest, heightOf),
            PlaceBandEnd(bands.allNumbers.hi, lowest, heightOf)};
}

void DrawChanceBandLines(gfx::DeviceContext& dc, const BandEnds& ends) {
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const bool one = IsOneNumberEnd(i);
        const gfx::Color color = one ? kOneNumberColor : kAllNumbersColor;
        const int y = ScreenY(ends[i].height);
        DrawLine(dc, kLineLeft, y, kLineRight, y, one ? gfx::PenStyle::Solid : gfx::PenStyle::Dot,
                 1, color);
        if (ends[i].cut != BandCut::None) {
            DrawCutArrow(dc, y, ends[i].cut, color);
        }
    }
}

void DrawChanceBandTexts(gfx::DeviceContext& dc, const BandEnds& ends, int legendX) {
    const gfx::Color previousColor = dc.TextColor();
    const gfx::BkMode previousMode = dc.SetBkMode(gfx::BkMode::Transparent);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const bool one = IsOneNumberEnd(i);
        const int y = ScreenY(ends[i].height);
        std::string text = std::to_string(ends[i].count);
        if (ends[i].cut != BandCut::None) {
            text += " cut off";
        }
        // Above the line, or below it where the line runs along the chart's top.
        const int textY =
            y - kTextHeight - 1 < ScreenY(kBandTopHeight) ? y + 2 : y - kTextHeight - 1;
        dc.SetTextColor(one ? kOneNumberColor : kAllNumbersColor);
        DrawConstantText(dc, one ? kOneNumberTextX : kAllNumbersTextX, textY, text);
    }

    // The legend: "chance 95%:", a sample of each line and whose band it is.
    dc.SetTextColor(kDarkBlue);
    constexpr std::string_view kTitle = "chance 95%:";
    constexpr std::string_view kOne = "one number";
    constexpr std::string_view kAll = "all 38 at once";
    int x = legendX;
    DrawConstantText(dc, x, kLegendY, kTitle);
    x += static_cast<int>(kTitle.size()) * kCharWidth + kCharWidth;
    const int sampleY = kLegendY + kTextHeight / 2;
    DrawLine(dc, x, sampleY, x + kSampleWidth, sampleY, gfx::PenStyle::Solid, 1, kOneNumberColor);
    x += kSampleWidth + 4;
    DrawConstantText(dc, x, kLegendY, kOne);
    x += static_cast<int>(kOne.size()) * kCharWidth + kCharWidth;
    DrawLine(dc, x, sampleY, x + kSampleWidth, sampleY, gfx::PenStyle::Dot, 1, kAllNumbersColor);
    x += kSampleWidth + 4;
    DrawConstantText(dc, x, kLegendY, kAll);
    dc.SetTextColor(previousColor);
    dc.SetBkMode(previousMode);
}

} // namespace kr
