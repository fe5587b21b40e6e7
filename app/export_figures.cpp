/*
 * Turns the state of a view into tables of named values for export, and names the stretch of
 * history such values are read from. Each FiguresOf function calls the compute functions of its
 * view and copies their results into a FigureSet, with a one-row summary in front where there is
 * one, so that the figure rules are not written a second time here. The functions at the end give
 * history indices as an inclusive first and last draw, or nothing when no draw is left once the
 * range is cut to the history. No state is changed or kept between calls, so they can be called in
 * any order.
 */
#include "app/export_figures.h"

#include "archives/data_entry.h"
#include "archives/date_panel.h"
#include "archives/frequency_chart.h"
#include "archives/trend_graph.h"
#include "core/draw_calendar.h"
#include "shell/chart_parts.h"
#include "views/conjunction_analysis.h"
#include "views/frequency_analysis.h"
#include "views/overdue_analysis.h"
#include "views/patterns_analysis.h"
#include "views/random_digits.h"
#include "views/regression_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <algorithm>
#include <optional>

namespace kr {

namespace {

// Columns and values are matched by position alone, so both lists must have the same length and
// order. The last field is true only for these one-row tables; the tables with a row per item set
// it to false.
FigureTable Summary(std::vector<std::string> columns, std::vector<FigureValue> values) {
    return {"summary", std::move(columns), {std::move(values)}, true};
}

// A missing value becomes an empty FigureValue, the same one AppendBar uses, so that a reader can
// tell "no value" from a real 0.0.
FigureValue Optional(const std::optional<double>& value) {
    return value ? Real(*value) : FigureValue();
}

// The bar of `number` among a chart's bars, if the chart draws one.
const ChartBar* BarOf(const std::vector<ChartBar>& bars, int number) {
    // A linear search that stops at the first match; the bars need not be sorted, nor have an
    // entry for each number.
    const auto found = std::find_if(bars.begin(), bars.end(),
                                    [number](const ChartBar& b) { return b.number == number; });
    // The pointer goes into the caller's vector and holds only while that vector lives unchanged.
    return found == bars.end() ? nullptr : &*found;
}

// Bar columns: x, top and whether the guide is drawn; empty when the chart draws no bar.
void AppendBar(std::vector<FigureValue>& row, const ChartBar* bar) {
    if (bar == nullptr) {
        // Three empty values stand for x, top and guide line, so a row without a bar is as long as
        // one with a bar. A new bar column needs a change here, in the pushes below and in the
        // headers of both tables that call this.
        row.insert(row.end(), 3, FigureValue());
        return;
    }
    row.push_back(Int(bar->x));
    row.push_back(Int(bar->top));
    row.push_back(Flag(bar->guideLine));
}

// The table of a count chart: each number with its count (counts[1..38]) and its bar.
template <class Counts>
FigureTable CountBars(const Counts& counts, const std::vector<ChartBar>& bars) {
    // The last three columns are the ones AppendBar fills, in its order.
    FigureTable table{"bars", {"number", "count", "barX", "barTop", "guideLine"}, {}, false};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        // The number itself is the index, so counts must reach up to kHighestNumber and its entry
        // 0 is not read. A number with no bar still gets its row and its count.
        std::vector<FigureValue> row{Int(n), Int(counts[static_cast<std::size_t>(n)])};
        AppendBar(row, BarOf(bars, n));
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

// The history parameter is unnamed because these figures read only recentDraws; it is there so
// that the FiguresOf functions share one signature.
FigureSet FiguresOfFrequencyAnalyzer(const AppState& state, const DrawHistory&) {
    const FrequencyFigures f = ComputeFrequencyFigures(state.recentDraws, state.drawsToTest);
    const std::vector<ChartBar> bars = ComputeFrequencyBars(f);
    FigureSet set;
    set.push_back(
        Summary({"span", "spanCaption", "min", "max", "scale", "labelStep"},
                {Int(state.drawsToTest), Text(std::string(SpanCaption(state.drawsToTest))),
                 Int(f.min), Int(f.max), Int(f.scale), Int(f.labelStep)}));
    set.push_back(CountBars(f.counts, bars));
    FigureTable ticks{"ticks", {"height", "value", "labelled"}, {}, false};
    for (const ScaleTick& tick : ComputeScaleTicks(f)) {
        ticks.rows.push_back({Int(tick.height), Int(tick.value), Flag(tick.labelled)});
    }
    set.push_back(std::move(ticks));
    return set;
}

FigureSet FiguresOfRegressionAnalyzer(const AppState& state, const DrawHistory&) {
    // The hit flags depend on the tested number but not on the span, so they are built once and
    // read by each span in the loop.
    const HitFlags hits = BuildHitFlags(state.recentDraws, state.testedNumber);
    FigureSet set;
    set.push_back(Summary({"testedNumber"}, {Int(state.testedNumber)}));
    // These 24 column names and the 24 values pushed in the loop are matched by position; a column
    // added or moved here must be added or moved there too.
    FigureTable spans{"spans",
                      {"span",       "draws",           "label",       "meanPosition",
                       "hitRate",    "sumXY",           "sumXX",       "sumYY",
                       "slope",      "intercept",       "covariance",  "deviationX",
                       "deviationY", "correlation",     "lineStart",   "lineEnd",
                       "factorText", "correlationText", "percentText", "frequencyText",
                       "lineFromX",  "lineFromY",       "lineToX",     "lineToY"},
                      {},
                      false};
    for (int k = 1; k <= kRegressionSpans; ++k) {
        const SpanStatistics st = ComputeSpanStatistics(hits, k);
        // spanLength is indexed by the span number k from 1, not from 0.
        const int n = spanLength[static_cast<std::size_t>(k)];
        const RegressionRowTexts texts = FormatRegressionRow(st, n);
        const RegressionLine line = ComputeRegressionLine(st, k);
        // Raw statistics and the texts formatted from them go side by side, so rounding in a text
        // can be checked against its value. The correlation is the one statistic that can be
        // missing, and then its cell is empty.
        spans.rows.push_back({Int(k),
                              Int(n),
                              Text(std::string(RegressionSpanRow(k).label)),
                              Real(st.meanPosition),
                              Real(st.hitRate),
                              Real(st.sumXY),
                              Real(st.sumXX),
                              Real(st.sumYY),
                              Real(st.slope),
                              Real(st.intercept),
                              Real(st.covariance),
                              Real(st.deviationX),
                              Real(st.deviationY),
                              Optional(st.correlation),
                              Real(st.lineStart),
                              Real(st.lineEnd),
                              Text(texts.factor),
                              Text(texts.correlation),
                              Text(texts.percent),
                              Text(texts.frequency),
                              Int(line.from.x),
                              Int(line.from.y),
                              Int(line.to.x),
                              Int(line.to.y)});
    }
    set.push_back(std::move(spans));
    return set;
}

FigureSet FiguresOfConjunctionAnalyzer(const AppState& state, const DrawHistory&) {
    // The tested number is passed in here and read back from the figures below, so the summary
    // names the number the counts were made for.
    const ConjunctionFigures f =
        ComputeConjunctionFigures(state.recentDraws, state.testedNumber, state.drawsToTest);
    const std::vector<ChartBar> bars = ComputeConjunctionBars(f);
    FigureSet set;
    set.push_back(
        Summary({"span", "spanCaption", "testedNumber", "drawn", "drawnWord", "largest", "smallest",
                 "scale", "labelStep"},
                {Int(state.drawsToTest), Text(std::string(SpanCaption(state.drawsToTest))),
                 Int(f.testedNumber), Int(f.drawn), Text(std::string(DrawnWord(f.drawn))),
                 Int(f.largest), Int(f.smallest), Int(f.scale), Int(f.labelStep)}));
    set.push_back(CountBars(f.counts, bars));
    FigureTable labels{"labels", {"height", "value"}, {}, false};
    for (const AxisLabel& label : ComputeConjunctionLabels(f)) {
        labels.rows.push_back({Int(label.height), Int(label.value)});
    }
    set.push_back(std::move(labels));
    return set;
}

FigureSet FiguresOfOverdueChart(const AppState& state, const DrawHistory&) {
    const OverdueFigures f = ComputeOverdueFigures(state.recentDraws);
    const std::vector<ChartBar> bars = ComputeOverdueBars(f);
    FigureSet set;
    set.push_back(Summary({"lo", "hi", "scale"}, {Real(f.lo), Real(f.hi), Int(f.scale)}));
    // CountBars does not fit here, since a rating is a real number and the row has a height column
    // as well.
    FigureTable ratings{
        "bars", {"number", "rating", "barHeight", "barX", "barTop", "guideLine"}, {}, false};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const double rating = f.ratings[static_cast<std::size_t>(n)];
        // The height comes from the rating and the scale, not from the bar, so it is filled in
        // even for a number whose bar columns are empty.
        std::vector<FigureValue> row{Int(n), Real(rating), Int(OverdueBarHeight(rating, f.scale))};
        AppendBar(row, BarOf(bars, n));
        ratings.rows.push_back(std::move(row));
    }
    set.push_back(std::move(ratings));
    return set;
}

FigureSet FiguresOfDatePanel(const AppState& state, const DrawHistory& history) {
    const DatePanelFigures f = ComputeDatePanel(state, history);
    FigureSet set;
    // The two lists are held in variables, not passed straight to Summary, because entrySlot may
    // still have to be put into both.
    std::vector<std::string> columns = {"selectedDraw", "weekday",   "day",
                                        "month",        "year",      "isoDate",
                                        "dateText",     "countText", "monthTitle"};
    std::vector<FigureValue> values = {Int(state.selectedDraw), Text(std::string(f.date.weekday)),
                                       Int(f.date.day),         Int(f.date.month),
                                       Int(f.date.year),        Text(FormatIsoDate(f.date)),
                                       Text(f.dateText),        Text(f.countText),
                                       Text(f.monthTitle)};
    // The slot goes in at index 1 of both lists, right after selectedDraw, which keeps names and
    // values paired: nine columns become ten. This must come before the lists are moved into
    // Summary.
    if (ShowsRecentSlot(ModeFromNumber(state.viewMode))) {
        columns.insert(columns.begin() + 1, "entrySlot");
        values.insert(values.begin() + 1, Int(state.entrySlot));
    }
    set.push_back(Summary(std::move(columns), std::move(values)));
    FigureTable numbers{"numbers", {"position", "number"}, {}, false};
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        numbers.rows.push_back({Int(j), Int(f.draw.Number(j))});
    }
    set.push_back(std::move(numbers));
    FigureTable cells{"calendar", {"row", "column", "day", "marked"}, {}, false};
    for (int r = 1; r <= kCalendarRows; ++r) {
        for (int k = 1; k <= kCalendarColumns; ++k) {
            // Rows and columns are exported from 1 but stored from 0, so row 1, column 1 is
            // cells[0][0].
            const CalendarCell& cell =
                f.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)];
            // The day made first: GCC 12 at -O3 reports a false -Wmaybe-uninitialized for
            // the string of a conditional variant inside the row's braces.
            const FigureValue day = cell.day ? Int(*cell.day) : FigureValue();
            // A cell without a day still gets a row, so the table has kCalendarRows times
            // kCalendarColumns rows in any month.
            cells.rows.push_back({Int(r), Int(k), day, Flag(cell.marked)});
        }
    }
    set.push_back(std::move(cells));
    return set;
}

