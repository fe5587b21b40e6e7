// The counting kernels behind every figure of the statistics: one pass over a range of draws
// gives each number's count, last occurrence and longest gap, the pooled skips between
// consecutive occurrences, the counts of all 703 pairs and 8,436 triples, and how many numbers
// each draw repeats from the one before. The observed figures and every simulated history go
// through the same pass, so the two can be compared exactly.
//
// The draws are taken as they are: five distinct numbers 1..38 each, which the store checks
// for every record it holds (core/draw_validation.h). A record outside that contract is not
// detected here.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kr::stats {

inline constexpr int kNumbers = 38, kPerDraw = 5, kPairs = 703, kTriples = 8436;

// 1 <= a < b <= 38 -> 0..702, the pairs in lexicographic order ((1,2) is 0, (37,38) is 702).
int PairIndex(int a, int b);
// 1 <= a < b < c <= 38 -> 0..8435, the triples in lexicographic order.
int TripleIndex(int a, int b, int c);
// The inverses: index 0..702 -> {a, b} with a < b; index 0..8435 -> {a, b, c} with a < b < c.
std::array<int, 2> PairAt(int index);
std::array<int, 3> TripleAt(int index);

// Everything one pass counts over a range of n draws. Positions are 0-based within the range.
struct HistoryCounts {
    int draws = 0;                  // n, the draws of the range
    std::array<int, 39> count{};    // [1..38] occurrences; [0] unused
    std::array<int, 39> lastSeen{}; // [1..38] position of the last occurrence, -1 when absent
    // [1..38] the longest skip between two consecutive occurrences inside the range, -1 with
    // fewer than 2 occurrences.
    std::array<int, 39> longestGap{};
    // The pooled skips of every number: skips[g] is how many times two consecutive
    // occurrences of a number had g draws between them (0 for two draws in a row). Size
    // n - 1, at least 1 (a skip is at most n - 2).
    std::vector<std::int64_t> skips;
    std::vector<std::int32_t> pairs;       // kPairs counts, by PairIndex
    std::vector<std::int32_t> triples;     // kTriples counts, by TripleIndex
    std::array<std::int64_t, 6> repeats{}; // [r], r = 0..5: draws after the first that hold
                                           // r numbers of the draw before
};

// One pass over `range` (n draws): O(n) with 10 pair and 10 triple increments a draw.
HistoryCounts CountHistory(std::span<const DrawRecord> range);

// The same into `out`, reusing its vectors' storage: the form for many histories in a row.
void CountHistory(std::span<const DrawRecord> range, HistoryCounts& out);

} // namespace kr::stats
