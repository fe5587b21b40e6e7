// What the mouse is on, view by view: each view's hit areas at their edges, one pixel
// outside them, at the chart's top and bottom, and the places and draw indices they name,
// over a state made in the test (the figures play no part in where a target lies).
#include "app/pointer_target.h"

#include "archives/frequency_chart.h"
#include "archives/trend_graph.h"
#include "shell/chart_parts.h"
#include "views/conjunction_analysis.h"
#include "views/frequency_analysis.h"
#include "views/overdue_analysis.h"
#include "views/patterns_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace kr {
namespace {

using Kind = PointerTarget::Kind;

// A case: the point, and the target expected there (nothing when `hit` is false).
struct HitCase {
    int x;
    int y;
    bool hit;
    // Not looked at when `hit` is false, so the missing cases leave it as {}.
    PointerTarget target;
};

// Writes every field compared, including the -1 of those a view leaves unset, so a failure shows
// which one is off. The empty optional has to be handled first, as the rest dereferences it.
std::string Describe(const std::optional<PointerTarget>& t) {
    if (!t) {
        return "nothing";
    }
    return "view " + std::to_string(ModeNumber(t->view)) + " kind " +
           std::to_string(static_cast<int>(t->kind)) + " number " + std::to_string(t->number) +
           " row " + std::to_string(t->row) + " column " + std::to_string(t->column) +
           " draw " + std::to_string(t->drawIndex);
}

// Compares whole optionals, not just the number or the index. A case therefore also fixes that the
// fields a view does not use are -1, and a miss must be an empty optional rather than a target
// full of -1.
void ExpectTargets(const AppState& state, const DrawHistory& history,
                   std::initializer_list<HitCase> cases) {
    for (const HitCase& c : cases) {
        const std::optional<PointerTarget> got = PointerTargetAt(state, history, c.x, c.y);
        const std::optional<PointerTarget> want =
            c.hit ? std::optional<PointerTarget>(c.target) : std::nullopt;
        EXPECT_EQ(got, want) << "at (" << c.x << ", " << c.y << "): got " << Describe(got)
                             << ", want " << Describe(want);
    }
}

// The tested number 7 set here is the `number` that the Regression, skip and trend targets are
// expected to carry, and it is the bar missing in the Conjunction Analyzer. Changing it, or the
// count of 374 draws, shifts the expected values in the tests below.
AppState StateIn(ViewMode view) {
    AppState state;
    state.viewMode = ModeNumber(view);
    state.drawCount = 374;
    state.testedNumber = 7;
    state.drawsToTest = 1;
    return state;
}

// A bar names a number and nothing else: row, column and draw index stay -1.
PointerTarget Bar(ViewMode view, int number) {
    return {view, Kind::Bar, number, -1, -1, -1};
}

// Empty on purpose: the bar, Regression, Patterns and skip targets must come out right from the
// state's `drawCount` alone. With no draws here, slot 200 is still expected to name index 373. The
// trend tests need a history with a length and make their own.
const DrawHistory kNoHistory;

// Bar n stands at x = 15 n + 44 and owns seven pixels on either side, so neighbouring columns meet
// without a gap: 66 is still bar 1, 67 already bar 2. The height runs from y 5 to y 356, both
// included, whatever the height of the bar painted there.
TEST(PointerTargetAt, ABarIsHitAnywhereInItsColumnOverTheChartsHeight) {
    for (ViewMode view :
         {ViewMode::FrequencyAnalyzer, ViewMode::OverdueChart, ViewMode::FrequencyChart}) {
        // The same points are tried in three views, so a failure needs the view's number beside
        // the point.
        SCOPED_TRACE(ModeNumber(view));
        // Bar 1 at x 59, bar 2 at 74, bar 38 at 614: the columns 52..66, 67..81, 607..621.
        ExpectTargets(StateIn(view), kNoHistory,
                      {
                          {59, 200, true, Bar(view, 1)},
                          {52, 200, true, Bar(view, 1)},
                          {51, 200, false, {}},
                          {66, 200, true, Bar(view, 1)},
                          {67, 200, true, Bar(view, 2)},
                          {BarX(17), 5, true, Bar(view, 17)},   // the vertical axis's top
                          {BarX(17), 356, true, Bar(view, 17)}, // the stub's foot
                          {BarX(17), 4, false, {}},
                          {BarX(17), 357, false, {}}, // the horizontal axis
                          {621, 100, true, Bar(view, 38)},
                          {622, 100, false, {}},
                          {30, 200, false, {}}, // left of the vertical axis
                      });
    }
}

// The column of bar 7, at x 149, is 142..156 and gives nothing over its whole width. It is not
// shared out to its neighbours: bar 6 still ends at 141 and bar 8 still starts at 157.
TEST(PointerTargetAt, TheConjunctionAnalyzersTestedNumberHasNoBarToHit) {
    const AppState state = StateIn(ViewMode::ConjunctionAnalyzer); // tested number 7
    ExpectTargets(state, kNoHistory,
                  {
                      {BarX(6) + 7, 200, true, Bar(ViewMode::ConjunctionAnalyzer, 6)},
                      {BarX(7) - 7, 200, false, {}},
                      {BarX(7), 200, false, {}},
                      {BarX(7) + 7, 200, false, {}},
                      {BarX(8) - 7, 200, true, Bar(ViewMode::ConjunctionAnalyzer, 8)},
                      {BarX(24), 40, true, Bar(ViewMode::ConjunctionAnalyzer, 24)},
                      {BarX(24), 357, false, {}},
                  });
}

TEST(PointerTargetAt, RegressionRowsAreCutWhereTheirTextsStartAndTheChartIntoSlots) {
    const AppState state = StateIn(ViewMode::RegressionAnalyzer); // 374 draws, tested 7
    // Here `row` is the span, counted from 1, and `column` the text within the row, counted from
    // 0. A cell names no single draw, hence the -1.
    auto cell = [](int span, int column) {
        return PointerTarget{ViewMode::RegressionAnalyzer, Kind::Cell, 7, span, column, -1};
    };
    // A slot puts its place in `column` and leaves `row` at -1; together with the kind this keeps
    // it apart from a text cell.
    auto slot = [](int s, std::int32_t index) {
        return PointerTarget{ViewMode::RegressionAnalyzer, Kind::Point, 7, -1, s, index};
    };
    // The five rows are 15 pixels high and adjoin: row r covers 15 r + 3 to 15 r + 17, so y 32 is
    // row 1, 33 row 2 and 92 the last of row 5. The columns start at x 10, 130, 280 and 470, and
    // the last ends at 630. In the chart, slot s holds index 374 - 201 + s: slot 1 gives 174 and
    // slot 200 gives 373.
    ExpectTargets(state, kNoHistory,
                  {
                      {10, 18, true, cell(1, 0)},  // the first row's top left
                      {9, 18, false, {}},
                      {10, 17, false, {}},
                      {129, 32, true, cell(1, 0)}, // its last row of pixels
                      {130, 33, true, cell(2, 1)}, // "Reg.Factor=" of the next row
                      {279, 60, true, cell(3, 1)},
                      {280, 63, true, cell(4, 2)}, // "Cor="
                      {469, 92, true, cell(5, 2)},
                      {470, 78, true, cell(5, 3)}, // "Freq="
                      {630, 78, true, cell(5, 3)},
                      {631, 78, false, {}},
                      {100, 93, false, {}}, // between the rows and the chart
                      // Slot s's line at 3 s + 18 owns 3 s + 17 .. 3 s + 19; slot 200 is the
                      // newest draw, index 373, slot 1 index 174.
                      {20, 200, true, slot(1, 174)},
                      {19, 200, false, {}},
                      {22, 200, true, slot(1, 174)},
                      {23, 200, true, slot(2, 175)},
                      {618, 95, true, slot(200, 373)},  // the hit lines' top
                      {619, 371, true, slot(200, 373)}, // the ticks' foot
                      {620, 200, false, {}},
                      {618, 94, false, {}},
                      {618, 372, false, {}},
                  });
}

TEST(PointerTargetAt, APatternsCellIsASlotsColumnsInANumbersBand) {
    const AppState state = StateIn(ViewMode::Patterns);
    // The number is expected twice, as `number` and as `row`, since the bands are the rows of this
    // chart.
    auto cell = [](int number, int s, std::int32_t index) {
        return PointerTarget{ViewMode::Patterns, Kind::Cell, number, number, s, index};
    };
    // Slot s has its mark at x = 3 s + 17 and owns one pixel on either side: slot 1 has 19..21,
    // slot 200 has 616..618. Number n has the eight rows from 8 n + 26: 34..41 for 1, 330..337 for
    // 38. The point (22, 42) crosses both borders at once, into slot 2 and number 2.
    ExpectTargets(state, kNoHistory,
                  {
                      {20, 36, true, cell(1, 1, 174)}, // slot 1's mark at x 20
                      {19, 34, true, cell(1, 1, 174)},
                      {18, 34, false, {}},
                      {21, 41, true, cell(1, 1, 174)},
                      {22, 42, true, cell(2, 2, 175)},
                      {617, 337, true, cell(38, 200, 373)},
                      {618, 330, true, cell(38, 200, 373)},
                      {619, 330, false, {}},
                      {300, 33, false, {}},
                      {300, 338, false, {}},
                  });
}

TEST(PointerTargetAt, SlotsBeforeTheFirstDrawOfAShortHistoryHoldNoDraw) {
    AppState state = StateIn(ViewMode::Patterns);
    state.drawCount = 150; // slots 51..200 hold the indices 0..149
    // The index for slot s is 150 - 201 + s. Slot 50 gives -1, before the first draw, so there is
    // no target at all; slot 51 gives 0.
    EXPECT_FALSE(PointerTargetAt(state, kNoHistory, 3 * 50 + 17, 100));
    EXPECT_EQ(PointerTargetAt(state, kNoHistory, 3 * 51 + 17, 100)->drawIndex, 0);
    // The same slots, but Regression draws slot s at 3 s + 18, one pixel to the right of Patterns.
    state.viewMode = ModeNumber(ViewMode::RegressionAnalyzer);
    EXPECT_FALSE(PointerTargetAt(state, kNoHistory, 3 * 50 + 18, 200));
    EXPECT_EQ(PointerTargetAt(state, kNoHistory, 3 * 200 + 18, 200)->drawIndex, 149);
    // The slot itself has to be checked as well as the index. For slot 0 the formula would give
    // 374 - 201 = 173, a draw that exists, yet slots run from 1 to 200 and the answer must be -1.
    EXPECT_EQ(RecentSlotDrawIndex(374, 0), -1);
    EXPECT_EQ(RecentSlotDrawIndex(374, 201), -1);
}

TEST(PointerTargetAt, ASkipCellIsTheBoxBetweenTheGridLines) {
    const AppState state = StateIn(ViewMode::SkippingHabitTable);
    auto cell = [](int row, int column) {
        return PointerTarget{ViewMode::SkippingHabitTable, Kind::Cell, 7, row, column, -1};
    };
    // Boxes are 40 wide and 30 high with no gap between them: column c starts at x = 139 + 40 c
    // and row r at y = 63 + 30 r. The last box, row 9 and column 9, thus covers 499..538 by
    // 333..362, and one pixel further is a miss.
    ExpectTargets(state, kNoHistory,
                  {
                      {139, 63, true, cell(0, 0)},
                      {138, 63, false, {}}, // the row headings' column
                      {139, 62, false, {}}, // the column headings' row
                      {178, 92, true, cell(0, 0)},
                      {179, 93, true, cell(1, 1)},
                      {40 * 3 + 150, 30 * 1 + 75, true, cell(1, 3)}, // the gap of 13
                      {538, 362, true, cell(9, 9)},
                      {539, 300, false, {}},
                      {300, 363, false, {}},
                  });
    // The row gives the tens of the gap and the column its units: 1 and 3 make 13, and the last
    // box makes 99.
    EXPECT_EQ(SkipCellGap(1, 3), 13);
    EXPECT_EQ(SkipCellGap(9, 9), 99);
}

TEST(PointerTargetAt, ATrendPointIsTheOneNearestTheMouseInX) {
    AppState state = StateIn(ViewMode::TrendGraph);
    const DrawHistory history(40);
    state.selectedDraw = 30;
    // The limit is exclusive: the walk takes indices 30..39. Step j is at x = 7 + j and shows
    // index 29 + j, so x 12 is step 5 and index 34.
    state.drawLimit = 40; // ten draws plotted: steps 1..10 at x 8..17
    auto point = [](int step, std::int32_t index) {
        return PointerTarget{ViewMode::TrendGraph, Kind::Point, 7, -1, step, index};
    };
    // A point reaches three pixels past either end of the walk, so 5 still finds step 1 and 20
    // still finds step 10, while 4 and 21 find nothing. The y does not have to be near the point:
    // anything from 3 to 394 will do.
    ExpectTargets(state, history,
                  {
                      {8, 220, true, point(1, 30)},
                      {5, 220, true, point(1, 30)}, // three pixels left of the first point
                      {4, 220, false, {}},
                      {12, 3, true, point(5, 34)},
                      {12, 394, true, point(5, 34)},
                      {12, 2, false, {}},
                      {12, 395, false, {}},
                      {17, 100, true, point(10, 39)},
                      {20, 100, true, point(10, 39)},
                      {21, 100, false, {}},
                  });
}

TEST(PointerTargetAt, TheWalkStopsAtSixHundredDrawsAndAtTheHistorysEnd) {
    AppState state = StateIn(ViewMode::TrendGraph);
    state.selectedDraw = 0;
    state.drawLimit = 700;
    // Step 600 is at x 607 and shows index 599, as the walk starts at 0. The three pixels of reach
    // carry it to 610. At 611 nothing may answer, although the history and the limit both go on to
    // 700.
    const DrawHistory longer(700);
    EXPECT_EQ(PointerTargetAt(state, longer, 607, 200)->column, 600);
    EXPECT_EQ(PointerTargetAt(state, longer, 610, 200)->drawIndex, 599);
    EXPECT_FALSE(PointerTargetAt(state, longer, 611, 200));
    // Five draws give steps 1..5 at x 8..12, so x 12 is index 4. The limit is still 700 here, and
    // x 100 would be a plotted step if the history's length were not taken into account.
    const DrawHistory shorter(5); // a limit past the history plots what is there
    EXPECT_EQ(PointerTargetAt(state, shorter, 100, 200), std::nullopt);
    EXPECT_EQ(PointerTargetAt(state, shorter, 12, 200)->drawIndex, 4);
}

// What the views paint lies in the targets it stands for: every bar's top and foot, every
// Patterns mark, every point of the walk, over the shipped history.
TEST(PointerTargetAt, EveryPaintedBarMarkAndPointLiesInItsOwnTarget) {
    const DrawStore store;
    AppState state = StateIn(ViewMode::FrequencyAnalyzer);
    // The views' figures are computed from these recent draws, while the targets are worked out
    // from the state and the history. The two have to describe the same draws for the comparison
    // to mean anything.
    state.recentDraws = store.Recent(state.drawCount);
    ASSERT_EQ(state.drawCount, 374);
    // Sets the view in the shared state before looking, so each call leaves its own view behind
    // for what follows. Every bar handed in must be hit. For the Conjunction Analyzer this also
    // means that no bar may be computed for the tested number, because its column answers with
    // nothing.
    auto expectBars = [&](ViewMode view, const std::vector<ChartBar>& bars) {
        state.viewMode = ModeNumber(view);
        for (const ChartBar& bar : bars) {
            for (int y : {bar.top, kBarBase, kBarStubTop}) {
                EXPECT_EQ(PointerTargetAt(state, store.History(), bar.x, y), Bar(view, bar.number))
                    << ModeNumber(view) << ": bar " << bar.number << " at y " << y;
            }
        }
    };
    expectBars(ViewMode::FrequencyAnalyzer,
               ComputeFrequencyBars(ComputeFrequencyFigures(state.recentDraws, 1)));
    // The 7 must equal the state's `testedNumber`, from which the target's empty column is found.
    expectBars(ViewMode::ConjunctionAnalyzer,
               ComputeConjunctionBars(ComputeConjunctionFigures(state.recentDraws, 7, 1)));
    expectBars(ViewMode::OverdueChart, ComputeOverdueBars(ComputeOverdueFigures(state.recentDraws)));
    expectBars(ViewMode::FrequencyChart,
               ComputeFrequencyChartBars(ComputeFrequencyChart(store.History(), 373)));

    state.viewMode = ModeNumber(ViewMode::Patterns);
    for (const PatternsMark& mark : ComputePatternsMarks(state.recentDraws, 7)) {
        for (int y = mark.top; y < mark.top + kPatternsMarkHeight; ++y) {
            const std::optional<PointerTarget> t = PointerTargetAt(state, store.History(), mark.x, y);
            // Stops the test on a miss, since the lines below dereference the target.
            ASSERT_TRUE(t) << "mark of " << mark.number << " in slot " << mark.slot;
            EXPECT_EQ(t->number, mark.number);
            EXPECT_EQ(t->column, mark.slot);
            // Reaches the same draw in two ways: by the target's index, counted from the oldest
            // draw of the history, and by the mark's slot among the recent draws. If the
            // conversion from slot to index were off by one, the two records would differ.
            const DrawRecord& draw = store.History()[static_cast<std::size_t>(t->drawIndex)];
            EXPECT_EQ(draw, state.recentDraws.Slot(mark.slot)) << "slot " << mark.slot;
        }
    }

    state.viewMode = ModeNumber(ViewMode::TrendGraph);
    state.selectedDraw = 100;
    state.drawLimit = 374;
    // The arguments repeat the state's first draw, limit and tested number. Indices 100..373 make
    // the 274 points asserted below.
    const std::vector<gfx::Point> walk = ComputeTrendWalk(store.History(), 100, 374, 7);
    ASSERT_EQ(walk.size(), 274u);
    for (std::size_t j = 0; j < walk.size(); ++j) {
        const std::optional<PointerTarget> t =
            PointerTargetAt(state, store.History(), walk[j].x, walk[j].y);
        ASSERT_TRUE(t) << "point " << j;
        // Steps count from 1 but the vector from 0, so the first point is step 1 at index 100 and
        // the last, j = 273, is step 274 at index 373.
        EXPECT_EQ(t->column, static_cast<int>(j) + 1);
        EXPECT_EQ(t->drawIndex, 100 + static_cast<std::int32_t>(j));
    }
}

TEST(PointerTargetAt, TheViewsWithoutFiguresHaveNoTargets) {
    for (ViewMode view : {ViewMode::Main, ViewMode::FrequencyChartDate, ViewMode::EntryDate,
                          ViewMode::TrendDate, ViewMode::RandomGenerator, ViewMode::Entry}) {
        AppState state = StateIn(view);
        // Samples a grid of points, 92 across and 40 down, rather than every pixel.
        for (int x = 0; x < 640; x += 7) {
            for (int y = 0; y < 440; y += 11) {
                EXPECT_FALSE(PointerTargetAt(state, kNoHistory, x, y))
                    << ModeNumber(view) << " at " << x << ", " << y;
            }
        }
    }
    // A view number without a view must give nothing too. The point lies in bar 5's column, where
    // the bar charts do have a target.
    AppState unknown = StateIn(ViewMode::Main);
    unknown.viewMode = 99;
    EXPECT_FALSE(PointerTargetAt(unknown, kNoHistory, BarX(5), 200));
}

} // namespace
} // namespace kr
