// The draws behind a view's figure: each list against the figure functions the views paint
// from and against the store's draws, over a six-draw history whose answers are worked out by
// hand, over made-up histories shorter and longer than the 200 recent slots, and over the
// shipped history.
#include "app/draws_behind.h"

#include "app/exports.h"
#include "archives/frequency_chart.h"
#include "archives/trend_graph.h"
#include "core/draw_calendar.h"
#include "core/draw_store.h"
#include "views/conjunction_analysis.h"
#include "views/frequency_analysis.h"
#include "views/overdue_analysis.h"
#include "views/regression_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kr::test {
namespace {

// The program's state over `history`, as the main window builds it.
AppState StateOf(const DrawHistory& history, int tested = 1, int span = 1) {
    AppState state;
    const DrawStore store(history);
    state.recentDraws = store.Recent(state.drawCount);
    state.testedNumber = static_cast<std::int16_t>(tested);
    state.drawsToTest = static_cast<std::uint16_t>(span);
    return state;
}

// Five distinct numbers a draw, from a seeded linear congruential walk (same on every build).
DrawHistory MadeUpHistory(int draws, std::uint32_t seed) {
    DrawHistory history;
    std::uint32_t x = seed;
    for (int d = 0; d < draws; ++d) {
        DrawRecord record;
        int taken = 0;
        while (taken < kNumbersPerDraw) {
            x = x * 1664525u + 1013904223u;
            const auto n = static_cast<std::uint8_t>((x >> 16) % kHighestNumber + 1);
            if (std::find(record.numbers.begin(), record.numbers.begin() + taken, n) ==
                record.numbers.begin() + taken) {
                record.numbers[static_cast<std::size_t>(taken++)] = n;
            }
        }
        history.push_back(record);
    }
    return history;
}

DrawHistory Shipped() {
    const std::span<const DrawRecord> shipped = ShippedHistory();
    return {shipped.begin(), shipped.end()};
}

// Six draws, small enough to work every list out by hand.
DrawHistory HandHistory() {
    return {{{1, 2, 3, 4, 5}},   {{7, 8, 9, 10, 11}},  {{1, 7, 20, 30, 38}},
            {{2, 8, 21, 31, 37}}, {{7, 12, 13, 14, 15}}, {{1, 2, 7, 16, 17}}};
}

std::vector<std::int32_t> Indices(const DrawsBehindList& list) {
    std::vector<std::int32_t> indices;
    for (const DrawsBehindRow& row : list.rows) {
        indices.push_back(row.drawIndex.value_or(-1));
    }
    return indices;
}

std::size_t Column(const DrawsBehindList& list, const std::string& name) {
    const auto at = std::find(list.columns.begin(), list.columns.end(), name);
    EXPECT_NE(at, list.columns.end()) << name;
    return static_cast<std::size_t>(at - list.columns.begin());
}

// Every draw row of `list` shows the store's draw at its index, the numbers in `marked`
// (and only those) counted, and the rows run oldest first.
void ExpectStoreRows(const DrawsBehindList& list, const DrawHistory& history,
                     const std::vector<int>& marked) {
    const std::size_t index = Column(list, "Index");
    std::int32_t previous = -1;
    for (const DrawsBehindRow& row : list.rows) {
        ASSERT_TRUE(row.drawIndex.has_value());
        ASSERT_EQ(row.cells.size(), list.columns.size());
        const std::int32_t i = *row.drawIndex;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, static_cast<std::int32_t>(history.size()));
        EXPECT_GT(i, previous);
        previous = i;
        EXPECT_EQ(row.cells[index].text, std::to_string(i));
        EXPECT_EQ(row.cells[index + 1].text, FormatIsoDate(ComputeDrawDate(i)));
        for (int j = 0; j < kNumbersPerDraw; ++j) {
            const DrawsBehindCell& cell = row.cells[index + 2 + static_cast<std::size_t>(j)];
            const int number = history[static_cast<std::size_t>(i)].Number(j + 1);
            EXPECT_EQ(cell.text, std::to_string(number)) << "draw " << i;
            EXPECT_EQ(cell.counted,
                      std::find(marked.begin(), marked.end(), number) != marked.end());
        }
    }
}

