// An import plan (core/results_import.h) as text for a terminal or a preview window: the
// listed errors, the conflicts and corrections, then the counts. Nothing here decides what
// an import does; it only words what the plan holds.
#pragma once

#include "core/results_import.h"

#include <string>

namespace kr {

// The plan for a terminal: one line per listed error ("draws.csv:12: number 3 is 39, outside
// 1..38"), one per conflict and per correction, then the counts ("draws.csv: 370 unchanged,
// 4 added, 0 corrected, 1 conflict, 0 errors"). Every line ends with '\n'; the file name
// and echoed input have their control characters escaped.
std::string FormatImportReport(const ImportPlan& plan);

} // namespace kr
