/*
 * Turns a record, a history or a stored ring into a pass or a message about the first rule it
 * breaks. One private check of a single record yields the fault as plain text, and the public
 * functions put their own prefix in front of it. The store check goes from the records to the ring
 * header to the ring slots and stops at the first fault.
 */
#include "core/draw_validation.h"

#include <cstddef>
#include <cstdint>

namespace kr {

std::string RecordText(const DrawRecord& record) {
    std::string text;
    for (std::uint8_t n : record.numbers) {
        if (!text.empty()) {
            text += ' ';
        }
        // to_string takes the byte as an int, so 5 gives the text "5" and not the character with
        // code 5.
        text += std::to_string(n);
    }
    return text;
}

namespace {

// The rule broken by a record, or an empty text.
std::string RecordFault(const DrawRecord& record) {
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        const int n = record.Number(j);
        if (n < kLowestNumber || n > kHighestNumber) {
            return "number " + std::to_string(j) + " is " + std::to_string(n) +
                   ", outside 1..38 (" + RecordText(record) + ")";
        }
    }
    // Comparing each number with the earlier ones stops at the first position that repeats: in 5
    // 13 5 27 34 that is j = 3 with k = 1.
    for (int j = 2; j <= kNumbersPerDraw; ++j) {
        for (int k = 1; k < j; ++k) {
            if (record.Number(j) == record.Number(k)) {
                return "number " + std::to_string(record.Number(j)) + " appears twice, as number " +
                       std::to_string(k) + " and number " + std::to_string(j) + " (" +
                       RecordText(record) + ")";
            }
        }
    }
    return {};
}

} // namespace

Status ValidateRecord(const DrawRecord& record) {
    std::string fault = RecordFault(record);
    if (!fault.empty()) {
        return Status::Failure("record: " + fault);
    }
    return {};
}

Status ValidateHistory(std::span<const DrawRecord> history) {
    for (std::size_t i = 0; i < history.size(); ++i) {
        std::string fault = RecordFault(history[i]);
        if (!fault.empty()) {
            const int index = static_cast<int>(i);
            return Status::Failure("history index " + std::to_string(index) + ": " + fault);
        }
    }
    return {};
}

Status ValidateStore(std::span<const DrawRecord> history, const RecentRing& ring) {
    if (Status history_ok = ValidateHistory(history); !history_ok) {
        return history_ok;
    }
    const long long length = static_cast<long long>(history.size());
    if (ring.ringPos < 1 || ring.ringPos > kRingSlots) {
        return Status::Failure("ring header: ringPos " + std::to_string(ring.ringPos) +
                               " is outside 1..200");
    }
    // The product is taken in long long. A length of 400 is ringWraps 1 and ringPos 200, not 2 and
    // 0, because ringPos starts at 1.
    const long long drawCount = static_cast<long long>(ring.ringWraps) * kRingSlots + ring.ringPos;
    if (drawCount != length) {
        return Status::Failure("ring header: drawCount " + std::to_string(drawCount) +
                               " (ringWraps " + std::to_string(ring.ringWraps) +
                               " * 200 + ringPos " + std::to_string(ring.ringPos) +
                               ") differs from the history length " + std::to_string(length));
    }
    // The history's last min(200, length) records, each against its slot.
    const long long first = length > kRingSlots ? length - kRingSlots : 0;
    for (long long i = first; i < length; ++i) {
        // Index 200 belongs in slot 1 and index 399 in slot 200. Slot 0 is not compared.
        const int slot = static_cast<int>(i % kRingSlots) + 1;
        const DrawRecord& stored = ring.slots[static_cast<std::size_t>(slot)];
        const DrawRecord& expected = history[static_cast<std::size_t>(i)];
        if (stored != expected) {
            return Status::Failure("ring slot " + std::to_string(slot) + ": holds " +
                                   RecordText(stored) + " but history index " + std::to_string(i) +
                                   " holds " + RecordText(expected));
        }
    }
    return {};
}

} // namespace kr
