// The date views' selection by day: a click on a day of the calendar's month and a typed
// date select the draw held that day exactly as the navigation buttons would, inside the
// same bounds; anything else selects nothing and asks for no redraw. The dates are those of
// the game's schedule written out (Wednesdays from October 7, 1992; Tuesdays and Fridays from
// June 17, 1994; Mondays, Wednesdays and Fridays from February 10, 1997).
#include "core/commands.h"
#include "core/date_navigation.h"
#include "core/draw_calendar.h"
#include "tests/support/recording_target.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using test::RecordingTarget;

constexpr int kShippedDraws = 374; // indices 0..373; 373 is Wednesday February 26, 1997

AppState DateViewState(ViewMode mode, int selectedDraw) {
    AppState state;
    state.viewMode = ModeNumber(mode);
    state.drawCount = kShippedDraws;
    state.drawLimit = kShippedDraws;
    state.selectedDraw = selectedDraw;
    state.entrySlot = static_cast<std::int16_t>(selectedDraw - kShippedDraws + kRecentSlots);
    return state;
}

struct DayCase {
    ViewMode mode;
    int selectedBefore;
    int day;
    int selectedAfter; // -1: nothing happens
};

TEST(ApplyCalendarDay, SelectsTheDrawOfTheDayWithinTheViewsBounds) {
    const DayCase cases[] = {
        // February 1997, shown from Wednesday the 26th (index 373).
        {ViewMode::FrequencyChartDate, 373, 12, 367}, // Wednesday
        {ViewMode::FrequencyChartDate, 373, 10, 366}, // Monday, the first of the third era
        {ViewMode::FrequencyChartDate, 373, 7, 365},  // Friday of the second era
        {ViewMode::FrequencyChartDate, 373, 4, 364},  // Tuesday
        {ViewMode::FrequencyChartDate, 373, 26, 373}, // the day shown: selected again
        {ViewMode::FrequencyChartDate, 373, 27, -1},  // Thursday: no draw
        {ViewMode::FrequencyChartDate, 373, 28, -1},  // Friday's draw is not stored yet
        {ViewMode::FrequencyChartDate, 373, 29, -1},  // past the month's end
        {ViewMode::FrequencyChartDate, 373, 31, -1},
        {ViewMode::TrendDate, 373, 24, 372},
        // October 1992, shown from the first draw.
        {ViewMode::TrendDate, 0, 14, 1},
        {ViewMode::TrendDate, 0, 21, 2},
        {ViewMode::TrendDate, 0, 1, -1}, // before the first draw
        {ViewMode::TrendDate, 0, 9, -1}, // a Friday of the first era
        // The entry-date view: the 200 most recent draws (174..373) and the new one (374).
        {ViewMode::EntryDate, 373, 28, 374},
        {ViewMode::EntryDate, 373, 10, 366},
        {ViewMode::EntryDate, 174, 14, 175}, // April 1995 from its oldest slot
        {ViewMode::EntryDate, 174, 11, 174},
        {ViewMode::EntryDate, 174, 7, -1}, // index 173, older than the 200
        {ViewMode::EntryDate, 174, 4, -1},
    };
    for (const DayCase& c : cases) {
        AppState state = DateViewState(c.mode, c.selectedBefore);
        const std::int16_t slotBefore = state.entrySlot;
        RecordingTarget target;
        const bool selected = ApplyCalendarDay(state, cmCalendarDayFirst - 1 + c.day, target);
        const std::string where = "mode " + std::to_string(ModeNumber(c.mode)) + " from " +
                                  std::to_string(c.selectedBefore) + ", day " +
                                  std::to_string(c.day);
        if (c.selectedAfter < 0) {
            EXPECT_FALSE(selected) << where;
            EXPECT_EQ(state.selectedDraw, c.selectedBefore) << where;
            EXPECT_EQ(state.entrySlot, slotBefore) << where;
            EXPECT_TRUE(target.calls.empty()) << where;
            continue;
        }
        EXPECT_TRUE(selected) << where;
        EXPECT_EQ(state.selectedDraw, c.selectedAfter) << where;
        EXPECT_EQ(ComputeDrawDate(state.selectedDraw).day, c.day) << where;
        EXPECT_EQ(target.calls, std::vector<int>{cmShowDate}) << where;
        if (c.mode == ViewMode::EntryDate) {
            EXPECT_EQ(state.entrySlot, c.selectedAfter - kShippedDraws + kRecentSlots) << where;
        }
    }
}

TEST(ApplyCalendarDay, LandsWhereTheButtonsLand) {
    // Back 8 from slot 201 and a click on that day leave the entry-date view alike.
    AppState byButton = DateViewState(ViewMode::EntryDate, 374);
    AppState byClick = byButton;
    RecordingTarget target;
    ASSERT_TRUE(ApplyDateNavigation(byButton, idDrawBack8, target));
    ASSERT_TRUE(ApplyCalendarDay(byClick, cmCalendarDayFirst - 1 +
                                              ComputeDrawDate(byButton.selectedDraw).day,
                                 target));
    EXPECT_EQ(byClick.selectedDraw, byButton.selectedDraw);
    EXPECT_EQ(byClick.entrySlot, byButton.entrySlot);
}

