// The desktop: window stack, focus, routing, host input, destruction, paint pass, window
// contexts, damage and modal dialogs.
//
// Sections, one a test suite, in order: DesktopTest, PaintTest, WindowState.
#include "tests/support/damage_recorder.h"
#include "ui_test_windows.h"

#include <gtest/gtest.h>

namespace kr::ui::test {
namespace {

constexpr MessageKind kCmd = MessageKind::Command;

// A desktop with a main window (BaseWindow) and, when asked, a first-level and a
// second-level view (DerivedWindow), each with push button 40.
class DesktopTest : public ::testing::Test {
protected:
    // The desktop takes ownership of the window; the returned pointer only refers to it and is
    // dead once the window is destroyed. It is null when Show refuses the window, and the cast
    // keeps it null. Buttons are added before Show, so an observer hears nothing of them.
    template <class W = DerivedWindow> W* Open(Window* parent, const char* caption) {
        auto window = std::make_unique<W>(parent, caption, log);
        window->AddButton(40, "Forty", 10, 10, 100, 30);
        window->AddButton(20, "Close", 10, 50, 100, 30);
        return static_cast<W*>(desktop.Show(std::move(window)));
    }
    // Each window is opened over the one before, which is the top at that moment, as Show demands.
    // If view failed to open, second would be asked for without a parent and be refused too, so
    // the one check at the end covers both.
    void OpenAll() {
        main = Open<BaseWindow>(nullptr, "main");
        view = Open(main, "view");
        second = Open(view, "second");
        ASSERT_NE(second, nullptr);
    }

