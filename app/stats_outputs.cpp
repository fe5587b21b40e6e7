// The outputs of `kestrana stats` (see stats_report.h): the text report for a person, the JSON
// file and the CSV files, each with the provenance of the exports. Sections: the JSON pieces;
// the text tables; the text report; JSON; CSV.
#include "app/stats_report.h"
#include "core/draw_calendar.h"
#include "core/json_quote.h"
#include "stats/sentences.h"

#include <cmath>
#include <cstdio>

namespace kr {
namespace {

// --- JSON pieces --------------------------------------------------------------------------

// A real figure as a cell: none for a NaN (a figure that could not be made).
FigureValue Figure(double value) {
    return std::isnan(value) ? FigureValue() : Real(value);
}

// JSON has no literal for NaN, so the value passes through Figure first and a NaN is written the
// way JsonValue writes an empty cell.
std::string Json(double value) {
    return JsonValue(Figure(value));
}

// Callers wrap a plain int as std::int64_t{...}: an int converts equally well to double and to
// std::int64_t, so an unwrapped call would be ambiguous and not compile.
std::string Json(std::int64_t value) {
    return std::to_string(value);
}

// The date is computed from the index alone, so no draw history is needed to name a draw.
std::string JsonDraw(std::int32_t index) {
    return "{\"index\": " + std::to_string(index) +
           ", \"date\": " + JsonQuote(FormatIsoDate(ComputeDrawDate(index))) + "}";
}

// A JSON object on one line from (name, value text) members.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
    // The names are quoted here but the values are pasted in as they come, so each value must
    // already be JSON text: a string through JsonQuote, a number through Json. The members keep
    // the order given.
    std::string text = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        text += (i == 0 ? "" : ", ") + JsonQuote(members[i].first) + ": " + members[i].second;
    }
    return text + "}";
}

// A JSON array of the items, one a line at `indent` spaces when `lines`, else on one line.
std::string JsonArray(const std::vector<std::string>& items, int indent = -1) {
    // An empty list stays "[]" even when lines are asked for, so no bracket is left alone on a
    // line.
    if (items.empty()) {
        return "[]";
    }
    const bool lines = indent >= 0;
    // `pad` is the indent of the closing bracket; the items stand two spaces deeper. With indent 2
    // the items start at column 4 and the bracket returns to column 2, under the member's name.
    const std::string pad(lines ? static_cast<std::size_t>(indent) : 0, ' ');
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::string(lines ? "\n" + pad + "  " : (i == 0 ? "" : " ")) +
                items[i];
    }
    return text + (lines ? "\n" + pad + "]" : "]");
}

// Whole can be deduced just from an argument that is already a span, as CombinationNumbers
// returns. For an array or a vector the caller names the type, JsonNumbers<int>(...), which lets
// the argument convert.
template <typename Whole> std::string JsonNumbers(std::span<const Whole> numbers) {
    std::vector<std::string> items;
    for (const Whole x : numbers) {
        items.push_back(std::to_string(x));
    }
    return JsonArray(items);
}

// The numbers of a pair (numbers[2] == 0) or a triple.
std::span<const int> CombinationNumbers(const stats::CombinationFigure& f, int size) {
    // The span looks into f and copies nothing, so it may not outlive f. Cutting to `size` keeps a
    // pair from printing its unused third place: 3 and 7 give "3 7", not "3 7 0".
    return std::span<const int>(f.numbers).first(static_cast<std::size_t>(size));
}

// The copy gives the spans of int that SpacedNumbers and JsonNumbers<int> take. It is a temporary
// where it is passed straight on, which is enough because both finish with it within the same
// expression.
std::vector<int> DrawNumbers(const DrawRecord& draw) {
    return std::vector<int>(draw.numbers.begin(), draw.numbers.end());
}

std::string SpacedNumbers(std::span<const int> numbers) {
    std::string text;
    for (const int x : numbers) {
        // An empty text marks the first number; this works because std::to_string never returns an
        // empty string.
        text += (text.empty() ? "" : " ") + std::to_string(x);
    }
    return text;
}

