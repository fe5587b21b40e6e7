// The figures of the statistics on small histories whose answers are known by hand: a number in
// every draw, perfectly even counts, a hand-made gap sequence, a ticket equal to a stored draw,
// one combination drawn again and again, and the adjustments on a table worked out on paper.
// (The quantile definition has its own boundary tests beside the kernels.)
#include "stats/adjust.h"
#include "stats/combination_figures.h"
#include "stats/number_figures.h"
#include "stats/report.h"
#include "stats/shape_figures.h"
#include "stats/ticket_figures.h"
#include "tests/support/draw_records.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kr::stats {
namespace {

using testing::Numbers;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Draw t holds t+1 .. t+5, wrapping past 38: over 38 draws every number comes exactly 5 times.
DrawHistory EvenHistory() {
    DrawHistory history;
    for (int t = 0; t < 38; ++t) {
        const auto at = [t](int k) { return (t + k) % 38 + 1; };
        history.push_back(Numbers(at(0), at(1), at(2), at(3), at(4)));
    }
    return history;
}

// The figures without simulated histories, unless the options ask for them.
ReportOptions NoSimulation() {
    ReportOptions options;
    options.simulations = 0;
    return options;
}

StatsReport Report(const DrawHistory& history, const ReportOptions& options = NoSimulation()) {
    return ComputeStatsReport(history, DrawRange{0, history.size()}, options);
}

TEST(NumberFigures, PerfectlyEvenCountsHaveNoSpreadAtAll) {
    const StatsReport r = Report(EvenHistory());
    EXPECT_EQ(r.uniformity.chi2, 0.0);
    EXPECT_EQ(r.uniformity.chi2Corrected, 0.0);
    EXPECT_EQ(r.uniformity.df, 37);
    EXPECT_EQ(r.uniformity.p, 1.0);
    for (const NumberFigure& f : r.numbers) {
        EXPECT_EQ(f.count, 5) << f.number;
        EXPECT_DOUBLE_EQ(f.expected, 5.0);
        EXPECT_EQ(f.z, 0.0);
        // At the mean of Bin(38, 5/38) both tails hold more than half, so the doubled smaller
        // tail is capped at 1.
        EXPECT_EQ(f.p, 1.0);
        EXPECT_EQ(f.pHolm, 1.0);
        EXPECT_EQ(f.qBH, 1.0);
        EXPECT_FALSE(f.absent);
    }
}

TEST(NumberFigures, ANumberInEveryDrawAndANumberNeverDrawn) {
    DrawHistory history;
    for (int t = 0; t < 20; ++t) { // 1 always; 38 never
        history.push_back(Numbers(1, 2 + t % 30, 3 + (t + 7) % 30, 34, 35 + t % 3));
    }
    const StatsReport r = Report(history);
    const NumberFigure& one = r.numbers[0];
    EXPECT_EQ(one.count, 20);
    EXPECT_EQ(one.currentGap, 0);
    EXPECT_EQ(one.currentGapTail, 1.0);
    ASSERT_TRUE(one.longestGap.has_value());
    EXPECT_EQ(*one.longestGap, 0); // every skip is 0: two draws in a row
    // P(C >= 20) = p^20 is the smaller tail; doubled.
    EXPECT_NEAR(one.p / (2.0 * std::pow(5.0 / 38.0, 20)), 1.0, 1e-9);
    EXPECT_NEAR(one.z, (20 - 20 * 5.0 / 38) / std::sqrt(20 * 5.0 / 38 * 33.0 / 38), 1e-12);
    EXPECT_GT(one.count, one.bandAll95.hi);

    const NumberFigure& never = r.numbers[37];
    EXPECT_EQ(never.count, 0);
    EXPECT_TRUE(never.absent);
    EXPECT_EQ(never.currentGap, 20); // absent: the whole range
    EXPECT_NEAR(never.currentGapTail, std::pow(33.0 / 38.0, 20), 1e-15);
    EXPECT_FALSE(never.longestGap.has_value());
    // P(C <= 0) = (33/38)^20 = 0.0596..., doubled: 0.119...
    EXPECT_NEAR(never.p, 2.0 * std::pow(33.0 / 38.0, 20), 1e-12);
}

TEST(NumberFigures, AHandMadeGapSequence) {
    // 7 at positions 0, 3, 4, 9 (skips 2, 0, 4); 8 at 1 and 5 (skip 3, then 4 draws to the
    // end); 9 once at 2 (no skip); the rest fill the draws with 20..38.
    DrawHistory history;
    for (int t = 0; t < 10; ++t) {
        const int first = t == 0 || t == 3 || t == 4 || t == 9 ? 7
                          : t == 1 || t == 5                   ? 8
                          : t == 2                             ? 9
                                                               : 10;
        history.push_back(Numbers(first, 20 + t, 30 + t % 5, 36, 37 + t % 2));
    }
    const StatsReport r = Report(history);
    const NumberFigure& seven = r.numbers[6];
    EXPECT_EQ(seven.count, 4);
    EXPECT_EQ(seven.currentGap, 0);
    EXPECT_EQ(seven.longestGap, std::optional<int>(4));
    const NumberFigure& eight = r.numbers[7];
    EXPECT_EQ(eight.currentGap, 4);
    EXPECT_EQ(eight.longestGap, std::optional<int>(3));
    EXPECT_NEAR(eight.currentGapTail, std::pow(33.0 / 38.0, 4), 1e-15);
    const NumberFigure& nine = r.numbers[8];
    EXPECT_EQ(nine.currentGap, 7);
    EXPECT_FALSE(nine.longestGap.has_value()); // one occurrence: no gap between two
    EXPECT_FALSE(nine.absent);
}

// The bands on ranges small enough to work out: Bin(1, 5/38) has CDF 33/38 at 0, so both
// quantiles of one number's band are 0 and 1; Bin(0, p) is 0 always.
TEST(NumberFigures, BandsOfTinyRanges) {
    EXPECT_EQ(NumberBand(0), (CountBand{0, 0}));
    EXPECT_EQ(NumberBand(1), (CountBand{0, 1}));
    EXPECT_EQ(AllNumbersBand(1), (CountBand{0, 1}));
    // Bin(2, p): CDF(0) = (33/38)^2 = 0.754, CDF(1) = 1 - (5/38)^2 = 0.9827 >= 0.975.
    EXPECT_EQ(NumberBand(2), (CountBand{0, 1}));
    // 1 - 0.025/38 = 0.99934 > 0.9827, so the band of all 38 reaches 2.
    EXPECT_EQ(AllNumbersBand(2), (CountBand{0, 2}));
}

TEST(Adjustments, HolmAndBenjaminiHochbergWorkedOnPaper) {
    // Sorted: 0.005, 0.01, 0.03, 0.04 with m = 4.
    // Holm: 4 x 0.005 = 0.02, 3 x 0.01 = 0.03, 2 x 0.03 = 0.06, max(0.06, 1 x 0.04) = 0.06.
    // BH: 0.04 x 4/4 = 0.04, 0.03 x 4/3 = 0.04, 0.01 x 4/2 = 0.02, 0.005 x 4/1 = 0.02.
    const std::vector<double> p = {0.01, 0.04, kNaN, 0.03, 0.005};
    const std::vector<double> holm = HolmAdjust(p);
    const std::vector<double> bh = BenjaminiHochberg(p);
    const std::vector<double> holmWanted = {0.03, 0.06, kNaN, 0.06, 0.02};
    const std::vector<double> bhWanted = {0.02, 0.04, kNaN, 0.04, 0.02};
    ASSERT_EQ(holm.size(), p.size());
    ASSERT_EQ(bh.size(), p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (std::isnan(p[i])) { // a test not made takes no part and stays unmade
            EXPECT_TRUE(std::isnan(holm[i]));
            EXPECT_TRUE(std::isnan(bh[i]));
            continue;
        }
        EXPECT_NEAR(holm[i], holmWanted[i], 1e-15) << i;
        EXPECT_NEAR(bh[i], bhWanted[i], 1e-15) << i;
    }
    // Capped at 1.
    EXPECT_EQ(HolmAdjust(std::vector<double>{0.6, 0.7}), (std::vector<double>{1.0, 1.0}));
}

TEST(CombinationFigures, OneDrawAgainAndAgain) {
    const DrawHistory history(12, Numbers(5, 1, 4, 2, 3));
    const StatsReport r = Report(history);
    EXPECT_DOUBLE_EQ(r.pairs.expected, 12 * 20.0 / 1406.0);
    EXPECT_DOUBLE_EQ(r.triples.expected, 12 * 60.0 / 50616.0);
    EXPECT_EQ(r.pairs.neverDrawn, 703 - 10);
    EXPECT_EQ(r.triples.neverDrawn, 8436 - 10);
    ASSERT_EQ(r.pairs.top.size(), 20u);
    // The ten pairs of 1..5 first, in order; then count-0 pairs from (1, 6) on.
    const CombinationFigure& top = r.pairs.all[static_cast<std::size_t>(r.pairs.top[0])];
    EXPECT_EQ(top.numbers, (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(top.count, 12);
    // P(X >= 12) of Bin(12, c) is c^12.
    EXPECT_NEAR(top.p / std::pow(20.0 / 1406.0, 12), 1.0, 1e-9);
    EXPECT_EQ(r.pairs.all[static_cast<std::size_t>(r.pairs.top[9])].numbers,
              (std::array<int, 3>{4, 5, 0}));
    EXPECT_EQ(r.pairs.all[static_cast<std::size_t>(r.pairs.top[10])].numbers,
              (std::array<int, 3>{1, 6, 0}));
    const CombinationFigure& triple = r.triples.all[static_cast<std::size_t>(r.triples.top[0])];
    EXPECT_EQ(triple.numbers, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(triple.count, 12);
    // A combination never drawn has p = P(X >= 0) = 1.
    EXPECT_EQ(r.pairs.all[702].p, 1.0);
}

TEST(ShapeFigures, SumsOddAndConsecutiveAgainstTheirExactChances) {
    const DrawHistory history = {Numbers(1, 3, 5, 7, 9), Numbers(2, 4, 6, 8, 11),
                                 Numbers(10, 11, 20, 30, 38)};
    const ShapeFigures shape = ComputeShapeFigures(history);
    // Sums 25, 31, 109: mean 55, sample variance ((30)^2 + 24^2 + 54^2) / 2 = 2196.
    EXPECT_DOUBLE_EQ(shape.sums.mean, 55.0);
    EXPECT_DOUBLE_EQ(shape.sums.sd, std::sqrt(2196.0));
    EXPECT_EQ(shape.sums.expectedMean, 97.5);
    EXPECT_DOUBLE_EQ(shape.sums.expectedSd, std::sqrt(536.25));
    // Five odd numbers in the first draw, one (11) in each of the others.
    EXPECT_EQ(shape.odd[5].observed, 1);
    EXPECT_EQ(shape.odd[1].observed, 2);
    EXPECT_EQ(shape.odd[0].observed + shape.odd[2].observed + shape.odd[3].observed +
                  shape.odd[4].observed,
              0);
    // C(19,0) C(19,5) / C(38,5) = 11628 / 501942 for no odd number, and as many for five.
    EXPECT_NEAR(shape.odd[0].expected, 3 * 11628.0 / 501942.0, 1e-12);
    EXPECT_NEAR(shape.odd[5].expected, 3 * 11628.0 / 501942.0, 1e-12);
    EXPECT_EQ(shape.consecutive, 1); // only 10 11
    EXPECT_NEAR(shape.consecutiveExpected, 3 * (1.0 - 278256.0 / 501942.0), 1e-12);
}

TEST(TicketFigures, ATicketEqualToAStoredDraw) {
    DrawHistory history = EvenHistory(); // draw 10 holds 11..15
    ReportOptions options;
    options.ticket = Ticket{15, 11, 13, 12, 14};
    options.simulations = 0;
    const StatsReport r = ComputeStatsReport(history, DrawRange{5, 20}, options);
    ASSERT_TRUE(r.ticket.has_value());
    const TicketFigures& t = *r.ticket;
    EXPECT_EQ(t.numbers, (Ticket{11, 12, 13, 14, 15}));
    // Draws 5..19 hold t+1..t+5: draws 7..14 share 5 - |t - 10| numbers with 11..15 (3 at
    // t = 8 and 12, 4 at 9 and 11, 5 at 10).
    ASSERT_EQ(t.draws.size(), 5u);
    EXPECT_EQ(t.draws[2].index, 10);
    EXPECT_EQ(t.draws[2].matches, 5);
    EXPECT_EQ(t.draws[2].numbers.numbers, history[10].numbers);
    EXPECT_EQ(t.draws[0].index, 8);
    EXPECT_EQ(t.draws[0].matches, 3);
    EXPECT_EQ(t.bins[5].observed, 1);
    EXPECT_EQ(t.bins[4].observed, 2);
    EXPECT_EQ(t.bins[3].observed, 2);
    EXPECT_EQ(t.bins[0].observed + t.bins[1].observed + t.bins[2].observed, 10);
    ASSERT_EQ(t.matchesByDraw.size(), 15u);
    EXPECT_EQ(t.matchesByDraw[5], 5); // draw 10, the sixth of the range
    // C(5,5) C(33,0) / C(38,5) = 1 / 501942; C(5,0) C(33,5) / C(38,5) = 237336 / 501942.
    EXPECT_NEAR(t.bins[5].expected, 15.0 / 501942.0, 1e-15);
    EXPECT_NEAR(t.bins[0].expected, 15.0 * 237336.0 / 501942.0, 1e-12);
}

TEST(TestTable, TheNineNamesAndHolmOverTheTestsMade) {
    const std::vector<TestRow> rows =
        TestTable({0.01, 0.04, kNaN, 0.03, 0.005, kNaN, kNaN, kNaN, kNaN});
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].name, "uniformity");
    EXPECT_EQ(rows[8].name, "backtestHot");
    EXPECT_NEAR(rows[0].pHolm, 0.03, 1e-15);
    EXPECT_NEAR(rows[4].pHolm, 0.02, 1e-15);
    EXPECT_TRUE(std::isnan(rows[2].pHolm));
}

// Without simulated histories the report still carries the eight observed values, and the
// table of tests leaves the simulation's rows unmade; the back-test needs 200 draws before a
// draw, so 12 draws test none.
TEST(StatsReport, WithoutSimulationTheObservedValuesAndUnmadeRows) {
    const DrawHistory history(12, Numbers(5, 1, 4, 2, 3));
    ReportOptions options;
    options.simulations = 0;
    options.seed = 7;
    const StatsReport r = Report(history, options);
    EXPECT_EQ(r.simulation.histories, 0);
    EXPECT_EQ(r.simulation.seed, 7u);
    const std::vector<SimulatedStatistic>& s = r.simulation.statistics;
    ASSERT_EQ(s.size(), 8u);
    const char* names[] = {"largestCount", "leastCount",  "chi2",          "longestGap",
                           "gapChi2",      "largestPair", "largestTriple", "repeatChi2"};
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].name, names[i]);
        EXPECT_TRUE(std::isnan(s[i].p));
        EXPECT_TRUE(s[i].histogram.empty());
    }
    EXPECT_EQ(s[0].observed, 12);
    EXPECT_EQ(s[1].observed, 0);
    EXPECT_EQ(s[3].observed, 0);
    EXPECT_EQ(s[5].observed, 12);
    EXPECT_EQ(s[6].observed, 12);
    // E = 12 * 5/38; five numbers at 12 and 33 at 0.
    const double e = 12 * 5.0 / 38.0;
    EXPECT_NEAR(s[2].observed, (5 * (12 - e) * (12 - e) + 33 * e * e) / e, 1e-9);
    EXPECT_EQ(r.backtest.draws, 0);
    ASSERT_EQ(r.tests.size(), 9u);
    for (std::size_t i = 3; i < r.tests.size(); ++i) {
        EXPECT_TRUE(std::isnan(r.tests[i].p)) << r.tests[i].name;
    }
}