// A skipped draw as the gap lists name it: its index and date.
std::string At(std::int32_t index) {
    return std::to_string(index) + " (" + FormatIsoDate(ComputeDrawDate(index)) + ")";
}

struct HandCase {
    const char* what;
    DrawsBehindList list;
    std::vector<std::int32_t> indices;
};

TEST(DrawsBehind, TheHandWorkedListsOfSixDraws) {
    const DrawHistory h = HandHistory();
    AppState tested7 = StateOf(h, 7, 1);
    AppState span5 = StateOf(h, 7, 5);
    AppState chart = StateOf(h, 7, 1);
    chart.selectedDraw = 3;
    const HandCase cases[] = {
        {"frequency 7", FrequencyDrawsBehind(tested7, 7), {1, 2, 4, 5}},
        {"frequency 38", FrequencyDrawsBehind(tested7, 38), {2}},
        {"frequency 6", FrequencyDrawsBehind(tested7, 6), {}},
        {"frequency of span 6", FrequencyDrawsBehind(StateOf(h, 7, 6), 7), {}},
        {"conjunction 7 and 1", ConjunctionDrawsBehind(tested7, 1), {2, 5}},
        {"conjunction 7 and 8", ConjunctionDrawsBehind(tested7, 8), {1}},
        {"conjunction 7 itself", ConjunctionDrawsBehind(tested7, 7), {1, 2, 4, 5}},
        {"regression span 5", RegressionDrawsBehind(span5, 5), {1, 2, 4, 5}},
        {"patterns slot 197", PatternsDrawsBehind(tested7, 197, 20), {2}},
        {"patterns blank slot", PatternsDrawsBehind(tested7, 100, 20), {}},
        {"chart up to draw 3, 2", FrequencyChartDrawsBehind(chart, h, 2), {0, 3}},
        {"chart up to draw 3, 7", FrequencyChartDrawsBehind(chart, h, 7), {1, 2}},
    };
    for (const HandCase& c : cases) {
        EXPECT_EQ(Indices(c.list), c.indices) << c.what;
    }
    // Conjunction marks both numbers; regression names the slots 196, 197, 199, 200 of span 5
    // (slots 191..200) and their positions 6, 7, 9, 10.
    ExpectStoreRows(ConjunctionDrawsBehind(tested7, 1), h, {7, 1});
    const DrawsBehindList regression = RegressionDrawsBehind(span5, 5);
    std::vector<std::string> places;
    for (const DrawsBehindRow& row : regression.rows) {
        places.push_back(row.cells[0].text + "/" + row.cells[1].text);
    }
    EXPECT_EQ(places, (std::vector<std::string>{"196/6", "197/7", "199/9", "200/10"}));
}

TEST(DrawsBehind, TheHandWorkedGapsOfSixDraws) {
    const DrawHistory h = HandHistory();
    // 7 appears at 1, 2, 4 and 5: gaps 1 (draw 0 skipped), 0, 1 (draw 3 skipped), 0, and no
    // current run. 38 appears at 2 only: the gap of 2 before it and the current run of 3.
    struct Case {
        int tested;
        int span;
        int cell;
        std::vector<std::vector<std::string>> rows; // gap, first, last skipped, ending index
    };
    const std::vector<Case> cases = {
        {7, 6, 1, {{"1", At(0), At(0), "1"},
                   {"1", At(3), At(3), "4"}}},
        {7, 6, 0, {{"0", "none", "none", "2"}, {"0", "none", "none", "5"}}},
        {7, 6, 2, {}},
        {38, 6, 2, {{"2", At(0), At(1), "2"}}},
        {38, 6, 3, {{"3", At(3), At(5), ""}}},
        // Span 10 of six draws counts every appearance too; a span of 0 the current run only.
        {38, 5, 2, {{"2", At(0), At(1), "2"}}},
        {38, 7, 2, {}},
        {38, 7, 3, {{"3", At(3), At(5), ""}}},
    };
    for (const Case& c : cases) {
        const DrawsBehindList list = SkippingHabitDrawsBehind(StateOf(h, c.tested, c.span), h, c.cell);
        std::vector<std::vector<std::string>> rows;
        for (const DrawsBehindRow& row : list.rows) {
            rows.push_back({row.cells[0].text, row.cells[1].text, row.cells[2].text,
                            row.cells[Column(list, "Index")].text});
        }
        EXPECT_EQ(rows, c.rows) << c.tested << " span " << c.span << " cell " << c.cell;
    }
}