// --- The text report's tables -------------------------------------------------------------

// A table under a header row (FormatTable): right-aligned but for a first column of names (a
// test, a statistic, a pair), which is left-aligned.
class TextTable {
public:
    // The header is stored as row 0, so Text can read the column count from rows_.front() even
    // when no row was added.
    explicit TextTable(std::vector<std::string> header, bool names = false) : names_(names) {
        rows_.push_back(std::move(header));
    }
    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    std::string Text() const {
        // One alignment flag a column, counted from the header, so an added row should have as
        // many cells as the header. Just the first column's flag depends on names_.
        std::vector<bool> right(rows_.front().size(), true);
        right[0] = !names_;
        return FormatTable(rows_, right);
    }

private:
    bool names_;
    std::vector<std::vector<std::string>> rows_;
};

// A p for a person: four decimals, or two significant digits below 0.001; "-" for none.
std::string PText(double p) {
    // This test has to come first: every comparison with a NaN is false, so it would otherwise
    // fall through to snprintf and be printed as a number.
    if (std::isnan(p)) {
        return "-";
    }
    // Four decimals would show a small p as 0.0000 or lose its digits: 0.00042 is printed as
    // "4.2e-04" instead. An exact zero has no digits to save and keeps the fixed form.
    if (p >= 0.001 || p == 0.0) {
        return stats::FixedText(p, 4);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1e", p);
    return buffer;
}

std::string Fixed(double value, int digits) {
    return std::isnan(value) ? "-" : stats::FixedText(value, digits);
}

std::string Heading(const std::string& title) {
    // The rule has one dash for each byte of the title, so it matches the title's width as long as
    // titles are plain ASCII. The leading newline leaves a blank line after the section before,
    // whose text ends in a newline of its own.
    return "\n" + title + "\n" + std::string(title.size(), '-') + "\n";
}

} // namespace

// --- The text report ----------------------------------------------------------------------

