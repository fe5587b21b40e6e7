// The chi-squared tests of uniformity, gaps and repeats (see chance_tests.h).
#include "stats/chance_tests.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <limits>

namespace kr::stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The least expected count of a bin of the gap test.
constexpr double kLeastExpected = 5.0;

double UpperTail(int df, double chi2) {
    return boost::math::cdf(boost::math::complement(
        boost::math::chi_squared_distribution<double>(static_cast<double>(df)), chi2));
}

// P(r) for r = 0..5: a draw is independent of the one before, so the count of its numbers
// among the previous draw's five is hypergeometric: r of those 5 and 5 - r of the other 33,
// each of the C(38, 5) sets equally likely, P(r) = C(5, r) C(33, 5 - r) / C(38, 5).
std::array<double, 6> RepeatChances() {
    const boost::math::hypergeometric_distribution<double> repeats(5, 5, 38);
    std::array<double, 6> chance{};
    for (unsigned r = 0; r <= 5; ++r) {
        chance[r] = boost::math::pdf(repeats, r);
    }
    return chance;
}

const std::array<double, 6>& RepeatChanceTable() {
    static const std::array<double, 6> table = RepeatChances();
    return table;
}

} // namespace

double UniformityChi2(const HistoryCounts& counts) {
    if (counts.draws == 0) {
        return kNaN;
    }
    // Each number is in a draw with chance p, so its count over n draws has mean E = n p =
    // 5n/38, and (C - E)^2 / E = (38 C - 5 n)^2 / (38 * 5 n). So X^2 is an exact integer
    // over 190 n, rounded once (|38 C - 5 n| <= 33 n keeps the sum exact in a double up to
    // n = 400,000, past the store's 51,200 draws). Histories whose counts are the same in any
    // order of the numbers then give the same X^2 to the bit, which the simulation's "at
    // least as large" comparisons rely on.
    const std::int64_t n = counts.draws;
    std::int64_t sum = 0;
    for (int x = 1; x <= kNumbers; ++x) {
        const std::int64_t d = 38 * std::int64_t{counts.count[static_cast<std::size_t>(x)]} - 5 * n;
        sum += d * d;
    }
    return static_cast<double>(sum) / static_cast<double>(190 * n);
}

UniformityResult UniformityTest(const HistoryCounts& counts) {
    UniformityResult u;
    if (counts.draws == 0) {
        u.chi2 = u.chi2Corrected = u.p = kNaN;
        return u;
    }
    const double chi2 = UniformityChi2(counts);
    u.chi2 = chi2;
    // A draw holds exactly five numbers, so the counts are negatively correlated: Var(C) =
    // n p (1 - p) and, as the 38 counts of a draw sum to the constant 5, Cov(C_i, C_j) =
    // -n p (1 - p) / 37. The covariance matrix is n p (1 - p) (38/37) (I - J/38), so
    // sum (C - E)^2 / (n p (1 - p) 38/37) = X^2 * 37 / (38 (1 - p)) = X^2 * 37/33 tends to
    // chi-squared with 37 degrees of freedom (one is lost to the fixed total 5n).
    u.chi2Corrected = chi2 * 37.0 / 33.0;
    u.df = kNumbers - 1;
    u.p = UpperTail(u.df, u.chi2Corrected);
    return u;
}

std::string GapBin::Label() const {
    return std::to_string(skip) + (orMore ? "+" : "");
}

