/*
 * Checks the path from a draw history to the tables derived from it. MakeRecentRing packs the
 * newest 200 draws of a history into a ring with a position and wrap header, BuildRecentDraws
 * unrolls that ring into slots running from oldest to newest, and DrawStore derives both from the
 * history it owns. The tests therefore compare slots with history indices at each stage, first for
 * the shipped 374 draws and then for synthetic lengths around multiples of 200. Slots and drawn
 * numbers count from 1, history indices from 0, which is where the offsets in the expectations
 * come from.
 */
#include "core/draw_store.h"
#include "core/draw_validation.h"
#include "tests/support/draw_records.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace kr {
namespace {

using kr::testing::Numbers;

// A history of n distinct-looking valid records: record i holds 1 + i mod 34 upwards, with the
// last number telling neighbours apart where the first repeats.
DrawHistory SyntheticHistory(int n) {
    DrawHistory history;
    for (int i = 0; i < n; ++i) {
        // The largest base is 30 and the largest last number 30 + 4 + 4 = 38, so every record
        // stays within 1..38. Record 0 is 1 2 3 4 5 and record 30 is 1 2 3 4 6; the pattern starts
        // over at record 150, so records 150 apart are equal.
        const int base = 1 + i % 30;
        history.push_back(Numbers(base, base + 1, base + 2, base + 3, base + 4 + (i / 30) % 5));
    }
    return history;
}

// Counts of each number 1..38 over RecentDraws slots first..200.
std::array<int, 39> CountSlots(const RecentDraws& recent, int first) {
    // Indexed directly by the drawn number, hence 39 entries; entry 0 would count zeros from an
    // empty slot.
    std::array<int, 39> counts{};
    for (int s = first; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            ++counts[recent.Number(s, j)];
        }
    }
    return counts;
}

TEST(ShippedHistory, HoldsTheDocumentedRecords) {
    const auto history = ShippedHistory();
    ASSERT_EQ(history.size(), 374u);
    EXPECT_EQ(history[0], Numbers(1, 10, 18, 29, 33));
    EXPECT_EQ(history[89], Numbers(2, 7, 17, 19, 29));
    EXPECT_EQ(history[144], Numbers(5, 13, 11, 27, 34)); // kept in its stored, unsorted order
    EXPECT_EQ(history[174], Numbers(1, 9, 12, 32, 37));
    EXPECT_EQ(history[373], Numbers(6, 24, 25, 26, 36));
    EXPECT_TRUE(ValidateHistory(history).Ok()) << ValidateHistory(history).Message();
}

TEST(ShippedHistory, OnlyIndex144IsOutOfAscendingOrder) {
    const auto history = ShippedHistory();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const bool sorted = std::is_sorted(history[i].numbers.begin(), history[i].numbers.end());
        EXPECT_EQ(sorted, i != 144) << "history index " << i;
    }
}

TEST(ShippedHistory, FrequencyFactsOfTheRecentSpans) {
    std::int32_t drawCount = 0;
    const RecentDraws recent = DrawStore().Recent(drawCount);
    const auto last200 = CountSlots(recent, 1);
    // The search starts at entry 1 because entry 0 stays 0 for a full table and would otherwise be
    // taken as the minimum.
    const auto [low, high] = std::minmax_element(last200.begin() + 1, last200.end());
    EXPECT_EQ(*low, 18);
    EXPECT_EQ(*high, 35);
    EXPECT_EQ(last200[5], 18);
    EXPECT_EQ(last200[6], 35);
    EXPECT_EQ(last200[12], 35);
    // Exactly one number reaches the minimum and two reach the maximum, so together with the lines
    // above, 5 is the sole lowest and 6 and 12 share the top.
    EXPECT_EQ(std::count(last200.begin() + 1, last200.end(), 18), 1);
    EXPECT_EQ(std::count(last200.begin() + 1, last200.end(), 35), 2);

    // Slots 191..200 are the ten newest draws, as slots run from oldest to newest.
    const auto last10 = CountSlots(recent, 191);
    for (int n : {2, 4, 5, 7, 11, 13, 17}) {
        EXPECT_EQ(last10[n], 0) << "number " << n;
    }
    EXPECT_EQ(last10[15], 4);
    EXPECT_EQ(last10[36], 4);
    EXPECT_EQ(*std::max_element(last10.begin() + 1, last10.end()), 4);
    // Seven absent numbers match the seven listed above, so no other number is missing from the
    // last ten draws.
    EXPECT_EQ(std::count(last10.begin() + 1, last10.end(), 0), 7);
}