std::string FormatStatsText(const stats::StatsReport& r, const ExportProvenance& provenance) {
    std::string text;
    // The provenance goes on top as "# key: value" lines, ahead of the first heading.
    for (const auto& [key, value] : ProvenanceFields(provenance)) {
        text += "# " + key + ": " + value + "\n";
    }
    const int n = static_cast<int>(r.range.Draws());
    // The heading and the band line quote the first number's expected count and bands for all the
    // numbers, so r.numbers must hold at least one row.
    const stats::NumberFigure& first = r.numbers.front();

    text += Heading("Numbers: " + std::to_string(n) + " draws, each number expected " +
                    Fixed(first.expected, 2) + " times");
    text += "One number's 95 % band: " + std::to_string(first.band95.lo) + ".." +
            std::to_string(first.band95.hi) +
            "; the band of all 38 at once: " + std::to_string(first.bandAll95.lo) + ".." +
            std::to_string(first.bandAll95.hi) + ".\n\n";
    TextTable numbers(
        {"number", "count", "z", "p", "pHolm", "qBH", "currentGap", "gapTail", "longestGap"});
    // A gap that an absent number has run up is marked "(absent)" in its cell, and a number
    // without a longest gap gets "-", the same sign that Fixed and PText give a NaN.
    for (const stats::NumberFigure& f : r.numbers) {
        numbers.Add({std::to_string(f.number), std::to_string(f.count), Fixed(f.z, 2), PText(f.p),
                     PText(f.pHolm), PText(f.qBH),
                     std::to_string(f.currentGap) + (f.absent ? " (absent)" : ""),
                     PText(f.currentGapTail), f.longestGap ? std::to_string(*f.longestGap) : "-"});
    }
    text += numbers.Text() + "\n" + stats::NumbersSentence(r.numbers) + "\n";

    text += Heading("Uniformity of the counts");
    // The factor is (38 - 1) / (38 - 5). The five numbers of a draw all differ, which holds the
    // counts closer together than independent picks would: the plain sum averages 33 under pure
    // chance, while a chi-square with 37 degrees of freedom averages 37. So a plain 33 is
    // corrected to 37.
    text += "X^2 = " + Fixed(r.uniformity.chi2, 3) +
            ", times 37/33 = " + Fixed(r.uniformity.chi2Corrected, 3) + ", df " +
            std::to_string(r.uniformity.df) + ", p = " + PText(r.uniformity.p) + "\n" +
            stats::UniformitySentence(r.uniformity) + "\n";

    text += Heading("Gaps: skips between two occurrences of a number, pooled");
    // Without bins the table and its chi2 line are both left out; the sentence below is still
    // written, so the section is never just a heading.
    if (!r.gaps.bins.empty()) {
        TextTable gaps({"skip", "observed", "expected"});
        for (const stats::GapBin& b : r.gaps.bins) {
            gaps.Add({b.Label(), std::to_string(b.observed), Fixed(b.expected, 2)});
        }
        text += gaps.Text() + "chi2 = " + Fixed(r.gaps.chi2, 3) + ", df " +
                std::to_string(r.gaps.df) + ", p = " + PText(r.gaps.p) + "\n";
    }
    text += stats::GapsSentence(r.gaps) + "\n";

    // The loop runs over pointers because an initializer list of the objects would copy both sets
    // of figures, including the `all` list of each. The size, 2 or 3, then chooses the wording.
    for (const stats::CombinationFigures* c : {&r.pairs, &r.triples}) {
        const bool pairs = c->size == 2;
        text += Heading(std::string(pairs ? "Pairs" : "Triples") + ": each expected " +
                        Fixed(c->expected, 3) + " times; " + std::to_string(c->neverDrawn) +
                        " of " + std::to_string(c->all.size()) + " never drawn");
        TextTable top({pairs ? "pair" : "triple", "count", "p", "qBH"}, true);
        // `top` holds positions in `all`, not figures, and its order is the order of the rows
        // printed.
        for (const int i : c->top) {
            const stats::CombinationFigure& f = c->all[static_cast<std::size_t>(i)];
            top.Add({SpacedNumbers(CombinationNumbers(f, c->size)), std::to_string(f.count),
                     PText(f.p), PText(f.qBH)});
        }
        text += top.Text() + "\n" + stats::CombinationsSentence(*c) + "\n";
    }

    text += Heading("Repeats from the previous draw");
    TextTable repeats({"repeats", "observed", "expected"});
    for (const stats::RepeatBin& b : r.repeats.bins) {
        repeats.Add({std::to_string(b.repeats), std::to_string(b.observed), Fixed(b.expected, 2)});
    }
    text += repeats.Text() + "chi2 (0, 1, 2, 3 or more) = " + Fixed(r.repeats.chi2, 3) + ", df " +
            std::to_string(r.repeats.df) + ", p = " + PText(r.repeats.p) + "\n" +
            stats::RepeatsSentence(r.repeats) + "\n";

    text += Heading("Shape of the draws");
    const stats::SumFigures& sums = r.shape.sums;
    text += "Sum of a draw: mean " + Fixed(sums.mean, 2) + " (expected " +
            Fixed(sums.expectedMean, 2) + "), sd " + Fixed(sums.sd, 2) + " (expected " +
            Fixed(sums.expectedSd, 2) + ")\n" + stats::SumsSentence(sums, n) + "\n\n";
    TextTable odd({"odd", "observed", "expected"});
    for (const stats::OddBin& b : r.shape.odd) {
        odd.Add({std::to_string(b.odd), std::to_string(b.observed), Fixed(b.expected, 2)});
    }
    text += odd.Text() + "\n" + stats::ConsecutiveSentence(r.shape, n) + "\n";

    // The section is there just when the report has a ticket; StatsJson writes null in its place,
    // and StatsFigureTables leaves its tables out.
    if (r.ticket) {
        text += Heading("Ticket " + SpacedNumbers(r.ticket->numbers));
        TextTable bins({"matches", "observed", "expected"});
        for (const stats::TicketBin& b : r.ticket->bins) {
            bins.Add({std::to_string(b.matches), std::to_string(b.observed), Fixed(b.expected, 3)});
        }
        text += bins.Text();
        // With no draws listed the table is skipped, as it would otherwise be a header without
        // rows.
        if (!r.ticket->draws.empty()) {
            TextTable draws({"index", "date", "numbers", "matches"});
            for (const stats::TicketDraw& d : r.ticket->draws) {
                draws.Add({std::to_string(d.index), FormatIsoDate(ComputeDrawDate(d.index)),
                           SpacedNumbers(DrawNumbers(d.numbers)), std::to_string(d.matches)});
            }
            text += "\n" + draws.Text();
        }
        text += "\n" + stats::TicketSentence(*r.ticket) + "\n";
    }

    text += Heading("What chance looks like: " + std::to_string(r.simulation.histories) +
                    " simulated histories, seed " + std::to_string(r.simulation.seed));
    TextTable simulated({"statistic", "observed", "median", "p05", "p95", "p"}, true);
    std::string sentences;
    for (const stats::SimulatedStatistic& s : r.simulation.statistics) {
        // The three chi-square statistics are real numbers and get two decimals; the others are
        // printed without any. The choice goes by the name, so a new statistic with a fractional
        // part has to be added here or it will be rounded to a whole number.
        const int digits =
            s.name == "chi2" || s.name == "gapChi2" || s.name == "repeatChi2" ? 2 : 0;
        simulated.Add({s.name, Fixed(s.observed, digits), Fixed(s.median, digits),
                       Fixed(s.p05, digits), Fixed(s.p95, digits), PText(s.p)});
        // The sentences are gathered in the same pass as the rows but printed after the whole
        // table. A statistic with an empty sentence adds nothing, not even a blank line.
        const std::string sentence = stats::SimulationSentence(s, r.simulation.histories);
        sentences += sentence.empty() ? "" : sentence + "\n";
    }
    text += simulated.Text();
    // The table stays even with no histories, for its observed column; the sentences gathered
    // above are then dropped in favour of this one line.
    if (r.simulation.histories == 0) {
        text += "No histories were simulated: the observed values only.\n";
    } else {
        text += "\n" + sentences;
    }

    text += Heading("Do the 'OVERDUE' ratings pick winners?");
    const stats::BacktestResult& b = r.backtest;
    // A draw is rated from the 200 draws before it, so a range lying wholly within the first 200
    // draws of the history leaves nothing to test.
    if (b.draws == 0) {
        text += "No draw of the range has 200 draws before it, so none is tested.\n";
    } else {
        TextTable sides({"numbers", "hits", "expected", "p"}, true);
        // Both sides pick the same number of numbers, so the picks go into the row names and the
        // hits of the two rows can be compared directly.
        sides.Add({std::to_string(b.picks) + " coldest", std::to_string(b.cold.hits),
                   Fixed(b.cold.expected, 2), PText(b.cold.p)});
        sides.Add({std::to_string(b.picks) + " hottest", std::to_string(b.hot.hits),
                   Fixed(b.hot.expected, 2), PText(b.hot.p)});
        text += std::to_string(b.draws) +
                " draws tested, each with the chart's ratings from the 200 draws before it" +
                (b.normalApproximation ? "; p from the normal approximation" : "") + ".\n\n" +
                sides.Text() + "\n" + stats::BacktestSentence(b) + "\n";
    }

    text += Heading("The tests together");
    TextTable tests({"test", "p", "pHolm"}, true);
    for (const stats::TestRow& t : r.tests) {
        tests.Add({t.name, PText(t.p), PText(t.pHolm)});
    }
    // The closing text kNoPrediction is added without a condition, so no report goes out without
    // it.
    text +=
        tests.Text() + "\n" + stats::TestsSentence(r.tests) + "\n\n" + stats::kNoPrediction + "\n";
    return text;
}