TEST(DrawsBehind, TheHandWorkedRatingAndTrendPointOfSixDraws) {
    const DrawHistory h = HandHistory();
    const AppState state = StateOf(h, 7, 1);
    // All six draws lie in block 5 (slots 191..200, divisor 10, weight 5); blocks 1..4 count
    // nothing. Unshifted: 15b - 5c/10 with b = 1/195; 7 (c = 4) is least and shifts to 0,
    // 1 (c = 3) rates 0.5 and 38 (c = 1) 1.5.
    const struct {
        int number;
        double rating;
    } ratings[] = {{7, 0.0}, {1, 0.5}, {38, 1.5}, {6, 2.0}};
    for (const auto& r : ratings) {
        const DrawsBehindList list = OverdueDrawsBehind(state, r.number);
        ASSERT_EQ(list.rows.size(), 7u); // five blocks, the shift, the rating
        EXPECT_NEAR(std::stod(list.rows.back().cells.back().text), r.rating, 1e-12) << r.number;
        EXPECT_TRUE(list.rows.back().cells.back().counted);
        EXPECT_EQ(list.rows[4].cells[Column(list, "Count")].text,
                  std::to_string((r.number == 7) ? 4 : (r.number == 1) ? 3 : (r.number == 38) ? 1 : 0));
    }
    // The trend from draw 1: 7 is in draws 1 and 2, not 3, so draw 3's point is x 10 and
    // y = 220 - 6.6 - 6.6 + 1 = 207.8, drawn at 207, after 2 hits in 3 draws.
    AppState trend = state;
    trend.selectedDraw = 1;
    trend.drawLimit = 6;
    const DrawsBehindList point = TrendDrawsBehind(trend, h, 3);
    ASSERT_EQ(point.rows.size(), 1u);
    const auto& cells = point.rows[0].cells;
    EXPECT_EQ(cells[Column(point, "Holds it")].text, "no");
    EXPECT_EQ(cells[Column(point, "Draws so far")].text, "3");
    EXPECT_EQ(cells[Column(point, "Hits so far")].text, "2");
    EXPECT_EQ(cells[Column(point, "x")].text, "10");
    EXPECT_NEAR(std::stod(cells[Column(point, "y summed")].text), 207.8, 1e-9);
    EXPECT_EQ(cells[Column(point, "y")].text, "207");
    EXPECT_TRUE(TrendDrawsBehind(trend, h, 0).rows.empty()); // before the selected draw
    EXPECT_TRUE(TrendDrawsBehind(trend, h, 6).rows.empty()); // past the limit
}

// The histories the figure checks run over: shorter than the 200 recent slots, longer (the
// ring has wrapped), and the shipped one.
std::vector<DrawHistory> Histories() {
    return {MadeUpHistory(150, 7), MadeUpHistory(437, 2024), Shipped()};
}

TEST(DrawsBehind, SpanListsCountWhatTheirBarsCount) {
    for (const DrawHistory& h : Histories()) {
        for (int span = 1; span <= 6; ++span) {
            const AppState state = StateOf(h, 1, span);
            const FrequencyFigures bars = ComputeFrequencyFigures(state.recentDraws, span);
            for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
                const DrawsBehindList list = FrequencyDrawsBehind(state, n);
                EXPECT_EQ(static_cast<int>(list.rows.size()), bars.counts[static_cast<std::size_t>(n)])
                    << h.size() << " draws, span " << span << ", bar " << n;
                ExpectStoreRows(list, h, {n});
                // Every row lies in the span: the newest 201 - first slots' draws.
                for (const std::int32_t i : Indices(list)) {
                    EXPECT_GE(i, static_cast<std::int32_t>(h.size()) - (kRecentSlots - SpanFirstSlot(span)));
                }
            }
            for (const int tested : {1, 17, 38}) {
                AppState conj = state;
                conj.testedNumber = static_cast<std::int16_t>(tested);
                const ConjunctionFigures figures =
                    ComputeConjunctionFigures(conj.recentDraws, tested, span);
                for (int m = kLowestNumber; m <= kHighestNumber; ++m) {
                    const DrawsBehindList list = ConjunctionDrawsBehind(conj, m);
                    const int expected =
                        m == tested ? figures.drawn : figures.counts[static_cast<std::size_t>(m)];
                    EXPECT_EQ(static_cast<int>(list.rows.size()), expected)
                        << h.size() << " draws, span " << span << ", " << tested << " and " << m;
                    ExpectStoreRows(list, h, m == tested ? std::vector<int>{tested}
                                                         : std::vector<int>{tested, m});
                }
            }
        }
    }
}

