// The lists of the draws behind a figure (see draws_behind.h).
//
// Sections: shared row and text helpers; the span views (Frequency Analyzer, Conjunction,
// Regression, 'OVERDUE', Patterns); the history views (Skipping Habit, Frequency Chart,
// Trend Graph); the CSV and clipboard texts.
#include "app/draws_behind.h"

#include "app/exports.h"
#include "archives/trend_graph.h"
#include "core/draw_calendar.h"
#include "stats/chance_figures.h"
#include "stats/number_figures.h"
#include "views/overdue_analysis.h"
#include "views/regression_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace kr {
namespace {

// --- Shared row and text helpers ----------------------------------------------------------

// A given number is in a draw with chance 5/38: the five numbers are 5 distinct of 38, each
// number equally likely to be among them.
constexpr double kNumberChance = static_cast<double>(kNumbersPerDraw) / kHighestNumber;

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Two decimals ("13.16%"); below 0.01 % two significant digits ("8.6e-05%"), so that a long
// gap's chance does not read as 0.
std::string Percent(double chance) {
    char text[32];
    const double percent = 100.0 * chance;
    std::snprintf(text, sizeof text, percent >= 0.01 || percent == 0.0 ? "%.2f%%" : "%.2g%%",
                  percent);
    return text;
}

std::string Draws(long long n) {
    return std::to_string(n) + (n == 1 ? " draw" : " draws");
}

std::string DateText(std::int32_t index) {
    return FormatIsoDate(ComputeDrawDate(index));
}

bool Holds(const DrawRecord& draw, int number) {
    return std::find(draw.numbers.begin(), draw.numbers.end(), number) != draw.numbers.end();
}

// The draw index of RecentDraws slot s for a program holding drawCount draws; none for a
// blank slot (before the first draw, or the new-draw slot 201).
std::optional<std::int32_t> SlotDrawIndex(const AppState& state, int slot) {
    if (slot < 1 || slot > kRingSlots) {
        return std::nullopt;
    }
    const std::int32_t index = RecentSlotDrawIndex(state.drawCount, slot);
    if (index < 0) {
        return std::nullopt;
    }
    return index;
}

std::vector<std::string> DrawColumns() {
    return {"Index", "Date", "1st", "2nd", "3rd", "4th", "5th"};
}

std::vector<std::string> Columns(std::initializer_list<const char*> before,
                                 std::initializer_list<const char*> after = {}) {
    std::vector<std::string> columns(before.begin(), before.end());
    const std::vector<std::string> draw = DrawColumns();
    columns.insert(columns.end(), draw.begin(), draw.end());
    columns.insert(columns.end(), after.begin(), after.end());
    return columns;
}

// A draw's row: `before`, its index, date and five numbers in stored order (those in `marked`
// counted), then `after`.
DrawsBehindRow DrawRow(std::int32_t index, const DrawRecord& draw, std::initializer_list<int> marked,
                       std::vector<DrawsBehindCell> before = {},
                       std::vector<DrawsBehindCell> after = {}) {
    DrawsBehindRow row;
    row.drawIndex = index;
    row.cells = std::move(before);
    row.cells.push_back({std::to_string(index), false});
    row.cells.push_back({DateText(index), false});
    for (const std::uint8_t number : draw.numbers) {
        const bool counted =
            std::find(marked.begin(), marked.end(), static_cast<int>(number)) != marked.end();
        row.cells.push_back({std::to_string(number), counted});
    }
    row.cells.insert(row.cells.end(), after.begin(), after.end());
    return row;
}

DrawsBehindCell Plain(std::string text) {
    return {std::move(text), false};
}

bool ValidNumber(int number) {
    return number >= kLowestNumber && number <= kHighestNumber;
}

// What chance alone gives a count of one number over `draws` draws: n * 5/38 expected, and
// the band [q(0.025), q(0.975)] of Binomial(n, 5/38) that holds one given number's count in
// 95 % of such ranges (the draws are independent, each holds the number with chance 5/38).
std::string CountChance(int count, int number, int draws) {
    const stats::CountBand band = stats::NumberBand(draws);
    return std::to_string(number) + " is in " + Draws(count) + " of " + std::to_string(draws) +
           ". Chance alone: each draw holds a given number with chance 5/38, so " +
           OneDecimal(draws * kNumberChance) + " are expected, and one number's count falls in " +
           std::to_string(band.lo) + "\u2013" + std::to_string(band.hi) +
           " in 95 % of such ranges. The list explains the count; it predicts nothing.";
}

// The draws of RecentDraws slots first..200 that hold every one of `numbers`, oldest first,
// those numbers marked.
std::vector<DrawsBehindRow> SpanRows(const AppState& state, int first,
                                     std::initializer_list<int> numbers) {
    std::vector<DrawsBehindRow> rows;
    for (int s = first; s <= kRingSlots; ++s) {
        const std::optional<std::int32_t> index = SlotDrawIndex(state, s);
        const DrawRecord& draw = state.recentDraws.Slot(s);
        if (!index || !std::all_of(numbers.begin(), numbers.end(),
                                   [&](int n) { return Holds(draw, n); })) {
            continue;
        }
        rows.push_back(DrawRow(*index, draw, numbers));
    }
    return rows;
}

// The draws of the span starting at RecentDraws slot `first`: its slots that hold a draw.
int SpanDraws(const AppState& state, int first) {
    int draws = 0;
    for (int s = first; s <= kRingSlots; ++s) {
        draws += SlotDrawIndex(state, s) ? 1 : 0;
    }
    return draws;
}

} // namespace

