// The shared state of a running program: which view is open and what the user chose.
// One AppState is owned by the application object and passed by reference; there are no
// globals, so any number of independent programs can run in one process (tests do).
//
// Widths: the 16-bit fields of the original are kept as std::int16_t where their ranges
// fit; drawCount and selectedDraw are 32-bit because ringWraps (up to 255) * 200 + ringPos
// can exceed 32,767.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <string>

namespace kr {

struct AppState {
    std::int16_t viewMode = 0;              // 0..13, see ViewModes()
    std::int32_t drawCount = 0;             // ringWraps * 200 + ringPos (374 with the shipped data)
    RecentDraws recentDraws{};              // built once at start-up
    std::int16_t testedNumber = 0;          // 1..38 once the main window is constructed
    std::uint16_t drawsToTest = 0;          // 1..6, set by the views that read it
    std::int32_t selectedDraw = 0;          // DrawHistory index 0..drawCount
    std::int32_t drawLimit = 0;             // 374 in modes 5 and 8
    std::int16_t entrySlot = 0;             // 1..201 in mode 7
    std::array<std::uint8_t, 6> entrySet{}; // [1..5], 0..38 each (0 = empty place)
    bool entryInvalid = false;
    std::array<std::uint8_t, 6> randomSet{}; // [1..5], five distinct values 1..38
    std::int16_t clickX = 0;                 // client coordinates of the last click
    std::int16_t clickY = 0;
    std::int16_t conjunctionClickX = 0; // the Conjunction Analyzer's own last click x
    std::string selectedDateText;       // written by the date panel, at most 255 chars
    std::string selectedDateCountText;  // written by the date panel, at most 255 chars
};

} // namespace kr
