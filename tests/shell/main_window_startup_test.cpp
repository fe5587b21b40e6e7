// The main window right after start-up: AppState, buttons, menu and the title picture.
#include "core/commands.h"
#include "core/draw_store.h"
#include "hosts/headless/headless_program.h"
#include "resources/artwork.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace kr {
namespace {

// Checks what the program holds and shows before it gets any input: start values, the window with
// its buttons and menu, the title picture and the first paint. Each test builds its own
// HeadlessProgram and reads the result through State(), Desktop(), Main(), Windows() or
// LastPaint(). No test sends a command or asks for a paint, so the pixels and the paint record
// come from construction alone. ASSERT guards counts, sizes and pointers that later lines rely on,
// EXPECT the rest.
constexpr gfx::Color kLightGray{192, 192, 192};

TEST(MainWindowStartup, AppStateHasItsStartValues) {
    HeadlessProgram program;
    const AppState& s = program.State();
    EXPECT_EQ(s.viewMode, 0);
    EXPECT_EQ(s.testedNumber, 1);
    EXPECT_EQ(s.drawCount, 374);
    // Numbers in a slot count from 1, so the loop includes kNumbersPerDraw itself.
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        EXPECT_EQ(s.recentDraws.Number(kRecentSlots, j), 0) << "slot 201, number " << j;
    }
    // Slot 200 is the newest draw of the shipped history, slot 1 the 200th newest.
    const auto history = ShippedHistory();
    // With 374 draws, slot n holds history[n + 173]: slot 200 gives index 373, the last one, and
    // slot 1 gives 174. Checking both ends catches a reversed or shifted copy.
    EXPECT_EQ(s.recentDraws.Slot(200), history[373]);
    EXPECT_EQ(s.recentDraws.Slot(1), history[174]);

    std::set<int> distinct;
    for (int k = 1; k <= 5; ++k) {
        const int n = s.randomSet[static_cast<std::size_t>(k)];
        EXPECT_GE(n, 1) << "randomSet[" << k << "]";
        EXPECT_LE(n, 38) << "randomSet[" << k << "]";
        distinct.insert(n);
    }
    // A repeated number would collapse in the set, so size 5 proves five different numbers
    // whatever was drawn.
    EXPECT_EQ(distinct.size(), 5u);
}

TEST(MainWindowStartup, OneMainWindowWithTitleStyleAndSize) {
    HeadlessProgram program;
    ASSERT_TRUE(program.Running());
    ASSERT_EQ(program.Desktop().WindowCount(), 1u);
    const MainWindow* main = program.Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Caption(), "Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_EQ(main->Frame(), (gfx::Rect{0, 0, 640, 480}));
    EXPECT_TRUE(main->HasStyle(ui::kStyleSysMenu));
    EXPECT_TRUE(main->HasStyle(ui::kStyleMinimizeBox));
    EXPECT_TRUE(main->HasStyle(ui::kStyleCaption));
    EXPECT_EQ(program.Desktop().Focus(), main);
    const std::vector<HeadlessWindow> windows = program.Windows();
    EXPECT_EQ(windows[0].className, "MainWindow");
    EXPECT_EQ(windows[0].mode, 0);
}

struct ButtonRow {
    int id;
    const char* text;
    int x, y, width, height;
};

// Creation order, as the main window lays them out.
constexpr ButtonRow kMainButtons[] = {
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
};

TEST(MainWindowStartup, ElevenButtonsInCreationOrder) {
    HeadlessProgram program;
    const std::vector<ui::PushButton>& buttons = program.Main()->Buttons();
    // Stops on a different count, because the loop uses one index for both lists.
    ASSERT_EQ(buttons.size(), std::size(kMainButtons));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonRow& want = kMainButtons[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(buttons[i].id, want.id);
        EXPECT_EQ(buttons[i].text, want.text);
        // The rectangle holds edges, not a size: the first row, 229 by 35 at 10, 260, becomes {10,
        // 260, 239, 295}.
        EXPECT_EQ(buttons[i].rect,
                  (gfx::Rect{want.x, want.y, want.x + want.width, want.y + want.height}));
        EXPECT_FALSE(buttons[i].isDefault);
        EXPECT_TRUE(buttons[i].enabled);
    }
}