// --- JSON ---------------------------------------------------------------------------------

std::string StatsJson(const stats::StatsReport& r, const ExportProvenance& provenance) {
    using Members = std::vector<std::pair<std::string, std::string>>;
    // The provenance's members share the outer object with the figures, so the comma after them is
    // written here, counting on "range" to follow.
    std::string text = "{\n" + ProvenanceJson(provenance) + ",\n";
    // Appends one member of the outer object to `text`, so the order of the calls is the order in
    // the file. JSON allows no comma after the last member: exactly one call, the final one,
    // passes `last`, and a member added after it has to take that flag over.
    const auto member = [&text](const std::string& name, const std::string& value,
                                bool last = false) {
        text += "  " + JsonQuote(name) + ": " + value + (last ? "\n" : ",\n");
    };
    const auto firstIndex = static_cast<std::int32_t>(r.range.first);
    // range.end is one past the last draw, hence the - 1: a range with first 0 and end 374 has 373
    // as its last draw. An empty range would have no last draw to name.
    const auto lastIndex = static_cast<std::int32_t>(r.range.end) - 1;
    member("range", JsonObject({{"draws", Json(static_cast<std::int64_t>(r.range.Draws()))},
                                {"first", JsonDraw(firstIndex)},
                                {"last", JsonDraw(lastIndex)}}));

    std::vector<std::string> numbers;
    for (const stats::NumberFigure& f : r.numbers) {
        // The bands are written as two-element arrays, low end first, where the CSV file has a
        // column for each end. A number without a longest gap gets null, so that key is there in
        // every object.
        Members m = {{"number", Json(std::int64_t{f.number})},
                     {"count", Json(std::int64_t{f.count})},
                     {"expected", Json(f.expected)},
                     {"z", Json(f.z)},
                     {"p", Json(f.p)},
                     {"pHolm", Json(f.pHolm)},
                     {"qBH", Json(f.qBH)},
                     {"band95", JsonNumbers<int>(std::array{f.band95.lo, f.band95.hi})},
                     {"bandAll95", JsonNumbers<int>(std::array{f.bandAll95.lo, f.bandAll95.hi})},
                     {"currentGap", Json(std::int64_t{f.currentGap})},
                     {"currentGapTail", Json(f.currentGapTail)},
                     {"longestGap", f.longestGap ? Json(std::int64_t{*f.longestGap}) : "null"}};
        // The key is written just when it is true, so a reader has to take a missing "absent" as
        // false. The CSV table has the flag in every row.
        if (f.absent) {
            m.emplace_back("absent", "true");
        }
        numbers.push_back(JsonObject(m));
    }
    member("numbers", JsonArray(numbers, 2));

    member("uniformity", JsonObject({{"chi2", Json(r.uniformity.chi2)},
                                     {"chi2Corrected", Json(r.uniformity.chi2Corrected)},
                                     {"df", Json(std::int64_t{r.uniformity.df})},
                                     {"p", Json(r.uniformity.p)}}));

    std::vector<std::string> gapBins;
    for (const stats::GapBin& b : r.gaps.bins) {
        // An ordinary bin's skip is a JSON number, but the open bin at the end covers many skips
        // and is written as its label, a string. Readers must accept both types under this key.
        gapBins.push_back(
            JsonObject({{"skip", b.orMore ? JsonQuote(b.Label()) : Json(std::int64_t{b.skip})},
                        {"observed", Json(b.observed)},
                        {"expected", Json(b.expected)}}));
    }
    // The bins are one level deeper than the list of numbers, so they are indented from 4 and not
    // from 2. The object around them is built by hand because it mixes a list over several lines
    // with figures on one.
    member("gaps", "{\"bins\": " + JsonArray(gapBins, 4) + ", \"chi2\": " + Json(r.gaps.chi2) +
                       ", \"df\": " + Json(std::int64_t{r.gaps.df}) + ", \"p\": " + Json(r.gaps.p) +
                       "}");

    for (const stats::CombinationFigures* c : {&r.pairs, &r.triples}) {
        std::vector<std::string> top;
        // Just the top combinations are listed here, as in the text report; the CSV tables have
        // them all. `expected` is the same for every combination of a size and so stands once,
        // beside the list.
        for (const int i : c->top) {
            const stats::CombinationFigure& f = c->all[static_cast<std::size_t>(i)];
            top.push_back(JsonObject({{"numbers", JsonNumbers(CombinationNumbers(f, c->size))},
                                      {"count", Json(std::int64_t{f.count})},
                                      {"p", Json(f.p)},
                                      {"qBH", Json(f.qBH)}}));
        }
        member(c->size == 2 ? "pairs" : "triples",
               "{\"expected\": " + Json(c->expected) + ", \"neverDrawn\": " +
                   Json(std::int64_t{c->neverDrawn}) + ", \"top\": " + JsonArray(top, 4) + "}");
    }

    std::vector<std::string> repeatBins;
    for (const stats::RepeatBin& b : r.repeats.bins) {
        repeatBins.push_back(JsonObject({{"repeats", Json(std::int64_t{b.repeats})},
                                         {"observed", Json(b.observed)},
                                         {"expected", Json(b.expected)}}));
    }
    // The same layout as "gaps": the bins first, then chi2, df and p of the test made on them.
    member("repeats", "{\"bins\": " + JsonArray(repeatBins, 4) + ", \"chi2\": " +
                          Json(r.repeats.chi2) + ", \"df\": " + Json(std::int64_t{r.repeats.df}) +
                          ", \"p\": " + Json(r.repeats.p) + "}");

    const stats::SumFigures& sums = r.shape.sums;
    member("sums", JsonObject({{"mean", Json(sums.mean)},
                               {"sd", Json(sums.sd)},
                               {"expectedMean", Json(sums.expectedMean)},
                               {"expectedSd", Json(sums.expectedSd)}}));
    std::vector<std::string> oddBins;
    for (const stats::OddBin& b : r.shape.odd) {
        oddBins.push_back(JsonObject({{"odd", Json(std::int64_t{b.odd})},
                                      {"observed", Json(std::int64_t{b.observed})},
                                      {"expected", Json(b.expected)}}));
    }
    // The odd counts come without a test, so the object holds nothing but its bins.
    member("odd", "{\"bins\": " + JsonArray(oddBins, 4) + "}");
    member("consecutive", JsonObject({{"observed", Json(std::int64_t{r.shape.consecutive})},
                                      {"expected", Json(r.shape.consecutiveExpected)}}));

    std::vector<std::string> statistics;
    for (const stats::SimulatedStatistic& s : r.simulation.statistics) {
        // The histogram is built without an indent and so stays on one line, which keeps each
        // statistic on a line of its own in the list below.
        std::vector<std::string> histogram;
        for (const stats::HistogramBin& b : s.histogram) {
            histogram.push_back(JsonObject({{"value", Json(b.value)}, {"count", Json(b.count)}}));
        }
        statistics.push_back(JsonObject({{"name", JsonQuote(s.name)},
                                         {"observed", Json(s.observed)},
                                         {"median", Json(s.median)},
                                         {"p05", Json(s.p05)},
                                         {"p95", Json(s.p95)},
                                         {"p", Json(s.p)},
                                         {"histogram", JsonArray(histogram)}}));
    }
    member("simulation", "{\"seed\": " + std::to_string(r.simulation.seed) +
                             ", \"histories\": " + Json(std::int64_t{r.simulation.histories}) +
                             ", \"statistics\": " + JsonArray(statistics, 4) + "}");

    if (r.ticket) {
        std::vector<std::string> bins;
        for (const stats::TicketBin& b : r.ticket->bins) {
            bins.push_back(JsonObject({{"matches", Json(std::int64_t{b.matches})},
                                       {"observed", Json(std::int64_t{b.observed})},
                                       {"expected", Json(b.expected)}}));
        }
        std::vector<std::string> draws;
        for (const stats::TicketDraw& d : r.ticket->draws) {
            draws.push_back(
                JsonObject({{"index", Json(std::int64_t{d.index})},
                            {"date", JsonQuote(FormatIsoDate(ComputeDrawDate(d.index)))},
                            {"numbers", JsonNumbers<int>(DrawNumbers(d.numbers))},
                            {"matches", Json(std::int64_t{d.matches})}}));
        }
        // The ticket's own numbers come first, then how often each count of matches occurred, then
        // the draws listed for it.
        member("ticket", "{\"numbers\": " + JsonNumbers<int>(r.ticket->numbers) + ", \"bins\": " +
                             JsonArray(bins, 4) + ", \"draws\": " + JsonArray(draws, 4) + "}");
    } else {
        // The key stays in the file without a ticket too, so readers can test for null instead of
        // a missing member.
        member("ticket", "null");
    }

    // One builder for both sides keeps "cold" and "hot" the same in shape; the picks and the draws
    // tested hold for both and are written once, outside them.
    const auto side = [](const stats::BacktestSide& s) {
        return JsonObject(
            {{"hits", Json(s.hits)}, {"expected", Json(s.expected)}, {"p", Json(s.p)}});
    };
    member("backtest", JsonObject({{"picks", Json(std::int64_t{r.backtest.picks})},
                                   {"draws", Json(std::int64_t{r.backtest.draws})},
                                   {"cold", side(r.backtest.cold)},
                                   {"hot", side(r.backtest.hot)}}));

    std::vector<std::string> tests;
    for (const stats::TestRow& t : r.tests) {
        tests.push_back(
            JsonObject({{"name", JsonQuote(t.name)}, {"p", Json(t.p)}, {"pHolm", Json(t.pHolm)}}));
    }
    member("tests", JsonArray(tests, 2), true);
    return text + "}\n";
}