TEST(MakeRecentRing, ShippedHeaderAndSlots) {
    const RecentRing ring = MakeRecentRing(ShippedHistory());
    // 374 draws are one full round of 200 plus 174, so the newest draw, index 373, sits in slot
    // 174.
    EXPECT_EQ(ring.ringPos, 174);
    EXPECT_EQ(ring.ringWraps, 1);
    EXPECT_EQ(ring.reserved, (std::array<std::uint8_t, 3>{25, 37, 15}));
    const auto history = ShippedHistory();
    // Slots 1..174 hold indices 200..373, slots 175..200 indices 174..199.
    for (int s = 1; s <= 174; ++s) {
        EXPECT_EQ(ring.slots[s], history[static_cast<std::size_t>(199 + s)]) << "slot " << s;
    }
    for (int s = 175; s <= 200; ++s) {
        EXPECT_EQ(ring.slots[s], history[static_cast<std::size_t>(s - 1)]) << "slot " << s;
    }
    EXPECT_EQ(ring.slots[0], DrawRecord{});
}

// A history length and the header expected for it. An exact multiple of 200 stays at position 200
// of the round it fills: 400 gives 200 and 1, not 0 and 2. Position 0 belongs to the empty
// history.
struct HeaderCase {
    int length;
    int ringPos;
    int ringWraps;
};

TEST(MakeRecentRing, HeaderFollowsTheHistoryLength) {
    const HeaderCase cases[] = {
        {0, 0, 0},   {1, 1, 0},     {199, 199, 0}, {200, 200, 0},
        {201, 1, 1}, {374, 174, 1}, {400, 200, 1}, {401, 1, 2},
    };
    for (const auto& c : cases) {
        const RecentRing ring = MakeRecentRing(SyntheticHistory(c.length));
        EXPECT_EQ(ring.ringPos, c.ringPos) << "length " << c.length;
        EXPECT_EQ(ring.ringWraps, c.ringWraps) << "length " << c.length;
        // The header alone must give back the length, for example 1 * 200 + 174 = 374, since
        // BuildRecentDraws gets its draw count from nothing else.
        EXPECT_EQ(ring.ringWraps * 200 + ring.ringPos, c.length) << "length " << c.length;
    }
}

TEST(MakeRecentRing, ShortHistoryLeavesTheMissingSlotsZero) {
    const DrawHistory history = SyntheticHistory(3);
    // Below 200 draws nothing has wrapped, so slot s holds index s - 1 and slots 4..200 keep the
    // zero record.
    const RecentRing ring = MakeRecentRing(history);
    EXPECT_EQ(ring.slots[1], history[0]);
    EXPECT_EQ(ring.slots[3], history[2]);
    EXPECT_EQ(ring.slots[4], DrawRecord{});
    EXPECT_EQ(ring.slots[200], DrawRecord{});
}

TEST(BuildRecentDraws, ShippedHeaderUnrollsOldestToNewest) {
    const RecentRing ring = MakeRecentRing(ShippedHistory());
    RecentDraws recent;
    // Slot 201 must be cleared even when it held something before.
    recent.Slot(201) = Numbers(1, 2, 3, 4, 5);
    // Starts at a value no history can have, so a build that failed to write the count would show.
    std::int32_t drawCount = -1;
    BuildRecentDraws(ring, recent, drawCount);
    EXPECT_EQ(drawCount, 374);
    EXPECT_EQ(recent.Slot(1), Numbers(1, 9, 12, 32, 37));
    EXPECT_EQ(recent.Slot(200), Numbers(6, 24, 25, 26, 36));
    EXPECT_EQ(recent.Slot(201), DrawRecord{});
    EXPECT_EQ(recent.Number(201, 3), 0);
    // Unrolling starts just after the newest slot: ring slots 175..200 become slots 1..26, then
    // ring slots 1..174 become 27..200.
    EXPECT_EQ(recent.Slot(1), ring.slots[175]);
    EXPECT_EQ(recent.Slot(26), ring.slots[200]);
    EXPECT_EQ(recent.Slot(27), ring.slots[1]);
    EXPECT_EQ(recent.Slot(200), ring.slots[174]);
    const auto history = ShippedHistory();
    for (int s = 1; s <= 200; ++s) {
        // With 374 draws, slot 1 maps to index 374 - 201 + 1 = 174 and slot 200 to index 373.
        EXPECT_EQ(recent.Slot(s), history[static_cast<std::size_t>(drawCount - 201 + s)])
            << "slot " << s;
    }
}

TEST(BuildRecentDraws, RingPos200CopiesInOrderWithoutWrapping) {
    RecentRing ring;
    ring.ringPos = 200;
    ring.ringWraps = 3;
    // Each slot carries its own slot number, so any shift or reversal shows.
    for (int s = 1; s <= 200; ++s) {
        ring.slots[s] = Numbers(s, 0, 0, 0, 200 - s);
    }
    RecentDraws recent;
    std::int32_t drawCount = 0;
    BuildRecentDraws(ring, recent, drawCount);
    // 3 * 200 + 200 = 800.
    EXPECT_EQ(drawCount, 800);
    for (int s = 1; s <= 200; ++s) {
        EXPECT_EQ(recent.Slot(s), ring.slots[s]) << "slot " << s;
    }
    EXPECT_EQ(recent.Slot(201), DrawRecord{});
}

