// Adjustments of p-values when many are tested at once: Holm's step-down (the family-wise
// error, for the table of tests and the 38 numbers) and Benjamini-Hochberg's step-up (the
// false discovery rate, for the numbers, the pairs and the triples).
//
// A NaN p (a test that could not be made) stays NaN and takes no part: m counts only the
// others. The results are in the order of the input.
#pragma once

#include <span>
#include <vector>

namespace kr::stats {

// Holm: with the m p-values sorted, p(1) <= ... <= p(m), the i-th adjusted value is
// max over j <= i of min(1, (m - j + 1) p(j)).
std::vector<double> HolmAdjust(std::span<const double> p);

// Benjamini-Hochberg: the i-th adjusted value (q) is min over j >= i of min(1, m p(j) / j).
std::vector<double> BenjaminiHochberg(std::span<const double> p);

} // namespace kr::stats
