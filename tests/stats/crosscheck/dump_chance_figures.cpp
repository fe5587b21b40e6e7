// Prints, as JSON on stdout, what stats/chance_figures.h gives on a grid of cases, for
// tests/stats/crosscheck_chance_figures.py to recompute independently: binomial bands, the
// slope's and the correlation's spread by chance and the expected skip tables.
#include "stats/chance_figures.h"

#include <cstdio>
#include <string>

namespace {

// Seventeen significant digits let the script read back exactly the same double. The value must be
// finite, since "%g" would write nan or inf, for which JSON has no form.
std::string Number(double v) {
    // The longest text a double gives here, such as -1.7976931348623157e+308, has 24 characters,
    // so 40 leave room for the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

} // namespace

int main() {
    using namespace kr::stats;
    std::string out = "{\"bands\": [";
    bool first = true;
    for (const int trials : {0, 1, 2, 3, 7, 10, 26, 37, 100, 200, 374, 5000}) {
        for (const double chance : {kNumberChance, kPartnerChance, 0.5, 0.01}) {
            for (const double tail : {0.025, 0.025 / 38}) {
                const CountBand b = BinomialBand(trials, chance, tail);
                // The loops are nested, so no single index marks the first row; the flag keeps a
                // comma from standing before it.
                out += std::string(first ? "" : ", ") + "[" + std::to_string(trials) + ", " +
                       Number(chance) + ", " + Number(tail) + ", " + std::to_string(b.lo) + ", " +
                       std::to_string(b.hi) + "]";
                first = false;
            }
        }
    }
    out += "], \"spreads\": [";
    first = true;
    for (const int n : {2, 3, 5, 8, 10, 25, 50, 100, 200}) {
        out += std::string(first ? "" : ", ") + "[" + std::to_string(n) + ", " +
               Number(SlopeDeviationByChance(n, kNumberChance)) + ", " +
               Number(CorrelationDeviationByChance(n)) + ", " +
               Number(ExpectedSquaredCorrelation(n)) + "]";
        first = false;
    }
    out += "], \"skips\": [";
    first = true;
    struct Case {
        int held, span;
        double p;
    };
    // The cases take spans shorter than the history held, equal to it and, with 20 against 13,
    // longer than it.
    for (const Case c : {Case{1, 1, kNumberChance}, Case{6, 2, 0.3}, Case{12, 5, kNumberChance},
                         Case{14, 14, 0.4}, Case{13, 20, 0.25}, Case{374, 200, kNumberChance},
                         Case{374, 10, kNumberChance}, Case{374, 374, kNumberChance}}) {
        out += std::string(first ? "" : ", ") + "{\"held\": " + std::to_string(c.held) +
               ", \"span\": " + std::to_string(c.span) + ", \"p\": " + Number(c.p) +
               ", \"cells\": [";
        const auto cells = ExpectedSkipTable(c.held, c.span, c.p);
        // The table has 100 cells whatever the case; with one draw held, the first two, p and 1 -
        // p, already add up to 1.
        for (std::size_t g = 0; g < cells.size(); ++g) {
            out += std::string(g ? ", " : "") + Number(cells[g]);
        }
        out += "]}";
        first = false;
    }
    std::printf("%s]}\n", out.c_str());
    return 0;
}