FigureSet FiguresOfPatterns(const AppState& state, const DrawHistory&) {
    FigureSet set;
    set.push_back(
        Summary({"indicatedNumber", "indicatedText"},
                {Int(state.testedNumber), Text(IndicatedNumberText(state.testedNumber))}));
    FigureTable marks{"marks", {"slot", "number", "x", "top", "indicated"}, {}, false};
    for (const PatternsMark& mark : ComputePatternsMarks(state.recentDraws, state.testedNumber)) {
        marks.rows.push_back(
            {Int(mark.slot), Int(mark.number), Int(mark.x), Int(mark.top), Flag(mark.indicated)});
    }
    set.push_back(std::move(marks));
    return set;
}

FigureSet FiguresOfSkippingHabit(const AppState& state, const DrawHistory& history) {
    // The span only refers to the records inside history, so it must not outlive it.
    const std::span<const DrawRecord> draws = SkipDrawsHeld(history, state.drawCount);
    const int held = static_cast<int>(draws.size());
    // The span choice is turned into a number of draws with the help of the draws held; the
    // summary exports the choice, this length and the draws held separately.
    const int span = SkipSpanLength(state.drawsToTest, held);
    const SkipTable table = CountSkips(draws, state.testedNumber, span);
    FigureSet set;
    set.push_back(Summary({"testedNumber", "span", "spanLength", "spanText", "drawsHeld"},
                          {Int(state.testedNumber), Int(state.drawsToTest), Int(span),
                           Text(std::string(SkipSpanText(state.drawsToTest))), Int(held)}));
    // Cell g holds the gaps of g draws, the last one those of kSkipCells - 1 draws or more.
    FigureTable cells{"gaps", {"gap", "orMore", "count"}, {}, false};
    for (int g = 0; g < kSkipCells; ++g) {
        // The flag tells a reader that the gap is a lower bound and not an exact length. Cells
        // with a count of 0 are exported as well.
        cells.rows.push_back(
            {Int(g), Flag(g > kSkipLastSingle), Int(table[static_cast<std::size_t>(g)])});
    }
    set.push_back(std::move(cells));
    return set;
}

