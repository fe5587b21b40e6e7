// The Trend Graph's range, texts and walk from the history, without drawing.
#include "archive_program.h"
#include "archives/trend_graph.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;

DrawHistory Shipped() {
    return DrawHistory(ShippedHistory().begin(), ShippedHistory().end());
}

TEST(TrendRange, SpanAndLastIndexPlotted) {
    struct Case {
        int selected;
        int limit;
        TrendRange range;
        const char* spanText;
    };
    const Case cases[] = {
        {0, 374, {374, 373}, "374  Draws"},     {373, 374, {1, 373}, "1 Draw"},
        {372, 374, {2, 373}, "2  Draws"},       {0, 600, {600, 599}, "600  Draws"},
        {0, 601, {601, 599}, "600  Draws"},     {100, 1000, {900, 699}, "600  Draws"},
        {0, 40000, {40000, 599}, "600  Draws"}, {39999, 40000, {1, 39999}, "1 Draw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeTrendRange(c.selected, c.limit), c.range) << c.selected << " " << c.limit;
        EXPECT_EQ(TrendSpanText(c.range.span), c.spanText) << c.range.span;
    }
}

TEST(TrendEndDateText, TwoSpacesAfterTheWeekday) {
    EXPECT_EQ(TrendEndDateText({374, 373}), "Wednesday  February 26, 1997");
    EXPECT_EQ(TrendEndDateText({1000, 599}), "Friday  August  7, 1998");
    EXPECT_EQ(TrendEndDateText({900, 699}), "Monday  March 29, 1999");
}

TEST(TrendWalk, EndsWhereTheNumberOfHitsPutsIt) {
    const DrawHistory history = Shipped();
    struct Case {
        int number;
        gfx::Point last;
    };
    // 1 is in 53 of the 374 draws (220 + 321 - 349.8 = 191.2), 14 in 63, 5 in 33.
    for (const Case& c : {Case{1, {381, 191}}, Case{14, {381, 115}}, Case{5, {381, 343}}}) {
        const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 374, c.number);
        ASSERT_EQ(walk.size(), 374u) << c.number;
        EXPECT_EQ(walk.back(), c.last) << c.number;
        EXPECT_EQ(walk.front().x, 8);
    }
    EXPECT_EQ(ComputeTrendWalk(history, 0, 374, 1).front(), (gfx::Point{8, 213})); // draw 0 has 1
    EXPECT_EQ(ComputeTrendWalk(history, 0, 374, 2).front(), (gfx::Point{8, 221}));
    EXPECT_EQ(ComputeTrendWalk(history, 373, 374, 6), (std::vector<gfx::Point>{{8, 213}}));
    EXPECT_EQ(ComputeTrendWalk(history, 373, 374, 1), (std::vector<gfx::Point>{{8, 221}}));
}

TEST(TrendWalk, StopsAfterSixHundredDraws) {
    const DrawHistory history = HistoryWithout(1000, 1);
    ASSERT_TRUE(ValidateHistory(history).Ok());
    const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 1000, 1);
    ASSERT_EQ(walk.size(), 600u);
    EXPECT_EQ(walk.back(), (gfx::Point{607, 820})); // 600 misses: 600 pixels down, off the view
    EXPECT_EQ(ComputeTrendWalk(history, 500, 1000, 1).back(), (gfx::Point{507, 720}));
    // Never past the history, whatever the limit says.
    EXPECT_EQ(ComputeTrendWalk(history, 990, 5000, 1).size(), 10u);
}

TEST(TrendWalk, SumsTheStepsOneDrawAtATimeAndTruncatesTowardZero) {
    // 35 hits in a row: 220 - 6.6 added 35 times is -10.999999999999877 in double, which
    // truncates to -10 (toward zero), where 220 - 35 x 6.6 = -11 exactly would give -11.
    const DrawHistory history = HistoryAlwaysWith(35, 9);
    const std::vector<gfx::Point> walk = ComputeTrendWalk(history, 0, 35, 9);
    ASSERT_EQ(walk.size(), 35u);
    EXPECT_EQ(walk[4], (gfx::Point{12, 187}));
    EXPECT_EQ(walk.back(), (gfx::Point{42, -10}));
}

} // namespace
} // namespace kr::test
