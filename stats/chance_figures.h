// What chance alone gives for the figures the views draw, where the statistics of a range
// (number_figures.h, chance_tests.h) do not already give it: the band of any binomial count,
// the spread of the Regression Analyzer's slope and correlation, and the expected cells of
// the Skipping Habit Table.
//
// Chance is the game's own: every draw is five distinct numbers of 38, each five-number set
// equally likely, the draws independent. So whether one given number is in a draw is a coin
// with chance p = 5/38, independent from draw to draw; every formula below rests on that.
#pragma once

#include "stats/number_figures.h"

#include <array>

namespace kr::stats {

// Given that one number is in a draw, the other four of the five are four distinct numbers of
// the remaining 37, each set equally likely: a given other number is among them with chance
// 4/37 (C(36,3) / C(37,4)).
inline constexpr double kPartnerChance = 4.0 / 37.0;

// [q(tail), q(1 - tail)] of Binomial(trials, chance), q the smallest count c with
// CDF(c) >= a (on Boost.Math's CDF): with the tail 0.025, the range that holds such a count
// in at least 95 % of cases by chance alone. {0, 0} for no trials; a negative count of trials
// is Boost's domain error.
CountBand BinomialBand(int trials, double chance, double tail = 0.025);

// The standard deviation by chance alone of the least-squares slope of drawn-or-not (0 or 1)
// against the positions 1..n: the slope is sum (x - mean x) h / Sxx with Sxx = n (n^2 - 1) / 12,
// a weighted sum of n independent coins of chance p, so its mean is 0 and its variance
// p (1 - p) / Sxx, exactly. 0 for n below 2.
double SlopeDeviationByChance(int n, double p);

// The standard deviation by chance alone of the correlation of drawn-or-not with the positions
// 1..n, for any count of hits but none or all (where it is not defined): given the count, every
// arrangement of the hits among the n draws is equally likely, and the covariance of a random
// arrangement with the centred positions has mean 0 and variance Sxx Syy / (n - 1) (the
// variance of a permutation sum), so r has mean 0 and E r^2 = 1 / (n - 1), exactly. The
// deviation is 1 / sqrt(n - 1); 0 for n below 2.
double CorrelationDeviationByChance(int n);

// E r^2 by chance alone, 1 / (n - 1) as above: the expected "correlation in percent" is
// 100 / (n - 1). 0 for n below 2.
double ExpectedSquaredCorrelation(int n);

// The expected cells of the Skipping Habit Table (views/skipping_habit_analysis.h) for one
// number over a history of `held` draws and the span of its `span` newest draws (clamped to
// the history), cell g for gaps of exactly g draws (g = 0..98), cell 99 for 99 or more.
// With f_i the number's coin at draw i (chance p), the table counts
//  - an appearance at i >= held - span ending a gap of g after an earlier appearance at
//    i - g - 1: chance p (1 - p)^g p, for each i with i - g - 1 >= 0;
//  - the first appearance at i = g (the gap counted from the first draw): chance (1 - p)^g p;
//  - the current run of L >= 1 draws after the last appearance, whatever the span: chance
//    p (1 - p)^L for L < held (the last appearance at held - 1 - L), (1 - p)^held when the
//    number never came (L = held).
// Each term is the chance of one exact pattern of coins, so the sums are exact expectations.
std::array<double, 100> ExpectedSkipTable(int held, int span, double p);

} // namespace kr::stats