FigureSet FiguresOfRandomSet(const AppState& state, const DrawHistory&) {
    // A copy, because the sort works in place and the state must keep its own order.
    std::array<std::uint8_t, 6> sorted = state.randomSet;
    SortRandomSet(sorted); // as the view shows it
    FigureSet set;
    FigureTable boxes{
        "numbers", {"box", "number", "boxLeft", "boxTop", "boxRight", "boxBottom"}, {}, false};
    for (int k = 1; k <= kRandomNumbers; ++k) {
        const RandomBox box = RandomBoxOf(k);
        // Sorted before the boxes are filled, so box k gets entry k of the sorted set. Entry 0 of
        // the six is not exported.
        boxes.rows.push_back({Int(k), Int(sorted[static_cast<std::size_t>(k)]), Int(box.left),
                              Int(box.top), Int(box.right), Int(box.bottom)});
    }
    set.push_back(std::move(boxes));
    return set;
}

FigureSet FiguresOfFrequencyChart(const AppState& state, const DrawHistory& history) {
    const FrequencyChartFigures f = ComputeFrequencyChart(history, state.selectedDraw);
    FigureSet set;
    // The scale is a real number here, while the other count charts export a whole one.
    set.push_back(Summary(
        {"selectedDraw", "highest", "lowest", "scale", "labelStep"},
        {Int(state.selectedDraw), Int(f.highest), Int(f.lowest), Real(f.scale), Int(f.labelStep)}));
    // The bars are a temporary that lives until this statement ends; that is enough, since
    // CountBars copies the values it takes from them.
    set.push_back(CountBars(f.counts, ComputeFrequencyChartBars(f)));
    FigureTable ticks{"ticks", {"height", "value", "labelled"}, {}, false};
    for (const FrequencyChartTick& tick : ComputeFrequencyChartTicks(f)) {
        ticks.rows.push_back({Int(tick.height), Int(tick.value), Flag(tick.labelled)});
    }
    set.push_back(std::move(ticks));
    return set;
}