TEST(DrawsBehind, RegressionListsHoldTheSpansHits) {
    for (const DrawHistory& h : Histories()) {
        for (const int tested : {2, 19, 38}) {
            const AppState state = StateOf(h, tested, 1);
            const HitFlags flags = BuildHitFlags(state.recentDraws, tested);
            for (int k = 1; k <= kRegressionSpans; ++k) {
                const DrawsBehindList list = RegressionDrawsBehind(state, k);
                const SpanStatistics st = ComputeSpanStatistics(flags, k);
                const int n = spanLength[static_cast<std::size_t>(k)];
                EXPECT_EQ(static_cast<double>(list.rows.size()) / n, st.hitRate) << k;
                ExpectStoreRows(list, h, {tested});
                for (const DrawsBehindRow& row : list.rows) {
                    const int slot = std::stoi(row.cells[0].text);
                    EXPECT_EQ(flags[static_cast<std::size_t>(slot)], 1) << slot;
                    EXPECT_EQ(std::stoi(row.cells[1].text), slot - spanStart[static_cast<std::size_t>(k)] + 1);
                }
            }
        }
    }
}

TEST(DrawsBehind, TheRatingsWorkingAddsUpToTheChartsRating) {
    for (const DrawHistory& h : Histories()) {
        const AppState state = StateOf(h);
        const OverdueFigures figures = ComputeOverdueFigures(state.recentDraws);
        for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
            const DrawsBehindList list = OverdueDrawsBehind(state, n);
            ASSERT_GE(list.rows.size(), 6u);
            const double rating = figures.ratings[static_cast<std::size_t>(n)];
            // To the last bit: the shortest text that reads back as the same double.
            EXPECT_EQ(list.rows.back().cells.back().text, RealText(rating)) << n;
            EXPECT_EQ(list.rows.back().cells[7].text,
                      std::to_string(OverdueBarHeight(rating, figures.scale)) + " px at scale " +
                          std::to_string(figures.scale));
            // The blocks' counts are those of their slots in the store's draws.
            for (int k = 1; k <= kOverdueBlocks; ++k) {
                int count = 0;
                for (int s = spanStart[static_cast<std::size_t>(k)];
                     s < spanStart[static_cast<std::size_t>(k) + 1]; ++s) {
                    const std::int32_t i = static_cast<std::int32_t>(h.size()) - kRecentSlots + s;
                    count += i >= 0 && std::find(h[static_cast<std::size_t>(i)].numbers.begin(),
                                                 h[static_cast<std::size_t>(i)].numbers.end(),
                                                 n) != h[static_cast<std::size_t>(i)].numbers.end();
                }
                EXPECT_EQ(list.rows[static_cast<std::size_t>(k) - 1].cells[3].text,
                          std::to_string(count));
            }
        }
    }
}

