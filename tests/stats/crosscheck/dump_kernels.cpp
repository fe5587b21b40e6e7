// Prints, as JSON on stdout, what the statistics kernels compute for the shipped history and
// some of its ranges, for tests/stats/crosscheck_kernels.py to recompute independently: the
// draws themselves, the uniformity, gap and repeat tests, the pair and triple maxima, a small
// simulation, the back-test for several pick counts and the summed-hits tail on a grid.
#include "core/draw_store.h"
#include "stats/backtest.h"
#include "stats/chance_tests.h"
#include "stats/history_counts.h"
#include "stats/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A test that could not be made carries NaN, which JSON cannot hold, so it goes out as null; other
// values keep 17 digits and read back as the same double.
std::string Number(double v) {
    if (std::isnan(v)) {
        return "null";
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The range is half open, first up to but not including end, and needs first <= end <=
// history.size(), because subspan does not check its arguments. The counts see the range alone,
// while the back-test gets the whole history.
std::string Range(const char* name, std::span<const kr::DrawRecord> history, std::size_t first,
                  std::size_t end) {
    using namespace kr::stats;
    const auto range = history.subspan(first, end - first);
    const HistoryCounts c = CountHistory(range);
    std::string out = "{\"name\": \"" + std::string(name) + "\", \"first\": " +
                      std::to_string(first) + ", \"end\": " + std::to_string(end);
    const UniformityResult u = UniformityTest(c);
    out += ", \"uniformity\": {\"chi2\": " + Number(u.chi2) + ", \"chi2Corrected\": " +
           Number(u.chi2Corrected) + ", \"df\": " + std::to_string(u.df) + ", \"p\": " +
           Number(u.p) + "}";
    const GapResult g = GapTest(c);
    out += ", \"gaps\": {\"df\": " + std::to_string(g.df) + ", \"chi2\": " + Number(g.chi2) +
           ", \"p\": " + Number(g.p) + ", \"bins\": [";
    // A short range leaves this list empty, with df 0 and null for chi2 and p: over 8 draws even
    // skip 0 expects only 38 * 7 * (5/38)^2 = 4.6, less than the 5 a bin needs.
    for (std::size_t i = 0; i < g.bins.size(); ++i) {
        out += std::string(i ? ", " : "") + "[\"" + g.bins[i].Label() + "\", " +
               std::to_string(g.bins[i].observed) + ", " + Number(g.bins[i].expected) + "]";
    }
    const RepeatResult r = RepeatTest(c);
    out += "]}, \"repeats\": {\"chi2\": " + Number(r.chi2) + ", \"p\": " + Number(r.p) +
           ", \"bins\": [";
    for (std::size_t i = 0; i < r.bins.size(); ++i) {
        out += std::string(i ? ", " : "") + "[" + std::to_string(r.bins[i].observed) + ", " +
               Number(r.bins[i].expected) + "]";
    }
    out += "]}, \"statistics\": [";
    const std::vector<double> s = HistoryStatistics(c);
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += std::string(i ? ", " : "") + Number(s[i]);
    }
    out += "], \"backtest\": [";
    for (const int m : {1, 3, 5, 10}) {
        // The back-test takes the whole history with positions in it, not the subspan, because a
        // draw is tested only when 200 draws stand before it. With 374 draws the whole range tests
        // draws 200..373, which is 174 of them, and the first 20 test none.
        const BacktestResult b = Backtest(history, first, end, m);
        // The comma is left out for m == 1, so 1 has to stay the first pick count in the list.
        out += std::string(m == 1 ? "" : ", ") + "{\"picks\": " + std::to_string(m) +
               ", \"draws\": " + std::to_string(b.draws) + ", \"coldHits\": " +
               std::to_string(b.cold.hits) + ", \"coldP\": " + Number(b.cold.p) +
               ", \"hotHits\": " + std::to_string(b.hot.hits) + ", \"hotP\": " +
               Number(b.hot.p) + ", \"expected\": " + Number(b.cold.expected) + "}";
    }
    return out + "]}";
}

} // namespace