    // Declared before the desktop so that it is destroyed after it: the windows the desktop owns
    // were all given this log.
    EventLog log;
    Desktop desktop;
    Window* main = nullptr;
    Window* view = nullptr;
    Window* second = nullptr;
};

TEST_F(DesktopTest, StackGrowsFromTheMainWindowAndRefusesStrayParents) {
    EXPECT_FALSE(desktop.Running());
    main = Open<BaseWindow>(nullptr, "main");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(desktop.Running());
    EXPECT_EQ(desktop.MainWindow(), main);
    EXPECT_EQ(main->GetDesktop(), &desktop);

    // A second window without a parent, or a window over a window that is not the top.
    EXPECT_EQ(Open(nullptr, "stray"), nullptr);
    // Unlike the stray window above, this one names the current top as its parent and is accepted.
    view = Open(main, "view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Open(main, "second view over main"), nullptr);
    // Refused windows leave no trace: the count, the top and the focus are those of the last
    // accepted window.
    EXPECT_EQ(desktop.WindowCount(), 2u);
    EXPECT_EQ(desktop.Top(), view);
    EXPECT_EQ(desktop.Focus(), view);
}

TEST_F(DesktopTest, SentCommandGoesToTheFocusedViewFirst) {
    OpenAll();
    // The focus is on the newest window; command 40 is overridden in the views' class.
    EXPECT_TRUE(desktop.SendCommand(40));
    // Command 11 has no handler of its own here but falls into a range of ids, which the log shows
    // as "range".
    EXPECT_TRUE(desktop.SendCommand(11));
    EXPECT_EQ(log, (EventLog{"second: derived 40", "second: range 11"}));
}

TEST_F(DesktopTest, SentCommandWalksUpTheParents) {
    // A plain library window over the main window has no entries: its commands go up.
    main = Open<BaseWindow>(nullptr, "main");
    // Show moves the focus to the plain window, so routing starts there, finds no entry for 40 and
    // goes on to its parent.
    view = desktop.Show(std::make_unique<Window>(main, "plain"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(desktop.Focus(), view);
    EXPECT_TRUE(desktop.SendCommand(40));
    EXPECT_FALSE(desktop.SendCommand(50)); // nobody up the chain handles it
    EXPECT_EQ(log, (EventLog{"main: base 40"}));
}

TEST_F(DesktopTest, SentCommandStartsAtTheFocusNotAtTheTop) {
    OpenAll();
    // Moving the focus leaves the stack order alone: second is still the top, yet it sees none of
    // the commands below.
    desktop.SetFocus(*view);
    EXPECT_TRUE(desktop.SendCommand(50)); // only the views' class handles 50
    desktop.SetFocus(*main);
    EXPECT_FALSE(desktop.SendCommand(50)); // routing never goes down to the views
    EXPECT_TRUE(desktop.SendCommand(40));
    EXPECT_EQ(log, (EventLog{"view: own 50", "main: base 40"}));
}

TEST_F(DesktopTest, MainWindowHandlesSentCommandsOnlyWhenNoViewHasTheFocus) {
    main = Open<BaseWindow>(nullptr, "main");
    EXPECT_TRUE(desktop.SendCommand(40));
    view = Open(main, "view");
    EXPECT_TRUE(desktop.SendCommand(40));
    // Closing the view hands the focus back to main, so the same command 40 ends in the base
    // handler again.
    desktop.Close(*view);
    EXPECT_TRUE(desktop.SendCommand(40));
    EXPECT_EQ(log,
              (EventLog{"main: base 40", "view: derived 40", "view: destroy", "main: base 40"}));
}

TEST_F(DesktopTest, ButtonClickFocusesItsWindowAndDispatchesThere) {
    OpenAll();
    desktop.SetFocus(*main); // e.g. after a programmatic focus change
    // Unlike SendCommand, which starts at the focus, a click names its window, and that window
    // takes the focus before the command runs.
    EXPECT_TRUE(desktop.ClickButton(*second, 40));
    EXPECT_EQ(desktop.Focus(), second);
    EXPECT_FALSE(desktop.ClickButton(*second, 77)); // no such button
    // The button still exists, so the refusal that follows is due to its disabled state and not to
    // an unknown id as with 77.
    second->EnableButton(40, false);
    EXPECT_FALSE(desktop.ClickButton(*second, 40));
    EXPECT_EQ(log, (EventLog{"second: derived 40"}));
}

TEST_F(DesktopTest, CoveredOrDisabledWindowsIgnoreHostInput) {
    OpenAll();
    // Main gets a menu that really holds item 11, so ChooseMenu can only fail because the window
    // is covered.
    main->SetMenu(Menu(MenuTemplate{"M", {{"P", 0, {{"I", 11, {}, false, false}}, false, false}}}));
    EXPECT_FALSE(desktop.ClickButton(*main, 40));
    EXPECT_FALSE(desktop.ChooseMenu(*main, 11));
    EXPECT_FALSE(desktop.Click(*view, 5, 5));
    // Second is the top window and nothing covers it, so from here on the refusals come from the
    // disabled state alone.
    second->SetEnabled(false);
    EXPECT_FALSE(desktop.ClickButton(*second, 40));
    EXPECT_FALSE(desktop.Click(*second, 5, 5));
    EXPECT_FALSE(desktop.AcceptsInput(*second));
    // A command sent by the program still routes to the disabled window.
    EXPECT_TRUE(desktop.SendCommand(40));
    EXPECT_EQ(log, (EventLog{"second: derived 40"}));
}

TEST_F(DesktopTest, GrayedMenuItemIsNotDelivered) {
    main = Open<BaseWindow>(nullptr, "main");
    // The last flag of an item grays it: "Forty" starts grayed, "Ten" does not.
    MenuTemplate t{
        "M",
        {{"P", 0, {{"Ten", 10, {}, false, false}, {"Forty", 40, {}, false, true}}, false, false}}};
    main->SetMenu(t);
    EXPECT_FALSE(desktop.ChooseMenu(*main, 40)); // grayed in the template
    EXPECT_TRUE(desktop.ChooseMenu(*main, 10));
    // Graying at run time works on the window's own menu and blocks an item that was delivered a
    // moment ago.
    main->GetMenu().EnableItem(10, false);
    EXPECT_FALSE(desktop.ChooseMenu(*main, 10));
    EXPECT_FALSE(desktop.ChooseMenu(*main, 11)); // handled by the table, but not in the menu
    // The gray state from the template is only a starting value and can be lifted later.
    main->GetMenu().EnableItem(40, true);
    EXPECT_TRUE(desktop.ChooseMenu(*main, 40));
    EXPECT_EQ(log, (EventLog{"main: range 10", "main: base 40"}));
}

TEST_F(DesktopTest, LeftClickReachesOnlyTheClickedWindowInsideItsClientArea) {
    OpenAll();
    EXPECT_TRUE(desktop.Click(*second, 0, 0));
    // The last pixel inside is (637, 439) for a client area of 638 by 440; x = 638 is the first
    // one outside.
    EXPECT_TRUE(desktop.Click(*second, kClientWidth - 1, kClientHeight - 1));
    EXPECT_FALSE(desktop.Click(*second, kClientWidth, 5));
    EXPECT_FALSE(desktop.Click(*second, 5, -1));
    // With second gone the view is the top, so main remains covered and its click is still
    // refused.
    desktop.Close(*second);
    EXPECT_FALSE(desktop.Click(*main, 3, 3)); // covered by the view
    EXPECT_EQ(log, (EventLog{"second: click 0,0", "second: click 637,439", "second: destroy"}));
}

TEST_F(DesktopTest, DestroyingAViewDestroysTheViewsItOwnsTopFirstAfterItself) {
    OpenAll();
    // The window itself is told first, then those above it. Both leave the stack, and focus and
    // top fall back to main.
    desktop.Destroy(*view);
    EXPECT_EQ(log, (EventLog{"view: destroy", "second: destroy"}));
    EXPECT_EQ(desktop.WindowCount(), 1u);
    EXPECT_EQ(desktop.Top(), main);
    EXPECT_EQ(desktop.Focus(), main);
    EXPECT_TRUE(desktop.Running());
}

TEST_F(DesktopTest, DestroyingTheMainWindowEndsTheLoop) {
    OpenAll();
    desktop.Destroy(*main);
    // After main itself the others follow from the top down, second before view, so a window goes
    // before the one it was opened over.
    EXPECT_EQ(log, (EventLog{"main: destroy", "second: destroy", "view: destroy"}));
    EXPECT_EQ(desktop.WindowCount(), 0u);
    EXPECT_FALSE(desktop.Running());
    EXPECT_EQ(desktop.Focus(), nullptr);
    // With an empty stack there is no focus to start from, and the command is reported as
    // unhandled instead of failing.
    EXPECT_FALSE(desktop.SendCommand(40));
}

TEST_F(DesktopTest, HandlerMayCloseItsOwnWindow) {
    OpenAll();
    // Command 20 closes the window in whose handler it is still running, and the click must
    // nevertheless return true. The pointer second must not be used after this line.
    EXPECT_TRUE(desktop.ClickButton(*second, 20));
    EXPECT_EQ(log, (EventLog{"second: close", "second: destroy"}));
    EXPECT_EQ(desktop.Top(), view);
    EXPECT_EQ(desktop.Focus(), view);
    // Main window closed from its own button: the loop ends.
    EXPECT_TRUE(desktop.SendCommand(20)); // routed to the view, which closes
    EXPECT_EQ(desktop.Top(), main);
    EXPECT_TRUE(desktop.ClickButton(*main, 20));
    EXPECT_FALSE(desktop.Running());
}

TEST_F(DesktopTest, SystemMenuCloseNeedsTheStyle) {
    main = Open<BaseWindow>(nullptr, "main");
    // SetStyle replaces the whole style, so leaving kStyleSysMenu out of the list takes the system
    // menu away.
    main->SetStyle(kStylePopup | kStyleVisible | kStyleCaption);
    EXPECT_FALSE(desktop.CloseFromSystemMenu(*main));
    EXPECT_TRUE(desktop.Running());
    main->SetStyle(main->Style() | kStyleSysMenu);
    EXPECT_TRUE(desktop.CloseFromSystemMenu(*main));
    EXPECT_FALSE(desktop.Running());
}

TEST_F(DesktopTest, InternalCommandSentFromAHandlerIsHandledBeforeTheSendReturns) {
    OpenAll();
    EXPECT_TRUE(desktop.ClickButton(*second, 40));
    EXPECT_TRUE(desktop.SendCommand(30)); // the handler of 30 sends 10 and logs the result
    // "range 10" stands before "sent handled", which could not be if the inner command were queued
    // until the outer handler had returned.
    EXPECT_EQ(log, (EventLog{"second: derived 40", "second: range 10", "second: sent handled"}));
}

// --- Painting ------------------------------------------------------------------------------

class PaintTest : public DesktopTest {
protected:
    // Recording goes on before the window opens so that its first paint is caught. Taking the
    // records and the damage then leaves each test with nothing pending, while the paint count
    // already stands at 1.
    void SetUp() override {
        desktop.SetRecording(true);
        main = Open<PaintingWindow>(nullptr, "main");
        painter = static_cast<PaintingWindow*>(main);
        desktop.PaintPending(); // the first paint after Show
        first = desktop.TakeDrawRecords();
        (void)damage.Take(*main);
    }
    // Built from the desktop in the base class, which therefore exists before it and outlives it.
    testing::DamageRecorder damage{desktop};
    // The same window as main, kept under its own type to reach the paint counter and the panel
    // switch.
    PaintingWindow* painter = nullptr;
    // Holds the records of the paint done in SetUp, which only the first test looks at.
    std::vector<PaintRecord> first;
};

TEST_F(PaintTest, ShownWindowIsPaintedWholeWithErase) {
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, PaintRecord::Kind::Paint);
    EXPECT_EQ(first[0].window, main);
    EXPECT_EQ(first[0].caption, "main");
    EXPECT_TRUE(first[0].erased);
    EXPECT_EQ(first[0].clip, (gfx::Rect{0, 0, kClientWidth, kClientHeight}));
    // The checks below index entry 0, so an empty list has to stop the test here.
    ASSERT_FALSE(first[0].entries.empty());
    // The erase is recorded like any other drawing call and comes before what the window itself
    // draws.
    EXPECT_EQ(first[0].entries[0].call, gfx::DrawEntry::Call::FillRect);
    EXPECT_EQ(first[0].entries[0].brush, kClassBackground);
    EXPECT_EQ(painter->paints, 1);
    // Painting uses up the invalid region; if it stayed, the desktop would paint again without
    // end.
    EXPECT_FALSE(desktop.PaintNeeded());
}

TEST_F(PaintTest, PaintIsClippedToTheInvalidRegionAndErasesOnlyWhenAsked) {
    // Dirty the surface where the erase would reach, then repaint a band around y = 10
    // without erase: the mark survives, the line is drawn only inside the band.
    main->Surface().Fill({0, 0, kClientWidth, kClientHeight}, gfx::Color{1, 2, 3});
    main->Invalidate({3, 3, 637, 50}, false);
    desktop.PaintPending();
    std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].erased);
    EXPECT_EQ(records[0].clip, (gfx::Rect{3, 3, 637, 50}));
    // An erase would be the first entry and a FillRect, so any other call there shows that none
    // took place.
    EXPECT_NE(records[0].entries[0].call, gfx::DrawEntry::Call::FillRect);
    const gfx::Surface& s = main->Surface();
    EXPECT_EQ(s.Pixel(2, 10), (gfx::Color{1, 2, 3}));    // left of the clip
    EXPECT_EQ(s.Pixel(3, 10), kPaintColor);              // inside
    EXPECT_EQ(s.Pixel(636, 10), kPaintColor);            // last column inside
    EXPECT_EQ(s.Pixel(637, 10), (gfx::Color{1, 2, 3}));  // right edge is exclusive
    EXPECT_EQ(s.Pixel(100, 100), (gfx::Color{1, 2, 3})); // the second line is outside
    EXPECT_EQ(s.Pixel(100, 20), (gfx::Color{1, 2, 3}));  // no erase inside the clip either
    // The damage equals the clip of the paint; the direct Fill at the top of this test is not part
    // of it.
    EXPECT_EQ(damage.Take(*main), (gfx::Rect{3, 3, 637, 50}));

    // The same band with erase: background inside the clip, untouched outside.
    main->Invalidate({3, 3, 637, 50}, true);
    desktop.PaintPending();
    // Row 20 lies in the band and takes the background, row 60 lies below its bottom edge 50 and
    // keeps the mark, and the line at row 10 is drawn again over the erase.
    EXPECT_EQ(s.Pixel(100, 20), kClassBackground.color);
    EXPECT_EQ(s.Pixel(100, 60), (gfx::Color{1, 2, 3}));
    EXPECT_EQ(s.Pixel(100, 10), kPaintColor);
}

TEST_F(PaintTest, PendingRegionsAreMergedIntoTheirBoundingRectangle) {
    main->Invalidate({10, 10, 20, 20}, false);
    main->Invalidate({100, 5, 110, 15}, false);
    main->Invalidate({-50, -50, 5, 5}, false); // clipped to the client area
    main->Invalidate({700, 0, 800, 10}, true); // entirely outside: ignored, erase too
    // The third request shrinks to {0, 0, 5, 5} and the fourth drops out because the client area
    // ends at column 638. Together with {10, 10, 20, 20} and {100, 5, 110, 15} that gives left 0,
    // top 0, right 110, bottom 20.
    EXPECT_EQ(main->InvalidRect(), (gfx::Rect{0, 0, 110, 20}));
    // Only the discarded request asked for an erase, and its flag must go with it.
    EXPECT_FALSE(main->EraseNeeded());
    desktop.PaintPending();
    const std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].clip, (gfx::Rect{0, 0, 110, 20}));
    // Each drawing call carries the clip in force when it was made, which here is the one merged
    // rectangle.
    for (const gfx::DrawEntry& e : records[0].entries) {
        EXPECT_EQ(e.clip, records[0].clip);
    }
    EXPECT_TRUE(main->InvalidRect().Empty());
}