// --- The span views -----------------------------------------------------------------------

DrawsBehindList FrequencyDrawsBehind(const AppState& state, int number) {
    DrawsBehindList list;
    list.columns = Columns({});
    const int first = SpanFirstSlot(state.drawsToTest);
    const int draws = SpanDraws(state, first);
    list.title = "Frequency Analyzer: no number";
    if (!ValidNumber(number)) {
        return list;
    }
    list.rows = SpanRows(state, first, {number});
    list.title = "Frequency Analyzer: the " + std::to_string(list.rows.size()) + " of the past " +
                 Draws(draws) + " that hold " + std::to_string(number);
    list.chance = CountChance(static_cast<int>(list.rows.size()), number, draws);
    return list;
}

DrawsBehindList ConjunctionDrawsBehind(const AppState& state, int partner) {
    DrawsBehindList list;
    list.columns = Columns({});
    const int tested = state.testedNumber;
    const int first = SpanFirstSlot(state.drawsToTest);
    const int draws = SpanDraws(state, first);
    if (!ValidNumber(partner) || !ValidNumber(tested)) {
        list.title = "Conjunction Analyzer: no number";
        return list;
    }
    if (partner == tested) {
        list.rows = SpanRows(state, first, {tested});
        list.title = "Conjunction Analyzer: the " + std::to_string(list.rows.size()) +
                     " of the past " + Draws(draws) + " that hold " + std::to_string(tested);
        list.chance = CountChance(static_cast<int>(list.rows.size()), tested, draws);
        return list;
    }
    list.rows = SpanRows(state, first, {tested, partner});
    list.title = "Conjunction Analyzer: the " + std::to_string(list.rows.size()) + " of the past " +
                 Draws(draws) + " that hold both " + std::to_string(tested) + " and " +
                 std::to_string(partner);
    const int drawn = static_cast<int>(SpanRows(state, first, {tested}).size());
    // Given that a draw holds the tested number, its other four numbers are 4 distinct of the
    // remaining 37, so the partner is among them with chance 4/37 (stats::kPartnerChance),
    // independently from draw to draw: Binomial(drawn, 4/37).
    const double expected = drawn * stats::kPartnerChance;
    const stats::CountBand band = stats::BinomialBand(drawn, stats::kPartnerChance);
    list.chance = std::to_string(partner) + " is with " + std::to_string(tested) + " in " +
                  Draws(static_cast<long long>(list.rows.size())) + " of the " + Draws(drawn) +
                  " that hold " + std::to_string(tested) +
                  ". Chance alone: a draw that holds " + std::to_string(tested) +
                  " holds any given other number with chance 4/37, so " + OneDecimal(expected) +
                  " are expected, and one partner's count falls in " + std::to_string(band.lo) +
                  "\u2013" + std::to_string(band.hi) +
                  " in 95 % of such spans. The list explains the count; it predicts nothing.";
    return list;
}

