// The phrases the words under the mouse share (hover_text.h): counts, decimals, what chance
// alone gives, and a draw's date and numbers.
#pragma once

#include "core/draw_store.h"
#include "stats/number_figures.h"

#include <cstdint>
#include <string>

namespace kr::hover {

// `value` with `decimals` digits after the point, as printf's %.*f gives it: "26.3".
std::string Decimals(double value, int decimals);

// "1 time", "30 times".
std::string Times(int count);

// "(chance alone: 26.3 expected, 17–36 for one number)": the expectation to one decimal and
// a band of counts.
std::string ChanceText(double expected, const stats::CountBand& band);

// The same for the count of one number over `draws` draws: a number is in a draw with chance
// 5/38, so draws * 5/38 expected, and the band of Binomial(draws, 5/38).
std::string ChanceAlone(int draws);

// "Wednesday February 26, 1997 (draw 374 of 374): 6 24 25 26 36", the numbers in ascending
// order, for DrawHistory index `index` of a program that holds `held` draws; the date with
// single spaces ("Wednesday October 7, 1992").
std::string DrawText(const DrawRecord& draw, std::int32_t index, std::int32_t held);

// Whether `draw` holds `number`.
bool Holds(const DrawRecord& draw, int number);

} // namespace kr::hover
