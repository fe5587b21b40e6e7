// Generated draws for the benchmarks: `count` consecutive draws after the shipped history
// (the first on Friday February 28, 1997), each on its draw day of the schedule with five
// distinct numbers of a fixed pseudo-random sequence, so every run works on the same draws.
// As a results file for the import benchmarks, or appended to the shipped history for the
// paint benchmarks on a longer history.
#pragma once

#include "core/draw_calendar.h"
#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kr::bench {

// `count` draws of five distinct numbers each, in the order the fixed sequence gives them.
inline std::vector<DrawRecord> GeneratedDraws(std::size_t count) {
    std::vector<DrawRecord> draws(count);
    std::uint32_t state = 20240229;
    for (DrawRecord& draw : draws) {
        std::array<bool, 39> taken{};
        for (int picked = 0; picked < kNumbersPerDraw;) {
            state = state * 1664525u + 1013904223u;
            const auto n = static_cast<std::size_t>(1 + (state >> 16) % 38);
            if (!taken[n]) {
                taken[n] = true;
                draw.numbers[static_cast<std::size_t>(picked)] = static_cast<std::uint8_t>(n);
                ++picked;
            }
        }
    }
    return draws;
}

// `count` draws after the shipped history as a file: a header, then "YYYY-MM-DD,n1,..,n5".
inline std::string GeneratedResultsFile(std::size_t count) {
    std::string text = "date,n1,n2,n3,n4,n5\n";
    text.reserve(text.size() + 28 * count);
    const std::vector<DrawRecord> draws = GeneratedDraws(count);
    for (std::size_t k = 0; k < count; ++k) {
        const kr::DrawDate date =
            ComputeDrawDate(static_cast<std::int32_t>(ShippedHistory().size() + k));
        text += FormatIsoDate(date);
        for (const std::uint8_t n : draws[k].numbers) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

// The shipped history followed by generated draws up to `length` draws in all (the shipped
// history alone when `length` is not longer).
inline DrawHistory GeneratedHistory(std::size_t length) {
    DrawHistory history(ShippedHistory().begin(), ShippedHistory().end());
    if (length > history.size()) {
        const std::vector<DrawRecord> more = GeneratedDraws(length - history.size());
        history.insert(history.end(), more.begin(), more.end());
    }
    return history;
}

} // namespace kr::bench
