// The check of a store's kept occurrences against counts made from scratch: every number's
// appearances, the gaps they end and the counts up to a few indices, each found by walking
// the draws as plainly as possible (a draw holds a number or not; numbers outside 1..38 are
// not counted). Needs only the core, so every test folder can include it.
#pragma once

#include "core/number_occurrences.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <vector>

namespace kr::testing {

// Whether draw `record` holds n.
inline bool Holds(const DrawRecord& record, int n) {
    return std::find(record.numbers.begin(), record.numbers.end(), n) != record.numbers.end();
}

inline void ExpectOccurrencesOf(std::span<const DrawRecord> history,
                                const NumberOccurrences& occurrences) {
    const auto length = static_cast<std::int32_t>(history.size());
    ASSERT_EQ(occurrences.Length(), length);
    for (int n = 0; n <= kHighestNumber + 1; ++n) {
        std::vector<std::int32_t> at;
        std::map<std::int32_t, std::int32_t> gaps;
        std::int32_t previous = -1;
        for (std::int32_t i = 0; i < length && n >= 1 && n <= 38; ++i) {
            if (Holds(history[static_cast<std::size_t>(i)], n)) {
                at.push_back(i);
                ++gaps[i - previous - 1];
                previous = i;
            }
        }
        const std::span<const std::int32_t> kept = occurrences.Of(n);
        EXPECT_EQ(std::vector<std::int32_t>(kept.begin(), kept.end()), at) << "number " << n;
        for (std::int32_t g = -1; g <= length + 1; ++g) {
            const auto found = gaps.find(g);
            EXPECT_EQ(occurrences.EndedGaps(n, g), found == gaps.end() ? 0 : found->second)
                << "number " << n << ", gaps of " << g;
        }
    }
    for (const std::int32_t last :
         {-5, -1, 0, 1, length / 3, length / 2, length - 2, length - 1, length, length + 100}) {
        NumberCounts counts{};
        for (std::int32_t i = 0; i <= last && i < length; ++i) {
            for (int n = 1; n <= kHighestNumber; ++n) {
                counts[static_cast<std::size_t>(n)] += Holds(history[static_cast<std::size_t>(i)], n);
            }
        }
        EXPECT_EQ(occurrences.CountsUpTo(last), counts) << "up to index " << last;
    }
}

} // namespace kr::testing
