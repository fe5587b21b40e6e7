/*
 * Marks the ticket's numbers in a lookup table, tallies and records every draw's matches in one
 * pass, then sets the tally against the hypergeometric expectation.
 */
#include "stats/ticket_figures.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>

namespace kr::stats {

TicketFigures ComputeTicketFigures(std::span<const DrawRecord> range, std::int32_t firstIndex,
                                   const Ticket& ticket) {
    TicketFigures figures;
    figures.numbers = ticket;
    std::sort(figures.numbers.begin(), figures.numbers.end());
    // Indexed by the number itself, so ticket numbers must lie in 1..kHighestNumber; a repeated
    // one marks the same slot again.
    std::array<bool, kHighestNumber + 1> held{};
    for (const int x : ticket) {
        held[static_cast<std::size_t>(x)] = true;
    }
    std::array<int, 6> tally{};
    figures.matchesByDraw.reserve(range.size());
    for (std::size_t t = 0; t < range.size(); ++t) {
        int matches = 0;
        for (const std::uint8_t x : range[t].numbers) {
            matches += held[x] ? 1 : 0;
        }
        ++tally[static_cast<std::size_t>(matches)];
        figures.matchesByDraw.push_back(static_cast<std::uint8_t>(matches));
        if (matches >= kListedMatches) {
            // t counts from the start of the range: with firstIndex 100, the draw at t = 2 is
            // listed as 102.
            figures.draws.push_back({firstIndex + static_cast<std::int32_t>(t), range[t], matches});
        }
    }
    // The matches of a draw: its five numbers taken from the ticket's 5 and the other 33,
    // hypergeometric.
    const boost::math::hypergeometric_distribution<double> matches(5, 5, 38);
    const auto n = static_cast<double>(range.size());
    for (int j = 0; j <= 5; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // For j = 5 the chance is 1 / C(38,5) = 1/501942; an empty range expects 0 in each bin.
        figures.bins[k] = {j, tally[k], n * boost::math::pdf(matches, j)};
    }
    return figures;
}

} // namespace kr::stats
