// A results file of generated draws for the import benchmarks: `count` consecutive draws
// after the shipped history (the first on Friday February 28, 1997), each on its draw day of
// the schedule with five distinct numbers of a fixed pseudo-random sequence, so every run
// reads the same bytes.
#pragma once

#include "core/draw_calendar.h"
#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <string>

namespace kr::bench {

// `count` draws after the shipped history as a file: a header, then "YYYY-MM-DD,n1,..,n5"
// with five distinct numbers of a fixed pseudo-random sequence.
inline std::string GeneratedResultsFile(std::size_t count) {
    std::string text = "date,n1,n2,n3,n4,n5\n";
    text.reserve(text.size() + 28 * count);
    std::uint32_t state = 20240229;
    for (std::size_t k = 0; k < count; ++k) {
        const kr::DrawDate date =
            ComputeDrawDate(static_cast<std::int32_t>(ShippedHistory().size() + k));
        text += FormatIsoDate(date);
        std::array<bool, 39> taken{};
        for (int picked = 0; picked < kNumbersPerDraw;) {
            state = state * 1664525u + 1013904223u;
            const auto n = static_cast<std::size_t>(1 + (state >> 16) % 38);
            if (!taken[n]) {
                taken[n] = true;
                ++picked;
                text += ',';
                text += std::to_string(n);
            }
        }
        text += '\n';
    }
    return text;
}

} // namespace kr::bench
