/*
 * Turns finished figures into English sentences. Each sentence function takes one result, does at
 * most a little counting or summing over it, and joins fixed wording with numbers formatted by
 * PercentText, FixedText and Plural. No state is kept between calls, so the order of calls is
 * free. Some of the wording holds constants of the game, such as 97.5 and 37/33, which have to
 * agree with the code that computes the figures. An empty string means there is nothing to say,
 * and the caller must allow for it.
 */
#include "stats/sentences.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdio>

namespace kr::stats {
namespace {

// The format must consume exactly one double; text beyond 63 characters is cut by snprintf.
std::string Printf(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Only a count of exactly 1 takes the singular, so 0 reads as "0 draws".
std::string Plural(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string PercentText(double p) {
    // NaN fails both comparisons below, so without this test it would come out as "less than 0.1
    // %".
    if (std::isnan(p)) {
        return "no";
    }
    const double percent = 100.0 * p;
    // From 9.95 up, two significant digits already mean whole percents. %.0f is needed here
    // because %.2g would print 100 as "1e+02"; p = 0.0996 gives "10 %".
    if (percent >= 9.95) {
        return Printf("%.0f", percent) + " %";
    }
    // Two significant digits, with trailing zeros dropped by %g: p = 0.042 gives "4.2 %", p = 0.04
    // gives "4 %" and p = 0.0031 gives "0.31 %".
    if (percent >= 0.1) {
        return Printf("%.2g", percent) + " %";
    }
    return "less than 0.1 %";
}

std::string FixedText(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string NumbersSentence(const std::vector<NumberFigure>& numbers) {
    int outside = 0;
    int outsideAll = 0;
    // 1 is the largest a p can be, so it serves as the start of the minimum and is what an empty
    // list reports.
    double least = 1.0;
    for (const NumberFigure& f : numbers) {
        // The || binds tighter than the ?:, so the whole condition picks the 1 or 0. Both ends of
        // a band count as inside: with a band of 8..19, 19 is in and 20 is out.
        outside += f.count < f.band95.lo || f.count > f.band95.hi ? 1 : 0;
        outsideAll += f.count < f.bandAll95.lo || f.count > f.bandAll95.hi ? 1 : 0;
        least = std::min(least, f.pHolm);
    }
    // Each count leaves its own band with chance at most 5 % (a little less, the counts being
    // whole numbers), so 38 of them at most 1.9 times on average.
    return Plural(outside, "count lies", "counts lie") +
           " outside the band of one number, where chance alone puts at most 1.9 of the 38 on "
           "average; " +
           Plural(outsideAll, "lies", "lie") +
           " outside the band of all 38, which chance alone leaves with none outside in at least "
           "95 % of histories. The smallest p after Holm's adjustment for the 38 numbers is " +
           FixedText(least, 3) + ".";
}

// Under chance each count has variance n p (1 - p) about n p, so X^2 averages 38 * 33/38 = 33. The
// factor 37/33 brings that to 37, the mean of a chi-square on 37 degrees of freedom. The factor is
// fixed text here, while both values come from the result.
std::string UniformitySentence(const UniformityResult& u) {
    return "Chance alone gives counts at least this uneven in " + PercentText(u.p) +
           " of histories (X^2 = " + FixedText(u.chi2, 2) +
           ", times 37/33 = " + FixedText(u.chi2Corrected, 2) + " on " + std::to_string(u.df) +
           " degrees of freedom).";
}

std::string GapsSentence(const GapResult& gaps) {
    // No bins means that no test was made, so this must come before p is used.
    if (gaps.bins.empty()) {
        return "The range is too short for a test of the gaps: even two bins would expect fewer "
               "than 5 skips.";
    }
    return "Chance alone gives skips at least this far from their expected counts in about " +
           PercentText(gaps.p) +
           " of histories; the skips of different numbers are not independent, so this p is "
           "approximate, and the simulation's gapChi2 gives the exact one.";
}

std::string CombinationsSentence(const CombinationFigures& figures) {
    // Any size other than 2 is worded as triples.
    const bool pairs = figures.size == 2;
    int below = 0;
    for (const CombinationFigure& f : figures.all) {
        below += f.qBH < 0.05 ? 1 : 0;
    }
    std::string text = "Of the " + std::to_string(figures.all.size()) +
                       (pairs ? " pairs, " : " triples, ") + std::to_string(below) +
                       " have a q below 0.05 after adjusting for all of them";
    if (!figures.top.empty()) {
        // The entries of top are indices into all, and its first is taken as the most frequent.
        // The check above is needed because front() of an empty vector is undefined.
        const CombinationFigure& most = figures.all[static_cast<std::size_t>(figures.top.front())];
        text += "; the most frequent came " + Plural(most.count, "time", "times") + " against " +
                FixedText(figures.expected, 2) + " expected";
    }
    return text + ". With so many " + (pairs ? "pairs" : "triples") +
           ", some always come well above the expected count by chance alone; the simulation's " +
           (pairs ? "largestPair" : "largestTriple") + " says how far chance goes.";
}

std::string RepeatsSentence(const RepeatResult& repeats) {
    return "Chance alone gives repeats from the previous draw at least this far from their "
           "expected counts in " +
           PercentText(repeats.p) + " of histories.";
}

std::string SumsSentence(const SumFigures& sums, int draws) {
    if (draws < 2) {
        return "One draw gives no spread of the sums.";
    }
    // The mean of n sums has standard error sd / sqrt(n); with n in the tens it is close to
    // normal, as the sum of five numbers already is.
    const double error = sums.expectedSd / std::sqrt(static_cast<double>(draws));
    // With sd 23.16 and 100 draws the error is 2.316, so a mean of 100 against 97.5 gives z = 1.08
    // and p of about 0.28.
    const double z = (sums.mean - sums.expectedMean) / error;
    // Two-sided: the tail beyond |z| is doubled, so means too low and too high count alike. The
    // complement computes the small upper tail directly, where 1 - cdf would lose its digits for a
    // large |z|.
    const double p = 2.0 * boost::math::cdf(boost::math::complement(
                               boost::math::normal_distribution<double>(), std::abs(z)));
    return "The mean sum is " + FixedText(std::abs(z), 2) +
           " standard errors from 97.5; chance alone gives a mean at least that far off in "
           "about " +
           PercentText(std::min(1.0, p)) + " of histories.";
}

std::string ConsecutiveSentence(const ShapeFigures& shape, int draws) {
    return Plural(shape.consecutive, "draw holds", "draws hold") +
           " two consecutive numbers, where chance alone gives " +
           FixedText(shape.consecutiveExpected, 1) + " of " + std::to_string(draws) +
           " on average.";
}

std::string TicketSentence(const TicketFigures& ticket) {
    double expected = 0.0;
    // Adds the expected draws from kListedMatches matches upward, to set against the number of
    // listed draws. The sentence says "3 or more" in fixed words, so changing the constant means
    // changing the text too.
    for (std::size_t j = kListedMatches; j < ticket.bins.size(); ++j) {
        expected += ticket.bins[j].expected;
    }
    return "The ticket matched 3 or more numbers in " +
           Plural(static_cast<long long>(ticket.draws.size()), "draw", "draws") +
           ", where chance alone gives " + FixedText(expected, 2) +
           " on average; every ticket has the same chances in every draw, whatever it matched "
           "before.";
}

std::string SimulationSentence(const SimulatedStatistic& s, int histories) {
    if (std::isnan(s.p)) {
        return "";
    }
    struct Label {
        const char* name;
        const char* what;
    };
    // Keyed by the statistic's name. Each phrase carries its own article because it follows
    // "chance alone gives".
    static constexpr Label kLabels[] = {{"largestCount", "a largest count"},
                                        {"leastCount", "a least count"},
                                        {"chi2", "an X^2"},
                                        {"longestGap", "a longest gap"},
                                        {"gapChi2", "a gap chi2"},
                                        {"largestPair", "a largest pair count"},
                                        {"largestTriple", "a largest triple count"},
                                        {"repeatChi2", "a repeat chi2"}};
    // A statistic without a label keeps its bare name in the sentence.
    std::string what = s.name;
    for (const Label& label : kLabels) {
        what = s.name == label.name ? label.what : what;
    }
    // The least count is extreme when small; every other statistic when large.
    const bool least = s.name == "leastCount";
    // For leastCount with p = 0.042 and 10000 histories: "leastCount: chance alone gives a least
    // count at most this small in 4.2 % of 10000 simulated histories."
    return s.name + ": chance alone gives " + what + (least ? " at most" : " at least") + " this " +
           (least ? "small" : "large") + " in " + PercentText(s.p) + " of " +
           std::to_string(histories) + " simulated histories.";
}

std::string BacktestSentence(const BacktestResult& b) {
    if (b.draws == 0) {
        return "";
    }
    // Both halves share this wording, and p is one-sided: only a high total of hits counts as
    // unusual.
    const auto side = [&b](const char* which, const BacktestSide& s) {
        return std::string("the ") + std::to_string(b.picks) + " " + which + " numbers hit " +
               std::to_string(s.hits) + " times against " + FixedText(s.expected, 1) +
               " expected, a total at least this high in " + PercentText(s.p) +
               " of histories by chance alone";
    };
    std::string text = side("coldest", b.cold) + "; " + side("hottest", b.hot) + ".";
    // Capitalises the sentence. It works because side begins its text with "the", and the second
    // half keeps its small letter after the semicolon.
    text[0] = 'T';
    return text + " Picking by the ratings gives every number the same chance in every draw.";
}

std::string TestsSentence(const std::vector<TestRow>& tests) {
    int made = 0;
    int below = 0;
    int belowHolm = 0;
    for (const TestRow& row : tests) {
        // A test not made has p NaN and must not enter made, which sets both the average and the
        // wording. With all 9 made, chance gives 0.45 below 0.05; with the 4 simulated ones
        // missing, 0.25.
        if (std::isnan(row.p)) {
            continue;
        }
        ++made;
        below += row.p < 0.05 ? 1 : 0;
        // Holm's adjustment never lowers a p, so this count cannot exceed the one before it.
        belowHolm += row.pHolm < 0.05 ? 1 : 0;
    }
    // Under chance alone each p is below 0.05 with chance 5 %, so the count averages 0.05 m
    // whether or not the tests depend on each other.
    return Plural(below, "test", "tests") + " of the " + std::to_string(made) + " made " +
           (below == 1 ? "has" : "have") + " p below 0.05, where chance alone gives " +
           FixedText(0.05 * made, 2) + " on average; after Holm's adjustment for testing " +
           std::to_string(made) + " at once, " + std::to_string(belowHolm) + " remain" +
           (belowHolm == 1 ? "s" : "") + " below 0.05.";
}

} // namespace kr::stats