int main() {
    using namespace kr::stats;
    const std::span<const kr::DrawRecord> shipped = kr::ShippedHistory();
    std::string out = "{\"draws\": [";
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        const auto& n = shipped[i].numbers;
        out += std::string(i ? ", " : "") + "[" + std::to_string(n[0]) + ", " +
               std::to_string(n[1]) + ", " + std::to_string(n[2]) + ", " + std::to_string(n[3]) +
               ", " + std::to_string(n[4]) + "]";
    }
    const std::size_t n = shipped.size();
    // These ranges need at least 250 stored draws: the positions are unsigned, so n - 100 would
    // wrap round on a shorter history, and 250 would lie past its end.
    out += "], \"ranges\": [" + Range("whole", shipped, 0, n) + ", " +
           Range("last100", shipped, n - 100, n) + ", " + Range("first20", shipped, 0, 20) +
           ", " + Range("last8", shipped, n - 8, n) + ", " + Range("from250", shipped, 250, n) +
           "]";

    // A small simulation against the whole history: the script runs the same stream.
    SimulationOptions options;
    options.histories = 120;
    options.seed = 20261231;
    // The thread count does not alter the figures, which follow from the seed and the number of
    // histories, so the script need not copy it.
    options.threads = 3;
    const SimulationResult sim = Simulate(CountHistory(shipped), options);
    out += ", \"simulation\": {\"seed\": " + std::to_string(sim.seed) + ", \"histories\": " +
           std::to_string(sim.histories) + ", \"statistics\": [";
    for (std::size_t i = 0; i < sim.statistics.size(); ++i) {
        const SimulatedStatistic& st = sim.statistics[i];
        out += std::string(i ? ", " : "") + "{\"name\": \"" + st.name + "\", \"observed\": " +
               Number(st.observed) + ", \"median\": " + Number(st.median) + ", \"p05\": " +
               Number(st.p05) + ", \"p95\": " + Number(st.p95) + ", \"p\": " + Number(st.p) +
               ", \"binWidth\": " + Number(st.binWidth) + ", \"histogram\": [";
        for (std::size_t b = 0; b < st.histogram.size(); ++b) {
            out += std::string(b ? ", " : "") + "[" + Number(st.histogram[b].value) + ", " +
                   std::to_string(st.histogram[b].count) + "]";
        }
        out += "]}";
    }

    // The summed-hits tail on a grid of draws, picks and hits around and beyond the mean.
    out += "]}, \"tails\": [";
    bool firstTail = true;
    for (const int draws : {1, 2, 7, 174, 1000, 5000, 5001, 20000}) {
        for (const int m : {1, 5, 10}) {
            const double mean = draws * m * 5.0 / 38.0;
            // Hits in one draw are hypergeometric, hence the factor 33/37 for drawing five of 38
            // without replacement; the variances of the draws add up. For 174 draws and 5 picks
            // the mean is 114.5 and the deviation 9.4, so z = 3 asks for 143 hits.
            const double sd = std::sqrt(draws * 5.0 * (m / 38.0) * (1 - m / 38.0) * 33.0 / 37.0);
            for (const double z : {-2.0, 0.0, 1.0, 3.0, 6.0}) {
                // One draw with one pick has mean 0.13 and deviation 0.34: z = -2 falls below zero
                // and is raised to 0 hits, while z = 6 gives 2, more than can occur, so the grid
                // also reaches impossible sums.
                const auto hits = static_cast<std::int64_t>(std::max(0.0, std::round(mean + z * sd)));
                bool normal = false;
                const double p = HitSumUpperTail(draws, m, hits, &normal);
                out += std::string(firstTail ? "" : ", ") + "[" + std::to_string(draws) + ", " +
                       std::to_string(m) + ", " + std::to_string(hits) + ", " + Number(p) + ", " +
                       (normal ? "true" : "false") + "]";
                firstTail = false;
            }
        }
    }
    std::printf("%s]}\n", out.c_str());
    return 0;
}
