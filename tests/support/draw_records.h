// Draw records for tests: a record of five numbers, and the shipped history as a history of
// the test's own. It needs only the core, so every test folder can include it.
#pragma once

#include "core/draw_store.h"

#include <cstddef>
#include <cstdint>

namespace kr::testing {

// The draw record of five numbers, in stored order.
inline DrawRecord Numbers(int a, int b, int c, int d, int e) {
    return DrawRecord{{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                       static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                       static_cast<std::uint8_t>(e)}};
}

inline DrawHistory Shipped() {
    return DrawHistory(ShippedHistory().begin(), ShippedHistory().end());
}

// `length` draws of five distinct numbers 1..38 each from a fixed linear congruential
// sequence started at `seed`: the same history on every platform.
inline DrawHistory SeededHistory(std::size_t length, std::uint32_t seed) {
    DrawHistory history(length);
    std::uint32_t state = seed;
    for (DrawRecord& draw : history) {
        bool taken[kHighestNumber + 1] = {};
        for (std::size_t picked = 0; picked < draw.numbers.size();) {
            state = state * 1664525u + 1013904223u;
            const auto n = static_cast<std::uint8_t>(1 + (state >> 16) % kHighestNumber);
            if (!taken[n]) {
                taken[n] = true;
                draw.numbers[picked++] = n;
            }
        }
    }
    return history;
}

} // namespace kr::testing
