// The history as a results file: the layout the import reads back (core/results_import.h,
// the "index" header), for the history export and for tests that import what was exported.
#pragma once

#include "core/draw_store.h"

#include <span>
#include <string>

namespace kr {

// The history as a file PlanImport reads back: each of `comments` as a line "# " + comment
// (control characters become spaces), the header "index,date,n1,n2,n3,n4,n5", then one line
// per draw, "373,1997-02-26,6,24,25,26,36", numbers in stored order, '\n' line ends.
std::string WriteHistoryCsv(std::span<const DrawRecord> history,
                            std::span<const std::string> comments = {});

} // namespace kr