DrawsBehindList RegressionDrawsBehind(const AppState& state, int span) {
    DrawsBehindList list;
    list.columns = Columns({"Slot", "Position"});
    const int tested = state.testedNumber;
    if (span < 1 || span > kRegressionSpans || !ValidNumber(tested)) {
        list.title = "Regression Analyzer: no span";
        return list;
    }
    const int first = spanStart[static_cast<std::size_t>(span)];
    const int n = spanLength[static_cast<std::size_t>(span)];
    list.title = "Regression Analyzer: the draws of the past " + std::to_string(n) +
                 " that hold " + std::to_string(tested) + ", with their places in the span";
    for (int s = first; s <= kRingSlots; ++s) {
        const std::optional<std::int32_t> index = SlotDrawIndex(state, s);
        const DrawRecord& draw = state.recentDraws.Slot(s);
        if (index && Holds(draw, tested)) {
            list.rows.push_back(DrawRow(*index, draw, {tested},
                                        {Plain(std::to_string(s)),
                                         Plain(std::to_string(s - first + 1))}));
        }
    }
    const std::size_t hits = list.rows.size();
    // The fit reads drawn-or-not against the position: with each draw holding the number with
    // chance 5/38 whatever its position, the slope and the correlation have mean 0 by chance
    // alone, with the deviations the statistics library gives (stats/chance_figures.h).
    const SpanStatistics fit = ComputeSpanStatistics(state.recentDraws, tested, span);
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "The fit's slope is %.5f a draw (chance alone: 0, deviation %.5f)", fit.slope,
                  stats::SlopeDeviationByChance(n, kNumberChance));
    std::string correlation;
    if (fit.correlation) {
        char text[120];
        std::snprintf(text, sizeof text, ", its correlation %.4f (chance alone: 0, deviation %.4f)",
                      *fit.correlation, stats::CorrelationDeviationByChance(n));
        correlation = text;
    }
    list.chance = std::to_string(tested) + " is in " + Draws(static_cast<long long>(hits)) +
                  " of the span's " + std::to_string(n) + " (" +
                  Percent(static_cast<double>(hits) / n) + "). Chance alone: each draw holds it "
                  "with chance 5/38 (" + Percent(kNumberChance) + ") wherever it lies in the "
                  "span, so " + OneDecimal(n * kNumberChance) + " are expected. " + figures +
                  correlation + ". The list explains the fit; it predicts nothing.";
    return list;
}

namespace {

// Each block's count of every number, as the chart counts them: each listing counts, and a
// stored value outside 1..38 counts for no number.
using BlockCounts = std::array<std::array<int, kHighestNumber + 1>, kOverdueBlocks + 1>;

BlockCounts OverdueBlockCounts(const RecentDraws& recent) {
    BlockCounts counts{};
    for (int k = 1; k <= kOverdueBlocks; ++k) {
        const int first = spanStart[static_cast<std::size_t>(k)];
        const int last = spanStart[static_cast<std::size_t>(k) + 1] - 1;
        for (int s = first; s <= last; ++s) {
            for (const std::uint8_t v : recent.Slot(s).numbers) {
                if (v >= kLowestNumber && v <= kHighestNumber) {
                    ++counts[static_cast<std::size_t>(k)][v];
                }
            }
        }
    }
    return counts;
}

// The chart's step of block k: k * (c / d - b), subtracted from the rating so far.
double OverdueTerm(const BlockCounts& counts, int k, int number) {
    const double divisor = overdueDivisor[static_cast<std::size_t>(k)];
    return k * (counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(number)] / divisor -
                kOverdueBaseRate);
}

