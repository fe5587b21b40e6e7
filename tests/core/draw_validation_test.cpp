/*
 * Damages a sound history or its ring in one way at a time and checks that validation fails with a
 * message naming the place and the rule broken. PlacePrefix builds the expected opening of a
 * message and OpensWith compares it, while the case tables add the fragments that must follow.
 * ValidateRecord judges one record, ValidateHistory does so along a history, and ValidateStore
 * also holds the ring's header and slots against that history. Sound inputs are checked as well,
 * so that a validator refusing everything would not pass.
 */
#include "core/draw_validation.h"
#include "tests/support/draw_records.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

using kr::testing::Numbers;

// Where a failure is expected: the message opens with the place and its index.
enum class FaultPlace { HistoryIndex, RingSlot, RingHeader };

// The index is ignored for the ring header, which exists once. The closing colon keeps slot 1 from
// matching a message about slot 10.
std::string PlacePrefix(FaultPlace place, int index) {
    switch (place) {
    case FaultPlace::HistoryIndex:
        return "history index " + std::to_string(index) + ": ";
    case FaultPlace::RingSlot:
        return "ring slot " + std::to_string(index) + ": ";
    case FaultPlace::RingHeader:
        return "ring header: ";
    }
    // Reached for no named place; it gives the function a value to return after the switch.
    return {};
}

bool OpensWith(const Status& result, FaultPlace place, int index) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so a place
    // mentioned later in the message does not count.
    return result.Message().rfind(PlacePrefix(place, index), 0) == 0;
}

// The shipped store, to be damaged one way per case.
struct Store {
    // A copy of its own, so a case can edit or grow it. Both calls must give iterators into the
    // same storage, or they would not form a range.
    DrawHistory history{ShippedHistory().begin(), ShippedHistory().end()};
    // Built from the undamaged history, so the two members agree until a case changes one of them.
    RecentRing ring = MakeRecentRing(ShippedHistory());
};

TEST(ValidateStore, AcceptsTheShippedStore) {
    const Store store;
    const Status result = ValidateStore(store.history, store.ring);
    EXPECT_TRUE(result.Ok()) << result.Message();
    EXPECT_TRUE(static_cast<bool>(result));
    EXPECT_EQ(result.Message(), "");
}

// One kind of damage and the failure it must cause. The message has to open with the place and
// index and contain each of the parts, in whatever order; header cases give 0 as an index that is
// not used.
struct StoreCase {
    const char* name;
    std::function<void(Store&)> damage;
    FaultPlace place;
    int index;
    std::vector<std::string> messageParts;
};

// Messages count numbers within a record from 1, so damage to numbers[2] is reported as number 3.
// In the shipped ring, slot 1 answers to index 200, slot 10 to index 209 and slot 200 to index
// 199. The header cases follow from ringWraps * 200 + ringPos: 2 wraps give 574 and position 173
// gives 373, neither matching the 374 records. Swapping slots 10 and 11 breaks both, and the lower
// one is reported.
TEST(ValidateStore, NamesTheRecordAndTheRuleBroken) {
    const StoreCase cases[] = {
        {"zero in history",
         [](Store& s) { s.history[12].numbers[2] = 0; },
         FaultPlace::HistoryIndex,
         12,
         {"history index 12", "number 3 is 0", "outside 1..38"}},
        {"39 in history",
         [](Store& s) { s.history[0].numbers[4] = 39; },
         FaultPlace::HistoryIndex,
         0,
         {"history index 0", "number 5 is 39", "outside 1..38"}},
        {"255 in the newest draw",
         [](Store& s) { s.history[373].numbers[0] = 255; },
         FaultPlace::HistoryIndex,
         373,
         {"history index 373", "is 255"}},
        {"repeated number",
         [](Store& s) { s.history[200] = Numbers(5, 15, 21, 21, 36); },
         FaultPlace::HistoryIndex,
         200,
         {"history index 200", "21 appears twice", "number 3", "number 4"}},
        {"first fault wins",
         [](Store& s) {
             // The higher index is damaged first, so the expected answer of 7 depends on the order
             // of the history and not on the order of the edits.
             s.history[50].numbers[0] = 0;
             s.history[7].numbers[1] = 40;
         },
         FaultPlace::HistoryIndex,
         7,
         {"history index 7"}},
        {"ring slot disagrees",
         [](Store& s) { s.ring.slots[1] = Numbers(1, 2, 3, 4, 5); },
         FaultPlace::RingSlot,
         1,
         {"ring slot 1", "holds 1 2 3 4 5", "history index 200 holds 5 15 21 30 36"}},
        {"ring slot 200 disagrees",
         [](Store& s) { s.ring.slots[200].numbers[0] = 8; },
         FaultPlace::RingSlot,
         200,
         {"ring slot 200", "history index 199"}},
        {"ring and history swapped slots",
         [](Store& s) { std::swap(s.ring.slots[10], s.ring.slots[11]); },
         FaultPlace::RingSlot,
         10,
         {"ring slot 10", "history index 209"}},
        {"ringPos 0",
         [](Store& s) { s.ring.ringPos = 0; },
         FaultPlace::RingHeader,
         0,
         {"ring header", "ringPos 0", "outside 1..200"}},
        {"ringPos 201",
         [](Store& s) { s.ring.ringPos = 201; },
         FaultPlace::RingHeader,
         0,
         {"ring header", "ringPos 201"}},
        {"wrong ringWraps",
         [](Store& s) { s.ring.ringWraps = 2; },
         FaultPlace::RingHeader,
         0,
         {"ring header", "drawCount 574", "history length 374"}},
        {"wrong ringPos",
         [](Store& s) { s.ring.ringPos = 173; },
         FaultPlace::RingHeader,
         0,
         {"drawCount 373", "history length 374"}},
        {"history longer than the ring says",
         [](Store& s) { s.history.push_back(Numbers(1, 2, 3, 4, 5)); },
         FaultPlace::RingHeader,
         0,
         {"drawCount 374", "history length 375"}},
        {"empty history",
         [](Store& s) {
             s.history.clear();
             // The ring is rebuilt to agree with the empty history, which leaves ringPos 0 as the
             // fault: a store needs at least one draw, although ValidateHistory accepts an empty
             // history.
             s.ring = MakeRecentRing(s.history);
         },
         FaultPlace::RingHeader,
         0,
         {"ringPos 0"}},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so no damage carries over to the next.
        Store store;
        c.damage(store);
        const Status result = ValidateStore(store.history, store.ring);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_TRUE(OpensWith(result, c.place, c.index)) << c.name << ": " << result.Message();
        for (const auto& part : c.messageParts) {
            EXPECT_NE(result.Message().find(part), std::string::npos)
                << c.name << ": '" << result.Message() << "' lacks '" << part << "'";
        }
    }
}

