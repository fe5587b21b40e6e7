// The words under the mouse on the Frequency Analyzer: which bar a point hits (its column,
// x +- 7, over the chart's height) and the text of that bar, checked against the figures the
// view paints from and the band the statistics library gives, and against a hand-known line
// of the shipped history.
#include "app/hover_text.h"
#include "core/commands.h"
#include "shell/chart_parts.h"
#include "stats/number_figures.h"
#include "tests/views/view_program.h"
#include "archives/frequency_chart.h"
#include "core/draw_calendar.h"
#include "views/frequency_analysis.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <string>

namespace kr::test {
namespace {

// The value 0 is free to mean a miss because bar numbers start at 1; the test maps an empty result
// to it with value_or(0).
struct HitCase {
    int x;
    int y;
    int number; // 0: no bar
};

// The cases pin the edges from both sides. BarX(1) + 7 still hits 1 and BarX(1) + 8 already hits
// 2, so neighbouring columns touch without a gap; 8 left of bar 1 or right of bar 38 hits nothing.
// Vertically, 5 and 356 are the last hits, 4 and 357 the first misses.
TEST(BarNumberAt, ABarIsHitAnywhereInItsColumn) {
    const HitCase cases[] = {
        {BarX(1), 200, 1},       {BarX(1) - 7, 200, 1},  {BarX(1) - 8, 200, 0},
        {BarX(1) + 7, 200, 1},   {BarX(1) + 8, 200, 2},  {BarX(17), 5, 17},
        {BarX(17), 356, 17},     {BarX(17), 4, 0},       {BarX(17), 357, 0},
        {BarX(38) + 7, 100, 38}, {BarX(38) + 8, 100, 0}, {30, 200, 0},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(BarNumberAt(c.x, c.y).value_or(0), c.number) << c.x << ", " << c.y;
    }
}

class FrequencyHover : public ::testing::Test, protected ViewProgram {};

// Count and band are literals here, so an error in the figures or the band cannot cancel out as it
// could in the next test, which calls the same functions for its expectation. The expected value
// is 200 * 5 / 38 = 26.32, shown as 26.3.
TEST_F(FrequencyHover, TheShippedHistorysNumber17OverThePast200Draws) {
    OpenView(idFrequencyAnalyses);
    ASSERT_EQ(state().drawsToTest, 1);
    EXPECT_EQ(FrequencyHoverText(state(), BarX(17), 300).value_or("<none>"),
              "17: drawn 30 times in the past 200 draws (chance alone: 26.3 expected, "
              "17\u201336 for one number)");
    EXPECT_FALSE(FrequencyHoverText(state(), 30, 300));
}

struct SpanCase {
    int drawsToTest;
    int draws;
    const char* expected; // n * 5 / 38 to one decimal
};

TEST_F(FrequencyHover, EveryBarOfEverySpanSaysItsCountAndWhatChanceGives) {
    OpenView(idFrequencyAnalyses);
    const SpanCase spans[] = {
        {1, 200, "26.3"}, {2, 100, "13.2"}, {3, 50, "6.6"}, {4, 25, "3.3"}, {5, 10, "1.3"}};
    for (const SpanCase& s : spans) {
        // The span is set in the state without pressing a button, so the text has to follow the
        // state passed in, not the last paint.
        state().drawsToTest = static_cast<std::int16_t>(s.drawsToTest);
        const FrequencyFigures f = ComputeFrequencyFigures(state().recentDraws, s.drawsToTest);
        // The band depends on the number of draws alone, so one value serves all 38 numbers of a
        // span.
        const stats::CountBand band = stats::NumberBand(s.draws);
        EXPECT_LE(band.lo, band.hi);
        for (int n = 1; n <= 38; ++n) {
            const int count = f.counts[static_cast<std::size_t>(n)];
            // Only a count of 1 takes the singular; a number not drawn in the span reads "0
            // times".
            const std::string expected =
                std::to_string(n) + ": drawn " + std::to_string(count) +
                (count == 1 ? " time" : " times") + " in the past " + std::to_string(s.draws) +
                " draws (chance alone: " + s.expected + " expected, " + std::to_string(band.lo) +
                "\u2013" + std::to_string(band.hi) + " for one number)";
            // Three pixels off the bar's centre is still inside its column.
            EXPECT_EQ(FrequencyHoverText(state(), BarX(n) + 3, 100).value_or("<none>"), expected)
                << "span " << s.drawsToTest << ", number " << n;
        }
    }
}

TEST_F(FrequencyHover, TheFrequencyChartCountsTheDrawsUpToTheSelectedOne) {
    const DrawHistory& history = main().App().Store().History();
    // Draw indices start at 0 and the selected draw is counted too, so these give 374, 201 and 1
    // draws; the last one exercises the singular "1 draw".
    for (const std::int32_t last : {373, 200, 0}) {
        // Working on a copy leaves the program's own state untouched.
        AppState chart = state();
        chart.viewMode = ModeNumber(ViewMode::FrequencyChart);
        chart.selectedDraw = last;
        const NumberCounts counts = CountDrawnNumbers(history, last);
        const int draws = last + 1;
        const stats::CountBand band = stats::NumberBand(draws);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.1f", draws * 5.0 / 38.0);
        for (int n : {1, 17, 38}) {
            const int count = counts[static_cast<std::size_t>(n)];
            EXPECT_EQ(HoverTextOf(chart, history, BarX(n), 200).value_or("<none>"),
                      std::to_string(n) + ": drawn " + std::to_string(count) +
                          (count == 1 ? " time" : " times") + " in the " +
                          std::to_string(draws) + (draws == 1 ? " draw" : " draws") + " up to " +
                          FormatDrawDate(ComputeDrawDate(last), " ") + " (chance alone: " +
                          expected + " expected, " + std::to_string(band.lo) + "\u2013" +
                          std::to_string(band.hi) + " for one number)")
                << last << ", " << n;
        }
    }
    // By hand: 373 is Wednesday February 26, 1997, the 374th draw; 374 * 5 / 38 = 49.21.
    AppState chart = state();
    chart.viewMode = ModeNumber(ViewMode::FrequencyChart);
    chart.selectedDraw = 373;
    // The search text stops before the band, so this check fixes the number of draws, the date and
    // the expected value only.
    const std::string text = HoverTextOf(chart, history, BarX(17), 200).value_or("");
    EXPECT_NE(text.find("in the 374 draws up to Wednesday February 26, 1997 (chance alone: "
                        "49.2 expected, "),
              std::string::npos)
        << text;
    EXPECT_FALSE(HoverTextOf(chart, history, 30, 200));
    // The point still lies on bar 17, so the empty result comes from the mode alone.
    chart.viewMode = ModeNumber(ViewMode::RandomGenerator);
    EXPECT_FALSE(HoverTextOf(chart, history, BarX(17), 200)); // a view without figures
}

} // namespace
} // namespace kr::test