TEST(MainWindowStartup, AboutAndEveryHelpItemEnabled) {
    HeadlessProgram program;
    const std::vector<HeadlessMenuItem> menu = program.Windows()[0].menu;
    std::vector<int> ids;
    for (const HeadlessMenuItem& item : menu) {
        ids.push_back(item.id);
        EXPECT_TRUE(item.enabled) << item.id << " " << item.text;
    }
    // Comparing the whole vector makes the order count as well: 117 and 116 come before 115.
    EXPECT_EQ(ids, (std::vector<int>{12, 109, 110, 111, 112, 113, 114, 117, 116, 115, 118}));
}

TEST(MainWindowStartup, TitlePictureAtItsPlaceInNaturalSize) {
    HeadlessProgram program;
    const gfx::Bitmap picture = res::LoadBitmap("BITMAP_1");
    ASSERT_EQ(picture.Width(), 283);
    ASSERT_EQ(picture.Height(), 161);
    const gfx::Surface& surface = program.Main()->Surface();
    // Mismatches are counted and checked once, so a misplaced picture gives one failure instead of
    // up to 45,563, one a pixel.
    int mismatches = 0;
    for (int y = 0; y < 161; ++y) {
        for (int x = 0; x < 283; ++x) {
            if (surface.Pixel(175 + x, 50 + y) != picture.pixels.Pixel(x, y)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The frame of pixels just outside the picture is the class background.
    for (int x = 174; x <= 458; ++x) {
        // The picture covers x 175 to 457 and y 50 to 210, so 174, 458, 49 and 211 are the first
        // positions outside it.
        EXPECT_EQ(surface.Pixel(x, 49), kLightGray) << "x " << x << " above";
        EXPECT_EQ(surface.Pixel(x, 211), kLightGray) << "x " << x << " below";
    }
    for (int y = 49; y <= 211; ++y) {
        EXPECT_EQ(surface.Pixel(174, y), kLightGray) << "y " << y << " left";
        EXPECT_EQ(surface.Pixel(458, y), kLightGray) << "y " << y << " right";
    }
    // The picture is not one flat color, so the comparison above means something.
    std::set<std::tuple<int, int, int>> colors;
    // Every fourth pixel each way, 41 rows of 71 samples, has to yield at least three colors.
    for (int y = 0; y < 161; y += 4) {
        for (int x = 0; x < 283; x += 4) {
            const gfx::Color c = picture.pixels.Pixel(x, y);
            colors.insert({c.r, c.g, c.b});
        }
    }
    EXPECT_GT(colors.size(), 2u);
}

TEST(MainWindowStartup, FirstPaintErasesThenCopiesThePictureOnce) {
    HeadlessProgram program;
    ASSERT_EQ(program.LastPaint().size(), 1u);
    const ui::PaintRecord& paint = program.LastPaint()[0];
    EXPECT_EQ(paint.window, program.Main());
    EXPECT_TRUE(paint.erased);
    ASSERT_EQ(paint.entries.size(), 2u);
    EXPECT_EQ(paint.entries[0].call, gfx::DrawEntry::Call::FillRect);
    EXPECT_EQ(paint.entries[0].brush.color, kLightGray);
    // The copy must be the second entry, since a fill after it would cover the picture. The source
    // rectangle starts at 0, 0 and has the full picture size, so nothing is cropped.
    const gfx::DrawEntry& blit = paint.entries[1];
    EXPECT_EQ(blit.call, gfx::DrawEntry::Call::BitBlt);
    EXPECT_EQ(blit.p1, (gfx::Point{175, 50}));
    EXPECT_EQ(blit.rect, (gfx::Rect{0, 0, 283, 161}));
}

} // namespace
} // namespace kr