TEST(BuildRecentDraws, DrawCountIsNotCutTo16Bits) {
    RecentRing ring;
    ring.ringPos = 200;
    ring.ringWraps = 255;
    RecentDraws recent;
    std::int32_t drawCount = 0;
    BuildRecentDraws(ring, recent, drawCount);
    // 255 * 200 + 200 = 51200 lies above 32767, so passing through a signed 16-bit value would
    // turn it negative.
    EXPECT_EQ(drawCount, 51200);
}

TEST(SpanTables, MatchTheSpansTheViewsWalk) {
    for (int k = 1; k <= 5; ++k) {
        // A sum of 201 means that each span ends on slot 200, the newest draw, whatever its
        // length.
        EXPECT_EQ(spanStart[k] + spanLength[k], 201) << "span " << k;
    }
    EXPECT_EQ(spanStart[6], 201); // walking spanStart[6]..200 visits no slot
    EXPECT_EQ(overdueDivisor, (std::array<int, 6>{0, 100, 50, 25, 12, 10}));
}

TEST(DrawStore, AppendAndCorrectKeepTheDerivedTablesInStep) {
    DrawStore store;
    ASSERT_EQ(store.DrawCount(), 374);
    EXPECT_TRUE(store.Append(Numbers(2, 4, 6, 8, 10)).Ok());
    EXPECT_EQ(store.DrawCount(), 375);
    const RecentRing ring = store.Ring();
    EXPECT_EQ(ring.ringPos, 175);
    EXPECT_EQ(ring.ringWraps, 1);
    // The new draw has index 374 and lands in slot 374 mod 200 + 1 = 175, replacing index 174, the
    // oldest draw of the ring.
    EXPECT_EQ(ring.slots[175], Numbers(2, 4, 6, 8, 10));
    EXPECT_TRUE(ValidateStore(store.History(), ring).Ok());

    std::int32_t drawCount = 0;
    RecentDraws recent = store.Recent(drawCount);
    EXPECT_EQ(drawCount, 375);
    EXPECT_EQ(recent.Slot(200), Numbers(2, 4, 6, 8, 10));
    EXPECT_EQ(recent.Slot(1), store.History()[175]);

    EXPECT_TRUE(store.Correct(300, Numbers(1, 2, 3, 4, 38)).Ok());
    EXPECT_EQ(store.History()[300], Numbers(1, 2, 3, 4, 38));
    // Fetched again because the earlier table is a separate object built before the correction.
    // Index 300 now sits in slot 300 - 375 + 201 = 126.
    recent = store.Recent(drawCount);
    EXPECT_EQ(recent.Slot(300 - 375 + 201), Numbers(1, 2, 3, 4, 38));
}

TEST(DrawStore, RefusesBadRecordsAndLeavesTheHistoryUnchanged) {
    DrawStore store;
    const DrawHistory before = store.History();
    const std::string zero = store.Append(Numbers(0, 4, 6, 8, 10)).Message();
    EXPECT_NE(zero.find("outside 1..38"), std::string::npos) << zero;
    const std::string repeat = store.Append(Numbers(4, 4, 6, 8, 10)).Message();
    EXPECT_NE(repeat.find("twice"), std::string::npos) << repeat;
    const std::string high = store.Correct(10, Numbers(1, 2, 3, 4, 39)).Message();
    EXPECT_NE(high.find("history index 10"), std::string::npos) << high;
    // Valid indices are 0..373, so 374 is the first one past the end: correcting cannot be used to
    // append.
    const std::string missing = store.Correct(374, Numbers(1, 2, 3, 4, 5)).Message();
    EXPECT_NE(missing.find("history index 374"), std::string::npos) << missing;
    EXPECT_FALSE(store.Correct(-1, Numbers(1, 2, 3, 4, 5)).Ok());
    // One comparison with the copy taken at the start covers all five refused calls.
    EXPECT_EQ(store.History(), before);
}

TEST(DrawStore, StopsGrowingWhereTheHeaderCannotDescribeTheHistory) {
    // The limit is 51200 draws, the count that position 200 with 255 wraps describes; one more
    // draw would need 256 wraps.
    DrawStore store(SyntheticHistory(static_cast<int>(kMaxHistoryLength)));
    const RecentRing full = store.Ring();
    EXPECT_EQ(full.ringPos, 200);
    EXPECT_EQ(full.ringWraps, 255);
    EXPECT_FALSE(store.Append(Numbers(1, 2, 3, 4, 5)).Ok());
    EXPECT_EQ(store.History().size(), kMaxHistoryLength);
}

} // namespace
} // namespace kr
