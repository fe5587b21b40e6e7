// A ticket of five numbers against the draws of a range: how many of its numbers each draw
// matched, the tally of matches against what chance gives, and the draws that matched three
// or more.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kr::stats {

using Ticket = std::array<int, 5>; // five distinct numbers 1..38, ascending

struct TicketBin {
    int matches = 0;       // j = 0..5
    int observed = 0;      // draws that matched j numbers
    double expected = 0.0; // n C(5,j) C(33,5-j) / C(38,5)
};

struct TicketDraw {
    std::int32_t index = 0; // the draw's history index
    DrawRecord numbers;     // as stored
    int matches = 0;        // 3..5
};

// The draws that matched at least this many numbers are listed.
inline constexpr int kListedMatches = 3;

struct TicketFigures {
    Ticket numbers{};
    std::array<TicketBin, 6> bins{};
    std::vector<TicketDraw> draws;           // the draws with kListedMatches or more, oldest first
    std::vector<std::uint8_t> matchesByDraw; // every draw's matches, in the range's order
};

// `range` is the history from index firstIndex on; the ticket's numbers are taken as a set.
TicketFigures ComputeTicketFigures(std::span<const DrawRecord> range, std::int32_t firstIndex,
                                   const Ticket& ticket);

} // namespace kr::stats