// --- CSV ----------------------------------------------------------------------------------

FigureSet StatsFigureTables(const stats::StatsReport& r, std::span<const DrawRecord> history) {
    FigureSet tables;
    // The name is set here and not in the initializers, which leave it empty. The table is taken
    // by value, so the caller's variable is copied and only the copy is moved into the set.
    const auto add = [&](const std::string& name, FigureTable table) {
        table.name = name;
        tables.push_back(std::move(table));
    };

    FigureTable numbers{"",
                        {"number", "count", "expected", "z", "p", "pHolm", "qBH", "band95Lo",
                         "band95Hi", "bandAll95Lo", "bandAll95Hi", "currentGap", "currentGapTail",
                         "longestGap", "absent"},
                        {},
                        false};
    for (const stats::NumberFigure& f : r.numbers) {
        // The cells match the header by position alone: a column added, dropped or moved there
        // needs the same change here. There are 15 of each.
        numbers.rows.push_back({Int(f.number), Int(f.count), Figure(f.expected), Figure(f.z),
                                Figure(f.p), Figure(f.pHolm), Figure(f.qBH), Int(f.band95.lo),
                                Int(f.band95.hi), Int(f.bandAll95.lo), Int(f.bandAll95.hi),
                                Int(f.currentGap), Figure(f.currentGapTail),
                                f.longestGap ? Int(*f.longestGap) : FigureValue(), Flag(f.absent)});
    }
    add("numbers", numbers);

    for (const stats::CombinationFigures* c : {&r.pairs, &r.triples}) {
        FigureTable table{"", {"numbers", "count", "expected", "p", "qBH"}, {}, false};
        // Every combination gets a row, not just the top ones. The expected count, one value for
        // the whole set, is repeated in each row so that a row can be read without any other.
        for (const stats::CombinationFigure& f : c->all) {
            table.rows.push_back({Text(SpacedNumbers(CombinationNumbers(f, c->size))), Int(f.count),
                                  Figure(c->expected), Figure(f.p), Figure(f.qBH)});
        }
        add(c->size == 2 ? "pairs" : "triples", table);
    }

    FigureTable gaps{"", {"skip", "observed", "expected"}, {}, false};
    for (const stats::GapBin& b : r.gaps.bins) {
        // The skip is a text cell even for ordinary bins, because the open bin has a label that is
        // not a number. The column thus keeps one type, unlike the JSON member.
        gaps.rows.push_back({Text(b.Label()), Int(b.observed), Figure(b.expected)});
    }
    add("gaps", gaps);

    FigureTable repeats{"", {"repeats", "observed", "expected"}, {}, false};
    for (const stats::RepeatBin& b : r.repeats.bins) {
        repeats.rows.push_back({Int(b.repeats), Int(b.observed), Figure(b.expected)});
    }
    add("repeats", repeats);

    FigureTable tests{"", {"name", "p", "pHolm"}, {}, false};
    for (const stats::TestRow& t : r.tests) {
        // The chi2 and df of the single tests have no column in these tables; their p values are
        // found here, next to the ones corrected for testing several at once.
        tests.rows.push_back({Text(t.name), Figure(t.p), Figure(t.pHolm)});
    }
    add("tests", tests);

    FigureTable simulation{
        "", {"name", "observed", "median", "p05", "p95", "p"}, {}, false};
    for (const stats::SimulatedStatistic& s : r.simulation.statistics) {
        simulation.rows.push_back({Text(s.name), Figure(s.observed), Figure(s.median),
                                   Figure(s.p05), Figure(s.p95), Figure(s.p)});
    }
    add("simulation", simulation);

    FigureTable backtest{"", {"side", "picks", "draws", "hits", "expected", "p"}, {}, false};
    // The pairs hold pointers, so the sides are not copied into the list. The picks and the draws
    // tested are the same on both rows.
    for (const auto& [side, figures] : {std::pair{"cold", &r.backtest.cold},
                                        std::pair{"hot", &r.backtest.hot}}) {
        backtest.rows.push_back({Text(side), Int(r.backtest.picks), Int(r.backtest.draws),
                                 Int(figures->hits), Figure(figures->expected),
                                 Figure(figures->p)});
    }
    add("backtest", backtest);

    if (r.ticket) {
        // The loop keeps the returned set alive until it ends, so its tables can be moved out
        // instead of copied. They follow the eight tables that are written with or without a
        // ticket.
        for (FigureTable& table : TicketFigureTables(*r.ticket, r.range, history)) {
            tables.push_back(std::move(table));
        }
    }
    return tables;
}

