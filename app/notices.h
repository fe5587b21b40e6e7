// The texts of the short notices a host shows after a change it made: a save of the data
// entry, an import of a results file. One sentence each, ending in a full stop.
#pragma once

#include "core/results_import.h"
#include "storage/change_log.h"

#include <string>

namespace kr {

// "Saved the new draw of Friday February 28, 1997 (index 374): 3 7 12 20 38." for an addition;
// "Corrected the draw of Friday June 17, 1994 (index 12): 3 7 12 20 38, was 3 7 12 20 37."
// for a correction. The date is the draw's own (ComputeDrawDate of its index).
std::string SaveNoticeText(const storage::HistoryChange& change);

// "Imported results.csv: 3 draws added, 1 corrected, 370 unchanged." with ", 2 differing
// draws left as they were" before the full stop when the plan left conflicts alone.
std::string ImportNoticeText(const ImportPlan& plan);

} // namespace kr
