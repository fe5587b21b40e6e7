// The headless driver itself: what it reports of windows, menus, records and surfaces.
#include "core/commands.h"
#include "headless_test_views.h"
#include "hosts/headless/headless_program.h"
#include "resources/menus.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

using testing::TestCatalog;
using testing::TestView;

// Each window reports its own class and mode; the caption plays no part.
TEST(HeadlessProgram, ClassAndModeComeFromTheWindowItself) {
    struct Case {
        int button;
        const char* className;
        int mode;
    };
    // The four modes are those TestCatalog has factories for, so each button here opens a TestView
    // and the stack holds two windows.
    const Case cases[] = {
        {idRegressionAnalyses, "RegressionAnalyzerWindow", 2},
        {idFrequencyChart, "FrequencyChartDateWindow", 5},
        {idPatterns, "PatternsWindow", 6},
        {idSkippingHabit, "SkippingHabitWindow", 9},
    };
    for (const Case& c : cases) {
        HeadlessProgram program(TestCatalog());
        ASSERT_TRUE(program.PressButton(c.button));
        // The class name has to survive this change: had Describe looked it up by caption, the
        // checks below would see the same wrong class for each case.
        program.Top()->SetCaption("Trend Graph"); // another view's caption
        const std::vector<HeadlessWindow> windows = program.Windows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(windows[0].className, "MainWindow");
        EXPECT_EQ(windows[0].mode, 0);
        EXPECT_EQ(windows[1].className, c.className);
        EXPECT_EQ(windows[1].mode, c.mode);
        // Marks the view as needing paint, so the pass that follows has exactly one window to
        // report. The main window underneath is not repainted with it.
        program.Top()->InvalidateAll(false);
        program.Paint();
        ASSERT_EQ(program.LastPaint().size(), 1u);
        EXPECT_EQ(program.LastPaint()[0].className, c.className);
    }
    // A window that serves no view.
    ui::Window plain(nullptr, "Frequency Analyzer");
    // Mode -1 means that the window has no view mode at all, which keeps it apart from the main
    // window's mode 0.
    const HeadlessWindow described = HeadlessProgram::Describe(plain, nullptr);
    EXPECT_EQ(described.className, "Window");
    EXPECT_EQ(described.mode, -1);
}

TEST(HeadlessProgram, MenuItemsAreFlattenedInMenuOrderWithTheirState) {
    const ui::MenuTemplate* source = res::FindMenu("menu2");
    ASSERT_NE(source, nullptr);
    ui::Menu menu(*source);
    // One item from the middle of the range is disabled, so the loop can tell a state carried item
    // by item from one applied to the whole menu.
    menu.EnableItem(617, false);
    const std::vector<HeadlessMenuItem> items = FlattenMenu(menu);
    std::vector<int> ids;
    for (const HeadlessMenuItem& item : items) {
        ids.push_back(item.id);
        EXPECT_EQ(item.enabled, item.id != 617) << item.id;
    }
    std::vector<int> want;
    // The ids 601 to 638 make 38 items, and the Help item makes 39. Comparing whole vectors
    // catches a missing, repeated or misplaced item alike.
    for (int id = 601; id <= 638; ++id) {
        want.push_back(id);
    }
    want.push_back(cmHelpRegressionAnalyzer); // the Help popup comes last
    EXPECT_EQ(ids, want);
    // Index 7 is item 608. Its leading spaces must come through untrimmed.
    EXPECT_EQ(items[7].text, "  8"); // texts as the resource spells them
}

TEST(HeadlessProgram, WindowsDescribeTheStackBottomToTop) {
    HeadlessProgram program(TestCatalog());
    ASSERT_TRUE(program.PressButton(idSkippingHabit));
    const std::vector<HeadlessWindow> windows = program.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].className, "MainWindow");
    EXPECT_FALSE(windows[0].focused);
    EXPECT_EQ(windows[1].className, "SkippingHabitWindow");
    EXPECT_EQ(windows[1].caption, "Skipping Habit Table");
    EXPECT_EQ(windows[1].mode, 9);
    EXPECT_TRUE(windows[1].focused);
    // Buttons are reported in the order the TestView constructor adds them, so index 2 is Exit. It
    // is added at 527, 395 with size 104 by 40, which gives the right edge 527 + 104 = 631 and the
    // bottom 395 + 40 = 435.
    ASSERT_EQ(windows[1].buttons.size(), 3u);
    EXPECT_EQ(windows[1].buttons[2].id, idExitView);
    EXPECT_EQ(windows[1].buttons[2].text, "Exit");
    EXPECT_EQ(windows[1].buttons[2].rect, (gfx::Rect{527, 395, 631, 435}));
    // The main window's items are grayed while the view is open.
    for (const HeadlessMenuItem& item : windows[0].menu) {
        EXPECT_FALSE(item.enabled) << item.id;
    }
}