TEST_F(PaintTest, EraseRequestIsKeptUntilThePaint) {
    main->Invalidate({10, 10, 20, 20}, true);
    main->Invalidate({30, 30, 40, 40}, false); // a later request without erase keeps it
    EXPECT_TRUE(main->EraseNeeded());
    desktop.PaintPending();
    const std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].erased);
    EXPECT_EQ(records[0].entries[0].call, gfx::DrawEntry::Call::FillRect);
    // The erase fills the merged rectangle, including the part that was invalidated without erase.
    EXPECT_EQ(records[0].entries[0].rect, (gfx::Rect{10, 10, 40, 40}));
    // The flag lasts for one paint only; otherwise later requests without erase would wipe the
    // window too.
    EXPECT_FALSE(main->EraseNeeded());
}

TEST_F(PaintTest, NothingPendingMeansNoPaint) {
    desktop.PaintPending();
    EXPECT_TRUE(desktop.TakeDrawRecords().empty());
    // The count of 1 is from SetUp; the handler has not run again.
    EXPECT_EQ(painter->paints, 1);
}

TEST_F(PaintTest, UncoveredWindowIsInvalidatedWholeWithErase) {
    view = Open<PaintingWindow>(main, "view");
    desktop.PaintPending();
    (void)desktop.TakeDrawRecords();
    // Main has nothing pending before the close, so the region found afterwards can only come from
    // being uncovered.
    EXPECT_TRUE(main->InvalidRect().Empty());
    desktop.Close(*view);
    EXPECT_EQ(main->InvalidRect(), main->ClientRect());
    EXPECT_TRUE(main->EraseNeeded());
    desktop.PaintPending();
    const std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].window, main);
    EXPECT_TRUE(records[0].erased);
}

