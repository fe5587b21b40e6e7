// The figures of each number 1..38 over a range of n draws: its count against Bin(n, 5/38),
// the exact two-sided p with its adjustments over the 38 numbers, the band chance gives one
// number and all 38 at once, and how long it has stayed away.
#pragma once

#include "stats/chance_tests.h"
#include "stats/history_counts.h"

#include <optional>
#include <vector>

namespace kr::stats {

// A range of counts, both ends included.
struct CountBand {
    int lo = 0;
    int hi = 0;
    friend bool operator==(const CountBand&, const CountBand&) = default;
};

struct NumberFigure {
    int number = 0;              // 1..38
    int count = 0;               // C, the draws of the range that hold it
    double expected = 0.0;       // E = n p
    double z = 0.0;              // (C - E) / sqrt(n p (1 - p)); NaN when n = 0
    double p = 0.0;              // exact two-sided binomial p: the smaller tail doubled, at most 1
    double pHolm = 0.0;          // p adjusted by Holm over the 38 numbers
    double qBH = 0.0;            // p adjusted by Benjamini-Hochberg over the 38 numbers
    CountBand band95;            // [q(0.025), q(0.975)] of Bin(n, p): one number's 95 % band
    CountBand bandAll95;         // [q(0.025/38), q(1 - 0.025/38)]: all 38 inside in >= 95 %
    int currentGap = 0;          // draws after its last occurrence to the range's end; n if absent
    double currentGapTail = 0.0; // (1 - p)^currentGap, the chance of a gap at least as long
    std::optional<int> longestGap; // longest skip between two occurrences; none below 2
    bool absent = false;           // it does not occur in the range
};

// The 38 numbers in order 1..38.
std::vector<NumberFigure> ComputeNumberFigures(const HistoryCounts& counts);

// The bands alone, for n draws (the charts draw them at their own scale).
CountBand NumberBand(int n);
CountBand AllNumbersBand(int n);

} // namespace kr::stats