// A rating before the shift: the steps of the five blocks in order.
double UnshiftedRating(const BlockCounts& counts, int number) {
    double rating = 0.0;
    for (int k = 1; k <= kOverdueBlocks; ++k) {
        rating = rating - OverdueTerm(counts, k, number);
    }
    return rating;
}

} // namespace

DrawsBehindList OverdueDrawsBehind(const AppState& state, int number) {
    DrawsBehindList list;
    list.columns = {"Block",   "Slots",  "Draws",           "Count",        "Expected",
                    "Divisor", "Weight", "Term k(b - c/d)", "Rating so far"};
    list.title = "'OVERDUE' chart: the working of " + std::to_string(number) + "'s rating";
    if (!ValidNumber(number)) {
        return list;
    }
    const BlockCounts counts = OverdueBlockCounts(state.recentDraws);
    double rating = 0.0;
    for (int k = 1; k <= kOverdueBlocks; ++k) {
        const int first = spanStart[static_cast<std::size_t>(k)];
        const int last = spanStart[static_cast<std::size_t>(k) + 1] - 1;
        const int blockDraws = last - first + 1;
        const double term = OverdueTerm(counts, k, number);
        rating = rating - term;
        list.rows.push_back(
            {std::nullopt,
             {Plain(std::to_string(k)),
              Plain(std::to_string(first) + "\u2013" + std::to_string(last)),
              Plain(std::to_string(blockDraws)),
              {std::to_string(counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(number)]),
               true},
              Plain(OneDecimal(blockDraws * kNumberChance)),
              Plain(std::to_string(overdueDivisor[static_cast<std::size_t>(k)])),
              Plain(std::to_string(k)), Plain(RealText(-term)), Plain(RealText(rating))}});
    }
    // The chart shifts every rating by the least of them when that is negative, so that the
    // least rates exactly 0 (the first number with the least rating is named): the shift
    // row adds -least.
    double least = 0.0;
    int leastNumber = 0;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const double r = UnshiftedRating(counts, n);
        if (r < least) {
            least = r;
            leastNumber = n;
        }
    }
    const std::vector<DrawsBehindCell> blank(6);
    if (least < 0.0) {
        rating -= least;
        DrawsBehindRow shift{std::nullopt, {Plain("shift"), Plain("by " + std::to_string(leastNumber) + "'s")}};
        shift.cells.insert(shift.cells.end(), blank.begin(), blank.end() - 1);
        shift.cells.push_back(Plain(RealText(-least)));
        shift.cells.push_back(Plain(RealText(rating)));
        list.rows.push_back(std::move(shift));
    }
    const OverdueFigures figures = ComputeOverdueFigures(state.recentDraws);
    DrawsBehindRow total{std::nullopt, {Plain("rating")}};
    total.cells.insert(total.cells.end(), blank.begin(), blank.end());
    total.cells.push_back(Plain(std::to_string(OverdueBarHeight(rating, figures.scale)) +
                                " px at scale " + std::to_string(figures.scale)));
    total.cells.push_back({RealText(rating), true});
    list.rows.push_back(std::move(total));
    // With every draw 5 of 38 at random, each block's count is expected to be its draws times
    // 5/38 for every number alike; a rating only weighs past counts, and the next draw is 5 of
    // 38 whatever they were.
    list.chance = "Chance alone: each block's count is expected to be its draws \u00d7 5/38 "
                  "(the Expected column), the same for every number. A high rating says the "
                  "number was drawn less often lately; the next draw is 5 of 38 at random "
                  "whatever the past, so no number is due. The list explains the bar; it "
                  "predicts nothing.";
    return list;
}

namespace {

// The draw of RecentDraws slot `slot`, `number` marked, under the view's name.
DrawsBehindList SlotDrawBehind(const AppState& state, const std::string& view, int slot,
                               int number) {
    DrawsBehindList list;
    list.columns = Columns({"Slot"});
    const std::optional<std::int32_t> index = SlotDrawIndex(state, slot);
    if (!index || !ValidNumber(number)) {
        list.title = view + ": slot " + std::to_string(slot) + " holds no draw";
        return list;
    }
    const DrawRecord& draw = state.recentDraws.Slot(slot);
    const bool drawn = Holds(draw, number);
    list.title = view + ": the draw of slot " + std::to_string(slot) + ", which " +
                 (drawn ? "holds " : "does not hold ") + std::to_string(number);
    list.rows.push_back(DrawRow(*index, draw, {number}, {Plain(std::to_string(slot))}));
    list.chance = "Chance alone: each draw holds a given number with chance 5/38 (" +
                  Percent(kNumberChance) + "), whatever the draws before it held.";
    return list;
}

} // namespace