TEST_F(PaintTest, WindowsArePaintedBottomToTop) {
    view = Open<PaintingWindow>(main, "view");
    // The view's first paint was requested before this one, yet main is painted first: the order
    // follows the stack and not the requests.
    main->InvalidateAll(false);
    desktop.PaintPending();
    const std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].window, main);
    EXPECT_EQ(records[1].window, view);
}

TEST_F(PaintTest, WindowDCCoversTheClientAreaAndIsRecordedAsAPanel) {
    // The panel is drawn at once, so its record is there without any call to PaintPending.
    DrawPanel(*main);
    std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, PaintRecord::Kind::Panel);
    EXPECT_EQ(records[0].window, main);
    EXPECT_EQ(records[0].clip, main->ClientRect());
    ASSERT_EQ(records[0].entries.size(), 1u);
    EXPECT_EQ(records[0].entries[0].call, gfx::DrawEntry::Call::FillRect);
    EXPECT_EQ(records[0].entries[0].rect, (gfx::Rect{300, 200, 310, 210}));
    EXPECT_EQ(main->Surface().Pixel(305, 205), kPanelColor);
    // The damage is the whole area of the window context, although only a 10 by 10 square was
    // filled.
    EXPECT_EQ(damage.Take(*main), main->ClientRect());
    EXPECT_TRUE(main->InvalidRect().Empty()); // drawing now is not invalidating
}

