// The help of the program's own windows beside the views, shown by F1 there as the views'
// help is: what each window shows, how to read it, and that none of it predicts a draw.
#pragma once

#include <string_view>

namespace kr {

// Both members only point at their characters, so whatever fills them must outlive the help shown;
// the string literals below last as long as the program.
struct WindowHelp {
    std::string_view title;
    std::string_view text;
};

// The compiler joins the pieces with nothing between them, so a piece that another follows ends in
// a space or in a paragraph break. The warning about small p's has a size: among the 38 numbers,
// chance alone puts about two below 0.05 (38 x 0.05 = 1.9).
inline constexpr WindowHelp kStatisticsWindowHelp{
    "Statistics Help",
    "The statistics window sets the figures of a range of the draws beside what chance alone "
    "gives. Choose the range above the tabs: the whole history, one of the spans, or two "
    "dates.\n\n"
    "Numbers: each number's count, its expected count and bands, its p and its current gap. "
    "Pairs and Triples: every pair and triple, sortable, filtered by typed numbers. Gaps: the "
    "skips between occurrences against their expected counts. Chance: simulated histories, "
    "each statistic's spread with the observed value marked; Cancel stops the run. Ticket: five "
    "numbers against the range, with the draws that match 3 or more. 'OVERDUE' Back-test: "
    "whether the coldest or hottest numbers did better than chance. Tests: every test's p "
    "together, adjusted for testing many at once.\n\n"
    "A p tells how often chance alone gives a figure at least this far from its expectation; "
    "with many figures, some small p's are expected. Every table copies and exports CSV, every "
    "chart saves a picture, and Print and Export PDF put the report on paper.\n\n"
    "None of these figures predicts a draw: every draw is five numbers taken at random, each "
    "five equally likely, whatever came before."};

// The text promises two kinds of list, draws counted and steps of a calculation, as well as the
// formats of Copy and Export CSV. A change to any of these in the window has to be made here too,
// as nothing ties the wording to the code.
inline constexpr WindowHelp kDrawsBehindHelp{
    "Draws Behind This Help",
    "This list shows the working of the figure under the right click in the view: the draws "
    "it counted, with the counted numbers in bold, or, where the figure is not a count of "
    "draws, the steps that make it. It follows the view while the view keeps its figure: a new "
    "span, number or date lists the draws of the new figure.\n\n"
    "The sentence under the list says what chance alone gives for such a figure. Copy puts "
    "the list on the clipboard, tab-separated; Export CSV writes it with the program, view and "
    "history it came from.\n\n"
    "The list explains a figure; it predicts nothing."};

} // namespace kr
