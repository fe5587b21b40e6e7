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
            // This moves on for appearances before the span too, so a gap reaching back past the
            // span's start keeps its full length. With ten draws, hits at indexes 2 and 6 and a
            // span of 5, only index 6 is counted, as 6 - 3 = 3; the closing run is 10 - 7 = 3.
            prev = i + 1;
            if (i > last - span) {
                AddGap(table, gap);
            }
        }
    }
    // A hit in the newest draw leaves prev at last + 1, so no empty run is added.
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
