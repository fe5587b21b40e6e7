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
// base, worked out here: its line's y and the text beside it at x.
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
    // Written above the line, below it where above would leave the chart's top (y 24).
    const int textY = y - 17 < 24 ? y + 2 : y - 17;
    return {y, {textX, textY, text}};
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
    EXPECT_EQ(TextsIn(entries, kOrange), (std::vector<Text>{oneLo.text, oneHi.text}));
    EXPECT_EQ(TextsIn(entries, kViolet), (std::vector<Text>{allLo.text, allHi.text}));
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
