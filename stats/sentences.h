// What the figures mean, one plain sentence (or two) per figure, for a person: each says what
// chance alone gives beside what was seen. The text report and the statistics window show the
// same sentences.
#pragma once

#include "stats/report.h"

#include <string>

namespace kr::stats {

// A probability as a percentage for a sentence: "55 %", "4.2 %", "0.31 %", "less than 0.1 %".
std::string PercentText(double p);

// A real figure with `digits` digits after the point ("97.52").
std::string FixedText(double value, int digits);

std::string NumbersSentence(const std::vector<NumberFigure>& numbers);
std::string UniformitySentence(const UniformityResult& uniformity);
std::string GapsSentence(const GapResult& gaps);
std::string CombinationsSentence(const CombinationFigures& figures);
std::string RepeatsSentence(const RepeatResult& repeats);
std::string SumsSentence(const SumFigures& sums, int draws);
std::string ConsecutiveSentence(const ShapeFigures& shape, int draws);
std::string TicketSentence(const TicketFigures& ticket);
// Where one statistic's observed value falls among the simulated histories; empty when it was
// not compared (no histories, or a statistic the range does not have).
std::string SimulationSentence(const SimulatedStatistic& statistic, int histories);
std::string BacktestSentence(const BacktestResult& backtest);
// How many of the tests made have p below 0.05, how many chance alone gives on average, and
// how many remain after Holm's adjustment.
std::string TestsSentence(const std::vector<TestRow>& tests);

// The closing sentence of every report.
inline constexpr const char* kNoPrediction =
    "None of these figures predicts a draw: every draw is five numbers taken at random, each "
    "five equally likely, whatever came before.";

} // namespace kr::stats
