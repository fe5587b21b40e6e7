// The band chance gives over the two count charts: where its ends go at each chart's own
// scale (cut off at the base or the top with the count written beside them), the counts it
// draws for the chart's draws, and that with the band off the charts paint exactly as before.
#include "app/chance_bands.h"
#include "app/open_view.h"
#include "archives/frequency_chart.h"
#include "core/commands.h"
#include "shell/chance_band.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "view_program.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::IsLine;

// --- Placing an end ------------------------------------------------------------------------

struct PlaceCase {
    int count;
    int lowest;
    double scale;      // pixels per count, the height the whole part of the product
    BandEnd expected;
};

TEST(ChanceBandPlacement, EndsInsideSitAtTheChartsHeightAndOthersAreCutAtTheEdge) {
    const std::vector<PlaceCase> cases = {
        {20, 18, 19.0, {20, 38, BandCut::None}},        // inside
        {18, 18, 19.0, {18, 0, BandCut::None}},         // on the base: the least count itself
        {17, 18, 19.0, {17, 0, BandCut::Below}},        // below the least count
        {35, 18, 19.0, {35, 323, BandCut::None}},       // the greatest count, inside
        {36, 18, 19.0, {36, 331, BandCut::Above}},      // 342 pixels: above the chart
        {99, 100, 0.1, {99, 0, BandCut::Below}},        // rounds to the base, yet below it
        {3410, 100, 0.1, {3410, 331, BandCut::None}},   // exactly at the top
        {3420, 100, 0.1, {3420, 331, BandCut::Above}},  // one pixel past it
    };
    for (const PlaceCase& c : cases) {
        const BandEnd end = PlaceBandEnd(c.count, c.lowest, [&c](int count) {
            return static_cast<long long>((count - c.lowest) * c.scale);
        });
        EXPECT_EQ(end, c.expected) << "count " << c.count << ", lowest " << c.lowest;
    }
}

