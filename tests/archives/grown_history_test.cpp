// The archive views on a history grown to tens of thousands of draws: every view follows the
// store, so the newest draw is reachable everywhere, and no index or count wraps.
#include "archive_program.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "shell/palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::test {
namespace {

using gfx::DrawEntry;

constexpr int kDraws = 40000;

// 40,000 draws, every one with the number 1, so its count passes 32,767.
class GrownHistory : public ::testing::Test, protected ArchiveProgram {
protected:
    GrownHistory() : ArchiveProgram(DrawStore(HistoryAlwaysWith(kDraws, 1))) {}

    std::string DateOf(int index) { return FormatDrawDate(ComputeDrawDate(index), " "); }
};

TEST_F(GrownHistory, TheHistoryIsValid) {
    EXPECT_TRUE(ValidateHistory(app_.Store().History()).Ok());
    EXPECT_EQ(state().drawCount, kDraws);
}

TEST_F(GrownHistory, FrequencyChartDateViewOpensOnTheNewestDraw) {
    OpenView(idFrequencyChart);
    EXPECT_EQ(state().drawLimit, kDraws);
    EXPECT_EQ(state().selectedDraw, kDraws - 1);
    desktop().PaintPending();
    EXPECT_EQ(state().selectedDateText, DateOf(kDraws - 1));
    EXPECT_TRUE(state().selectedDateCountText.ends_with(" (40000 Draws)"))
        << state().selectedDateCountText;

    // The navigation reaches both ends and steps by 1000 in between.
    PanelAfterButton(idFirstEnteredDraw);
    EXPECT_EQ(state().selectedDraw, 0);
    PanelAfterMenu(cmGoForward1000);
    EXPECT_EQ(state().selectedDraw, 1000);
    PanelAfterButton(idLastEnteredDraw);
    PanelAfterMenu(cmGoBack1000);
    EXPECT_EQ(state().selectedDraw, kDraws - 1001);
    const ui::PaintRecord panel = PanelAfterButton(idDrawAhead8);
    EXPECT_EQ(state().selectedDraw, kDraws - 993);
    EXPECT_EQ(state().selectedDateText, DateOf(kDraws - 993));
    EXPECT_EQ(TextOf(panel.entries, {320, 96}), CenterText(DateOf(kDraws - 993), 50));
}

TEST_F(GrownHistory, FrequencyChartCountsPastSixteenBits) {
    MainWindow& dateView = OpenDateView(idFrequencyChart);
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    const std::vector<DrawEntry> e = PaintOnce().entries;
    const std::string to = TextOf(e, {51, 415});
    EXPECT_TRUE(to.starts_with(DateOf(kDraws - 1))) << to;
    EXPECT_TRUE(to.ends_with(" (40000 Draws)")) << to;
    // Number 1's bar rises 3,500-odd pixels above the axis, far past the top of the view;
    // it is drawn (the layer clips it) like every other bar.
    int bars = 0;
    for (const DrawEntry& x : e) {
        if (IsSolidLine(x, 3, kPurple) && x.p1.y == 355) {
            ++bars;
            if (x.p1.x == 59) {
                EXPECT_LT(x.p2.y, -3000);
            } else {
                EXPECT_GT(x.p2.y, 0) << x.p1.x;
            }
        }
    }
    EXPECT_EQ(bars, 38);
    EXPECT_EQ(desktop().Top()->Surface().Pixel(59, 10), kPurple);
}

TEST_F(GrownHistory, TrendGraphFromTheNewestDraw) {
    MainWindow& dateView = OpenDateView(idArchives);
    PanelAfterButton(idLastEnteredDraw);
    ASSERT_EQ(state().selectedDraw, kDraws - 1);
    ASSERT_TRUE(desktop().ClickButton(dateView, idOpenSecondLevel));
    const std::vector<DrawEntry> e = PaintOnce().entries;
    EXPECT_EQ(TextOf(e, {10, 5}), "1 Draw");
    EXPECT_EQ(TextOf(e, {140, 5}), DateOf(kDraws - 1));
    EXPECT_EQ(TextOf(e, {140, 20}), FormatDrawDate(ComputeDrawDate(kDraws - 1), "  "));
    EXPECT_EQ(Segments(e, gfx::PenStyle::Solid, 4, kRed),
              (std::vector<Segment>{{{7, 220}, {8, 213}}}));
}

TEST_F(GrownHistory, EntryDateViewShowsTheNewestRecentDraws) {
    OpenDateView(idEnterData);
    EXPECT_EQ(state().selectedDraw, kDraws - 1);
    PanelAfterButton(idDrawAhead1);
    EXPECT_EQ(state().entrySlot, 201);
    EXPECT_EQ(state().selectedDraw, kDraws);
    EXPECT_EQ(state().selectedDateText, DateOf(kDraws));
    PanelAfterButton(idLastEnteredDraw);
    const DrawRecord& newest = app_.Store().History().back();
    EXPECT_EQ(state().recentDraws.Slot(200), newest);
}

} // namespace
} // namespace kr::test
