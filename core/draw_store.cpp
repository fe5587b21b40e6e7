/*
 * Keeps the list of draws and derives every other view of it. MakeRecentRing folds the newest 200
 * draws into ring slots, and BuildRecentDraws unrolls that ring into oldest-to-newest order;
 * Recent runs both on each call, so nothing derived from the ring can go stale. Append and Correct
 * validate first and then change the history and the occurrence index together.
 */
#include "core/draw_store.h"

#include "core/draw_validation.h"

#include <algorithm>

namespace kr {

RecentRing MakeRecentRing(std::span<const DrawRecord> history) {
    RecentRing ring;
    ring.reserved = {25, 37, 15};
    const std::size_t n = history.size();
    if (n == 0) {
        return ring;
    }
    // Subtracting 1 before the modulo keeps a full ring at slot 200 instead of 0: 400 draws give
    // pos 200 and wraps 1, 401 give pos 1 and wraps 2.
    const std::size_t pos = (n - 1) % kRingSlots + 1;
    // Without the cap, a count above 255 would wrap around in the 8-bit cast below.
    const std::size_t wraps = std::min<std::size_t>((n - pos) / kRingSlots, 255);
    ring.ringPos = static_cast<std::uint8_t>(pos);
    ring.ringWraps = static_cast<std::uint8_t>(wraps);
    // The draw at 1-based position p lives in slot ((p - 1) mod 200) + 1; index i = p - 1.
    const std::size_t first = n > kRingSlots ? n - kRingSlots : 0;
    for (std::size_t i = first; i < n; ++i) {
        ring.slots[i % kRingSlots + 1] = history[i];
    }
    return ring;
}

void BuildRecentDraws(const RecentRing& ring, RecentDraws& recent, std::int32_t& drawCount) {
    drawCount = static_cast<std::int32_t>(ring.ringWraps) * kRingSlots + ring.ringPos;
    // The slot after the newest draw holds the oldest one, so the walk starts there and ends on
    // the newest. With only 3 draws, slots 1..197 come out blank and the draws land in 198..200.
    int r = ring.ringPos;
    for (int s = 1; s <= kRingSlots; ++s) {
        r = r + 1;
        if (r > kRingSlots) {
            r = 1;
        }
        recent.Slot(s) = ring.slots[static_cast<std::size_t>(r)];
    }
    recent.Slot(kRecentSlots) = DrawRecord{};
}

DrawStore::DrawStore()
    : history_(ShippedHistory().begin(), ShippedHistory().end()), occurrences_(history_) {}

DrawStore::DrawStore(DrawHistory history)
    : history_(std::move(history)), occurrences_(history_) {}

Status DrawStore::Append(const DrawRecord& record) {
    if (history_.size() >= kMaxHistoryLength) {
        return Status::Failure("history full: the ring header describes at most " +
                               std::to_string(kMaxHistoryLength) + " draws");
    }
    if (Status record_ok = ValidateRecord(record); !record_ok) {
        return record_ok;
    }
    history_.push_back(record);
    occurrences_.Append(record);
    return {};
}

Status DrawStore::Correct(std::int32_t index, const DrawRecord& record) {
    if (index < 0 || static_cast<std::size_t>(index) >= history_.size()) {
        return Status::Failure("history index " + std::to_string(index) +
                               ": no such draw (the history holds " +
                               std::to_string(history_.size()) + ")");
    }
    if (Status record_ok = ValidateRecord(record); !record_ok) {
        return record_ok.WithContext("history index " + std::to_string(index) + ": ");
    }
    DrawRecord& stored = history_[static_cast<std::size_t>(index)];
    // The index needs the old numbers to take them out, so this runs before stored is overwritten.
    occurrences_.Replace(index, stored, record);
    stored = record;
    return {};
}

RecentDraws DrawStore::Recent(std::int32_t& drawCount) const {
    RecentDraws recent;
    BuildRecentDraws(Ring(), recent, drawCount);
    return recent;
}

} // namespace kr