DrawsBehindList PatternsDrawsBehind(const AppState& state, int slot, int number) {
    return SlotDrawBehind(state, "Patterns", slot, number);
}

// --- The history views ----------------------------------------------------------------------

DrawsBehindList SkippingHabitDrawsBehind(const AppState& state, const DrawHistory& history,
                                         int cell) {
    DrawsBehindList list;
    list.columns = Columns({"Gap", "First skipped", "Last skipped"});
    const int tested = state.testedNumber;
    const std::span<const DrawRecord> draws = SkipDrawsHeld(history, state.drawCount);
    const int span = SkipSpanLength(state.drawsToTest, static_cast<int>(draws.size()));
    if (cell < 0 || cell >= kSkipCells || !ValidNumber(tested)) {
        list.title = "Skipping Habit Table: no cell";
        return list;
    }
    list.title = "Skipping Habit Table: " + std::to_string(tested) + "'s gaps " +
                 (cell > kSkipLastSingle ? "of 99 draws or more"
                                         : "of " + std::to_string(cell) + " draws");
    const auto inCell = [cell](long long gap) {
        return std::min<long long>(gap, kSkipCells - 1) == cell;
    };
    const auto skipped = [](long long from, long long to) -> std::pair<std::string, std::string> {
        if (to < from) {
            return {"none", "none"};
        }
        return {std::to_string(from) + " (" + DateText(static_cast<std::int32_t>(from)) + ")",
                std::to_string(to) + " (" + DateText(static_cast<std::int32_t>(to)) + ")"};
    };
    // The walk of CountSkips: an appearance at i ends the gap i - prev, counted when it lies in
    // the span; the current run after the last appearance is always counted.
    const long long last = static_cast<long long>(draws.size()) - 1;
    long long prev = 0;
    long long counted = 0;
    for (long long i = 0; i <= last; ++i) {
        const DrawRecord& draw = draws[static_cast<std::size_t>(i)];
        if (!Holds(draw, tested)) {
            continue;
        }
        const long long gap = i - prev;
        if (i > last - span) {
            ++counted;
            if (inCell(gap)) {
                const auto [from, to] = skipped(prev, i - 1);
                list.rows.push_back(DrawRow(static_cast<std::int32_t>(i), draw, {tested},
                                            {Plain(std::to_string(gap)), Plain(from), Plain(to)}));
            }
        }
        prev = i + 1;
    }
    if (prev <= last) {
        ++counted;
        const long long gap = last + 1 - prev;
        if (inCell(gap)) {
            const auto [from, to] = skipped(prev, last);
            DrawsBehindRow row;
            row.cells = {Plain(std::to_string(gap)), Plain(from), Plain(to), Plain(""),
                         Plain("still running")};
            row.cells.resize(list.columns.size());
            list.rows.push_back(std::move(row));
        }
    }
    // The draws are independent and each holds the number with chance p = 5/38, so a gap is
    // exactly g draws long with chance (1 - p)^g p, and 99 or more with chance (1 - p)^99.
    // The cell's expected count over this history and span is the statistics library's
    // (stats::ExpectedSkipTable, the exact sum over the places such a gap can end).
    const double p = kNumberChance;
    const double chance = cell > kSkipLastSingle ? std::pow(1.0 - p, kSkipCells - 1)
                                                 : std::pow(1.0 - p, cell) * p;
    const double expected = stats::ExpectedSkipTable(static_cast<int>(draws.size()), span, p)
        [static_cast<std::size_t>(cell)];
    list.chance = std::to_string(list.rows.size()) + " of the " + std::to_string(counted) +
                  " gaps counted. Chance alone: with each draw holding the number with chance "
                  "5/38, a gap has this length with chance " + Percent(chance) + ", and " +
                  OneDecimal(expected) + " such gaps are expected in this history and span. "
                  "The list explains the cell; it predicts nothing.";
    return list;
}