TEST_F(PaintTest, PanelDrawnInsidePaintIsNotClippedToTheRegion) {
    // Makes the paint handler draw the panel as well, whose square at (300, 200) lies outside the
    // region invalidated below.
    painter->panelInPaint = true;
    main->Invalidate({0, 0, 50, 50}, false);
    desktop.PaintPending();
    const std::vector<PaintRecord> records = desktop.TakeDrawRecords();
    // The panel gets its own record, placed after the paint during which it was drawn.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, PaintRecord::Kind::Paint);
    EXPECT_EQ(records[1].kind, PaintRecord::Kind::Panel);
    // The paint's own entries stay in the paint's record.
    for (const gfx::DrawEntry& e : records[0].entries) {
        // Without an erase the only FillRect is the panel's, so finding one here would mean that
        // the two records had been mixed.
        EXPECT_NE(e.call, gfx::DrawEntry::Call::FillRect);
    }
    EXPECT_EQ(main->Surface().Pixel(305, 205), kPanelColor);
}

TEST_F(PaintTest, NoRecordsWhileRecordingIsOff) {
    desktop.SetRecording(false);
    main->InvalidateAll(true);
    desktop.PaintPending();
    DrawPanel(*main);
    EXPECT_TRUE(desktop.TakeDrawRecords().empty());
    // One paint from SetUp and one from this test: switching the recording off stops the records,
    // not the painting.
    EXPECT_EQ(painter->paints, 2);
}