TEST(ApplyCalendarDay, DoesNothingOutsideTheDateViews) {
    for (ViewMode mode : {ViewMode::Main, ViewMode::FrequencyAnalyzer, ViewMode::FrequencyChart,
                          ViewMode::TrendGraph, ViewMode::Entry}) {
        AppState state = DateViewState(mode, 373);
        RecordingTarget target;
        EXPECT_FALSE(ApplyCalendarDay(state, cmCalendarDayFirst - 1 + 12, target));
        EXPECT_FALSE(SelectDrawIndex(state, 367, target));
        EXPECT_EQ(state.selectedDraw, 373);
        EXPECT_TRUE(target.calls.empty());
    }
    AppState state = DateViewState(ViewMode::FrequencyChartDate, 373);
    RecordingTarget target;
    for (int command : {cmCalendarDayFirst - 1, cmCalendarDayLast + 1, cmGoToDate}) {
        EXPECT_FALSE(ApplyCalendarDay(state, command, target)) << command;
    }
    EXPECT_TRUE(target.calls.empty());
}

TEST(SelectableDrawsOf, AreTheNavigationsBounds) {
    AppState grown = DateViewState(ViewMode::EntryDate, 373);
    grown.drawCount = 40000;
    const std::optional<SelectableDraws> entry = SelectableDrawsOf(grown);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->first, 39800);
    EXPECT_EQ(entry->last, 40000);
    AppState chart = DateViewState(ViewMode::TrendDate, 0);
    chart.drawLimit = 100;
    const std::optional<SelectableDraws> trend = SelectableDrawsOf(chart);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->first, 0);
    EXPECT_EQ(trend->last, 99);
    EXPECT_FALSE(SelectableDrawsOf(DateViewState(ViewMode::Patterns, 0)));
}

struct JumpCase {
    ViewMode mode;
    const char* typed;
    int index; // -1: none, `message` says why
    const char* message;
};

TEST(PlanDateJump, SelectsADrawDayOrSaysWhyNot) {
    const JumpCase cases[] = {
        {ViewMode::FrequencyChartDate, "1997-02-12", 367, ""},
        {ViewMode::FrequencyChartDate, "2/12/1997", 367, ""},
        {ViewMode::FrequencyChartDate, "  02/12/1997\t", 367, ""},
        {ViewMode::TrendDate, "1992-10-07", 0, ""},
        {ViewMode::EntryDate, "1997-02-28", 374, ""}, // the new draw
        {ViewMode::EntryDate, "1995-04-11", 174, ""},
        {ViewMode::FrequencyChartDate, "1997-02-27", -1,
         "Thursday February 27, 1997 is not a draw day: the draws before and after it are on "
         "Wednesday February 26, 1997 and Friday February 28, 1997"},
        {ViewMode::TrendDate, "1994-06-16", -1, // between the first era and the second
         "Thursday June 16, 1994 is not a draw day: the draws before and after it are on "
         "Wednesday June 15, 1994 and Friday June 17, 1994"},
        {ViewMode::TrendDate, "1992-10-01", -1,
         "Thursday October  1, 1992 is not a draw day: the first draw is on Wednesday October  "
         "7, 1992"},
        {ViewMode::FrequencyChartDate, "1997-02-28", -1,
         "Friday February 28, 1997 is not one of the draws this view selects, Wednesday October  "
         "7, 1992 to Wednesday February 26, 1997"},
        {ViewMode::EntryDate, "1995-04-07", -1,
         "Friday April  7, 1995 is not one of the draws this view selects, Tuesday April 11, "
         "1995 to Friday February 28, 1997"},
        {ViewMode::TrendDate, "1997-02-30", -1,
         "'1997-02-30' is not a date: February 1997 has 28 days"},
        {ViewMode::TrendDate, "13/1/1997", -1, "'13/1/1997' is not a date: there is no month 13"},
        {ViewMode::TrendDate, "next friday", -1,
         "'next friday' is not a date: dates are YYYY-MM-DD or M/D/YYYY"},
        {ViewMode::TrendDate, "", -1, "The date is empty"},
    };
    for (const JumpCase& c : cases) {
        const AppState state = DateViewState(c.mode, 373);
        const DateJump jump = PlanDateJump(state, c.typed);
        if (c.index >= 0) {
            ASSERT_TRUE(jump.index) << c.typed << ": " << jump.message;
            EXPECT_EQ(*jump.index, c.index) << c.typed;
            EXPECT_EQ(jump.message, "") << c.typed;
        } else {
            EXPECT_FALSE(jump.index) << c.typed;
            EXPECT_EQ(jump.message, c.message) << c.typed;
        }
    }
}

} // namespace
} // namespace kr