DrawsBehindList FrequencyChartDrawsBehind(const AppState& state, const DrawHistory& history,
                                          int number) {
    DrawsBehindList list;
    list.columns = Columns({});
    if (history.empty() || !ValidNumber(number) || state.selectedDraw < 0) {
        list.title = "Frequency Chart: no draws";
        return list;
    }
    const std::int32_t last = std::min<std::int32_t>(
        state.selectedDraw, static_cast<std::int32_t>(history.size()) - 1);
    for (std::int32_t i = 0; i <= last; ++i) {
        const DrawRecord& draw = history[static_cast<std::size_t>(i)];
        if (Holds(draw, number)) {
            list.rows.push_back(DrawRow(i, draw, {number}));
        }
    }
    list.title = "Frequency Chart: the " + std::to_string(list.rows.size()) + " of the " +
                 Draws(last + 1) + " up to " + DateText(last) + " that hold " +
                 std::to_string(number);
    list.chance = CountChance(static_cast<int>(list.rows.size()), number, last + 1);
    return list;
}

DrawsBehindList TrendDrawsBehind(const AppState& state, const DrawHistory& history,
                                 std::int32_t drawIndex) {
    DrawsBehindList list;
    list.columns = Columns({}, {"Holds it", "Draws so far", "Hits so far", "x", "y summed", "y"});
    const int tested = state.testedNumber;
    const std::int64_t first = std::max<std::int32_t>(state.selectedDraw, 0);
    const std::int64_t end = std::min<std::int64_t>(
        {static_cast<std::int64_t>(state.selectedDraw) + kTrendMaxDraws,
         static_cast<std::int64_t>(state.drawLimit), static_cast<std::int64_t>(history.size())});
    if (drawIndex < first || drawIndex >= end) {
        list.title = "Trend Graph: no point";
        return list;
    }
    // The walk of ComputeTrendWalk, up to the point's draw.
    int x = kTrendStartX;
    double y = kTrendStartY;
    int hits = 0;
    for (std::int64_t i = first; i <= drawIndex; ++i) {
        const bool hit = Holds(history[static_cast<std::size_t>(i)], tested);
        hits += hit ? 1 : 0;
        x = x + 1;
        y = y + (hit ? kTrendHitStep : kTrendMissStep);
    }
    const DrawRecord& draw = history[static_cast<std::size_t>(drawIndex)];
    const long long walked = drawIndex - first + 1;
    list.title = "Trend Graph: the point of draw " + std::to_string(drawIndex) + " for " +
                 std::to_string(tested);
    list.rows.push_back(DrawRow(drawIndex, draw, {tested}, {},
                                {Plain(Holds(draw, tested) ? "yes" : "no"),
                                 Plain(std::to_string(walked)), {std::to_string(hits), true},
                                 Plain(std::to_string(x)), Plain(RealText(y)),
                                 {std::to_string(static_cast<int>(y)), true}}));
    // Up 6.6 for a hit and down 1 for a miss: at the expected rate of 5 hits in 38 draws the
    // walk comes back level (5 * 6.6 = 33 = 33 misses), so level is what chance alone gives.
    list.chance = std::to_string(hits) + " hits in " + Draws(walked) + " from the selected one. "
                  "Chance alone: " + OneDecimal(static_cast<double>(walked) * kNumberChance) +
                  " are expected (5/38 a draw), which leaves the walk at its starting height "
                  "(y 220). The list explains the point; it predicts nothing.";
    return list;
}

