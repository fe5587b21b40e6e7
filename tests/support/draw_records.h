// Draw records for tests: a record of five numbers, and the shipped history as a history of
// the test's own. It needs only the core, so every test folder can include it.
#pragma once

#include "core/draw_store.h"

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

} // namespace kr::testing
