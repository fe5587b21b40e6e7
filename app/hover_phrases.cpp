/*
 * Builds the pieces the hover texts are put together from, without reading any program state:
 * ChanceAlone works out the expectation and band for a number of draws, and ChanceText words them
 * through Decimals.
 */
#include "app/hover_phrases.h"

#include "core/draw_calendar.h"

#include <algorithm>
#include <cstdio>

namespace kr::hover {

std::string Decimals(double value, int decimals) {
    char text[64];
    // The sign survives rounding: -0.04 with one decimal gives "-0.0". Text beyond 63 characters
    // is cut.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Times(int count) {
    return std::to_string(count) + (count == 1 ? " time" : " times");
}

std::string ChanceText(double expected, const stats::CountBand& band) {
    return "(chance alone: " + Decimals(expected, 1) + " expected, " + std::to_string(band.lo) +
           "\u2013" + std::to_string(band.hi) + " for one number)";
}

std::string ChanceAlone(int draws) {
    // The cast comes first so that the division is not done in whole numbers: 200 draws give 1000
    // / 38, shown as 26.3.
    const double expected = static_cast<double>(draws) * kNumbersPerDraw / kHighestNumber;
    return ChanceText(expected, stats::NumberBand(draws));
}

std::string DrawText(const DrawRecord& draw, std::int32_t index, std::int32_t held) {
    // Sorts a copy, since the record keeps its numbers in stored order.
    auto numbers = draw.numbers;
    std::sort(numbers.begin(), numbers.end());
    // The calendar pads a day below 10 to two places ("October  7"); words take one space.
    std::string date = FormatDrawDate(ComputeDrawDate(index), " ");
    date.erase(std::unique(date.begin(), date.end(),
                           [](char a, char b) { return a == ' ' && b == ' '; }),
               date.end());
    std::string text = date + " (draw " +
                       std::to_string(index + 1) + " of " + std::to_string(held) + "):";
    for (const std::uint8_t n : numbers) {
        text += " " + std::to_string(n);
    }
    return text;
}

bool Holds(const DrawRecord& draw, int number) {
    return std::find(draw.numbers.begin(), draw.numbers.end(), number) != draw.numbers.end();
}

} // namespace kr::hover
