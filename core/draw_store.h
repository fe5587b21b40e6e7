// Draw history store: the complete list of draws (DrawHistory), the ring of the 200 most
// recent draws derived from it (RecentRing), the unrolled table of recent draws that the
// analyses read (RecentDraws) and the constant span tables.
//
// The history is the one source of truth. The ring is derived from it by the slot rule
// (the draw at 1-based position n lives in slot ((n - 1) mod 200) + 1), never typed twice.
// The free functions below do not check the data; ValidateStore (draw_validation.h) does that
// for any store that comes from outside the program, and DrawStore checks every record it
// takes in.
#pragma once

#include "core/draw_record.h"
#include "core/number_occurrences.h"
#include "core/status.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kr {

inline constexpr int kRingSlots = 200;   // slots 1..200 of RecentRing and RecentDraws
inline constexpr int kRecentSlots = 201; // RecentDraws also has the blank slot 201

// The stored ring: header and 200 slots. slots[0] is unused so that slot s is slots[s].
struct RecentRing {
    std::uint8_t ringPos = 0;               // 1..200: the slot holding the newest draw
    std::uint8_t ringWraps = 0;             // how many times all 200 slots had been filled before
    std::array<std::uint8_t, 3> reserved{}; // never read; the shipped data holds 25, 37, 15
    std::array<DrawRecord, kRingSlots + 1> slots{};
};

// Slots 1..200 oldest to newest, slot 201 the blank draw. rows[0] is unused.
struct RecentDraws {
    std::array<DrawRecord, kRecentSlots + 1> rows{};

    const DrawRecord& Slot(int s) const { return rows[static_cast<std::size_t>(s)]; }
    DrawRecord& Slot(int s) { return rows[static_cast<std::size_t>(s)]; }
    // Number j (1..5) of slot s (1..201).
    std::uint8_t Number(int s, int j) const { return Slot(s).Number(j); }
};

// Constant span tables, 1-based (entry 0 unused).
inline constexpr std::array<int, 7> spanStart = {0, 1, 101, 151, 176, 191, 201};
inline constexpr std::array<int, 6> spanLength = {0, 200, 100, 50, 25, 10};
inline constexpr std::array<int, 6> overdueDivisor = {0, 100, 50, 25, 12, 10};

// The first RecentDraws slot of span drawsToTest = 1..6 (spanStart); any other value is the
// empty span that starts after slot 200, so a walk up to slot 200 visits no slot.
constexpr int SpanFirstSlot(int drawsToTest) {
    return drawsToTest >= 1 && drawsToTest <= 6 ? spanStart[static_cast<std::size_t>(drawsToTest)]
                                                : spanStart[6];
}

// The shipped history (374 draws), the program's own data (data/draw_history.cpp).
std::span<const DrawRecord> ShippedHistory();

// The longest history the ring header can describe: ringWraps is 8 bits, so at most
// 255 * 200 + 200 draws.
inline constexpr std::size_t kMaxHistoryLength = 255 * kRingSlots + kRingSlots;

// The ring the shipped data carries: derived from the history by the slot rule, with the
// shipped reserved bytes 25, 37, 15. Header: ringPos = ((n - 1) mod 200) + 1 and
// ringWraps = (n - ringPos) / 200 for a history of n draws (174 and 1 with the shipped data).
// For a history shorter than 200 draws the missing slots stay zero; an empty history gives
// ringPos 0 and ringWraps 0, a header that ValidateStore rejects. A history longer than
// kMaxHistoryLength cannot be described: ringWraps then saturates at 255 (and ValidateStore
// reports the mismatch); DrawStore never grows that far.
RecentRing MakeRecentRing(std::span<const DrawRecord> history);

// Unrolls the ring: drawCount = ringWraps * 200 + ringPos; slot s = 1..200 receives ring slot
// ringPos + s (wrapping after 200); slot 201 is cleared to zeros.
void BuildRecentDraws(const RecentRing& ring, RecentDraws& recent, std::int32_t& drawCount);

// Owns the draw history and derives the ring and the table of recent draws from it on
// request. Every record that enters through Append or Correct is checked first (numbers in
// 1..38, no number twice), so a store built from the shipped data or grown through these two
// operations always keeps the invariants. A store constructed from outside data is not
// checked here: call ValidateHistory on it first (draw_validation.h).
//
// Beside the history the store keeps where each number appears (NumberOccurrences), made
// with the history and changed with it by Append and Correct, so that the counts of a paint
// do not grow with the history.
class DrawStore {
public:
    // The shipped history.
    DrawStore();
    explicit DrawStore(DrawHistory history);

    const DrawHistory& History() const { return history_; }
    // Where each number appears in History(), always in step with it.
    const NumberOccurrences& Occurrences() const { return occurrences_; }
    std::int32_t DrawCount() const { return static_cast<std::int32_t>(history_.size()); }

    // Appends a new newest draw. A failure ("record: number 2 is 0, ..." or the length limit)
    // leaves the store unchanged.
    Status Append(const DrawRecord& record);

    // Replaces the draw at history index `index` (0..DrawCount() - 1). A failure leaves the
    // store unchanged.
    Status Correct(std::int32_t index, const DrawRecord& record);

    // The ring as MakeRecentRing derives it from the current history.
    RecentRing Ring() const { return MakeRecentRing(history_); }

    // BuildRecentDraws applied to Ring(): the recent draws and drawCount.
    RecentDraws Recent(std::int32_t& drawCount) const;

private:
    DrawHistory history_;
    NumberOccurrences occurrences_;
};

} // namespace kr