// With simulated histories the table of tests takes the simulation's p's, and the back-test's
// once there are draws with 200 before them.
TEST(StatsReport, TheTableTakesTheSimulationsAndTheBacktestsP) {
    const DrawHistory history = testing::Shipped();
    ReportOptions options;
    options.simulations = 99;
    options.threads = 2;
    const StatsReport r = ComputeStatsReport(history, DrawRange{150, history.size()}, options);
    EXPECT_EQ(r.simulation.histories, 99);
    EXPECT_EQ(r.backtest.draws, 174); // draws 200..373
    EXPECT_EQ(r.backtest.picks, 5);
    const auto p = [&r](const char* name) {
        for (const TestRow& row : r.tests) {
            if (row.name == name) {
                return row.p;
            }
        }
        return -1.0;
    };
    EXPECT_EQ(p("largestCount"), r.simulation.statistics[0].p);
    EXPECT_EQ(p("leastCount"), r.simulation.statistics[1].p);
    EXPECT_EQ(p("largestPair"), r.simulation.statistics[5].p);
    EXPECT_EQ(p("largestTriple"), r.simulation.statistics[6].p);
    EXPECT_EQ(p("backtestCold"), r.backtest.cold.p);
    EXPECT_EQ(p("backtestHot"), r.backtest.hot.p);
    for (const TestRow& row : r.tests) {
        EXPECT_FALSE(std::isnan(row.p)) << row.name;
        EXPECT_GE(row.pHolm, row.p) << row.name;
    }
}

