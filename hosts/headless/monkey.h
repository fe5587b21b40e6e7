// The monkey: long random sequences of what a person can do in the current window, played
// into a headless program from a seed, with the program's invariants checked after every
// event. It presses any push button of the top window, chooses any enabled menu command (the
// dialogs answered at random), clicks anywhere in and outside the client area (with a bias
// to the views' click bands and their edges), repaints, uncovers the top window, and sends
// internal and arbitrary commands out of turn.
//
// Every event is also written as a line of the step language (hosts/script/step_script.h),
// so a failing run can be replayed with kestrana-probe: the run reports its seed, the event
// that broke an invariant and the script up to it.
#pragma once

#include "hosts/headless/headless_program.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kr::monkey {

struct Outcome {
    std::uint64_t seed = 0;
    int events = 0;                  // events played (the failing one included)
    std::string failure;             // empty when every invariant held
    std::vector<std::string> script; // the events as step lines, in order
    bool Ok() const { return failure.empty(); }
};

// Plays up to `events` events into a fresh program on the shipped history (it stops early
// when the program ends), checking the invariants after each. Every `paintCheckEvery`-th
// event also repaints the top window twice from scratch and compares the pixels (0: never).
Outcome Run(std::uint64_t seed, int events, int paintCheckEvery = 16);

// The invariants of a program between events; empty when all hold, otherwise the first one
// broken, in one line:
//   - viewMode is 0..13 and agrees with the window stack: the main window alone in mode 0, a
//     first-level view of the mode's class over it, a second-level view over the date view
//     it belongs to, never more;
//   - testedNumber 1..38, drawsToTest within its view's range, selectedDraw and entrySlot
//     within the bounds of the date views (and selectedDraw = drawCount - 201 + entrySlot
//     in the entry views), randomSet five distinct numbers 1..38, entrySet without repeats
//     and ascending with the empty places first;
//   - the main menu's About and help items grayed exactly while a view is open, and a date
//     view's navigation and help items exactly while its second-level view is open;
//   - the store valid, with drawCount and RecentDraws derived from it.
std::string CheckInvariants(const HeadlessProgram& program);

// Repaints the top window from scratch twice; empty when both paints give the same pixels.
std::string CheckRepaintIsStable(HeadlessProgram& program);

} // namespace kr::monkey