TEST(DrawsBehind, GapListsAreExactlyTheGapsOfTheirCell) {
    for (const DrawHistory& h : Histories()) {
        for (int span = 1; span <= 6; ++span) {
            for (int tested = kLowestNumber; tested <= kHighestNumber; ++tested) {
                const AppState state = StateOf(h, tested, span);
                const SkipTable table =
                    CountSkips(h, tested, SkipSpanLength(span, static_cast<int>(h.size())));
                for (int cell = 0; cell < kSkipCells; ++cell) {
                    const DrawsBehindList list = SkippingHabitDrawsBehind(state, h, cell);
                    ASSERT_EQ(static_cast<int>(list.rows.size()), table[static_cast<std::size_t>(cell)])
                        << h.size() << " draws, " << tested << ", span " << span << ", cell " << cell;
                    for (const DrawsBehindRow& row : list.rows) {
                        // The gap is as long as its skipped draws, and none of them holds the
                        // number; the draw that ends it does.
                        const int gap = std::stoi(row.cells[0].text);
                        EXPECT_EQ(std::min(gap, kSkipCells - 1), cell);
                        const std::int32_t end =
                            row.drawIndex.value_or(static_cast<std::int32_t>(h.size()));
                        for (std::int32_t i = end - gap; i < end; ++i) {
                            ASSERT_GE(i, 0);
                            const auto& numbers = h[static_cast<std::size_t>(i)].numbers;
                            EXPECT_EQ(std::find(numbers.begin(), numbers.end(), tested), numbers.end());
                        }
                        const std::int32_t before = end - gap - 1;
                        if (before >= 0) {
                            const auto& numbers = h[static_cast<std::size_t>(before)].numbers;
                            EXPECT_NE(std::find(numbers.begin(), numbers.end(), tested), numbers.end());
                        }
                    }
                    std::vector<DrawsBehindRow> ended;
                    std::copy_if(list.rows.begin(), list.rows.end(), std::back_inserter(ended),
                                 [](const DrawsBehindRow& r) { return r.drawIndex.has_value(); });
                    ExpectStoreRows({list.title, list.columns, ended, {}, {}}, h, {tested});
                }
            }
        }
    }
}

TEST(DrawsBehind, ChartAndTrendListsMatchTheirFigures) {
    for (const DrawHistory& h : Histories()) {
        const auto size = static_cast<std::int32_t>(h.size());
        for (const std::int32_t selected : {0, size / 2, size - 1}) {
            AppState state = StateOf(h, 5, 1);
            state.selectedDraw = selected;
            state.drawLimit = size;
            const NumberCounts counts = CountDrawnNumbers(h, selected);
            for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
                const DrawsBehindList list = FrequencyChartDrawsBehind(state, h, n);
                EXPECT_EQ(static_cast<int>(list.rows.size()), counts[static_cast<std::size_t>(n)]);
                ExpectStoreRows(list, h, {n});
            }
            const std::vector<gfx::Point> walk =
                ComputeTrendWalk(h, selected, state.drawLimit, state.testedNumber);
            for (std::size_t j = 0; j < walk.size(); ++j) {
                const auto index = static_cast<std::int32_t>(selected + static_cast<std::int32_t>(j));
                const DrawsBehindList list = TrendDrawsBehind(state, h, index);
                ASSERT_EQ(list.rows.size(), 1u);
                ExpectStoreRows(list, h, {state.testedNumber});
                EXPECT_EQ(list.rows[0].cells[Column(list, "x")].text, std::to_string(walk[j].x));
                EXPECT_EQ(list.rows[0].cells[Column(list, "y")].text, std::to_string(walk[j].y));
            }
        }
    }
}

TEST(DrawsBehind, PatternsCellsShowTheirSlotsDraw) {
    for (const DrawHistory& h : Histories()) {
        const AppState state = StateOf(h);
        for (int slot = 1; slot <= kRingSlots; ++slot) {
            const DrawsBehindList list = PatternsDrawsBehind(state, slot, 9);
            const bool held = static_cast<std::int32_t>(h.size()) - kRecentSlots + slot >= 0;
            ASSERT_EQ(list.rows.size(), held ? 1u : 0u) << slot;
            ExpectStoreRows(list, h, {9});
        }
    }
}

TEST(DrawsBehind, EveryCountedListSaysWhatChanceAloneGives) {
    const DrawHistory h = Shipped();
    AppState state = StateOf(h, 17, 1);
    state.selectedDraw = 373;
    state.drawLimit = 374;
    // Past 200 draws: 200 * 5/38 = 26.3 expected, the band of one number 17-36.
    const DrawsBehindList frequency = FrequencyDrawsBehind(state, 17);
    EXPECT_NE(frequency.chance.find("26.3 are expected"), std::string::npos) << frequency.chance;
    EXPECT_NE(frequency.chance.find("17\u201336"), std::string::npos) << frequency.chance;
    // 374 draws: 49.2 expected, 37-62.
    EXPECT_NE(FrequencyChartDrawsBehind(state, h, 17).chance.find("49.2 are expected, and one "
                                                                  "number's count falls in 37\u201362"),
              std::string::npos);
    for (const DrawsBehindList& list :
         {frequency, ConjunctionDrawsBehind(state, 3), RegressionDrawsBehind(state, 1),
          OverdueDrawsBehind(state, 4), SkippingHabitDrawsBehind(state, h, 5),
          TrendDrawsBehind(state, h, 373)}) {
        EXPECT_NE(list.chance.find("Chance alone"), std::string::npos) << list.title;
        EXPECT_NE(list.chance.find("predicts nothing"), std::string::npos) << list.title;
    }
}