FigureSet FiguresOfTrendGraph(const AppState& state, const DrawHistory& history) {
    const TrendRange range = ComputeTrendRange(state.selectedDraw, state.drawLimit);
    FigureSet set;
    // The from text is the one stored in the state, not worked out from selectedDraw here, so the
    // two must have been updated together. The start point stands in the summary because the first
    // point of the walk already includes a draw.
    set.push_back(Summary({"testedNumber", "selectedDraw", "drawLimit", "span", "endIndex",
                           "spanText", "fromText", "toText", "startX", "startY"},
                          {Int(state.testedNumber), Int(state.selectedDraw), Int(state.drawLimit),
                           Int(range.span), Int(range.endIndex), Text(TrendSpanText(range.span)),
                           Text(state.selectedDateText), Text(TrendEndDateText(range)),
                           Int(kTrendStartX), Real(kTrendStartY)}));
    // Point i (from 0) is the walk after the draw at index selectedDraw + i.
    FigureTable points{"points", {"draw", "x", "y"}, {}, false};
    // Counts along with the points and relies on the walk giving one point per draw in index
    // order: with selectedDraw 100 the rows are named 100, 101, 102 and so on.
    std::int64_t draw = state.selectedDraw;
    for (const gfx::Point& p :
         ComputeTrendWalk(history, state.selectedDraw, state.drawLimit, state.testedNumber)) {
        points.rows.push_back({Int(draw++), Int(p.x), Int(p.y)});
    }
    set.push_back(std::move(points));
    return set;
}

