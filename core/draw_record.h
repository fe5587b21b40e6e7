// One draw's five numbers and the history of draws, apart from the store that keeps them, so
// that what is derived from the draws can be declared below the store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kr {

inline constexpr int kNumbersPerDraw = 5;
inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 38;

// Five lottery numbers. numbers[0..4] are the record's numbers 1..5 in stored order; the
// order is not relied on (history index 144 is stored as 5 13 11 27 34).
struct DrawRecord {
    std::array<std::uint8_t, kNumbersPerDraw> numbers{};

    // Number j (1..5) of the record.
    std::uint8_t Number(int j) const { return numbers[static_cast<std::size_t>(j - 1)]; }
    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// All draws, index 0 = Wednesday October 7, 1992, oldest first. Grows and changes when draws
// are appended or corrected.
using DrawHistory = std::vector<DrawRecord>;

} // namespace kr