// A target names the list of its view's figure.
TEST(DrawsBehind, ATargetGivesItsViewsList) {
    const DrawHistory h = Shipped();
    AppState state = StateOf(h, 17, 2);
    state.selectedDraw = 100;
    state.drawLimit = 374;
    using Kind = PointerTarget::Kind;
    const auto target = [](ViewMode view, Kind kind, int number, int row, int column,
                           std::int32_t index) {
        return PointerTarget{view, kind, number, row, column, index};
    };
    const struct {
        PointerTarget target;
        DrawsBehindList list;
    } cases[] = {
        {target(ViewMode::FrequencyAnalyzer, Kind::Bar, 5, -1, -1, -1), FrequencyDrawsBehind(state, 5)},
        {target(ViewMode::ConjunctionAnalyzer, Kind::Bar, 5, -1, -1, -1), ConjunctionDrawsBehind(state, 5)},
        {target(ViewMode::RegressionAnalyzer, Kind::Cell, 17, 3, 1, -1), RegressionDrawsBehind(state, 3)},
        // A target taken while 5 was tested marks the number tested now.
        {target(ViewMode::RegressionAnalyzer, Kind::Point, 5, -1, 150, 323), PatternsDrawsBehind(state, 150, 17)},
        {target(ViewMode::OverdueChart, Kind::Bar, 5, -1, -1, -1), OverdueDrawsBehind(state, 5)},
        {target(ViewMode::Patterns, Kind::Cell, 9, 9, 40, 213), PatternsDrawsBehind(state, 40, 9)},
        {target(ViewMode::SkippingHabitTable, Kind::Cell, 17, 1, 2, -1), SkippingHabitDrawsBehind(state, h, 12)},
        {target(ViewMode::FrequencyChart, Kind::Bar, 5, -1, -1, -1), FrequencyChartDrawsBehind(state, h, 5)},
        {target(ViewMode::TrendGraph, Kind::Point, 17, -1, 4, 103), TrendDrawsBehind(state, h, 103)},
    };
    for (const auto& c : cases) {
        const DrawsBehindList list = DrawsBehindOf(state, h, c.target);
        // The same list but for the view's name in the title (the Regression slot's).
        EXPECT_EQ(list.columns, c.list.columns) << c.list.title;
        EXPECT_EQ(list.chance, c.list.chance) << c.list.title;
        ASSERT_EQ(list.rows.size(), c.list.rows.size()) << c.list.title;
        for (std::size_t r = 0; r < list.rows.size(); ++r) {
            EXPECT_EQ(list.rows[r].drawIndex, c.list.rows[r].drawIndex) << c.list.title;
            EXPECT_EQ(list.rows[r].cells, c.list.rows[r].cells) << c.list.title << ", row " << r;
        }
        EXPECT_FALSE(list.rows.empty()) << c.list.title;
    }
}

// The fit's figures as the Regression Analyzer shows them for 1 on the shipped history (past
// 200: Reg.Factor 0.08, Cor 0.0132; past 10: Cor -0.2901), beside the deviations chance alone
// gives: sqrt(p (1 - p) / Sxx) with Sxx = n (n^2 - 1) / 12, and 1 / sqrt(n - 1), worked out
// by hand: 0.00041 and 0.0709 for n = 200, 0.03722 and 0.3333 for n = 10.
TEST(DrawsBehind, ARegressionListGivesTheFitBesideChance) {
    const DrawHistory h = Shipped();
    const AppState state = StateOf(h, 1, 1);
    const std::string wide = RegressionDrawsBehind(state, 1).chance;
    EXPECT_NE(wide.find("slope is 0.00008 a draw (chance alone: 0, deviation 0.00041)"),
              std::string::npos) << wide;
    EXPECT_NE(wide.find("correlation 0.0132 (chance alone: 0, deviation 0.0709)"), std::string::npos)
        << wide;
    const std::string narrow = RegressionDrawsBehind(state, 5).chance;
    EXPECT_NE(narrow.find("deviation 0.03722)"), std::string::npos) << narrow;
    EXPECT_NE(narrow.find("correlation -0.2901 (chance alone: 0, deviation 0.3333)"),
              std::string::npos) << narrow;
}