FigureSet FiguresOfDataEntry(const AppState& state, const DrawHistory&) {
    // Asked once and used for both the flag and the text, so the two cannot disagree.
    const bool incomplete = EntryIncomplete(state.entrySet);
    FigureSet set;
    set.push_back(Summary({"selectedDraw", "entrySlot", "dateText", "entryInvalid", "validityText"},
                          {Int(state.selectedDraw), Int(state.entrySlot),
                           Text(state.selectedDateText), Flag(incomplete),
                           Text(std::string(incomplete ? kEntryInvalidText : kEntryValidText))}));
    FigureTable places{"places", {"place", "number"}, {}, false};
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        // The places are exported as they stand, also when the set is incomplete; the flag in the
        // summary tells which case it is.
        places.rows.push_back({Int(j), Int(state.entrySet[static_cast<std::size_t>(j)])});
    }
    set.push_back(std::move(places));
    return set;
}

// --- The draws the figures read -----------------------------------------------------------

namespace {

// Signed on purpose: the callers subtract from it, and an empty history must give a last index of
// -1, not a huge unsigned value.
std::int32_t HistoryDraws(const DrawHistory& history) {
    return static_cast<std::int32_t>(history.size());
}

// RecentDraws slots firstSlot..200 as history indices: slot s (1..200) holds the draw at index
// held - 201 + s, held being the draws the program holds (drawCount, within the history).
std::optional<DrawSpan> RecentFrom(int firstSlot, const AppState& state,
                                   const DrawHistory& history) {
    // Neither a negative drawCount nor one larger than the history can lead to an index outside
    // the history.
    const std::int32_t held = std::clamp(state.drawCount, 0, HistoryDraws(history));
    // With 1000 draws held, slot 191 gives 1000 - 201 + 191 = 990, so the span is 990..999, ten
    // draws. With 50 held, slot 1 gives -150, a blank slot, and is raised to 0, so the span is
    // 0..49.
    const std::int32_t first = std::max(held - 201 + firstSlot, 0);
    if (held == 0 || first > held - 1) {
        return std::nullopt;
    }
    return DrawSpan{first, held - 1};
}

// History indices first..last, cut to the history; nothing when no index is left.
std::optional<DrawSpan> Within(std::int32_t first, std::int32_t last, const DrawHistory& history) {
    // Both ends are cut before they are compared, so a range wholly outside the history ends up
    // with first above last. In a history of 500 draws, 500..500 becomes 500..499 and gives
    // nothing.
    first = std::max(first, 0);
    last = std::min(last, HistoryDraws(history) - 1);
    if (first > last) {
        return std::nullopt;
    }
    return DrawSpan{first, last};
}

} // namespace

std::optional<DrawSpan> RecentSpanDraws(const AppState& state, const DrawHistory& history) {
    // The same drawsToTest that the frequency and conjunction figures are computed with, turned
    // into its first slot; the span ends at the newest draw held.
    return RecentFrom(SpanFirstSlot(state.drawsToTest), state, history);
}

std::optional<DrawSpan> AllRecentDraws(const AppState& state, const DrawHistory& history) {
    // Starts at slot 1 whatever drawsToTest says, so it covers up to 200 draws, or as many as are
    // held.
    return RecentFrom(1, state, history);
}

std::optional<DrawSpan> SelectedDrawOnly(const AppState& state, const DrawHistory& history) {
    // The same index at both ends gives a span of one draw, or nothing when the selection lies
    // outside the history.
    return Within(state.selectedDraw, state.selectedDraw, history);
}

std::optional<DrawSpan> SkippingHabitDraws(const AppState& state, const DrawHistory& history) {
    // The size is made signed before 1 is taken off, so no draws held gives 0..-1, which Within
    // turns into nothing.
    return Within(0, static_cast<std::int32_t>(SkipDrawsHeld(history, state.drawCount).size()) - 1,
                  history);
}

std::optional<DrawSpan> DrawsUpToSelected(const AppState& state, const DrawHistory& history) {
    // Starts at the very first draw, and drawCount plays no part: the chart, too, is computed from
    // the history and selectedDraw alone.
    return Within(0, state.selectedDraw, history);
}

std::optional<DrawSpan> TrendGraphDraws(const AppState& state, const DrawHistory& history) {
    // Takes the end from the same ComputeTrendRange call as the exported endIndex, but cuts it to
    // the history, so the span can end before the endIndex in the summary.
    return Within(state.selectedDraw,
                  ComputeTrendRange(state.selectedDraw, state.drawLimit).endIndex, history);
}

} // namespace kr