TEST(ChanceBandPlacement, TheDrawsAreTheCountsOverFive) {
    std::array<std::int16_t, kHighestNumber + 1> counts{};
    NumberCounts wide{};
    for (int n = 1; n <= kHighestNumber; ++n) {
        counts[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
        wide[static_cast<std::size_t>(n)] = n;
    }
    // 1 + ... + 38 = 741 = 5 * 148 + 1: the draws are the whole part.
    EXPECT_EQ(DrawsCounted(counts), 148);
    EXPECT_EQ(DrawsCounted(wide), 148);
    counts[0] = 500; // slot 0 is no number's
    EXPECT_EQ(DrawsCounted(counts), 148);
}

// The texts' places on hand-made bars: with every bar a stub each text sits at its own place
// (400 or 512, 17 rows above its line); a tall bar under one moves it to the nearest x where it
// covers no bar.
TEST(ChanceBandPlacement, TextsGoWhereTheyCoverNoBar) {
    std::vector<ChartBar> bars;
    for (int n = 1; n <= 38; ++n) {
        bars.push_back({n, BarX(n), kBarStubTop, false});
    }
    // Heights 200, 300, 10, 100: lines at y 155, 55, 345, 255, texts at 138, 38, 328, 238.
    const BandEnds ends = {BandEnd{20, 200, BandCut::None}, BandEnd{30, 300, BandCut::None},
                           BandEnd{5, 10, BandCut::None}, BandEnd{12, 100, BandCut::None}};
    using Places = std::array<BandTextPlace, 4>;
    EXPECT_EQ(PlaceChanceBandTexts(ends, bars),
              (Places{{{400, 138, 16}, {400, 38, 16}, {512, 328, 8}, {512, 238, 16}}}));
    // Bar 24 (x 404, columns 403..405) rises to y 100, through the first text's rows but not
    // the second's: the first goes right to 406 (6 away) rather than left to 387 (13 away).
    bars[23].top = 100;
    EXPECT_EQ(PlaceChanceBandTexts(ends, bars),
              (Places{{{406, 138, 16}, {400, 38, 16}, {512, 328, 8}, {512, 238, 16}}}));
}

// The bands for n draws, checked against SciPy's binom (q = the smallest c with CDF >= a):
// [q(0.025), q(0.975)] and [q(0.025/38), q(1 - 0.025/38)] of Bin(n, 5/38).
TEST(ChanceBandCounts, AreTheStatisticsBandsOfTheChartsDraws) {
    struct Case {
        int draws;
        ChanceBands bands;
    };
    for (const Case& c : std::vector<Case>{{200, {{17, 36}, {12, 43}}},
                                           {10, {{0, 4}, {0, 6}}},
                                           {374, {{37, 62}, {29, 71}}},
                                           {41, {{2, 10}, {0, 13}}}}) {
        EXPECT_EQ(StatisticsChanceBands(c.draws), c.bands) << c.draws << " draws";
    }
}

// --- On the charts -------------------------------------------------------------------------

std::vector<int> BandLineYs(const std::vector<DrawEntry>& entries, gfx::PenStyle style,
                            gfx::Color color) {
    std::vector<int> ys;
    for (const DrawEntry& e : entries) {
        if (IsLine(e, style, 1, color) && e.p1.x == 42 && e.p2.x == 631 && e.p1.y == e.p2.y) {
            ys.push_back(e.p1.y);
        }
    }
    return ys;
}

struct Text {
    int x;
    int y;
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};
void PrintTo(const Text& t, std::ostream* os) {
    *os << "(" << t.x << ", " << t.y << ") \"" << t.text << "\"";
}

std::vector<Text> TextsIn(const std::vector<DrawEntry>& entries, gfx::Color color) {
    std::vector<Text> out;
    for (const DrawEntry& e : test::TextEntries(entries, color)) {
        out.push_back({e.p1.x, e.p1.y, e.text});
    }
    return out;
}

// Where an end of count c must go on a chart whose count c rises height(c) pixels above the
// base, worked out here: its line's y, its text, and where the text would go if nothing were
// in the way (above the line, below it where above would leave the chart's top, y 24).
struct Expected {
    int y;
    Text text;
};
template <typename Height>
Expected ExpectedEnd(int count, int lowest, Height height, int textX) {
    const long long h = height(count);
    int y = 0;
    std::string text = std::to_string(count);
    if (count < lowest) {
        y = 355;
        text += " cut off";
    } else if (h > 331) {
        y = 24;
        text += " cut off";
    } else {
        y = 355 - static_cast<int>(h);
    }
    const int textY = std::clamp(y - 17 < 25 ? y + 2 : y - 17, 25, 339);
    return {y, {textX, textY, text}};
}

// The bars as the chart drew them: purple lines of width 3 from (x, 355) up to (x, top).
struct Bar {
    int x;
    int top;
};
std::vector<Bar> BarsIn(const std::vector<DrawEntry>& entries) {
    std::vector<Bar> bars;
    for (const DrawEntry& e : entries) {
        if (IsLine(e, gfx::PenStyle::Solid, 3, kPurple) && e.p1.x == e.p2.x) {
            bars.push_back({e.p1.x, std::min(e.p1.y, e.p2.y)});
        }
    }
    return bars;
}

// Whether a text of `width` at (x, y), 16 rows high, stays inside the chart's free area (x
// 43..629, y 25..354: clear of the axis, the scale, the caption row and the number labels) and
// covers no bar and none of `placed`.
bool Free(int x, int y, int width, const std::vector<Bar>& bars, const std::vector<Text>& placed) {
    if (x < 43 || x + width - 1 > 629 || y < 25 || y > 339) {
        return false;
    }
    for (const Bar& b : bars) {
        if (b.x + 1 >= x && b.x - 1 <= x + width - 1 && b.top <= y + 15) {
            return false;
        }
    }
    for (const Text& t : placed) {
        const int w = static_cast<int>(t.text.size()) * 8;
        if (t.x <= x + width - 1 && x <= t.x + w - 1 && t.y <= y + 15 && y <= t.y + 15) {
            return false;
        }
    }
    return true;
}

// The texts, each on a free place, found by trying every place: on the row nearest to where it
// would go (above before below), at the x nearest to its own (left before right).
void ExpectTextsClearOfTheBars(const std::vector<Text>& drawn, const std::vector<Text>& wanted,
                               const std::vector<Bar>& bars) {
    ASSERT_EQ(drawn.size(), wanted.size());
    ASSERT_EQ(bars.size(), 38u);
    std::vector<Text> placed;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Text& w = wanted[i];
        const int width = static_cast<int>(w.text.size()) * 8;
        EXPECT_EQ(drawn[i].text, w.text);
        const auto rowHasRoom = [&](int y) {
            for (int x = 0; x < 640; ++x) {
                if (Free(x, y, width, bars, placed)) {
                    return true;
                }
            }
            return false;
        };
        int row = -1;
        for (int away = 0; away <= 339 - 25 && row < 0; ++away) {
            if (rowHasRoom(w.y - away)) {
                row = w.y - away;
            } else if (rowHasRoom(w.y + away)) {
                row = w.y + away;
            }
        }
        ASSERT_GE(row, 0) << w.text << ": the chart has room for it somewhere";
        int column = -1;
        for (int x = 0; x < 640; ++x) {
            if (Free(x, row, width, bars, placed) &&
                (column < 0 || std::abs(x - w.x) < std::abs(column - w.x))) {
                column = x;
            }
        }
        EXPECT_EQ(drawn[i], (Text{column, row, w.text}));
        placed.push_back(drawn[i]);
    }
}

