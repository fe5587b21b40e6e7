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

} // namespace

NumberOccurrences::NumberOccurrences(std::span<const DrawRecord> history) {
    // Five numbers a draw over 38 numbers: reserving the mean and a little more keeps the
    // vectors from growing draw by draw on a long history.
    const std::size_t expected = history.size() * kNumbersPerDraw / kHighestNumber + 16;
    for (Appearances& a : numbers_) {
        a.at.reserve(expected);
    }
    for (const DrawRecord& record : history) {
        Append(record);
    }
}

void NumberOccurrences::CountLastGap(Appearances& a) {
    const std::size_t k = a.at.size() - 1;
    const std::int32_t previous = k == 0 ? -1 : a.at[k - 1];
    const auto gap = static_cast<std::size_t>(a.at[k] - previous - 1);
    if (gap >= a.gaps.size()) {
        a.gaps.resize(gap + 1, 0);
    }
    ++a.gaps[gap];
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
    const std::array<bool, kHighestNumber + 1> held = HeldNumbers(record);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (held[static_cast<std::size_t>(n)]) {
            Appearances& a = numbers_[static_cast<std::size_t>(n)];
            a.at.push_back(length_);
            CountLastGap(a);
        }
    }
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
        if (was[slot] && listed) {
            a.at.erase(place);
        } else if (is[slot] && !listed) {
            a.at.insert(place, index);
        }
        // Both gaps around the index change; a correction is rare enough to count the
        // number's gaps again.
        RecountGaps(a);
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
