// Gap counting of the Skipping Habit Table on the shipped history and on small fixtures.
// A table's cell g is the gap of g draws, shown in row g div 10 (the tens), column g mod 10
// (the units); cell 99 holds every gap of 99 draws or more.
#include "views/skipping_habit_analysis.h"

#include "tests/support/draw_records.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>

namespace kr {
namespace {

// The cells that are not 0, gap -> count.
std::map<int, int> NonZero(const SkipTable& table) {
    std::map<int, int> out;
    for (int g = 0; g < kSkipCells; ++g) {
        if (table[static_cast<std::size_t>(g)] != 0) {
            out[g] = table[static_cast<std::size_t>(g)];
        }
    }
    return out;
}

int Total(const SkipTable& table) {
    return std::accumulate(table.begin(), table.end(), 0);
}

// A history of `length` draws of 1 2 3 4 5, with `number` put in place of the 5 at each of
// `indices`.
DrawHistory WithNumberAt(int length, int number, std::initializer_list<int> indices) {
    DrawHistory history(static_cast<std::size_t>(length), DrawRecord{{1, 2, 3, 4, 5}});
    for (const int i : indices) {
        history[static_cast<std::size_t>(i)].numbers[4] = static_cast<std::uint8_t>(number);
    }
    return history;
}

TEST(CountSkips, ShippedHistoryEdgeCases) {
    const DrawHistory history = DrawStore().History();
    ASSERT_EQ(history.size(), 374u);
    // 7, past 10 draws: last drawn at index 360, so only the current run of 13 draws (cell
    // 13: row 1, whose heading is "10", column 3) is counted.
    EXPECT_EQ(NonZero(CountSkips(history, 7, 10)), (std::map<int, int>{{13, 1}}));
    // 36, past 10 draws: in the newest draw, so no current run; gaps 2, 3, 0 and 1.
    EXPECT_EQ(NonZero(CountSkips(history, 36, 10)),
              (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

    const SkipTable past200 = CountSkips(history, 1, 200);
    EXPECT_EQ(Total(past200), 29);
    EXPECT_EQ(past200[5], 6);
    EXPECT_EQ(past200[32], 1);

    // Since the first draw: 1 is in draw 0, whose gap of 0 counts.
    const SkipTable all = CountSkips(history, 1, 374);
    EXPECT_EQ(all[0], 6);
    EXPECT_EQ(Total(all), 54);
}

TEST(CountSkips, SmallHistories) {
    struct Case {
        const char* name;
        DrawHistory history;
        int number;
        int span;
        std::map<int, int> cells;
    };
    const Case cases[] = {
        // A number never drawn: one current run over the whole history, in cell 99 (row 9,
        // column 9) from 99 draws on.
        {"never drawn, 374 draws", WithNumberAt(374, 7, {}), 38, 10, {{99, 1}}},
        {"never drawn, 99 draws", WithNumberAt(99, 7, {}), 38, 200, {{99, 1}}},
        {"never drawn, 98 draws", WithNumberAt(98, 7, {}), 38, 200, {{98, 1}}},
        // The gap ending at index 15 began before the span of the last 10 draws (10..19) and
        // counts; the one ending at index 0 lies outside it; then the current run of 4.
        {"gap reaching into the span", WithNumberAt(20, 7, {0, 15}), 7, 10, {{14, 1}, {4, 1}}},
        {"same, every draw", WithNumberAt(20, 7, {0, 15}), 7, 20, {{0, 1}, {14, 1}, {4, 1}}},
        // In the newest draw: no current run.
        {"in the newest draw", WithNumberAt(20, 7, {19}), 7, 1, {{19, 1}}},
        {"gap of 150", WithNumberAt(200, 7, {150, 199}), 7, 200, {{99, 1}, {48, 1}}},
        // A span longer than the history counts every appearance.
        {"span beyond the history", WithNumberAt(5, 7, {0, 2}), 7, 50, {{0, 1}, {1, 1}, {2, 1}}},
        {"empty history", DrawHistory{}, 7, 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NonZero(CountSkips(c.history, c.number, c.span)), c.cells) << c.name;
    }
}

TEST(CountSkips, CellsDoNotOverflowOnTheLongestHistory) {
    // 51,200 draws holding 1 each: 51,200 gaps of 0, far beyond what 16 bits hold.
    const DrawHistory history(kMaxHistoryLength, DrawRecord{{1, 2, 3, 4, 5}});
    const SkipTable table = CountSkips(history, 1, static_cast<int>(kMaxHistoryLength));
    EXPECT_EQ(table[0], static_cast<std::int32_t>(kMaxHistoryLength));
    EXPECT_EQ(Total(table), static_cast<int>(kMaxHistoryLength));
}

// A draw that lists the tested number twice (no checked store holds one) holds it once: the
// second listing must not end a gap of -1 draws, which has no cell.
TEST(CountSkips, ANumberListedTwiceInADrawCountsOnce) {
    const DrawHistory history = {{{7, 7, 1, 2, 3}}, {{1, 2, 3, 4, 5}}, {{7, 1, 2, 3, 4}},
                                 {{1, 2, 3, 4, 5}}};
    EXPECT_EQ(NonZero(CountSkips(history, 7, 10)), (std::map<int, int>{{0, 1}, {1, 2}}));
    EXPECT_EQ(NonZero(CountSkips(NumberOccurrences(history), 4, 7, 10)),
              (std::map<int, int>{{0, 1}, {1, 2}}));
}

// The table read from the store's occurrences is the table counted by walking the draws, for
// every number (and two outside 1..38), every span the view asks for and more, and every
// count of held draws from none to more than the history holds.
TEST(CountSkips, FromTheOccurrencesAsFromTheDraws) {
    struct Case {
        const char* name;
        DrawHistory history;
    };
    const Case cases[] = {
        {"the shipped history", DrawStore().History()},
        {"2,000 seeded draws", kr::testing::SeededHistory(2000, 5)},
        {"gaps of 150 and 200", WithNumberAt(400, 7, {150, 199, 399})},
        {"one draw", WithNumberAt(1, 7, {0})},
        {"no draws", DrawHistory{}},
    };
    for (const Case& c : cases) {
        const NumberOccurrences occurrences(c.history);
        const int length = static_cast<int>(c.history.size());
        for (const int held : {0, 1, 150, length / 2, length - 1, length, length + 5}) {
            const std::span<const DrawRecord> draws = SkipDrawsHeld(c.history, held);
            const int heldDraws = static_cast<int>(draws.size());
            for (const int span : {0, 1, 10, 25, 50, 100, 200, heldDraws - 1, heldDraws,
                                   heldDraws + 1, INT_MAX}) {
                for (int n = 0; n <= 39; ++n) {
                    ASSERT_EQ(CountSkips(occurrences, heldDraws, n, span),
                              CountSkips(draws, n, span))
                        << c.name << ", " << held << " held, span " << span << ", number " << n;
                }
            }
        }
    }
}

TEST(SkipSpan, LengthsAndTexts) {
    struct Case {
        int drawsToTest;
        int length;
        const char* text;
    };
    const Case cases[] = {
        {1, 200, "        Past 200 Draws                  "},
        {2, 100, "        Past 100 Draws                  "},
        {3, 50, "         Past 50 Draws                   "},
        {4, 25, "         Past 25 Draws                   "},
        {5, 10, "         Past 10 Draws                   "},
        {6, 375, "  Draws since October 7, 1992"},
        {0, 0, ""},
        {7, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkipSpanLength(c.drawsToTest, 375), c.length) << c.drawsToTest;
        EXPECT_EQ(SkipSpanText(c.drawsToTest), c.text) << c.drawsToTest;
    }
}

TEST(SkipDrawsHeld, TheFirstDrawCountDrawsAtMostTheHistory) {
    const DrawHistory history = WithNumberAt(5, 9, {});
    EXPECT_EQ(SkipDrawsHeld(history, 3).size(), 3u);
    EXPECT_EQ(SkipDrawsHeld(history, 5).data(), history.data());
    EXPECT_EQ(SkipDrawsHeld(history, 6).size(), 5u);
    EXPECT_TRUE(SkipDrawsHeld(history, 0).empty());
    EXPECT_TRUE(SkipDrawsHeld(history, -4).empty());
}

} // namespace
} // namespace kr