template <typename Height>
void ExpectBands(const std::vector<DrawEntry>& entries, const ChanceBands& bands, int lowest,
                 Height height) {
    const Expected oneLo = ExpectedEnd(bands.oneNumber.lo, lowest, height, 400);
    const Expected oneHi = ExpectedEnd(bands.oneNumber.hi, lowest, height, 400);
    const Expected allLo = ExpectedEnd(bands.allNumbers.lo, lowest, height, 512);
    const Expected allHi = ExpectedEnd(bands.allNumbers.hi, lowest, height, 512);
    EXPECT_EQ(BandLineYs(entries, gfx::PenStyle::Solid, kOrange),
              (std::vector<int>{oneLo.y, oneHi.y}));
    EXPECT_EQ(BandLineYs(entries, gfx::PenStyle::Dot, kViolet),
              (std::vector<int>{allLo.y, allHi.y}));
    // The texts in the order drawn: the one-number band's two, then the all-38 band's.
    std::vector<Text> drawn = TextsIn(entries, kOrange);
    for (const Text& t : TextsIn(entries, kViolet)) {
        drawn.push_back(t);
    }
    ExpectTextsClearOfTheBars(drawn, {oneLo.text, oneHi.text, allLo.text, allHi.text},
                              BarsIn(entries));
    // A cut-off end has its arrow at x 48 pointing off the chart, its tip on the edge.
    int arrows = 0;
    for (const Expected& e : {oneLo, oneHi, allLo, allHi}) {
        const bool cut = e.text.text.ends_with(" cut off");
        const int tip = e.y == 355 ? 354 : 25;
        const bool found = std::any_of(entries.begin(), entries.end(), [&](const DrawEntry& d) {
            return d.call == DrawEntry::Call::LineTo && d.p1.x == 48 && d.p2 == gfx::Point{48, tip};
        });
        EXPECT_EQ(found || !cut, true) << e.text.text;
        arrows += cut ? 1 : 0;
    }
    const auto shafts = std::count_if(entries.begin(), entries.end(), [](const DrawEntry& d) {
        return d.call == DrawEntry::Call::LineTo && d.p1.x == 48 && d.p2.x == 48;
    });
    EXPECT_EQ(shafts, arrows);
    // The legend in the caption row.
    const std::vector<Text> legend = TextsIn(entries, kDarkBlue);
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(),
                            [](const Text& t) { return t.text == "chance 95%:" && t.y == 5; }));
}

// The entries without those of the band, which must leave what the chart paints off.
bool Contains(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    std::size_t i = 0;
    for (const std::string& line : whole) {
        if (i < part.size() && line == part[i]) {
            ++i;
        }
    }
    return i == part.size();
}

class BandProgram : public ::testing::Test, protected ViewProgram {
protected:
    void BandOn() { app_.SetChanceBands(StatisticsChanceBandSource()); }
    void BandOff() { app_.SetChanceBands({}); }
    std::vector<DrawEntry> Repaint() {
        desktop().Top()->InvalidateAll(true);
        return PaintOnce().entries;
    }
};

