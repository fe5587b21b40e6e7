// Gap counting and span texts of the Skipping Habit Table (see skipping_habit_analysis.h).
#include "views/skipping_habit_analysis.h"

#include <algorithm>
#include <cstddef>

namespace kr {

namespace {

void AddGap(SkipTable& table, long long gap) {
    // The gap must not be negative, as the cast would turn -1 into a huge index; this holds while
    // no draw contains a number twice.
    const std::size_t cell = gap <= kSkipLastSingle ? static_cast<std::size_t>(gap)
                                                    : static_cast<std::size_t>(kSkipCells - 1);
    ++table[cell];
}

} // namespace

SkipTable CountSkips(std::span<const DrawRecord> draws, int testedNumber, int span) {
    SkipTable table{};
    // long long throughout: last - span stays defined for any span length.
    const long long last = static_cast<long long>(draws.size()) - 1;
    long long prev = 0;
    for (long long i = 0; i <= last; ++i) {
        for (const std::uint8_t number : draws[static_cast<std::size_t>(i)].numbers) {
            if (number != testedNumber) {
                continue;
            }
            const long long gap = i - prev;
            prev = i + 1;
            if (i > last - span) {
                AddGap(table, gap);
            }
            break; // a draw holds the number or not: a second listing ends no gap
        }
    }
    if (prev <= last) {
        AddGap(table, last + 1 - prev);
    }
    return table;
}

SkipTable CountSkips(const NumberOccurrences& occurrences, std::int32_t held, int testedNumber,
                     int span) {
    SkipTable table{};
    held = std::clamp(held, std::int32_t{0}, occurrences.Length());
    if (held == 0) {
        return table;
    }
    const std::span<const std::int32_t> all = occurrences.Of(testedNumber);
    // The appearances among the held draws: indices 0..last.
    const long long last = static_cast<long long>(held) - 1;
    const auto end = held == occurrences.Length()
                         ? all.end()
                         : std::lower_bound(all.begin(), all.end(), held);
    if (held == occurrences.Length() && span >= held) {
        // Every appearance is within the span: the kept table of the gaps they end.
        std::int32_t single = 0;
        for (int g = 0; g <= kSkipLastSingle; ++g) {
            const std::int32_t count = occurrences.EndedGaps(testedNumber, g);
            table[static_cast<std::size_t>(g)] = count;
            single += count;
        }
        table[kSkipCells - 1] = static_cast<std::int32_t>(end - all.begin()) - single;
    } else {
        // The appearances at indices after last - span, each gap measured from the
        // appearance before it (or from the first draw).
        auto at = std::upper_bound(all.begin(), end, last - span,
                                   [](long long bound, std::int32_t i) { return bound < i; });
        for (; at != end; ++at) {
            const long long prev = at == all.begin() ? 0 : static_cast<long long>(*(at - 1)) + 1;
            AddGap(table, *at - prev);
        }
    }
    // The current run since the last appearance, whatever the span.
    const long long prev = end == all.begin() ? 0 : static_cast<long long>(*(end - 1)) + 1;
    if (prev <= last) {
        AddGap(table, last + 1 - prev);
    }
    return table;
}

std::span<const DrawRecord> SkipDrawsHeld(const DrawHistory& history, std::int32_t drawCount) {
    // Negative counts become 0 before the unsigned cast, which would otherwise make them huge and
    // select the whole history.
    const std::size_t held =
        std::min(history.size(), static_cast<std::size_t>(std::max(drawCount, 0)));
    // The result borrows the history's elements and must not outlive them.
    return {history.data(), held};
}

int SkipSpanLength(int drawsToTest, int historyLength) {
    if (drawsToTest >= 1 && drawsToTest <= 5) {
        return spanLength[static_cast<std::size_t>(drawsToTest)];
    }
    return drawsToTest == 6 ? historyLength : 0;
}

std::string_view SkipSpanText(int drawsToTest) {
    constexpr std::string_view kTexts[] = {
        "",
        "        Past 200 Draws                  ",
        "        Past 100 Draws                  ",
        "         Past 50 Draws                   ",
        "         Past 25 Draws                   ",
        "         Past 10 Draws                   ",
        "  Draws since October 7, 1992",
    };
    return drawsToTest >= 1 && drawsToTest <= 6 ? kTexts[drawsToTest] : std::string_view();
}

} // namespace kr