TEST(HeadlessProgram, RecordsKeepPaintsAndPanelsInOrderUntilTaken) {
    HeadlessProgram program(TestCatalog());
    // Taking the records also empties the list. Without this call the startup paint would be
    // counted among the records checked further down.
    std::vector<ui::PaintRecord> startup = program.TakeRecords();
    ASSERT_EQ(startup.size(), 1u); // the first paint of the main window
    EXPECT_EQ(startup[0].kind, ui::PaintRecord::Kind::Paint);
    EXPECT_TRUE(program.TakeRecords().empty());

    ASSERT_TRUE(program.PressButton(idPatterns));
    program.Paint();              // the view
    // The command ends in TestView::CmInternal, which draws through its own WindowDC outside a
    // paint pass; that is what makes the record a Panel instead of a Paint.
    program.Send(cmShowPatterns); // a panel
    const std::vector<ui::PaintRecord> records = program.TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Paint);
    EXPECT_EQ(records[0].caption, "Patterns");
    ASSERT_EQ(records[0].entries.size(), 2u); // erase, then the view's rectangle
    EXPECT_EQ(records[0].entries[1].call, gfx::DrawEntry::Call::Rectangle);
    EXPECT_EQ(records[0].entries[1].rect, testing::kTestViewMark);
    EXPECT_EQ(records[1].kind, ui::PaintRecord::Kind::Panel);
    // LastPaint keeps the paint pass only, and a pass with nothing to do empties it.
    ASSERT_EQ(program.LastPaint().size(), 1u);
    EXPECT_EQ(program.LastPaint()[0].caption, "Patterns");
    // The earlier pass left no window waiting for paint, so this one finds nothing to do.
    program.Paint();
    EXPECT_TRUE(program.LastPaint().empty());
}

TEST(HeadlessProgram, SurfaceOfTheTopWindow) {
    HeadlessProgram program(TestCatalog());
    // Addresses are compared because TopSurface must hand out the window's own surface, not a copy
    // of it.
    EXPECT_EQ(&program.TopSurface(), &program.Main()->Surface());
    ASSERT_TRUE(program.PressButton(idRegressionAnalyses));
    // The pixels read below exist only after this pass, since opening the view does not paint it.
    program.Paint();
    const gfx::Surface& view = program.TopSurface();
    EXPECT_NE(&view, &program.Main()->Surface());
    EXPECT_EQ(view.Width(), 638);
    EXPECT_EQ(view.Height(), 440);
    // The test view's rectangle: black outline on the white stock brush, gray outside.
    EXPECT_EQ(view.Pixel(20, 30), (gfx::Color{0, 0, 0}));
    // The mark spans 20, 30 to 60, 70: the first point checked is its top left corner, this one
    // lies inside, and x = 19 is one pixel left of the edge.
    EXPECT_EQ(view.Pixel(30, 40), (gfx::Color{255, 255, 255}));
    EXPECT_EQ(view.Pixel(19, 30), (gfx::Color{192, 192, 192}));
    // The open view goes with the main window. TopSurface then still returns a surface, of width
    // 0, so callers need no null check.
    program.Desktop().Destroy(*program.Main());
    EXPECT_EQ(program.TopSurface().Width(), 0);
}

TEST(HeadlessProgram, InputAfterTheEndIsIgnored) {
    HeadlessProgram program(TestCatalog());
    // Exit destroys the main window, so from here on each call has to cope with an empty desktop
    // and a null Main().
    ASSERT_TRUE(program.PressButton(idExitProgram));
    EXPECT_EQ(program.Main(), nullptr);
    EXPECT_FALSE(program.PressButton(idRegressionAnalyses));
    EXPECT_FALSE(program.ChooseMenu(cmAbout));
    EXPECT_FALSE(program.Click(10, 10));
    EXPECT_FALSE(program.Send(cmAbout));
    program.Paint();
    EXPECT_TRUE(program.Windows().empty());
    // Shows that the two About commands above were dropped, not merely reported as unhandled.
    EXPECT_TRUE(program.Dialogs().empty());
}

TEST(HeadlessProgram, DefaultCatalogueRunsWithoutViews) {
    HeadlessProgram program; // the program's own catalogue
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(program.ChooseMenu(cmAbout));
    EXPECT_EQ(program.LastDialog()->name, "ABOUT");
}

} // namespace
} // namespace kr
