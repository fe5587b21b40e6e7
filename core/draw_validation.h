// Checks of draw data that comes from outside the program (an edited history, a stored
// ring, an entered draw) against the store's invariants: every number in 1..38, five distinct
// numbers per record, ring slots equal to the last 200 history records by the slot rule,
// ringPos in 1..200 and ringWraps * 200 + ringPos equal to the history length. Nothing here
// asserts or throws; a failed check returns a message naming the record and the rule broken.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"

#include <span>
#include <string>

namespace kr {

// The record's five numbers in stored order, separated by spaces: "5 13 11 27 34".
std::string RecordText(const DrawRecord& record);

// One record: every number in 1..38 and no number twice. The message starts with "record".
Status ValidateRecord(const DrawRecord& record);

// Every record of the history, in index order; reports the first faulty record as
// "history index i: ...".
Status ValidateHistory(std::span<const DrawRecord> history);

// The history, then the ring header, then the ring slots against the history's last 200
// records ("ring slot s: ..."). An empty history is a fault: the ring header cannot describe it.
Status ValidateStore(std::span<const DrawRecord> history, const RecentRing& ring);

} // namespace kr
