// The appearances of each number and the gaps they end (see number_occurrences.h).
#include "core/number_occurrences.h"

#include <algorithm>

namespace kr {

namespace {

// The numbers 1..38 the record holds, each once.
std::array<bool, kHighestNumber + 1> HeldNumbers(const DrawRecord& record) {
    std::array<bool, kHighestNumber + 1> held{};
    for (const std::uint8_t v : record.numbers) {
        if (v >= kLowestNumber && v <= kHighestNumber) {
            held[v] = true;
        }
    }
    return held;
}

// Calls held(n) for each number 1..38 the record holds, once each, in stored order: five
// numbers looked at, not 38, since this runs for every draw a history is made of.
template <class Held>
void ForEachHeld(const DrawRecord& record, Held&& held) {
    std::uint64_t seen = 0; // bit n: n already met in this record
    for (const std::uint8_t v : record.numbers) {
        const std::uint64_t bit = std::uint64_t{1} << (v & 63u);
        if (v < kLowestNumber || v > kHighestNumber || (seen & bit) != 0) {
            continue;
        }
        seen |= bit;
        held(v);
    }
}

} // namespace

NumberOccurrences::NumberOccurrences(std::span<const DrawRecord> history) {
    // The store is made this way at every start, on histories of up to 51,200 draws, so this
    // is three tight walks rather than Append draw by draw: each number's listings are
    // counted (a bound: a number listed twice in a draw is counted twice here), its list is
    // sized once and filled through a cursor, and then its gaps are counted along the list.
    std::array<std::size_t, kHighestNumber + 1> listed{};
    for (const DrawRecord& record : history) {
        for (const std::uint8_t v : record.numbers) {
            listed[v <= kHighestNumber ? v : 0] += 1; // slot 0 gathers what is not counted
        }
    }
    std::array<std::int32_t*, kHighestNumber + 1> cursor{};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        std::vector<std::int32_t>& at = numbers_[static_cast<std::size_t>(n)].at;
        at.resize(listed[static_cast<std::size_t>(n)]);
        cursor[static_cast<std::size_t>(n)] = at.data();
    }
    std::int32_t index = 0;
    for (const DrawRecord& record : history) {
        ForEachHeld(record, [&](std::uint8_t n) { *cursor[n]++ = index; });
        ++index;
    }
    length_ = index;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        Appearances& a = numbers_[static_cast<std::size_t>(n)];
        a.at.resize(static_cast<std::size_t>(cursor[static_cast<std::size_t>(n)] - a.at.data()));
        RecountGaps(a);
    }
}

void NumberOccurrences::CountGap(Appearances& a, std::int32_t gap, int change) {
    const auto cell = static_cast<std::size_t>(gap);
    if (cell >= a.gaps.size()) {
        a.gaps.resize(cell + 1, 0);
    }
    a.gaps[cell] += change;
}

void NumberOccurrences::CountLastGap(Appearances& a) {
    const std::size_t k = a.at.size() - 1;
    const std::int32_t previous = k == 0 ? -1 : a.at[k - 1];
    CountGap(a, a.at[k] - previous - 1, +1);
}

void NumberOccurrences::RecountGaps(Appearances& a) {
    a.gaps.clear();
    std::int32_t previous = -1;
    for (const std::int32_t i : a.at) {
        const auto gap = static_cast<std::size_t>(i - previous - 1);
        if (gap >= a.gaps.size()) {
            a.gaps.resize(gap + 1, 0);
        }
        ++a.gaps[gap];
        previous = i;
    }
}

void NumberOccurrences::Append(const DrawRecord& record) {
    ForEachHeld(record, [&](std::uint8_t n) {
        Appearances& a = numbers_[n];
        a.at.push_back(length_);
        CountLastGap(a);
    });
    ++length_;
}

void NumberOccurrences::Replace(std::int32_t index, const DrawRecord& before,
                                const DrawRecord& after) {
    if (index < 0 || index >= length_) {
        return;
    }
    const std::array<bool, kHighestNumber + 1> was = HeldNumbers(before);
    const std::array<bool, kHighestNumber + 1> is = HeldNumbers(after);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const auto slot = static_cast<std::size_t>(n);
        if (was[slot] == is[slot]) {
            continue;
        }
        Appearances& a = numbers_[slot];
        const auto place = std::lower_bound(a.at.begin(), a.at.end(), index);
        const bool listed = place != a.at.end() && *place == index;
        if (was[slot] == listed) {
            // Only the gaps on either side of the index change: with p the appearance before
            // it (-1 for none) and q the one after, the gap p..q is split at the index or the
            // two gaps around it are joined. The run after the last appearance ends no gap.
            const std::int32_t previous = place == a.at.begin() ? -1 : *(place - 1);
            const auto next = listed ? place + 1 : place;
            const bool hasNext = next != a.at.end();
            const std::int32_t following = hasNext ? *next : 0;
            if (listed) {
                CountGap(a, index - previous - 1, -1);
                if (hasNext) {
                    CountGap(a, following - index - 1, -1);
                    CountGap(a, following - previous - 1, +1);
                }
                a.at.erase(place);
            } else {
                CountGap(a, index - previous - 1, +1);
                if (hasNext) {
                    CountGap(a, following - previous - 1, -1);
                    CountGap(a, following - index - 1, +1);
                }
                a.at.insert(place, index);
            }
        }
    }
}

std::span<const std::int32_t> NumberOccurrences::Of(int number) const {
    if (number < kLowestNumber || number > kHighestNumber) {
        return {};
    }
    return numbers_[static_cast<std::size_t>(number)].at;
}

NumberCounts NumberOccurrences::CountsUpTo(std::int32_t lastIndex) const {
    NumberCounts counts{};
    if (lastIndex < 0) {
        return counts;
    }
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const std::vector<std::int32_t>& at = numbers_[static_cast<std::size_t>(n)].at;
        const auto end = lastIndex >= length_ - 1 ? at.end()
                                                  : std::upper_bound(at.begin(), at.end(), lastIndex);
        counts[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(end - at.begin());
    }
    return counts;
}

std::int32_t NumberOccurrences::EndedGaps(int number, std::int32_t length) const {
    if (number < kLowestNumber || number > kHighestNumber || length < 0) {
        return 0;
    }
    const std::vector<std::int32_t>& gaps = numbers_[static_cast<std::size_t>(number)].gaps;
    return static_cast<std::size_t>(length) < gaps.size() ? gaps[static_cast<std::size_t>(length)]
                                                           : 0;
}

} // namespace kr