TEST(ValidateStore, ShortHistoryChecksOnlyTheFilledSlots) {
    const DrawHistory history = {Numbers(1, 2, 3, 4, 5), Numbers(6, 7, 8, 9, 10),
                                 Numbers(34, 35, 36, 37, 38)};
    RecentRing ring = MakeRecentRing(history);
    // Slots 4..200 hold zero records here, which would fail the 1..38 rule if they were checked as
    // draws.
    EXPECT_TRUE(ValidateStore(history, ring).Ok());
    // The record is valid in itself but is not the one at index 2, so the comparison with the
    // history has to catch it.
    ring.slots[3] = Numbers(1, 2, 3, 4, 5);
    const Status result = ValidateStore(history, ring);
    EXPECT_TRUE(OpensWith(result, FaultPlace::RingSlot, 3)) << result.Message();
}

TEST(ValidateStore, ExactlyTwoHundredAndTwoHundredOneDraws) {
    DrawHistory history;
    for (int i = 0; i < 201; ++i) {
        // The remainder is at most 33, so the highest record is 34 35 36 37 38.
        history.push_back(Numbers(1 + i % 34, 2 + i % 34, 3 + i % 34, 4 + i % 34, 5 + i % 34));
    }
    const DrawHistory first200(history.begin(), history.begin() + 200);
    EXPECT_TRUE(ValidateStore(first200, MakeRecentRing(first200)).Ok());
    EXPECT_TRUE(ValidateStore(history, MakeRecentRing(history)).Ok());
    // The 200-draw ring is stale once a 201st draw exists: slot 1 must now hold index 200.
    RecentRing stale = MakeRecentRing(first200);
    // The header is changed to describe 1 * 200 + 1 = 201 draws, so it passes and the slots
    // decide. Slot 1 still holds index 0, 1 2 3 4 5, where index 200 is 31 32 33 34 35.
    stale.ringPos = 1;
    stale.ringWraps = 1;
    const Status result = ValidateStore(history, stale);
    EXPECT_TRUE(OpensWith(result, FaultPlace::RingSlot, 1)) << result.Message();
}

// A single record and its verdict; the message part is compared just for records that must fail.
struct RecordCase {
    DrawRecord record;
    bool ok;
    const char* messagePart;
};

// Five zeros break both rules, and the range fault is the one that must be reported. Five sevens
// are in range and fail as a repeat.
TEST(ValidateRecord, RangeAndDistinctness) {
    const RecordCase cases[] = {
        {Numbers(1, 2, 3, 4, 5), true, ""},
        {Numbers(34, 35, 36, 37, 38), true, ""},
        {Numbers(5, 13, 11, 27, 34), true, ""}, // order is not a rule
        {Numbers(0, 2, 3, 4, 5), false, "number 1 is 0"},
        {Numbers(1, 2, 3, 4, 39), false, "number 5 is 39"},
        {Numbers(1, 2, 3, 1, 5), false, "1 appears twice"},
        {Numbers(7, 7, 7, 7, 7), false, "7 appears twice"},
        {Numbers(0, 0, 0, 0, 0), false, "outside 1..38"},
    };
    for (const auto& c : cases) {
        const Status result = ValidateRecord(c.record);
        EXPECT_EQ(result.Ok(), c.ok) << result.Message();
        if (!c.ok) {
            EXPECT_NE(result.Message().find(c.messagePart), std::string::npos) << result.Message();
            // A record checked alone has no index to name, so its message opens with a plain
            // label.
            EXPECT_EQ(result.Message().rfind("record: ", 0), 0u) << result.Message();
        }
    }
}

TEST(ValidateHistory, ReportsTheFirstFaultyIndex) {
    DrawHistory history(ShippedHistory().begin(), ShippedHistory().end());
    EXPECT_TRUE(ValidateHistory(history).Ok());
    // Changing the third number from 11 to 13 repeats the second one. The record was out of
    // ascending order before and passed, so the repeat is what fails it.
    history[144].numbers[2] = 13; // 5 13 13 27 34
    const Status result = ValidateHistory(history);
    EXPECT_TRUE(OpensWith(result, FaultPlace::HistoryIndex, 144)) << result.Message();
    EXPECT_NE(result.Message().find("history index 144: number 13 appears twice"),
              std::string::npos)
        << result.Message();
    // No records means nothing to fault.
    EXPECT_TRUE(ValidateHistory(DrawHistory{}).Ok());
}

} // namespace
} // namespace kr