// Counts over RecentDraws slots firstSlot..200, worked out here.
std::array<int, 39> CountSpan(const RecentDraws& recent, int firstSlot) {
    std::array<int, 39> counts{};
    for (int s = firstSlot; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            ++counts[static_cast<std::size_t>(recent.Number(s, j))];
        }
    }
    return counts;
}

TEST_F(BandProgram, FrequencyAnalyzerDrawsBothBandsAtItsScaleForEachSpan) {
    OpenView(idFrequencyAnalyses);
    PaintOnce();
    BandOn();
    // Span 1, the past 200 draws: both bands stick out at both edges. Span 5, the past 10:
    // the one-number band fits, the all-38 band's top is cut off.
    for (const auto& [button, firstSlot, draws] :
         {std::tuple{717, 1, 200}, std::tuple{721, 191, 10}, std::tuple{719, 151, 50}}) {
        SCOPED_TRACE(draws);
        ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), button));
        const std::vector<DrawEntry> entries = PaintOnce().entries;
        const std::array<int, 39> counts = CountSpan(state().recentDraws, firstSlot);
        const int lowest = *std::min_element(counts.begin() + 1, counts.end());
        const int highest = std::max(*std::max_element(counts.begin() + 1, counts.end()), 1);
        const int scale = std::max(static_cast<int>(331.0 / (highest - lowest)), 1);
        ExpectBands(entries, StatisticsChanceBands(draws), lowest,
                    [&](int c) { return static_cast<long long>(c - lowest) * scale; });
    }
}

TEST_F(BandProgram, FrequencyChartDrawsBothBandsAtItsScale) {
    ui::Window* chart = OpenViewOfMode(app_, ViewMode::FrequencyChart);
    ASSERT_NE(chart, nullptr);
    TakeRecords();
    BandOn();
    const std::vector<DrawEntry> entries = Repaint();
    const NumberCounts counts = CountDrawnNumbers(app_.Store().History(), state().selectedDraw);
    const int lowest = *std::min_element(counts.begin() + 1, counts.end());
    const int highest = *std::max_element(counts.begin() + 1, counts.end());
    const double scale = 331.0 / (highest - lowest);
    const int draws = state().selectedDraw + 1;
    // The shipped history up to its last draw: 374 draws, one band's top inside the chart.
    EXPECT_EQ(draws, 374);
    ExpectBands(entries, StatisticsChanceBands(draws), lowest,
                [&](int c) { return static_cast<long long>((c - lowest) * scale); });
}

// The paint of the view on top with the band off, on, and off again: off again is the same
// paint call for call; on keeps every call of it in order and adds its own, all clipped to the
// same rectangle as the chart's.
void ExpectOffUnchanged(const std::vector<DrawEntry>& before,
                        const std::vector<DrawEntry>& on, const std::vector<DrawEntry>& after) {
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Json(after), Json(before));
    EXPECT_GT(on.size(), before.size());
    EXPECT_TRUE(Contains(Json(on), Json(before)));
    const gfx::Rect clip = before.front().clip;
    for (const DrawEntry& e : on) {
        EXPECT_EQ(e.clip, clip) << gfx::ToJson(e);
    }
}

TEST_F(BandProgram, FrequencyAnalyzerOffPaintsAsBeforeAndOnOnlyAddsCalls) {
    OpenView(idFrequencyAnalyses);
    PaintOnce();
    const std::vector<DrawEntry> before = Repaint();
    BandOn();
    const std::vector<DrawEntry> on = Repaint();
    BandOff();
    ExpectOffUnchanged(before, on, Repaint());
}

TEST_F(BandProgram, FrequencyChartOffPaintsAsBeforeAndOnOnlyAddsCalls) {
    ASSERT_NE(OpenViewOfMode(app_, ViewMode::FrequencyChart), nullptr);
    TakeRecords();
    const std::vector<DrawEntry> before = Repaint();
    BandOn();
    const std::vector<DrawEntry> on = Repaint();
    BandOff();
    ExpectOffUnchanged(before, on, Repaint());
}

} // namespace
} // namespace kr