DrawsBehindList DrawsBehindOf(const AppState& state, const DrawHistory& history,
                              const PointerTarget& target) {
    using Kind = PointerTarget::Kind;
    switch (target.view) {
    case ViewMode::FrequencyAnalyzer:
        return FrequencyDrawsBehind(state, target.number);
    case ViewMode::ConjunctionAnalyzer:
        return ConjunctionDrawsBehind(state, target.number);
    case ViewMode::RegressionAnalyzer:
        return target.kind == Kind::Point
                   ? SlotDrawBehind(state, "Regression Analyzer", target.column, state.testedNumber)
                   : RegressionDrawsBehind(state, target.row);
    case ViewMode::OverdueChart:
        return OverdueDrawsBehind(state, target.number);
    case ViewMode::Patterns:
        return PatternsDrawsBehind(state, target.column, target.number);
    case ViewMode::SkippingHabitTable:
        return SkippingHabitDrawsBehind(state, history, SkipCellGap(target.row, target.column));
    case ViewMode::FrequencyChart:
        return FrequencyChartDrawsBehind(state, history, target.number);
    case ViewMode::TrendGraph:
        return TrendDrawsBehind(state, history, target.drawIndex);
    default:
        return {};
    }
}

std::string DrawsBehindFileName(std::string_view viewFileName, const PointerTarget& target) {
    using Kind = PointerTarget::Kind;
    std::string name(viewFileName.substr(0, viewFileName.rfind('.')));
    const auto drawWords = [&] {
        return target.drawIndex >= 0 ? "draw-" + FormatIsoDate(ComputeDrawDate(target.drawIndex))
                                     : std::string("draw");
    };
    std::string words;
    if (target.kind == Kind::Bar) {
        words = "bar-" + std::to_string(target.number);
    } else if (target.kind == Kind::Point) {
        words = drawWords();
    } else if (target.view == ViewMode::RegressionAnalyzer && target.row >= 1 &&
               target.row < static_cast<int>(spanLength.size())) {
        words = "row-past-" + std::to_string(spanLength[static_cast<std::size_t>(target.row)]) +
                "-draws";
    } else if (target.view == ViewMode::SkippingHabitTable) {
        const int gap = SkipCellGap(target.row, target.column);
        words = "gap-" + std::to_string(gap) + (gap == 99 ? "-or-more" : "");
    } else if (target.view == ViewMode::Patterns) {
        words = "row-" + std::to_string(target.number) + "-" + drawWords();
    } else {
        words = "cell";
    }
    return (name.empty() ? std::string() : name + "-") + words + "-draws-behind.csv";
}

// --- The CSV and clipboard texts ------------------------------------------------------------

namespace {

std::string Joined(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : std::string(1, separator)) + fields[i];
    }
    return line + "\n";
}

std::vector<std::string> RowTexts(const DrawsBehindRow& row) {
    std::vector<std::string> texts;
    for (const DrawsBehindCell& cell : row.cells) {
        texts.push_back(cell.text);
    }
    return texts;
}

std::vector<std::string> Quoted(std::vector<std::string> fields) {
    for (std::string& field : fields) {
        field = field.empty() ? std::string() : CsvField(FigureValue(field));
    }
    return fields;
}

// A tab or line break inside a cell would split it on the clipboard: a space instead.
std::vector<std::string> Tabless(std::vector<std::string> fields) {
    for (std::string& field : fields) {
        std::replace_if(field.begin(), field.end(),
                        [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    }
    return fields;
}

} // namespace

std::string DrawsBehindCsv(const DrawsBehindList& list) {
    std::string csv;
    for (const auto& [key, value] : list.provenance) {
        csv += "# " + key + ": " + value + "\n";
    }
    csv += "# list: " + list.title + "\n";
    if (!list.chance.empty()) {
        csv += "# chance: " + list.chance + "\n";
    }
    csv += Joined(Quoted(list.columns), ',');
    for (const DrawsBehindRow& row : list.rows) {
        csv += Joined(Quoted(RowTexts(row)), ',');
    }
    return csv;
}

std::string DrawsBehindTabs(const DrawsBehindList& list) {
    std::string text = Joined(Tabless(list.columns), '\t');
    for (const DrawsBehindRow& row : list.rows) {
        text += Joined(Tabless(RowTexts(row)), '\t');
    }
    return text;
}

} // namespace kr