// --- Host observer ---------------------------------------------------------------------

struct RecordingObserver : DesktopObserver {
    // All notifications go as text into one list, so a test can compare the order between
    // different kinds.
    void StackChanged() override { events.push_back("stack"); }
    // The window is going away, so its caption is copied into the text now and no pointer to it is
    // kept.
    void WindowDestroyed(Window& w) override { events.push_back("destroyed " + w.Caption()); }
    void MenuChanged(Window& w, int id) override {
        events.push_back("menu " + w.Caption() + " " + std::to_string(id));
    }
    // Only the size of the changed area is noted, so a changed position would not show in these
    // tests.
    void SurfaceChanged(Window& w, const gfx::Rect& r) override {
        events.push_back("surface " + w.Caption() + " " + std::to_string(r.Width()) + "x" +
                         std::to_string(r.Height()));
    }
    void CaptionChanged(Window& w) override { events.push_back("caption " + w.Caption()); }
    void ButtonChanged(Window& w, int id) override {
        events.push_back("button " + w.Caption() + " " + std::to_string(id));
    }
    std::vector<std::string> events;
};

TEST_F(DesktopTest, ObserverHearsStackMenuAndSurfaceChanges) {
    RecordingObserver observer;
    desktop.SetObserver(&observer);
    main = Open<BaseWindow>(nullptr, "main");
    // Replacing the whole menu is reported with id 0, while a single item is reported with its own
    // id.
    main->SetMenu(MenuTemplate{"M", {{"P", 0, {{"I", 12, {}, false, false}}, false, false}}});
    main->GetMenu().EnableItem(12, false);
    // The item is already disabled, so the list holds "menu main 12" once only.
    main->GetMenu().EnableItem(12, false);
    desktop.PaintPending();
    view = Open(main, "view");
    desktop.Close(*view);
    // The view adds no surface event because nothing is painted after it opens. On closing, its
    // destruction is heard before the stack change.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"stack", "menu main 0", "menu main 12",
                                                         "surface main 638x440", "stack",
                                                         "destroyed view", "stack"}));
}

TEST_F(DesktopTest, ObserverHearsCaptionAndButtonChangesOfShownWindowsOnly) {
    RecordingObserver observer;
    DerivedWindow loose(nullptr, "loose", log); // never shown: no desktop to tell
    loose.AddButton(40, "Forty", 10, 10, 100, 30);
    loose.EnableButton(40, false);
    loose.SetCaption("still loose");
    EXPECT_FALSE(loose.FindButton(40)->enabled);
    EXPECT_EQ(loose.Caption(), "still loose");

    main = Open<BaseWindow>(nullptr, "main");
    main->AddButton(40, "Forty again", 10, 90, 100, 30); // a second button with the id
    // Set only after the window is open and complete, so the list starts with the changes made
    // below.
    desktop.SetObserver(&observer);
    // Both buttons with id 40 change, but the observer hears of it once.
    main->EnableButton(40, false);
    main->EnableButton(40, false); // no change, nothing heard
    main->EnableButton(77, false); // no such button
    main->SetCaption("main");      // the same caption
    main->SetCaption("Main");
    main->EnableButton(20, false);
    main->EnableButton(40, true);
    // From "caption Main" on the button events carry the new caption, as the text is built when
    // the event arrives.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"button main 40", "caption Main",
                                                         "button Main 20", "button Main 40"}));
    // Three buttons in all: 20 stays disabled, and both with id 40 must be enabled again, not just
    // the first.
    for (const PushButton& button : main->Buttons()) {
        EXPECT_EQ(button.enabled, button.id != 20) << button.text;
    }
    EXPECT_FALSE(desktop.ClickButton(*main, 20)); // a disabled button ignores input
    EXPECT_TRUE(desktop.ClickButton(*main, 40));
}

// --- Dialogs ---------------------------------------------------------------------------