// A simulation run later on the report's counts, as a window runs it after showing the other
// figures, gives the report of the same histories and seed computed at once: the same tests,
// Holm's adjustment across all nine, the same simulated figures. Only the simulated rows change.
TEST(StatsReport, ASimulationSetLaterGivesTheReportComputedWithIt) {
    const DrawHistory history = testing::Shipped();
    const DrawRange range{100, history.size()};
    ReportOptions with;
    with.simulations = 120;
    with.seed = 5;
    with.threads = 3;
    const StatsReport direct = ComputeStatsReport(history, range, with);
    StatsReport later = ComputeStatsReport(history, range, NoSimulation());
    for (const TestRow& row : later.tests) {
        EXPECT_EQ(std::isnan(row.p), IsSimulatedTest(row.name)) << row.name;
    }
    SimulationOptions run;
    run.histories = 120;
    run.seed = 5;
    run.threads = 1;
    SetSimulation(later, Simulate(later.counts, run));
    ASSERT_EQ(later.tests.size(), direct.tests.size());
    for (std::size_t i = 0; i < direct.tests.size(); ++i) {
        EXPECT_EQ(later.tests[i].name, direct.tests[i].name);
        EXPECT_EQ(later.tests[i].p, direct.tests[i].p) << direct.tests[i].name;
        EXPECT_EQ(later.tests[i].pHolm, direct.tests[i].pHolm) << direct.tests[i].name;
        EXPECT_FALSE(std::isnan(later.tests[i].p)) << direct.tests[i].name;
    }
    EXPECT_EQ(later.simulation.histories, 120);
    EXPECT_EQ(later.simulation.seed, 5u);
    ASSERT_EQ(later.simulation.statistics.size(), direct.simulation.statistics.size());
    for (std::size_t i = 0; i < direct.simulation.statistics.size(); ++i) {
        const SimulatedStatistic& a = later.simulation.statistics[i];
        const SimulatedStatistic& b = direct.simulation.statistics[i];
        EXPECT_EQ(a.median, b.median) << b.name;
        EXPECT_TRUE(a.p == b.p || (std::isnan(a.p) && std::isnan(b.p))) << b.name;
    }
}

// Only a finished run on the report's own draws can stand in for its simulation.
TEST(StatsReport, ASimulationOfOtherDrawsOrACancelledOneIsRefused) {
    const DrawHistory history = testing::Shipped();
    StatsReport report = ComputeStatsReport(history, DrawRange{0, history.size()}, NoSimulation());
    const std::vector<TestRow> before = report.tests;
    SimulationOptions run;
    run.histories = 20;
    const StatsReport other =
        ComputeStatsReport(history, DrawRange{0, history.size() - 1}, NoSimulation());
    EXPECT_THROW(SetSimulation(report, Simulate(other.counts, run)), std::invalid_argument);
    const std::atomic<bool> cancelled{true};
    run.cancel = &cancelled;
    const SimulationResult stopped = Simulate(report.counts, run);
    ASSERT_TRUE(stopped.cancelled);
    EXPECT_THROW(SetSimulation(report, stopped), std::invalid_argument);
    // Nothing of the report changed.
    EXPECT_EQ(report.simulation.histories, 0);
    ASSERT_EQ(report.tests.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(report.tests[i].p == before[i].p ||
                    (std::isnan(report.tests[i].p) && std::isnan(before[i].p)));
    }
}

} // namespace
} // namespace kr::stats
