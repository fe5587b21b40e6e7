// Where each number appears, kept beside the store: built from a history, grown draw by draw,
// changed by corrections, and kept in step by the store's Append and Correct (a refused
// change leaves it as it was), each time checked against counts made from scratch.
#include "core/draw_store.h"
#include "core/number_occurrences.h"
#include "tests/support/draw_records.h"
#include "tests/support/occurrences_check.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

using kr::testing::ExpectOccurrencesOf;
using kr::testing::Numbers;
using kr::testing::SeededHistory;
using kr::testing::Shipped;

TEST(NumberOccurrences, BuiltFromAHistoryMatchesCountsFromScratch) {
    struct Case {
        const char* name;
        DrawHistory history;
    };
    const Case cases[] = {
        {"no draws", {}},
        {"one draw", {Numbers(1, 10, 18, 29, 33)}},
        {"the shipped history", Shipped()},
        {"3,000 seeded draws", SeededHistory(3000, 7)},
        // Records no checked store holds: a number twice counts once, numbers outside 1..38
        // never count.
        {"unchecked records",
         {Numbers(7, 7, 1, 2, 3), Numbers(0, 39, 255, 7, 38), Numbers(1, 2, 3, 4, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOccurrencesOf(c.history, NumberOccurrences(c.history));
    }
}

TEST(NumberOccurrences, KnownAppearancesAndGaps) {
    // 7 at indices 0, 3 and 4 of six draws: gaps of 0 (before index 0), 2 and 0; the run of one
    // draw after index 4 ends no gap.
    const DrawHistory history = {Numbers(7, 1, 2, 3, 4), Numbers(1, 2, 3, 4, 5),
                                 Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 7),
                                 Numbers(7, 8, 9, 10, 11), Numbers(1, 2, 3, 4, 5)};
    const NumberOccurrences occurrences(history);
    const std::span<const std::int32_t> at = occurrences.Of(7);
    EXPECT_EQ(std::vector<std::int32_t>(at.begin(), at.end()), (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(occurrences.EndedGaps(7, 0), 2);
    EXPECT_EQ(occurrences.EndedGaps(7, 2), 1);
    EXPECT_EQ(occurrences.EndedGaps(7, 1), 0);
    EXPECT_EQ(occurrences.CountsUpTo(2)[7], 1);
    EXPECT_EQ(occurrences.CountsUpTo(3)[7], 2);
    EXPECT_EQ(occurrences.CountsUpTo(5)[1], 5);
    EXPECT_EQ(occurrences.CountsUpTo(5)[38], 0);
    EXPECT_TRUE(occurrences.Of(0).empty());
    EXPECT_TRUE(occurrences.Of(39).empty());
    EXPECT_EQ(occurrences.EndedGaps(0, 0), 0);
    EXPECT_EQ(occurrences.EndedGaps(39, 0), 0);
}

TEST(NumberOccurrences, GrownDrawByDrawIsTheSameAsBuiltWhole) {
    const DrawHistory history = SeededHistory(1200, 11);
    NumberOccurrences grown;
    for (std::size_t i = 0; i < history.size(); ++i) {
        grown.Append(history[i]);
        if (i == 0 || i == 199 || i == 1199) {
            SCOPED_TRACE(i);
            ExpectOccurrencesOf(std::span<const DrawRecord>(history.data(), i + 1), grown);
        }
    }
}

TEST(NumberOccurrences, CorrectionsMatchCountsFromScratch) {
    struct Case {
        const char* name;
        std::int32_t index;
        DrawRecord after;
    };
    const DrawHistory shipped = Shipped();
    const Case cases[] = {
        {"the same numbers in another order", 144, Numbers(34, 27, 13, 11, 5)},
        {"one number changed", 200, Numbers(6, 24, 25, 26, 37)},
        {"every number changed", 373, Numbers(1, 2, 3, 4, 5)},
        {"the first draw", 0, Numbers(34, 35, 36, 37, 38)},
        {"a number moved into a long gap", 180, Numbers(1, 2, 3, 4, 38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawHistory history = shipped;
        NumberOccurrences occurrences(history);
        occurrences.Replace(c.index, history[static_cast<std::size_t>(c.index)], c.after);
        history[static_cast<std::size_t>(c.index)] = c.after;
        ExpectOccurrencesOf(history, occurrences);
    }
    // An index outside the history changes nothing.
    NumberOccurrences occurrences(shipped);
    occurrences.Replace(374, Numbers(1, 2, 3, 4, 5), Numbers(6, 7, 8, 9, 10));
    occurrences.Replace(-1, Numbers(1, 2, 3, 4, 5), Numbers(6, 7, 8, 9, 10));
    ExpectOccurrencesOf(shipped, occurrences);
}

// Many corrections in a row, at indices of a fixed pseudo-random sequence, each replacing a
// draw with one of another seeded history: the gap counts around each index are moved, never
// counted again, so they must stay right through every kind of split and join.
TEST(NumberOccurrences, ManyCorrectionsInARowMatchCountsFromScratch) {
    DrawHistory history = SeededHistory(1000, 21);
    const DrawHistory replacements = SeededHistory(600, 22);
    NumberOccurrences occurrences(history);
    std::uint32_t state = 5;
    for (std::size_t k = 0; k < replacements.size(); ++k) {
        state = state * 1664525u + 1013904223u;
        const auto index = static_cast<std::int32_t>((state >> 8) % history.size());
        occurrences.Replace(index, history[static_cast<std::size_t>(index)], replacements[k]);
        history[static_cast<std::size_t>(index)] = replacements[k];
        if (k == 0 || k == 299 || k == 599) {
            SCOPED_TRACE(k);
            ExpectOccurrencesOf(history, occurrences);
        }
    }
}

TEST(NumberOccurrences, TheStoreKeepsThemInStepWithItsHistory) {
    DrawStore store(SeededHistory(500, 3));
    ExpectOccurrencesOf(store.History(), store.Occurrences());

    ASSERT_TRUE(store.Append(Numbers(2, 9, 14, 27, 33)).Ok());
    ASSERT_TRUE(store.Correct(0, Numbers(5, 6, 7, 8, 9)).Ok());
    ASSERT_TRUE(store.Correct(499, Numbers(38, 37, 36, 35, 34)).Ok());
    ASSERT_TRUE(store.Correct(500, Numbers(1, 2, 3, 4, 5)).Ok());
    ExpectOccurrencesOf(store.History(), store.Occurrences());

    // Refused changes leave the history and its occurrences as they were.
    const DrawStore before = store;
    EXPECT_FALSE(store.Append(Numbers(1, 1, 2, 3, 4)).Ok());
    EXPECT_FALSE(store.Append(Numbers(0, 1, 2, 3, 4)).Ok());
    EXPECT_FALSE(store.Correct(3, Numbers(1, 2, 3, 4, 39)).Ok());
    EXPECT_FALSE(store.Correct(501, Numbers(1, 2, 3, 4, 5)).Ok());
    EXPECT_EQ(store.History(), before.History());
    ExpectOccurrencesOf(store.History(), store.Occurrences());

    // A copy carries its own.
    DrawStore copy = store;
    ASSERT_TRUE(copy.Append(Numbers(1, 2, 3, 4, 5)).Ok());
    ExpectOccurrencesOf(store.History(), store.Occurrences());
    ExpectOccurrencesOf(copy.History(), copy.Occurrences());

    // The shipped store, as the program starts on it.
    ExpectOccurrencesOf(Shipped(), DrawStore().Occurrences());
}

} // namespace
} // namespace kr
