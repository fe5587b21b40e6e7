// The words under the mouse on the Conjunction and Regression Analyzers, the 'OVERDUE' chart,
// Patterns, the Skipping Habit Table and the Trend Graph (hover_text.h), each from the view's
// own figure functions and what chance alone gives from the statistics library.
#include "app/hover_phrases.h"
#include "app/hover_text.h"

#include "archives/trend_graph.h"
#include "core/draw_store.h"
#include "stats/chance_figures.h"
#include "stats/chance_tests.h"
#include "views/conjunction_analysis.h"
#include "views/overdue_analysis.h"
#include "views/regression_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <cmath>

namespace kr {

using hover::ChanceAlone;
using hover::ChanceText;
using hover::Decimals;
using hover::Times;

namespace {

// The draws of recent span drawsToTest (1..5): slots spanStart..200.
int RecentSpanDraws(int drawsToTest) {
    // kRecentSlots is one past the newest slot, so the difference counts the first and the last
    // slot of the span.
    return kRecentSlots - SpanFirstSlot(drawsToTest);
}

// " 0.08" -> "0.08": the view's fixed-width texts without their padding.
std::string Trimmed(const std::string& text) {
    // A text of spaces alone has to be caught here, because substr would throw on npos.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Looks up a target's draw, giving nullptr for an index outside the history so that callers can
// show no text. The pointer refers into `history` and holds only while that is unchanged.
const DrawRecord* DrawAt(const DrawHistory& history, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= history.size()) {
        return nullptr;
    }
    return &history[static_cast<std::size_t>(index)];
}

std::string DrawnOrNot(const DrawRecord& draw, int number) {
    return std::to_string(number) + (hover::Holds(draw, number) ? " drawn" : " not drawn");
}

// A span row's figure. The count of draws that hold the number is binomial, the slope and
// the correlation have mean 0 by chance alone with the deviations of stats/chance_figures.h.
std::string RegressionRowText(const AppState& state, int span, int figure) {
    const int tested = state.testedNumber;
    const RegressionSpan& row = RegressionSpanRow(span);
    const int n = spanLength[static_cast<std::size_t>(span)];
    const SpanStatistics st = ComputeSpanStatistics(state.recentDraws, tested, span);
    const RegressionRowTexts texts = FormatRegressionRow(st, n);
    const std::string head = std::string(row.label) + ": ";
    const std::string name = std::to_string(tested);
    // Figure 1 is the regression factor and 2 the correlation; every other value falls through to
    // the count of draws.
    switch (figure) {
    case 1: {
        // The factor shown is 1000 times the slope, so the deviation of the slope is scaled alike
        // to be comparable with it.
        const double deviation = 1000.0 * stats::SlopeDeviationByChance(n, stats::kNumberChance);
        return head + "regression factor " + Trimmed(texts.factor) +
               ", 1000 times the slope of the least-squares line of drawn-or-not against the "
               "draw's place; above 0, " +
               name + " came more often towards the present (chance alone: 0 expected, " +
               Decimals(deviation, 2) + " standard deviation)";
    }
    case 2: {
        // A correlation needs some variation in drawn-or-not. It is missing when the number is in
        // all of the span's draws or in none, and the hit rate tells which of the two it was.
        if (!st.correlation) {
            return head + "no correlation: " + name + " is in " +
                   (st.hitRate > 0.0 ? "every one" : "none") + " of the " + std::to_string(n) +
                   " draws";
        }
        // The square is cut from the row's fixed layout: six characters after the first one. A
        // change to what FormatRegressionRow writes in its percent or frequency text has to be
        // matched by the substr calls here and below.
        return head + "correlation " + Trimmed(texts.correlation) + " of drawn-or-not with the "
               "draw's place, its square " + Trimmed(texts.percent.substr(1, 6)) +
               " % (chance alone: 0 expected, " +
               Decimals(stats::CorrelationDeviationByChance(n), 4) +
               " standard deviation; square " +
               Decimals(100.0 * stats::ExpectedSquaredCorrelation(n), 3) + " % expected)";
    }
    default: {
        int hits = 0;
        const HitFlags flags = BuildHitFlags(state.recentDraws, tested);
        // This bound is inclusive, unlike the loops that stop before an end slot. The flags are
        // summed over the same span that `n` gives the length of, so that hits and the chance band
        // describe the same draws.
        for (int s = SpanFirstSlot(span); s <= kRingSlots; ++s) {
            hits += flags[static_cast<std::size_t>(s)];
        }
        // The literal 13.16 % is 5 / 38 rounded (0.13158). It is fixed text and does not follow
        // the constants that ChanceAlone computes with.
        return head + name + " drawn in " + std::to_string(hits) + " of the " +
               std::to_string(n) + " draws, " + Trimmed(texts.frequency.substr(0, 5)) +
               " % against 13.16 % " + ChanceAlone(n);
    }
    }
}

// Choice 6 stands for the whole history and is worded with `held`; the other choices use `span`,
// and `held` is then ignored. The starting date is fixed text, matching a history whose index 0 is
// that day.
std::string SpanWords(int drawsToTest, int span, int held) {
    if (drawsToTest == 6) {
        return "all " + std::to_string(held) + " draws since October 7, 1992";
    }
    return "the past " + std::to_string(span) + " draws";
}

} // namespace

std::optional<std::string> ConjunctionHoverText(const AppState& state,
                                                const PointerTarget& target) {
    const int tested = state.testedNumber;
    const int m = target.number;
    const ConjunctionFigures f =
        ComputeConjunctionFigures(state.recentDraws, tested, state.drawsToTest);
    const int span = RecentSpanDraws(state.drawsToTest);
    const std::string pair = std::to_string(m) + " with " + std::to_string(tested) + ": ";
    // Without a draw that holds the tested number there are no trials to compare against, so this
    // case returns before an expectation and a band over zero draws are worded.
    if (f.drawn == 0) {
        return pair + "never together, for " + std::to_string(tested) + " is in none of the past " +
               std::to_string(span) + " draws (chance alone gives nothing to compare)";
    }
    // Each draw that holds the tested number holds m with chance 4/37, independently, so the
    // count over those draws is Binomial(drawn, 4/37).
    const int together = f.counts[static_cast<std::size_t>(m)];
    // The trials are the draws that hold the tested number, not the whole span: for 26 such draws
    // the expectation is 26 * 4 / 37 = 2.81, shown as 2.8.
    return pair + "together in " + std::to_string(together) + " of the " +
           std::to_string(f.drawn) + (f.drawn == 1 ? " draw" : " draws") + " of the past " +
           std::to_string(span) + " that hold " + std::to_string(tested) + " " +
           ChanceText(f.drawn * stats::kPartnerChance,
                      stats::BinomialBand(f.drawn, stats::kPartnerChance));
}

std::optional<std::string> RegressionHoverText(const AppState& state, const DrawHistory& history,
                                               const PointerTarget& target) {
    // In a Cell target the row is the span and the column the figure. For the other kinds the
    // column is the slot number and drawIndex names the draw, so the two must be told apart before
    // either is read.
    if (target.kind == PointerTarget::Kind::Cell) {
        return RegressionRowText(state, target.row, target.column);
    }
    const DrawRecord* draw = DrawAt(history, target.drawIndex);
    if (draw == nullptr) {
        return std::nullopt;
    }
    return "Slot " + std::to_string(target.column) + ", " +
           hover::DrawText(*draw, target.drawIndex, state.drawCount) + "; " +
           DrawnOrNot(*draw, state.testedNumber);
}

std::optional<std::string> OverdueHoverText(const AppState& state, const PointerTarget& target) {
    const int n = target.number;
    const OverdueFigures f = ComputeOverdueFigures(state.recentDraws);
    // The rating quoted is read back from the bar's height in pixels, so the words agree with what
    // is drawn: a bar of 165 pixels is 165 / 33 = 5.0.
    const int height = OverdueBarHeight(f.ratings[static_cast<std::size_t>(n)], f.scale);
    std::string counts;
    std::string expected;
    // Each block runs from its own start up to, but not including, the next one's, so no slot is
    // counted twice. The last pass reads spanStart[kOverdueBlocks + 1], which therefore has to
    // exist as the end of the final block.
    for (int k = 1; k <= kOverdueBlocks; ++k) {
        const int first = spanStart[static_cast<std::size_t>(k)];
        const int end = spanStart[static_cast<std::size_t>(k) + 1];
        int count = 0;
        for (int s = first; s < end; ++s) {
            count += hover::Holds(state.recentDraws.Slot(s), n) ? 1 : 0;
        }
        // Both lists get the same separator in the same pass, keeping count and expectation in
        // matching positions; a block of 100 draws adds 13.2 and one of 10 adds 1.3. The sentence
        // below names the block lengths in this order, so it depends on the order in spanStart.
        const std::string sep = k == 1 ? "" : ", ";
        counts += sep + std::to_string(count);
        // A number is in each draw with chance 5/38: (end - first) * 5/38 per block.
        expected += sep + Decimals((end - first) * stats::kNumberChance, 1);
    }
    return std::to_string(n) + ": rated " + Decimals(height / 33.0, 1) +
           " on the chart's scale 0\u201310 (a bar of " + std::to_string(height) +
           " pixels, 33 a step; 0 the hottest number, 10 the coldest). A weighted count, not a "
           "chance: drawn " +
           counts + " times in the blocks of 100, 50, 25, 15 and 10 draws up to the newest "
           "(chance alone: " +
           expected + " expected)";
}

std::optional<std::string> PatternsHoverText(const AppState& state, const DrawHistory& history,
                                             const PointerTarget& target) {
    const DrawRecord* draw = DrawAt(history, target.drawIndex);
    if (draw == nullptr) {
        return std::nullopt;
    }
    // The number checked is that of the row pointed at, not the tested number.
    return hover::DrawText(*draw, target.drawIndex, state.drawCount) + "; " +
           DrawnOrNot(*draw, target.number);
}

std::optional<std::string> SkipHoverText(const AppState& state, const DrawHistory& history,
                                         const PointerTarget& target) {
    const int tested = state.testedNumber;
    // The observed count, the expectation and the wording all start from this one range and its
    // length, so they speak of the same draws.
    const std::span<const DrawRecord> draws = SkipDrawsHeld(history, state.drawCount);
    const int held = static_cast<int>(draws.size());
    const int span = SkipSpanLength(state.drawsToTest, held);
    const int gap = SkipCellGap(target.row, target.column);
    const SkipTable table = CountSkips(draws, tested, span);
    // The table is a temporary; the one value needed is copied out before it goes.
    const double expected = stats::ExpectedSkipTable(held, span, stats::kNumberChance)
        [static_cast<std::size_t>(gap)];
    const int count = table[static_cast<std::size_t>(gap)];
    // The last cell pools all gaps from 99 up, so it needs its own wording, as does gap 0, where
    // the number came in two draws running.
    const std::string what = gap == 0 ? "drawn again in the next draw (a gap of 0)"
                             : gap == kSkipCells - 1
                                 ? "a gap of 99 or more draws in a row without it"
                                 : "a gap of " + std::to_string(gap) +
                                       (gap == 1 ? " draw" : " draws") + " in a row without it";
    return std::to_string(tested) + ": " + what + ", " + Times(count) + " in " +
           SpanWords(state.drawsToTest, span, held) +
           ", the current run counted too (chance alone: " + Decimals(expected, 2) +
           " expected)";
}

std::optional<std::string> TrendHoverText(const AppState& state, const DrawHistory& history,
                                          const PointerTarget& target) {
    const DrawRecord* draw = DrawAt(history, target.drawIndex);
    const std::vector<gfx::Point> walk =
        ComputeTrendWalk(history, state.selectedDraw, state.drawLimit, state.testedNumber);
    // Columns count from 1 while the walk is indexed from 0. This check must come before
    // walk[steps - 1] is read and also covers an empty walk.
    if (draw == nullptr || target.column < 1 || static_cast<std::size_t>(target.column) > walk.size()) {
        return std::nullopt;
    }
    const int tested = state.testedNumber;
    int hits = 0;
    // Counts from the first plotted draw to the one pointed at, both included. The band for
    // `steps` draws fits this count when drawIndex is selectedDraw + column - 1: from 300, column
    // 5 covers draws 300 to 304.
    for (std::int32_t i = state.selectedDraw; i <= target.drawIndex; ++i) {
        hits += hover::Holds(history[static_cast<std::size_t>(i)], tested) ? 1 : 0;
    }
    // Steps of the line and draws since the start are the same number here, so the column serves
    // both as the walk position and as the number of trials for the chance band.
    const int steps = target.column;
    // The walk's height in the graduation's units: 18 pixels a step above the zero line.
    const double value = (kTrendStartY - walk[static_cast<std::size_t>(steps) - 1].y) / 18.0;
    // Pixel rows grow downwards, hence the subtraction from the start line above: a point 27
    // pixels higher gives 27 / 18 = 1.5, shown as "+1.5".
    std::string signedValue = Decimals(value, 1);
    // A value just below zero can round to "-0.0". It is cleared before the sign is added, so that
    // a level line reads "+0.0".
    if (signedValue == "-0.0") {
        signedValue = "0.0";
    }
    if (signedValue[0] != '-') {
        signedValue = "+" + signedValue;
    }
    // The total in "draw i of N" is the history's size here, where the Regression and Patterns
    // texts pass state.drawCount.
    return hover::DrawText(*draw, target.drawIndex, static_cast<std::int32_t>(history.size())) +
           "; " + DrawnOrNot(*draw, tested) + ". The line is at " + signedValue +
           " on the scale after " + std::to_string(steps) + (steps == 1 ? " draw" : " draws") +
           ": " + std::to_string(tested) + " drawn " + Times(hits) + " " + ChanceAlone(steps) +
           "; by chance alone it stays level on average";
}

} // namespace kr
