// The band chance gives, drawn over a bar chart of counts: for a chart of n draws, the range
// one number's count falls in 95 % of the time and the range all 38 counts fall in together
// 95 % of the time. The counts are computed above the views (the application's source, see
// AnalyzerApplication::SetChanceBands); this layer only places and draws them at a chart's
// own scale. Off unless a source is set, so a chart without it paints exactly as before.
#pragma once

#include "core/draw_store.h"
#include "core/number_occurrences.h"
#include "platform/device_context.h"
#include "shell/chart_parts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kr {

// A range of counts, both ends included.
struct BandCounts {
    int lo = 0;
    int hi = 0;
    friend bool operator==(const BandCounts&, const BandCounts&) = default;
};

// The two bands of a chart of `draws` draws.
struct ChanceBands {
    BandCounts oneNumber;  // one number's count, 95 % of the time
    BandCounts allNumbers; // all 38 counts at once, 95 % of the time
    friend bool operator==(const ChanceBands&, const ChanceBands&) = default;
};

// The bands for a chart of n draws (n >= 0).
using ChanceBandSource = std::function<ChanceBands(int draws)>;

// The draws behind a chart's counts of 1..38: each draw adds one to five counts, so the
// draws are the counts' sum over five.
int DrawsCounted(const std::array<std::int16_t, kHighestNumber + 1>& counts);
int DrawsCounted(const NumberCounts& counts);

// The height above the bar base a chart gives count `count` (negative below its least count).
using CountHeight = std::function<long long(int count)>;

// The highest height inside a chart: the 331 pixels the charts share out between the least
// and the greatest count (y = 355 - 331 = 24).
inline constexpr int kBandTopHeight = 331;

enum class BandCut : std::uint8_t { None, Below, Above };

// One end of a band as a chart draws it: at `height` above the base, clamped to 0..331; an
// end below the chart's least count sits on the base marked cut off below, one above the
// chart's top sits at the top marked cut off above.
struct BandEnd {
    int count = 0;
    int height = 0;
    BandCut cut = BandCut::None;
    friend bool operator==(const BandEnd&, const BandEnd&) = default;
};

// `lowest`: the chart's least count (its base). A count below it is cut off below even where
// the chart's rounding would put it on the base.
BandEnd PlaceBandEnd(int count, int lowest, const CountHeight& heightOf);

using BandEnds = std::array<BandEnd, 4>;

// The four ends, the one-number band's low and high end, then the all-38 band's.
BandEnds PlaceChanceBands(const ChanceBands& bands, int lowest,
                                        const CountHeight& heightOf);

// The bands' lines across the chart (x 42..630), drawn before the bars so that the bars stay
// whole: the one-number band's ends solid orange, the all-38 band's dotted violet; a cut-off
// end also gets an arrow at x 48 pointing off the chart.
void DrawChanceBandLines(gfx::DeviceContext& dc, const BandEnds& ends);

// Where an end's count is written: its text's top left corner and its width in pixels (the
// text is 16 pixels high).
struct BandTextPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    friend bool operator==(const BandTextPlace&, const BandTextPlace&) = default;
};

// The places of the four ends' texts (the texts as DrawChanceBandTexts writes them) on a chart
// with `bars`, none covering a bar or another of them. An end's text goes above its line (below
// it at the chart's top), the one-number band's at x 400 and the all-38 band's at x 512; where
// a bar is in the way, at the nearest x along the line where none is (43..630); and where the
// line has no room, as near to it above or below as there is (y 25..339), inside the chart and
// clear of the number labels under it and of the caption row. An end at the base, whose line
// every bar stands on, thus gets its count over the lowest bars. Where nowhere is free, the
// preferred place.
std::array<BandTextPlace, 4> PlaceChanceBandTexts(const BandEnds& ends,
                                                  std::span<const ChartBar> bars);

// The text of an end: its count, " cut off" after it when the end is cut off.
std::string ChanceBandText(const BandEnd& end);

// After the bars, with a transparent background so that no bar is erased: each end's text at
// its place among `bars` (PlaceChanceBandTexts); then the legend, its left end at
// (legendX, 5), in the caption row, where it covers no bar and no label. Every call goes
// through the device context: clipped and recorded.
void DrawChanceBandTexts(gfx::DeviceContext& dc, const BandEnds& ends,
                         std::span<const ChartBar> bars, int legendX);

} // namespace kr