class ScriptedRunner : public DialogRunner {
public:
    explicit ScriptedRunner(Desktop& desktop, DialogEnd end) : desktop_(desktop), end_(end) {}
    // Runs inside RunDialog, at the one moment when the windows are disabled. It notes their state
    // and tries a click on the parent, then ends at once with the result given to the constructor.
    DialogEnd Run(const DialogTemplate& dialog, Window& parent) override {
        seen.push_back(dialog.caption);
        for (std::size_t i = 0; i < desktop_.WindowCount(); ++i) {
            enabledDuringRun.push_back(desktop_.WindowAt(i)->Enabled());
        }
        parentAcceptedInput = desktop_.ClickButton(parent, 40);
        return end_;
    }
    std::vector<std::string> seen;
    // One value for each window, from the bottom of the stack to the top; a second run would
    // append to it.
    std::vector<bool> enabledDuringRun;
    // Starts as true, so a test expecting false also fails when Run was never called.
    bool parentAcceptedInput = true;

private:
    Desktop& desktop_;
    DialogEnd end_;
};

// The space at the end belongs to the caption and must come through unchanged.
const DialogTemplate kAbout{"ABOUT", "About ", 86, 14, 147, 145, {}};

TEST_F(DesktopTest, ModalDialogDisablesTheWindowsWhileItRuns) {
    main = Open<BaseWindow>(nullptr, "main");
    view = Open(main, "view");
    RecordingObserver observer;
    // Set after both windows are open, so any event in the list would come from the dialog or from
    // the click after it.
    desktop.SetObserver(&observer);
    ScriptedRunner runner(desktop, DialogEnd::Ok);
    desktop.SetDialogRunner(&runner);

    EXPECT_EQ(desktop.RunDialog(*view, kAbout), DialogEnd::Ok);
    EXPECT_EQ(runner.seen, (std::vector<std::string>{"About "}));
    // Main is disabled as well as the view, though only the view is the dialog's parent.
    EXPECT_EQ(runner.enabledDuringRun, (std::vector<bool>{false, false}));
    EXPECT_FALSE(runner.parentAcceptedInput);
    EXPECT_TRUE(main->Enabled());
    EXPECT_TRUE(view->Enabled());
    // Enabled is back and input really arrives again, which the flag alone would not show.
    EXPECT_TRUE(desktop.ClickButton(*view, 40));
    // The dialog is modal in the host, which follows nothing of the windows' disabling.
    EXPECT_EQ(observer.events, std::vector<std::string>{});
    ASSERT_EQ(desktop.DialogsShown().size(), 1u);
    EXPECT_EQ(desktop.DialogsShown()[0].name, "ABOUT");
    EXPECT_EQ(desktop.DialogsShown()[0].caption, "About ");
    EXPECT_EQ(desktop.DialogsShown()[0].parent, view);
    EXPECT_EQ(desktop.DialogsShown()[0].end, DialogEnd::Ok);
}

TEST_F(DesktopTest, WindowDisabledBeforeTheDialogStaysDisabled) {
    main = Open<BaseWindow>(nullptr, "main");
    view = Open(main, "view");
    main->SetEnabled(false);
    ScriptedRunner runner(desktop, DialogEnd::CloseBox);
    desktop.SetDialogRunner(&runner);
    EXPECT_EQ(desktop.RunDialog(*view, kAbout), DialogEnd::CloseBox);
    // The dialog must put back each window's earlier state; simply enabling them all at the end
    // would wake main here.
    EXPECT_FALSE(main->Enabled());
    EXPECT_TRUE(view->Enabled());
}

