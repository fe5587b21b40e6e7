// The shape of the draws of a range: their sums, how many odd numbers each holds, and how
// many hold two consecutive numbers, each against what five distinct numbers taken uniformly
// from 1..38 give.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <span>

namespace kr::stats {

struct SumFigures {
    double mean = 0.0;         // of the n draw sums; NaN when n = 0
    double sd = 0.0;           // sample standard deviation (divisor n - 1); NaN when n < 2
    double expectedMean = 0.0; // 97.5
    double expectedSd = 0.0;   // sqrt(5 * 39 * 33 / 12)
};

struct OddBin {
    int odd = 0;           // j = 0..5 odd numbers in a draw
    int observed = 0;      // draws with j odd numbers
    double expected = 0.0; // n C(19,j) C(19,5-j) / C(38,5)
};

struct ShapeFigures {
    SumFigures sums;
    std::array<OddBin, 6> odd{};
    int consecutive = 0;              // draws with at least one pair of consecutive numbers
    double consecutiveExpected = 0.0; // n (1 - C(34,5)/C(38,5))
};

ShapeFigures ComputeShapeFigures(std::span<const DrawRecord> range);

} // namespace kr::stats