// The chance of a gap of exactly g draws is (33/38)^g * 5/38, of 99 or more (33/38)^99; the
// figures below are SciPy's (scipy.stats.geom with p = 5/38: pmf(g + 1) and sf(99)).
TEST(DrawsBehind, AGapsChanceIsGeometric) {
    const DrawHistory h = Shipped();
    const AppState state = StateOf(h, 1, 1);
    const SkipTable table = CountSkips(h, 1, 200);
    int counted = 0;
    for (const std::int32_t n : table) {
        counted += n;
    }
    const struct {
        int cell;
        const char* chance;
    } cases[] = {{0, "13.16%"}, {1, "11.43%"}, {12, "2.42%"}, {98, "1.3e-05%"}, {99, "8.6e-05%"}};
    for (const auto& c : cases) {
        const std::string text = SkippingHabitDrawsBehind(state, h, c.cell).chance;
        EXPECT_NE(text.find(std::string("chance ") + c.chance + ","), std::string::npos) << text;
        EXPECT_NE(text.find("of the " + std::to_string(counted) + " gaps counted"), std::string::npos)
            << text;
    }
    // 1 is drawn 28 times in the past 200 draws, so a partner is expected in 28 * 4/37 = 3.03.
    EXPECT_NE(ConjunctionDrawsBehind(state, 12).chance.find("of the 28 draws that hold 1"),
              std::string::npos);
    // and Binomial(28, 4/37) puts one partner's count in 0-7 in 95 % of spans (SciPy's
    // binom.cdf, the smallest c with CDF >= 0.025 and >= 0.975).
    EXPECT_NE(ConjunctionDrawsBehind(state, 12).chance.find("so 3.0 are expected, and one partner's "
                                                            "count falls in 0\u20137"),
              std::string::npos)
        << ConjunctionDrawsBehind(state, 12).chance;
    // A history of one draw: the table counts a gap of 0 when the number is in it (chance 5/38)
    // and else the current run of 1 (chance 33/38), so 0.1 and 0.9 are expected.
    const DrawHistory one = {{{1, 2, 3, 4, 5}}};
    for (const int tested : {1, 7}) {
        const AppState single = StateOf(one, tested, 6);
        EXPECT_NE(SkippingHabitDrawsBehind(single, one, 0).chance.find("0.1 such gaps are expected"),
                  std::string::npos);
        EXPECT_NE(SkippingHabitDrawsBehind(single, one, 1).chance.find("0.9 such gaps are expected"),
                  std::string::npos);
        EXPECT_EQ(SkippingHabitDrawsBehind(single, one, tested == 1 ? 0 : 1).rows.size(), 1u);
    }
}