TEST_F(DesktopTest, DialogsAreFoundByNameThroughTheSource) {
    main = Open<BaseWindow>(nullptr, "main");
    ScriptedRunner runner(desktop, DialogEnd::Cancel);
    desktop.SetDialogRunner(&runner);
    EXPECT_EQ(desktop.RunDialog(*main, "about"), DialogEnd::NotFound); // no source yet
    // The source returns a pointer, null for an unknown name; kAbout has static storage and so
    // outlives the lookup.
    desktop.SetDialogSource([](std::string_view name) -> const DialogTemplate* {
        return name == "about" ? &kAbout : nullptr;
    });
    EXPECT_EQ(desktop.RunDialog(*main, "about"), DialogEnd::Cancel);
    EXPECT_EQ(desktop.RunDialog(*main, "DIALOG_99"), DialogEnd::NotFound);
    // The runner saw one dialog only: the two requests that found no template never reached it.
    EXPECT_EQ(runner.seen, (std::vector<std::string>{"About "}));
    // Failed requests are recorded too: one before the source was set, one that ran, and one with
    // an unknown name.
    ASSERT_EQ(desktop.DialogsShown().size(), 3u);
    // The record keeps the name that was asked for, "about", while running the template directly
    // records the template's own "ABOUT".
    EXPECT_EQ(desktop.DialogsShown()[1].name, "about");
    EXPECT_EQ(desktop.DialogsShown()[1].caption, "About ");
    EXPECT_EQ(desktop.DialogsShown()[2].name, "DIALOG_99");
    EXPECT_EQ(desktop.DialogsShown()[2].end, DialogEnd::NotFound);
    EXPECT_TRUE(main->Enabled());
}

TEST_F(DesktopTest, WithoutARunnerTheDialogEndsAtOnceAsCancelled) {
    main = Open<BaseWindow>(nullptr, "main");
    EXPECT_EQ(desktop.RunDialog(*main, kAbout), DialogEnd::Cancel);
    EXPECT_TRUE(main->Enabled());
    // The dialog counts as shown even though no runner took it.
    ASSERT_EQ(desktop.DialogsShown().size(), 1u);
}

// --- Window state ------------------------------------------------------------------------

TEST(WindowState, DefaultsMatchTheSystemsWindow) {
    EventLog log;
    // The window is never given to a desktop, yet it has its frame, its client area and a surface
    // filled with the background.
    BaseWindow w(nullptr, "w", log);
    EXPECT_EQ(w.Frame(), (gfx::Rect{0, 0, 640, 480}));
    // The frame takes 2 columns and 40 rows: 640 - 2 = 638 and 480 - 40 = 440.
    EXPECT_EQ(w.ClientRect(), (gfx::Rect{0, 0, 638, 440}));
    EXPECT_EQ(w.Surface().Pixel(0, 0), kClassBackground.color);
    EXPECT_EQ(kClassBackground.color, (gfx::Color{192, 192, 192}));
    EXPECT_TRUE(w.Enabled());
    EXPECT_EQ(w.GetDesktop(), nullptr);

    w.SetFrame(0, 0, 320, 240);
    EXPECT_EQ(w.ClientRect(), (gfx::Rect{0, 0, 318, 200}));
    w.SetFrame(5, 5, 1, 1); // smaller than the frame itself: an empty client area
    // 1 - 2 and 1 - 40 are both negative, and the result must count as empty.
    EXPECT_TRUE(w.ClientRect().Empty());
}

TEST(WindowState, ButtonsKeepCreationOrderAndHitTesting) {
    EventLog log;
    BaseWindow w(nullptr, "w", log);
    w.AddButton(1000, "Frequency Analyses", 10, 260, 229, 35);
    w.AddButton(1001, "Regression Analyses", 30, 295, 229, 35, true);
    ASSERT_EQ(w.Buttons().size(), 2u);
    EXPECT_EQ(w.Buttons()[0].id, 1000);
    // AddButton takes a position and a size, the rectangle stores edges: 30 + 229 = 259 and 295 +
    // 35 = 330.
    EXPECT_EQ(w.Buttons()[1].rect, (gfx::Rect{30, 295, 259, 330}));
    EXPECT_TRUE(w.Buttons()[1].isDefault);
    EXPECT_FALSE(w.Buttons()[0].isDefault);
    // The points sit on the corners and just outside. The first button's last pixel is (238, 294),
    // from 10 + 229 - 1 and 260 + 35 - 1, so (239, 294) misses it and is still one row above the
    // second button.
    struct {
        int x, y, id; // id 0: no button
    } const hits[] = {{10, 260, 1000}, {238, 294, 1000}, {239, 294, 0},
                      {30, 295, 1001}, {9, 270, 0},      {258, 329, 1001}};
    for (const auto& h : hits) {
        const PushButton* b = w.ButtonAt(h.x, h.y);
        // A null result is turned into 0 to match the table, which works because no button here
        // has the id 0.
        EXPECT_EQ(b == nullptr ? 0 : b->id, h.id) << h.x << "," << h.y;
    }
    EXPECT_EQ(w.FindButton(1001)->text, "Regression Analyses");
    EXPECT_EQ(w.FindButton(5), nullptr);
}

} // namespace
} // namespace kr::ui::test
