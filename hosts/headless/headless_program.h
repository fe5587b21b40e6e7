// The whole program on the desktop without any toolkit: an AnalyzerApplication with its
// catalogue of views, driven by calls instead of a window system. Tests and the probe tool
// press buttons, choose menu commands, click, send internal commands and run the paint pass,
// and read back what a user would see and what the program did: the AppState, the window
// stack with each window's buttons and menu items, the dialogs asked for, the surfaces and
// the recorded drawing calls.
//
// Modal dialogs are answered by a scripted runner: each dialog takes the next queued answer
// (AnswerNextDialog), OK when none is queued, and is recorded together with what the runner
// saw while it ran. Each HeadlessProgram owns everything of its program, so any number of
// them can run side by side in one process.
#pragma once

#include "platform/desktop.h"
#include "shell/application.h"
#include "shell/main_window.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

// A dialog as the scripted runner saw it.
struct HeadlessDialog {
    std::string name;    // the template's resource name
    std::string caption; // exact, spaces kept
    // A copy of the template shown: a resource, or a dialog built at run time (a message).
    std::shared_ptr<const ui::DialogTemplate> dialog;
    const ui::Window* parent = nullptr; // identity only; the window may be gone since
    std::string parentCaption;          // the parent's caption when the dialog ran
    bool parentEnabled = true;          // the parent's state while the dialog ran
    std::vector<bool> windowsEnabled;   // every window's state while it ran, bottom to top
    ui::DialogEnd answer = ui::DialogEnd::Ok;
};

struct HeadlessButton {
    int id = 0;
    std::string text;
    gfx::Rect rect; // client coordinates
    bool enabled = true;
};

struct HeadlessMenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
};

// One window of the stack as the user sees it.
struct HeadlessWindow {
    const ui::Window* window = nullptr;
    std::string className; // the window's own ClassName() ("Window" for a window of no view)
    std::string caption;
    int mode = -1; // the view mode the window serves; -1 for a window of no view
    bool enabled = true;
    bool focused = false;
    std::vector<HeadlessButton> buttons; // creation order
    std::vector<HeadlessMenuItem> menu;  // command items in menu order, popups flattened
};

// What a HeadlessProgram records of the drawing for TakeRecords.
struct HeadlessRecording {
    // Off: nothing is recorded, so LastPaint and TakeRecords stay empty and memory does not
    // grow with the steps (for runs that never look at the drawing).
    bool on = true;
    // The most drawing calls kept between two TakeRecords; later calls are counted, not kept
    // (CutEntries).
    std::size_t maxEntries = 200000;
};

class HeadlessProgram {
public:
    // Called while a dialog runs, before the runner answers it.
    using DialogHook = std::function<void(const HeadlessDialog& dialog)>;

    // Starts the program with the program's own catalogue of views (DefaultViewCatalog), on
    // the shipped history with saves in memory only, or on data.
    HeadlessProgram();
    explicit HeadlessProgram(HeadlessRecording recording);
    explicit HeadlessProgram(DrawData data, HeadlessRecording recording = {});
    // Starts the program with catalog; clock and random pin GenerateRandomSet (nullptr: the
    // system clock and the standard generator). The first paint pass has run on return, and
    // drawing is recorded from the start as recording says.
    explicit HeadlessProgram(ViewCatalog catalog, std::unique_ptr<Clock> clock = nullptr,
                             std::unique_ptr<RandomSource> random = nullptr,
                             HeadlessRecording recording = {}, DrawData data = {});
    ~HeadlessProgram();
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    // --- Input, each to the top window as a host would deliver it ------------------------
    // Each returns whether a handler ran; with no window left (the program ended) nothing
    // happens and the result is false. Drawing done by the handlers (panel draws) is kept
    // for TakeRecords.

    bool PressButton(int id);   // Desktop::ClickButton
    bool ChooseMenu(int id);    // Desktop::ChooseMenu
    bool Click(int x, int y);   // Desktop::Click, client coordinates
    bool Send(int id);          // Desktop::SendCommand, routed to the focus
    bool CloseFromSystemMenu(); // Desktop::CloseFromSystemMenu
    // The top window is uncovered, as when a window over it goes away: it is invalidated
    // whole with erase (the next paint repaints it from scratch).
    void Uncover();
    // Runs the paint pass; its records replace LastPaint().
    void Paint();

    // The next dialog asked for is answered with end (a queue: one answer per dialog); a
    // dialog with no queued answer gets Ok.
    void AnswerNextDialog(ui::DialogEnd end);
    void SetDialogHook(DialogHook hook) { hook_ = std::move(hook); }

    // --- What the program shows --------------------------------------------------------

    bool Running() const;
    AppState& State();
    const AppState& State() const;
    AnalyzerApplication& App() { return *app_; }
    const AnalyzerApplication& App() const { return *app_; }
    ui::Desktop& Desktop();
    const ui::Desktop& Desktop() const;
    MainWindow* Main() const; // nullptr once the main window is gone
    ui::Window* Top() const;  // nullptr once the program ended

    // The stack bottom to top, main window first.
    std::vector<HeadlessWindow> Windows() const;
    static HeadlessWindow Describe(const ui::Window& window, const ui::Window* focus);

    // Every dialog the runner was asked to show, in order.
    const std::vector<HeadlessDialog>& Dialogs() const { return dialogs_; }
    // The last dialog asked for; nullptr when none was.
    const HeadlessDialog* LastDialog() const;

    // The draw records of the most recent paint pass (one per window painted).
    const std::vector<ui::PaintRecord>& LastPaint() const { return lastPaint_; }
    // Every record (paints and panel draws) since the last call, in the order the drawing
    // began, up to the recording's maxEntries drawing calls in all: the record at the limit
    // keeps its first calls, later records are left out.
    std::vector<ui::PaintRecord> TakeRecords();
    // How many drawing calls the limit has left out since the last TakeRecords.
    std::size_t CutEntries();

    // The top window's client surface; an empty surface once the program ended.
    const gfx::Surface& TopSurface() const;

private:
    class Runner;
    void Collect(); // moves the desktop's new records into pending_, within the limit
    void Keep(std::vector<ui::PaintRecord> records); // appends to pending_ within the limit

    std::unique_ptr<Runner> runner_; // outlives the application, which may run dialogs
    std::vector<HeadlessDialog> dialogs_;
    std::deque<ui::DialogEnd> answers_;
    DialogHook hook_;
    HeadlessRecording recording_;
    std::vector<ui::PaintRecord> pending_;
    std::size_t pendingEntries_ = 0; // drawing calls held in pending_
    std::size_t cutEntries_ = 0;     // drawing calls left out since the last TakeRecords
    std::vector<ui::PaintRecord> lastPaint_;
    std::unique_ptr<AnalyzerApplication> app_;
};

// The command items of a menu in menu order (popups and submenus flattened, separators
// left out), with their enabled state.
std::vector<HeadlessMenuItem> FlattenMenu(const ui::Menu& menu);

} // namespace kr
