#include "shell/chance_band.h"

#include "shell/chart_parts.h"
#include "shell/painting.h"
#include "shell/palette.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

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

constexpr int ScreenY(int height) {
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

std::string ChanceBandText(const BandEnd& end) {
    std::string text = std::to_string(end.count);
    if (end.cut != BandCut::None) {
        text += " cut off";
    }
    return text;
}

namespace {

constexpr int kTextTop = ScreenY(kBandTopHeight) + 1; // 25: below the top line
constexpr int kTextBottom = kBarBase - kTextHeight;   // 339: its last row on the base line

// The x nearest to `preferred` in left..right - width at which a text of `width` on rows
// top..top + 15 covers neither a bar (x - 1..x + 1 from its top down to the base) nor a
// placed text; none when every x is covered.
std::optional<int> FreeX(int top, int width, int preferred, std::span<const ChartBar> bars,
                         std::span<const BandTextPlace> placed) {
    constexpr int kLeft = kLineLeft + 1;
    constexpr int kRight = kLineRight - 1; // the text's last column at most 630 - 1
    // The covered columns as [from, to] intervals.
    std::vector<std::pair<int, int>> covered;
    for (const ChartBar& bar : bars) {
        if (bar.top <= top + kTextHeight - 1) {
            covered.emplace_back(bar.x - 1, bar.x + 1);
        }
    }
    for (const BandTextPlace& p : placed) {
        if (p.y <= top + kTextHeight - 1 && top <= p.y + kTextHeight - 1) {
            covered.emplace_back(p.x, p.x + p.width - 1);
        }
    }
    std::sort(covered.begin(), covered.end());
    // The free runs between the covered intervals; in each, the x nearest the preferred one.
    std::optional<int> best;
    int from = kLeft;
    const auto consider = [&](int runFrom, int runTo) {
        if (runTo - runFrom + 1 < width) {
            return;
        }
        const int x = std::clamp(preferred, runFrom, runTo - width + 1);
        if (!best || std::abs(x - preferred) < std::abs(*best - preferred)) {
            best = x;
        }
    };
    for (const auto& [a, b] : covered) {
        consider(from, std::min(a - 1, kRight));
        from = std::max(from, b + 1);
    }
    consider(from, kRight);
    return best;
}

} // namespace

std::array<BandTextPlace, 4> PlaceChanceBandTexts(const BandEnds& ends,
                                                  std::span<const ChartBar> bars) {
    std::array<BandTextPlace, 4> places{};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const int width = static_cast<int>(ChanceBandText(ends[i]).size()) * kCharWidth;
        const int preferredX = IsOneNumberEnd(i) ? kOneNumberTextX : kAllNumbersTextX;
        const int y = ScreenY(ends[i].height);
        // Above the line, or below it where the line runs along the chart's top.
        const int preferredY = std::clamp(
            y - kTextHeight - 1 < kTextTop ? y + 2 : y - kTextHeight - 1, kTextTop, kTextBottom);
        const std::span<const BandTextPlace> placed(places.data(), i);
        BandTextPlace place{preferredX, preferredY, width};
        // Rows ever further from the line, the nearer side first.
        for (int away = 0; away <= kTextBottom - kTextTop; ++away) {
            std::optional<int> x;
            int row = preferredY;
            for (const int candidate : {preferredY - away, preferredY + away}) {
                if (candidate < kTextTop || candidate > kTextBottom) {
                    continue;
                }
                x = FreeX(candidate, width, preferredX, bars, placed);
                if (x) {
                    row = candidate;
                    break;
                }
            }
            if (x) {
                place = {*x, row, width};
                break;
            }
        }
        places[i] = place;
    }
    return places;
}

void DrawChanceBandTexts(gfx::DeviceContext& dc, const BandEnds& ends,
                         std::span<const ChartBar> bars, int legendX) {
    const gfx::Color previousColor = dc.TextColor();
    const gfx::BkMode previousMode = dc.SetBkMode(gfx::BkMode::Transparent);
    const std::array<BandTextPlace, 4> places = PlaceChanceBandTexts(ends, bars);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        dc.SetTextColor(IsOneNumberEnd(i) ? kOneNumberColor : kAllNumbersColor);
        DrawConstantText(dc, places[i].x, places[i].y, ChanceBandText(ends[i]));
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
