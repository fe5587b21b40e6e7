// Where each number 1..38 appears in the history, kept beside the draws so that the counts a
// paint needs cost what their answer needs rather than the history's length: per number, the
// ascending history indices of the draws that hold it (so "how many draws up to index i hold
// n" is one binary search), and the gaps its appearances end over the whole history, by
// length (so the gap table of every draw since the first is read, not counted).
//
// A draw holds a number or not: a record that lists a number twice (which no checked store
// holds) counts it once, and a number outside 1..38 is never counted, so nothing from outside
// can index past a table here.
#pragma once

#include "core/draw_record.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kr {

// counts[v] = how many draws hold v, v = 1..38; counts[0] stays 0. 32-bit: a history of
// tens of thousands of draws can hold one number more than 32,767 times.
using NumberCounts = std::array<std::int32_t, kHighestNumber + 1>;

class NumberOccurrences {
public:
    // No draws.
    NumberOccurrences() = default;
    // The draws of history, index 0 first.
    explicit NumberOccurrences(std::span<const DrawRecord> history);

    // The draws described: history indices 0..Length() - 1.
    std::int32_t Length() const { return length_; }

    // The draw at index Length() is `record`.
    void Append(const DrawRecord& record);

    // The draw at `index` (0..Length() - 1) was `before` and is now `after`. Only the numbers
    // that differ between the two are touched, each with a binary search, one insertion into
    // or removal from its list and the two or three gap counts around the index, so that an
    // import correcting thousands of draws does not count any number's gaps again.
    void Replace(std::int32_t index, const DrawRecord& before, const DrawRecord& after);

    // The ascending history indices of the draws that hold `number`; empty for a number
    // outside 1..38.
    std::span<const std::int32_t> Of(int number) const;

    // How many of the draws 0..lastIndex hold each number: all of them for a last index past
    // the newest draw, none below 0.
    NumberCounts CountsUpTo(std::int32_t lastIndex) const;

    // How many gaps of exactly `length` draws the appearances of `number` end: the appearance
    // at index i after the one at p (p = -1 for the first) ends a gap of i - p - 1 draws. The
    // run after the last appearance ends no gap. 0 for a number outside 1..38.
    std::int32_t EndedGaps(int number, std::int32_t length) const;

private:
    struct Appearances {
        std::vector<std::int32_t> at;   // history indices, ascending
        std::vector<std::int32_t> gaps; // gaps[g]: gaps of g draws ended (0 past the end)
    };

    // Adds `change` (+1 or -1) to the count of gaps of `gap` draws.
    static void CountGap(Appearances& a, std::int32_t gap, int change);
    // Counts the gap the appearance at the end of `a.at` ends.
    static void CountLastGap(Appearances& a);
    // The gaps of `a` counted again from its indices.
    static void RecountGaps(Appearances& a);

    std::array<Appearances, kHighestNumber + 1> numbers_{}; // [1..38]; [0] unused
    std::int32_t length_ = 0;
};

} // namespace kr