GapBinning GapBinsFor(int draws) {
    GapBinning binning;
    const int n = draws;
    if (n < 2) {
        return binning; // no two draws, no skip
    }
    // The expected count of skip g, g = 0..n-2. The draws are independent and a number is
    // in each with chance p, so a number is at position i, absent from the g draws after it
    // and back at i + g + 1 with chance p (1 - p)^g p; there are n - g - 1 such positions i
    // and 38 numbers: 38 (n - g - 1) p^2 (1 - p)^g. (1 - p)^g is taken by repeated
    // multiplication, which every IEEE platform rounds alike.
    const double p = kNumberChance;
    const double q = 1.0 - p;
    std::vector<double> e(static_cast<std::size_t>(n - 1));
    double qg = 1.0;
    for (int g = 0; g <= n - 2; ++g) {
        e[static_cast<std::size_t>(g)] = 38.0 * (n - g - 1) * p * p * qg;
        qg *= q;
    }
    // tail[g] = e[g] + ... + e[n - 2], summed from the smallest terms up.
    std::vector<double> tail(e.size() + 1, 0.0);
    for (std::size_t g = e.size(); g-- > 0;) {
        tail[g] = tail[g + 1] + e[g];
    }
    // Both e[g] and the tail fall as g grows, so the G whose bins all expect at least 5 are
    // 1..Gmax: G is valid while its last single bin, g = G - 1, and the tail from G are.
    int g = 0;
    while (g + 1 <= n - 2 && e[static_cast<std::size_t>(g)] >= kLeastExpected &&
           tail[static_cast<std::size_t>(g) + 1] >= kLeastExpected) {
        ++g;
    }
    binning.g = g;
    if (g > 0) {
        binning.expected.assign(e.begin(), e.begin() + g);
        binning.expected.push_back(tail[static_cast<std::size_t>(g)]);
    }
    return binning;
}

namespace {

// The observed count of bin b (0..G) of `binning`.
std::int64_t GapObserved(const GapBinning& binning, const HistoryCounts& counts, int b) {
    if (b < binning.g) {
        return counts.skips[static_cast<std::size_t>(b)];
    }
    std::int64_t orMore = 0;
    for (std::size_t g = static_cast<std::size_t>(binning.g); g < counts.skips.size(); ++g) {
        orMore += counts.skips[g];
    }
    return orMore;
}

} // namespace

double GapChi2(const GapBinning& binning, const HistoryCounts& counts) {
    if (binning.g == 0) {
        return kNaN;
    }
    double chi2 = 0.0;
    for (int b = 0; b <= binning.g; ++b) {
        const double expected = binning.expected[static_cast<std::size_t>(b)];
        const double d = static_cast<double>(GapObserved(binning, counts, b)) - expected;
        chi2 += d * d / expected;
    }
    return chi2;
}

GapResult GapTest(const HistoryCounts& counts) {
    const GapBinning binning = GapBinsFor(counts.draws);
    GapResult result;
    result.df = binning.g;
    if (binning.g == 0) {
        result.chi2 = result.p = kNaN;
        return result;
    }
    for (int b = 0; b <= binning.g; ++b) {
        result.bins.push_back({b, b == binning.g, GapObserved(binning, counts, b),
                               binning.expected[static_cast<std::size_t>(b)]});
    }
    result.chi2 = GapChi2(binning, counts);
    // The skips of different numbers are not independent (a draw that holds one number holds
    // four others), so chi-squared(G) is an approximation here; the simulation gives the
    // exact p of this statistic.
    result.p = UpperTail(result.df, result.chi2);
    return result;
}

RepeatResult RepeatTest(const HistoryCounts& counts) {
    RepeatResult result;
    const std::array<double, 6>& chance = RepeatChanceTable();
    // Every draw after the first is one trial: n - 1 of them.
    const double trials = counts.draws > 1 ? counts.draws - 1.0 : 0.0;
    for (int r = 0; r <= 5; ++r) {
        const auto ur = static_cast<std::size_t>(r);
        result.bins.push_back({r, counts.repeats[ur], trials * chance[ur]});
    }
    result.chi2 = RepeatChi2(counts);
    result.p = counts.draws > 1 ? UpperTail(result.df, result.chi2) : kNaN;
    return result;
}

double RepeatChi2(const HistoryCounts& counts) {
    if (counts.draws < 2) {
        return kNaN;
    }
    const std::array<double, 6>& chance = RepeatChanceTable();
    const double trials = counts.draws - 1.0;
    // Bins 0, 1, 2 and "3 or more": 4 and 5 repeats expect 165 and 1 in 501,942 a draw (17
    // and 0.1 in the 51,200 draws the store holds at most), too few for bins of their own.
    double chi2 = 0.0;
    for (std::size_t b = 0; b <= 3; ++b) {
        std::int64_t observed = counts.repeats[b];
        double expected = trials * chance[b];
        if (b == 3) {
            observed += counts.repeats[4] + counts.repeats[5];
            expected = trials * (chance[3] + chance[4] + chance[5]);
        }
        const double d = static_cast<double>(observed) - expected;
        chi2 += d * d / expected;
    }
    return chi2;
}

} // namespace kr::stats