FigureSet TicketFigureTables(const stats::TicketFigures& ticket, stats::DrawRange range,
                             std::span<const DrawRecord> history) {
    FigureSet tables;
    // Every draw of the range with its matches (the JSON lists those with 3 or more).
    FigureTable draws{"ticket", {"index", "date", "numbers", "matches"}, {}, false};
    // `history` has to start at index 0 and reach at least the end of the range, as subspan does
    // not check its bounds.
    const std::span<const DrawRecord> held = history.subspan(range.first, range.Draws());
    for (std::size_t t = 0; t < held.size(); ++t) {
        // t counts from the start of the range and the index from the start of the history: with
        // range.first = 174, t = 2 is draw 176, and its matches are matchesByDraw[2]. That list
        // therefore needs one entry for each draw of the range.
        const auto index = static_cast<std::int32_t>(range.first + t);
        draws.rows.push_back({Int(index), Text(FormatIsoDate(ComputeDrawDate(index))),
                              Text(SpacedNumbers(DrawNumbers(held[t]))),
                              Int(ticket.matchesByDraw[t])});
    }
    tables.push_back(std::move(draws));
    FigureTable bins{"ticketBins", {"matches", "observed", "expected"}, {}, false};
    for (const stats::TicketBin& b : ticket.bins) {
        bins.rows.push_back({Int(b.matches), Int(b.observed), Figure(b.expected)});
    }
    tables.push_back(std::move(bins));
    return tables;
}

std::vector<std::pair<std::string, std::string>> StatsCsvFiles(const stats::StatsReport& r,
                                                               std::span<const DrawRecord> history,
                                                               const ExportProvenance& provenance) {
    std::vector<std::pair<std::string, std::string>> files;
    // Each table becomes a file of its own, named after it, such as "pairs.csv". It is handed on
    // as a set of one, so every file carries the full provenance and can be passed on without the
    // others.
    for (const FigureTable& table : StatsFigureTables(r, history)) {
        files.emplace_back(table.name + ".csv", FiguresCsv({table}, provenance));
    }
    return files;
}

} // namespace kr