// Places and numbers no figure has, and a program without draws, give empty lists (with
// their header), never a row read out of range.
TEST(DrawsBehind, NoFigureGivesAnEmptyList) {
    const DrawHistory h = Shipped();
    AppState state = StateOf(h, 1, 1);
    state.selectedDraw = 10;
    state.drawLimit = 374;
    AppState odd = state;
    odd.testedNumber = 39;
    const DrawHistory none;
    AppState empty = StateOf(none, 1, 1);
    const struct {
        const char* what;
        DrawsBehindList list;
    } cases[] = {
        {"bar 0", FrequencyDrawsBehind(state, 0)},
        {"bar 39", FrequencyDrawsBehind(state, 39)},
        {"partner 39", ConjunctionDrawsBehind(state, 39)},
        {"tested 39", ConjunctionDrawsBehind(odd, 5)},
        {"regression span 0", RegressionDrawsBehind(state, 0)},
        {"regression span 6", RegressionDrawsBehind(state, 6)},
        {"overdue 39", OverdueDrawsBehind(state, 39)},
        {"patterns slot 0", PatternsDrawsBehind(state, 0, 5)},
        {"patterns slot 201", PatternsDrawsBehind(state, 201, 5)},
        {"patterns row 39", PatternsDrawsBehind(state, 100, 39)},
        {"skip cell -1", SkippingHabitDrawsBehind(state, h, -1)},
        {"skip cell 100", SkippingHabitDrawsBehind(state, h, 100)},
        {"skip of 39", SkippingHabitDrawsBehind(odd, h, 5)},
        {"chart bar 39", FrequencyChartDrawsBehind(state, h, 39)},
        {"trend before the selected draw", TrendDrawsBehind(state, h, 9)},
        {"no draws: bar", FrequencyDrawsBehind(empty, 5)},
        {"no draws: skip", SkippingHabitDrawsBehind(empty, none, 0)},
        {"no draws: chart", FrequencyChartDrawsBehind(empty, none, 5)},
        {"no draws: trend", TrendDrawsBehind(empty, none, 0)},
        {"no draws: patterns", PatternsDrawsBehind(empty, 200, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.list.rows.empty()) << c.what;
        EXPECT_FALSE(c.list.columns.empty()) << c.what;
        EXPECT_FALSE(c.list.title.empty()) << c.what;
    }
}

TEST(DrawsBehind, CsvAndTabsCarryTheHeaderAndRows) {
    DrawsBehindList list;
    list.title = "T";
    list.chance = "C";
    list.columns = {"A", "B, c"};
    list.rows = {{1, {{"1", true}, {"x\ty", false}}}, {std::nullopt, {{"", false}, {"\"q\"", false}}}};
    EXPECT_EQ(DrawsBehindCsv(list), "# list: T\n# chance: C\nA,\"B, c\"\n1,x\ty\n,\"\"\"q\"\"\"\n");
    list.provenance = {{"program", "kestrana 1.0.0"}, {"view", "frequency"}};
    EXPECT_EQ(DrawsBehindCsv(list), "# program: kestrana 1.0.0\n# view: frequency\n# list: T\n"
                                    "# chance: C\nA,\"B, c\"\n1,x\ty\n,\"\"\"q\"\"\"\n");
    EXPECT_EQ(DrawsBehindTabs(list), "A\tB, c\n1\tx y\n\t\"q\"\n");
}

// The name Export CSV… suggests: the view's own export name and choices, then the target in
// words, each draw by its date (index 0 is October 7, 1992; 376 is March 5, 1997).
TEST(DrawsBehind, TheSuggestedFileNameSaysViewAndTargetInWords) {
    using Kind = PointerTarget::Kind;
    struct Case {
        const char* viewFile;
        PointerTarget target;
        const char* name;
    };
    const Case cases[] = {
        {"frequency-past-10-draws.csv", {ViewMode::FrequencyAnalyzer, Kind::Bar, 22, -1, -1, -1},
         "frequency-past-10-draws-bar-22-draws-behind.csv"},
        {"regression-number-17.csv", {ViewMode::RegressionAnalyzer, Kind::Cell, 17, 4, 0, -1},
         "regression-number-17-row-past-25-draws-draws-behind.csv"},
        {"regression-number-17.csv", {ViewMode::RegressionAnalyzer, Kind::Point, 17, -1, 200, 0},
         "regression-number-17-draw-1992-10-07-draws-behind.csv"},
        {"skipping-past-200-draws-number-1.csv",
         {ViewMode::SkippingHabitTable, Kind::Cell, 1, 0, 5, -1},
         "skipping-past-200-draws-number-1-gap-5-draws-behind.csv"},
        {"skipping-past-200-draws-number-1.csv",
         {ViewMode::SkippingHabitTable, Kind::Cell, 1, 9, 9, -1},
         "skipping-past-200-draws-number-1-gap-99-or-more-draws-behind.csv"},
        {"patterns-number-1.csv", {ViewMode::Patterns, Kind::Cell, 6, 6, 200, 376},
         "patterns-number-1-row-6-draw-1997-03-05-draws-behind.csv"},
        {"trend-draw-1993-02-03-number-1.csv", {ViewMode::TrendGraph, Kind::Point, 1, -1, 360, 376},
         "trend-draw-1993-02-03-number-1-draw-1997-03-05-draws-behind.csv"},
        {"", {ViewMode::OverdueChart, Kind::Bar, 36, -1, -1, -1}, "bar-36-draws-behind.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawsBehindFileName(c.viewFile, c.target), c.name) << c.viewFile;
    }
}

} // namespace
} // namespace kr::test
