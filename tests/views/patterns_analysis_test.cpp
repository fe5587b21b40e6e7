// The marks of the Patterns map as ComputePatternsMarks gives them to the paint.
#include "tests/support/recent_draws.h"
#include "views/patterns_analysis.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kr {
namespace {

// Positions follow x = 3 * slot + 17 and y = 8 * number + 28: slot 1 gives x = 20, slot 200 gives
// x = 617, and number 24 gives y = 220. Slot 1 is the oldest draw, so the front and the back of
// the vector are the two edge columns of the map.
TEST(PatternsMarks, TheOldestAndNewestColumnsOfTheShippedHistory) {
    const std::vector<PatternsMark> marks = ComputePatternsMarks(test::RecentDrawsOf(), 24);
    ASSERT_EQ(marks.size(), 1000u); // five a draw, in slot order
    const std::vector<PatternsMark> oldest(marks.begin(), marks.begin() + 5);
    const std::vector<PatternsMark> newest(marks.end() - 5, marks.end());
    EXPECT_EQ(oldest, (std::vector<PatternsMark>{{1, 1, 20, 36, false},
                                                 {1, 9, 20, 100, false},
                                                 {1, 12, 20, 124, false},
                                                 {1, 32, 20, 284, false},
                                                 {1, 37, 20, 324, false}}));
    EXPECT_EQ(newest, (std::vector<PatternsMark>{{200, 6, 617, 76, false},
                                                 {200, 24, 617, 220, true},
                                                 {200, 25, 617, 228, false},
                                                 {200, 26, 617, 236, false},
                                                 {200, 36, 617, 316, false}}));
    // Compares totals over all 200 slots, because the ten marks above show the flag in two columns
    // only.
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                            [](const PatternsMark& m) { return m.indicated; }),
              std::count_if(marks.begin(), marks.end(),
                            [](const PatternsMark& m) { return m.number == 24; }));
}

TEST(PatternsMarks, ANumberOutsideTheRowsGetsNoMark) {
    RecentDraws recent{};
    // 1 and 38 are the outermost rows; 0, 39 and 255 lie outside them. The marks keep the record's
    // order, 38 before 1, and the slots left at zero add none.
    recent.Slot(7) = DrawRecord{{0, 39, 38, 1, 255}};
    const std::vector<PatternsMark> marks = ComputePatternsMarks(recent, 38);
    EXPECT_EQ(marks, (std::vector<PatternsMark>{{7, 38, 38, 332, true}, {7, 1, 38, 36, false}}));
}

} // namespace
} // namespace kr
