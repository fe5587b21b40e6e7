// The words under the mouse on the Conjunction and Regression Analyzers, the 'OVERDUE' chart,
// Patterns, the Skipping Habit Table and the Trend Graph: one line of the shipped history
// written out by hand for each (the figures the views' own edge cases give), and every bar or
// cell checked against the views' figure functions, the store and the statistics library.
#include "app/hover_text.h"
#include "app/pointer_target.h"
#include "archives/trend_graph.h"
#include "core/commands.h"
#include "shell/chart_parts.h"
#include "stats/chance_figures.h"
#include "tests/views/view_program.h"
#include "views/conjunction_analysis.h"
#include "views/overdue_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace kr::test {
namespace {

class HoverViews : public ::testing::Test, protected ViewProgram {
protected:
    const DrawHistory& history() { return main().App().Store().History(); }
    std::string At(int x, int y) { return HoverTextOf(state(), history(), x, y).value_or("<none>"); }
};

std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string Band(const stats::CountBand& b) {
    return std::to_string(b.lo) + "\u2013" + std::to_string(b.hi);
}

TEST_F(HoverViews, ConjunctionPairsAgainstBinomialOfTheDrawsThatHoldTheTestedNumber) {
    OpenView(idConjunctionAnalyses);
    state().testedNumber = 7;
    // By hand: 7 is in 26 of the past 200 draws, 24 in 6 of them (the largest count);
    // 26 * 4/37 = 2.81, and Bin(26, 4/37) has q(0.025) = 0 and q(0.975) = 6.
    EXPECT_EQ(At(BarX(24), 200), "24 with 7: together in 6 of the 26 draws of the past 200 that "
                                 "hold 7 (chance alone: 2.8 expected, 0\u20136 for one number)");
    EXPECT_EQ(At(BarX(7), 200), "<none>"); // the tested number has no bar
    for (int span = 1; span <= 5; ++span) {
        state().drawsToTest = static_cast<std::uint16_t>(span);
        const ConjunctionFigures f = ComputeConjunctionFigures(state().recentDraws, 7, span);
        for (int m = 1; m <= 38; ++m) {
            if (m == 7) {
                continue;
            }
            const std::string text = At(BarX(m) - 7, 100);
            if (f.drawn == 0) {
                EXPECT_EQ(text, std::to_string(m) + " with 7: never together, for 7 is in none of "
                                                    "the past 10 draws (chance alone gives "
                                                    "nothing to compare)");
                continue;
            }
            EXPECT_EQ(text, std::to_string(m) + " with 7: together in " +
                                std::to_string(f.counts[static_cast<std::size_t>(m)]) + " of the " +
                                std::to_string(f.drawn) + (f.drawn == 1 ? " draw" : " draws") +
                                " of the past " + std::to_string(spanLength[span]) +
                                " that hold 7 (chance alone: " + OneDecimal(f.drawn * 4.0 / 37.0) +
                                " expected, " +
                                Band(stats::BinomialBand(f.drawn, stats::kPartnerChance)) +
                                " for one number)")
                << "span " << span << ", number " << m;
        }
    }
}

TEST_F(HoverViews, RegressionRowsSayEachFigureWithWhatChanceGives) {
    OpenView(idRegressionAnalyses);
    ASSERT_EQ(state().testedNumber, 1);
    // The view's figures for 1 over the past 200 draws: factor 0.08, correlation 0.0132, its
    // square 0.017 %, frequency 14.00 % (28 draws). By chance alone the factor has the
    // deviation 1000 sqrt(p q / 666650) = 0.414, the correlation 1 / sqrt(199) = 0.0709, and
    // the square's expectation is 100 / 199 = 0.503 %.
    EXPECT_EQ(At(50, 20), "Past 200 Draws: 1 drawn in 28 of the 200 draws, 14.00 % against "
                          "13.16 % (chance alone: 26.3 expected, 17\u201336 for one number)");
    EXPECT_EQ(At(500, 20), At(50, 20));
    EXPECT_EQ(At(200, 20), "Past 200 Draws: regression factor 0.08, 1000 times the slope of the "
                           "least-squares line of drawn-or-not against the draw's place; above "
                           "0, 1 came more often towards the present (chance alone: 0 expected, "
                           "0.41 standard deviation)");
    EXPECT_EQ(At(300, 20), "Past 200 Draws: correlation 0.0132 of drawn-or-not with the draw's "
                           "place, its square 0.017 % (chance alone: 0 expected, 0.0709 standard "
                           "deviation; square 0.503 % expected)");
    // Past 10 draws: -30.30, -0.2901 and 8.418 %; 1000 sqrt(p q / 82.5) = 37.22, 1/3, 100/9.
    EXPECT_NE(At(200, 80).find("regression factor -30.30, "), std::string::npos) << At(200, 80);
    EXPECT_NE(At(200, 80).find("(chance alone: 0 expected, 37.22 standard deviation)"),
              std::string::npos);
    EXPECT_EQ(At(300, 80), "Past 10 Draws: correlation -0.2901 of drawn-or-not with the draw's "
                           "place, its square 8.418 % (chance alone: 0 expected, 0.3333 standard "
                           "deviation; square 11.111 % expected)");
    // 7 is in none of the past 10 draws: no correlation to speak of.
    state().testedNumber = 7;
    EXPECT_EQ(At(300, 80), "Past 10 Draws: no correlation: 7 is in none of the 10 draws");
    // A slot of the chart: the newest draw.
    EXPECT_EQ(At(618, 200), "Slot 200, Wednesday February 26, 1997 (draw 374 of 374): 6 24 25 26 "
                            "36; 7 not drawn");
    state().testedNumber = 36;
    EXPECT_EQ(At(617, 300), "Slot 200, Wednesday February 26, 1997 (draw 374 of 374): 6 24 25 26 "
                            "36; 36 drawn");
}

// The rating the weighted counts of a text give, before the shift: sum k (b - c_k / d_k).
double RatingOfCounts(const int (&c)[5]) {
    double rating = 0.0;
    for (int k = 1; k <= 5; ++k) {
        rating = rating - k * (c[k - 1] / static_cast<double>(overdueDivisor[k]) - kOverdueBaseRate);
    }
    return rating;
}

TEST_F(HoverViews, OverdueBarsSayTheirRatingAndTheBlockCountsBehindIt) {
    OpenView(idOverdueChart);
    // By hand: 4 has the greatest bar, 328 pixels, 328 / 33 = 9.94; 15 one of 48 (1.45).
    EXPECT_NE(At(BarX(4), 200).find("4: rated 9.9 on the chart's scale 0\u201310 (a bar of 328 pixels"),
              std::string::npos)
        << At(BarX(4), 200);
    EXPECT_EQ(At(BarX(15), 200),
              "15: rated 1.5 on the chart's scale 0\u201310 (a bar of 48 pixels, 33 a step; 0 the "
              "hottest number, 10 the coldest). A weighted count, not a chance: drawn 15, 7, 5, "
              "1, 4 times in the blocks of 100, 50, 25, 15 and 10 draws up to the newest (chance "
              "alone: 13.2, 6.6, 3.3, 2.0, 1.3 expected)");
    // Every bar's counts give back the rating the chart draws, once shifted by the least.
    const OverdueFigures f = ComputeOverdueFigures(state().recentDraws);
    double raw[39] = {};
    double least = 0.0;
    for (int n = 1; n <= 38; ++n) {
        const std::string text = At(BarX(n), 100);
        int c[5] = {};
        const std::size_t at = text.find("drawn ");
        ASSERT_NE(at, std::string::npos) << text;
        ASSERT_EQ(std::sscanf(text.c_str() + at, "drawn %d, %d, %d, %d, %d times", &c[0], &c[1],
                              &c[2], &c[3], &c[4]),
                  5)
            << text;
        raw[n] = RatingOfCounts(c);
        least = std::min(least, raw[n]);
        const int height = OverdueBarHeight(f.ratings[static_cast<std::size_t>(n)], f.scale);
        EXPECT_NE(text.find("(a bar of " + std::to_string(height) + " pixels"), std::string::npos)
            << text;
    }
    for (int n = 1; n <= 38; ++n) {
        EXPECT_NEAR(raw[n] - least, f.ratings[static_cast<std::size_t>(n)], 1e-12) << n;
    }
}

TEST_F(HoverViews, APatternsCellGivesItsDrawAsTheStoreHoldsIt) {
    OpenView(idPatterns);
    // By hand: the oldest column holds 1, 9, 12, 32 and 37, the newest 6, 24, 25, 26 and 36.
    EXPECT_EQ(At(20, 36), "Tuesday April 11, 1995 (draw 175 of 374): 1 9 12 32 37; 1 drawn");
    EXPECT_EQ(At(617, 250), "Wednesday February 26, 1997 (draw 374 of 374): 6 24 25 26 36; 28 "
                            "not drawn");
    for (int slot = 1; slot <= 200; slot += 13) {
        const int x = 3 * slot + 17;
        const std::optional<PointerTarget> t = PointerTargetAt(state(), history(), x, 100);
        ASSERT_TRUE(t);
        const DrawRecord& draw = history()[static_cast<std::size_t>(t->drawIndex)];
        EXPECT_EQ(draw, state().recentDraws.Slot(slot));
        const std::string text = At(x, 100);
        std::array<std::uint8_t, 5> sorted = draw.numbers;
        std::sort(sorted.begin(), sorted.end());
        std::string numbers;
        for (std::uint8_t n : sorted) {
            numbers += " " + std::to_string(n);
        }
        EXPECT_NE(text.find("(draw " + std::to_string(t->drawIndex + 1) + " of 374):" + numbers +
                            "; " + std::to_string(t->number)),
                  std::string::npos)
            << text;
    }
}

TEST_F(HoverViews, SkipCellsSayTheGapHowOftenAndWhatChanceGives) {
    OpenView(idSkippingHabit);
    ASSERT_EQ(state().testedNumber, 1);
    const DrawHistory& h = history();
    const auto chance = stats::ExpectedSkipTable(374, 200, stats::kNumberChance);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", chance[5]);
    // By hand: 1 over the past 200 draws has six gaps of 5 draws and one of 32.
    EXPECT_EQ(At(40 * 5 + 150, 70), std::string("1: a gap of 5 draws in a row without it, 6 times "
                                                 "in the past 200 draws, the current run counted "
                                                 "too (chance alone: ") +
                                         expected + " expected)");
    EXPECT_NE(At(40 * 2 + 150, 30 * 3 + 70).find("a gap of 32 draws in a row without it, 1 time "),
              std::string::npos);
    // 7 over the past 10 draws: only the current run of 13.
    state().testedNumber = 7;
    state().drawsToTest = 5;
    EXPECT_NE(At(40 * 3 + 150, 30 + 70).find("7: a gap of 13 draws in a row without it, 1 time in "
                                             "the past 10 draws"),
              std::string::npos);
    // Every cell of every span against the table the view counts and the expectation.
    for (int span = 1; span <= 6; ++span) {
        state().drawsToTest = static_cast<std::uint16_t>(span);
        const int n = SkipSpanLength(span, 374);
        const SkipTable table = CountSkips(SkipDrawsHeld(h, 374), 7, n);
        const auto e = stats::ExpectedSkipTable(374, n, stats::kNumberChance);
        for (int r = 0; r < 10; ++r) {
            for (int k = 0; k < 10; ++k) {
                const int g = 10 * r + k;
                const std::string text = At(40 * k + 139, 30 * r + 63);
                const int count = table[static_cast<std::size_t>(g)];
                std::snprintf(expected, sizeof expected, "%.2f", e[static_cast<std::size_t>(g)]);
                EXPECT_NE(text.find(", " + std::to_string(count) + (count == 1 ? " time" : " times") +
                                    " in " +
                                    (span == 6 ? std::string("all 374 draws since October 7, 1992")
                                               : "the past " + std::to_string(n) + " draws")),
                          std::string::npos)
                    << text;
                EXPECT_NE(text.find(std::string("(chance alone: ") + expected + " expected)"),
                          std::string::npos)
                    << text;
            }
        }
    }
    EXPECT_NE(At(40 * 9 + 139, 30 * 9 + 63).find("a gap of 99 or more draws"), std::string::npos);
    EXPECT_NE(At(139, 63).find("drawn again in the next draw (a gap of 0)"), std::string::npos);
}

TEST_F(HoverViews, TrendPointsSayTheirDrawTheLinesHeightAndTheCountAgainstChance) {
    OpenView(idArchives);
    ASSERT_TRUE(desktop().ClickButton(*desktop().Top(), idOpenSecondLevel));
    ASSERT_EQ(state().viewMode, ModeNumber(ViewMode::TrendGraph));
    ASSERT_EQ(state().selectedDraw, 0);
    // By hand: from the first draw, 1 is in 53 of the 374 draws and the walk ends at
    // (381, 191), (220 - 191) / 18 = +1.6 on the scale; 14 (63 draws) ends at 115, +5.8;
    // 5 (33 draws) at 343, -6.8.
    EXPECT_EQ(At(381, 200),
              "Wednesday February 26, 1997 (draw 374 of 374): 6 24 25 26 36; 1 not drawn. The line "
              "is at +1.6 on the scale after 374 draws: 1 drawn 53 times (chance alone: 49.2 "
              "expected, 37\u201362 for one number); by chance alone it stays level on average");
    state().testedNumber = 14;
    EXPECT_NE(At(381, 200).find("is at +5.8 on the scale after 374 draws: 14 drawn 63 times"),
              std::string::npos);
    state().testedNumber = 5;
    EXPECT_NE(At(384, 10).find("is at -6.8 on the scale after 374 draws: 5 drawn 33 times"),
              std::string::npos);
    // The first point: the first draw holds 1, 10, 18, 29 and 33.
    state().testedNumber = 1;
    EXPECT_NE(At(8, 220).find("Wednesday October 7, 1992 (draw 1 of 374): 1 10 18 29 33; 1 drawn. The "
                              "line is at +0.4 on the scale after 1 draw: 1 drawn 1 time"),
              std::string::npos)
        << At(8, 220);
    // Every point's height is the walk's, and its count the store's.
    const std::vector<gfx::Point> walk = ComputeTrendWalk(history(), 0, 374, 1);
    int hits = 0;
    for (std::size_t j = 0; j < walk.size(); ++j) {
        const DrawRecord& d = history()[j];
        hits += static_cast<int>(std::count(d.numbers.begin(), d.numbers.end(), 1));
        char value[32];
        const double v = (220.0 - walk[j].y) / 18.0;
        std::snprintf(value, sizeof value, "%+.1f", v);
        std::string shown = value;
        if (shown == "-0.0" || shown == "+0.0") {
            shown = "+0.0";
        }
        const std::string text = At(walk[j].x, 200);
        EXPECT_NE(text.find("is at " + shown + " on the scale after " + std::to_string(j + 1) +
                            (j == 0 ? " draw" : " draws") + ": 1 drawn " + std::to_string(hits) +
                            (hits == 1 ? " time" : " times")),
                  std::string::npos)
            << text;
    }
}

TEST_F(HoverViews, NothingIsSaidOffTheTargetsOrInViewsWithoutFigures) {
    OpenView(idRandomGenerator);
    for (int x = 0; x < 640; x += 9) {
        EXPECT_EQ(At(x, 200), "<none>") << x;
    }
    desktop().ClickButton(*desktop().Top(), idExitView);
    OpenView(idSkippingHabit);
    EXPECT_EQ(At(120, 200), "<none>"); // the row headings
    EXPECT_EQ(At(300, 50), "<none>");  // the column headings
}

} // namespace
} // namespace kr::test
