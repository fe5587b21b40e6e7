// The pairs (703) and triples (8,436) of numbers over a range of n draws: each one's count
// against Bin(n, chance), its upper-tail p with the Benjamini-Hochberg q over all of them, how
// many never came, and the most frequent.
#pragma once

#include "stats/history_counts.h"

#include <array>
#include <vector>

namespace kr::stats {

// A pair is in a draw when the draw's other three numbers come from the other 36:
// C(36,3)/C(38,5) = 20/1406. A triple, when the other two come from the other 35:
// C(35,2)/C(38,5) = 60/50616. Draws are independent, so a count is Bin(n, chance) exactly.
inline constexpr double kPairChance = 20.0 / 1406.0;
inline constexpr double kTripleChance = 60.0 / 50616.0;

// How many of the most frequent the report and the JSON list.
inline constexpr int kTopCombinations = 20;

struct CombinationFigure {
    std::array<int, 3> numbers{}; // ascending; numbers[2] is 0 for a pair
    int count = 0;
    double p = 0.0;   // P(X >= count) under Bin(n, chance)
    double qBH = 0.0; // Benjamini-Hochberg over every pair (every triple)
};

struct CombinationFigures {
    int size = 2;                       // 2 for pairs, 3 for triples
    double expected = 0.0;              // n * chance
    int neverDrawn = 0;                 // how many have count 0
    std::vector<CombinationFigure> all; // by PairIndex (TripleIndex): lexicographic order
    std::vector<int> top; // indices into `all` of the kTopCombinations most frequent, by count
                          // descending, then by the numbers ascending
};

CombinationFigures ComputePairFigures(const HistoryCounts& counts);
CombinationFigures ComputeTripleFigures(const HistoryCounts& counts);

} // namespace kr::stats
