// Stores for the Conjunction Analyzer's tests that the shipped history cannot give.
#pragma once

#include "core/draw_store.h"

namespace kr::test {

// 200 valid draws in which number 1 is drawn 37 times and each other number exactly four of
// those times: draw i = 0..36 holds 1 and the four numbers 2 + (4 i + j) mod 37, j = 0..3,
// which run through 2..38 four times over. The other 163 draws (the oldest) are 2 3 4 5 6.
// Over the past 200 draws every partner of 1 has the count 4: largest == smallest.
inline DrawHistory EqualPartnersOfOne() {
    DrawHistory history(kRingSlots - 37, DrawRecord{{2, 3, 4, 5, 6}});
    for (int i = 0; i < 37; ++i) {
        DrawRecord draw{{1, 0, 0, 0, 0}};
        for (int j = 0; j < 4; ++j) {
            draw.numbers[static_cast<std::size_t>(j) + 1] =
                static_cast<std::uint8_t>(2 + (4 * i + j) % 37);
        }
        history.push_back(draw);
    }
    return history;
}

} // namespace kr::test
