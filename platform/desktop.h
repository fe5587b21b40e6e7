// The desktop: owner of the windows and of the one-threaded message loop. It keeps the
// stack of windows (the main window at the bottom, at most a first-level view over it and a
// second-level view over that; each window's parent is the window right below it), the
// keyboard focus, the dispatch of messages to window tables, command routing, the paint
// pass, modal dialogs, and what hosts and tests observe. No toolkit is involved: a host
// (the Qt window, the headless driver) feeds input in and shows the surfaces.
//
// Usage sketch. A shell's window class declares its table and handlers:
//
//     class MainWindow : public kr::ui::Window {
//     public:
//         MainWindow(kr::AppState& state, Window* parent, std::string caption);
//         const kr::ui::DispatchTable& Table() const override { return kTable; }
//         static const kr::ui::DispatchTable kTable;
//     protected:
//         void CmOpenView(const kr::ui::Message& m); // buttons 1000..1009
//         void CmAbout();                            // command 12
//         void EvDestroy();
//     private:
//         static const kr::ui::DispatchEntry kEntries[];
//     };
//
//     // main_window.cpp (definitions of static members may name private handlers):
//     const kr::ui::DispatchEntry MainWindow::kEntries[] = {
//         kr::ui::OnCommandRange<&MainWindow::CmOpenView>(1000, 1009),
//         kr::ui::OnCommand<&MainWindow::CmAbout>(12),
//         kr::ui::OnDestroy<&MainWindow::EvDestroy>(),
//     };
//     constinit const kr::ui::DispatchTable MainWindow::kTable{&kr::ui::Window::kTable,
//                                                              kEntries};
//
//     // In the constructor: SetMenu(*kr::res::FindMenu("menum")); AddButton(1000, ...);
//     void MainWindow::CmAbout() { GetDesktop()->RunDialog(*this, "ABOUT"); }
//     void MainWindow::CmOpenView(const kr::ui::Message& m) {
//         GetDesktop()->Show(std::make_unique<RegressionAnalyzerWindow>(state_, this, ...));
//     }
//
// A view derived from MainWindow links its own table to MainWindow::kTable; its entries
// win, everything else is inherited. A handler may close its own window
// (GetDesktop()->Close(*this)); the object stays alive until the host call returns, but
// the handler should do nothing with it after that.
//
// A host drives the desktop:
//
//     kr::ui::Desktop desktop;
//     desktop.SetObserver(&host);            // stack, menu, surface, caption, button changes
//     desktop.SetDialogRunner(&host);        // modal dialogs
//     desktop.SetDialogSource(kr::res::FindDialog); // resource name -> template
//     desktop.Show(std::make_unique<MainWindow>(state, nullptr, "Kestrana ..."));
//     while (desktop.Running()) {
//         // one event: desktop.ClickButton(w, id), ChooseMenu(w, id), Click(w, x, y),
//         // CloseFromSystemMenu(w)
//         desktop.PaintPending();            // the damage arrives as SurfaceChanged
//     }
#pragma once

#include "platform/dialog.h"
#include "platform/window.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kr::ui {

// What a host hears: every change to what it shows is pushed here as it happens, and the
// host brings its widgets in line from these calls alone (the paint pass it runs after each
// input, PaintPending, draws and so reports the damage). Every callback has an empty default.
class DesktopObserver {
public:
    virtual ~DesktopObserver() = default;
    // A window was shown or destroyed; the top window or the focus may have changed.
    virtual void StackChanged() {}
    // Called before a destroyed window is freed; the reference is valid during the call.
    virtual void WindowDestroyed(Window& window) { (void)window; }
    // An item of window's menu changed state (id), or the whole menu was replaced (id 0).
    virtual void MenuChanged(Window& window, int id) {
        (void)window;
        (void)id;
    }
    // Pixels of window's surface within rect (client coordinates, not empty) were drawn: by
    // the paint pass or by a panel routine (a WindowDC).
    virtual void SurfaceChanged(Window& window, const gfx::Rect& rect) {
        (void)window;
        (void)rect;
    }
    // window's caption changed.
    virtual void CaptionChanged(Window& window) { (void)window; }
    // Push button id of window was enabled or disabled (Window::EnableButton).
    virtual void ButtonChanged(Window& window, int id) {
        (void)window;
        (void)id;
    }
};

// One recorded drawing pass: a paint of a window, or one WindowDC's lifetime (a panel draw).
struct PaintRecord {
    enum class Kind { Paint, Panel };
    Kind kind = Kind::Paint;
    const Window* window = nullptr;      // identity only; the window may be gone since
    std::string caption;                 // the window's caption at the time
    std::string className;               // the window's ClassName() at the time
    gfx::Rect clip;                      // the context's clip rectangle
    bool erased = false;                 // paint only: the class background was filled first
    std::vector<gfx::DrawEntry> entries; // the erase fill (if any) comes first
};

class Desktop {
public:
    using DialogSource = std::function<const DialogTemplate*(std::string_view name)>;

    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    void SetObserver(DesktopObserver* observer) { observer_ = observer; }
    void SetDialogRunner(DialogRunner* runner) { runner_ = runner; }
    void SetDialogSource(DialogSource source) { dialogSource_ = std::move(source); }

    // --- Windows -------------------------------------------------------------------------

    // Takes ownership, pushes the window on the stack, invalidates it whole with erase and
    // gives it the focus. The first window shown is the main window (its parent must be
    // nullptr); any later one must have the current top window as its parent. A window
    // that breaks that rule is refused (and freed): the result is nullptr.
    Window* Show(std::unique_ptr<Window> window);

    // Asks window.CanClose(), then destroys it. Returns whether it was destroyed.
    bool Close(Window& window);
    // Sends the window the Destroy message, destroys the windows it owns (those above it,
    // top first, each also getting Destroy), removes it. Destroying the main window ends the
    // loop. The focus goes to the parent of the window destroyed; the window uncovered is
    // invalidated whole with erase. A window not on the desktop is ignored.
    void Destroy(Window& window);

    // True from the main window's Show until its destruction.
    bool Running() const { return running_; }

    std::size_t WindowCount() const { return stack_.size(); }
    Window* WindowAt(std::size_t index) const; // 0 = main window; nullptr out of range
    Window* MainWindow() const { return WindowAt(0); }
    Window* Top() const;
    bool Contains(const Window* window) const;

    Window* Focus() const { return focus_; }
    void SetFocus(Window& window); // ignored for a window not on the desktop

    // --- Input from the host -------------------------------------------------------------
    // Each is ignored (returns false) unless window is the top window and enabled.

    // Pressing push button id: ignored if the window has no enabled button id. The window
    // takes the focus, then gets the Command. Returns whether a handler ran.
    bool ClickButton(Window& window, int id);
    // Choosing menu item id of window's own menu: only when the item exists and is enabled.
    // The command goes to that window (and up its parents when its table has no entry).
    bool ChooseMenu(Window& window, int id);
    // A left-button press at client (x, y), inside the client area: focus, then LButtonDown
    // to that window only.
    bool Click(Window& window, int x, int y);
    // Close from the system menu: only for a window with the system-menu style.
    bool CloseFromSystemMenu(Window& window);
    // Whether window currently accepts host input.
    bool AcceptsInput(const Window& window) const;

    // --- Messages from the program -------------------------------------------------------

    // Sends command id synchronously "to the main window": it is routed to the window
    // holding the focus and up its parents (the main window when nothing has the focus).
    // Returns whether some window handled it; an unhandled command has no effect.
    bool SendCommand(int id);
    // Delivers message to window's table alone. Returns whether a handler ran.
    bool Dispatch(Window& window, const Message& message);

    // --- Painting ------------------------------------------------------------------------

    bool PaintNeeded() const;
    // For every window with a pending region, bottom to top: fill the region with the class
    // brush when erase was asked, then Paint with a context clipped to the region. The
    // region is validated before Paint runs, so an invalidation made during Paint stays
    // pending for the next pass.
    void PaintPending();

    // --- Dialogs -------------------------------------------------------------------------

    // Runs a modal dialog over parent: every window on the desktop is disabled meanwhile
    // (the runner's dialog is modal in the host, so the host follows nothing of this), the
    // runner is asked, then each window gets back the state it had. Returns only when
    // the dialog has ended. With no runner the dialog ends at once as if cancelled.
    DialogEnd RunDialog(Window& parent, const DialogTemplate& dialog);
    // Looks name up with the dialog source; NotFound (and nothing shown) if it has none.
    DialogEnd RunDialog(Window& parent, std::string_view name);
    const std::vector<DialogRecord>& DialogsShown() const { return dialogs_; }
    // Asks a question of one line of text over parent, modal as RunDialog is (recorded in
    // DialogsShown under the name kTextQuestionName, ending Ok when answered). With no runner
    // it is cancelled at once: nothing.
    std::optional<std::string> Ask(Window& parent, const TextQuestion& question);
    static constexpr std::string_view kTextQuestionName = "TEXT QUESTION";

    // --- Draw recording ------------------------------------------------------------------

    // While on, each paint and each WindowDC is recorded as one PaintRecord.
    void SetRecording(bool on) { recording_ = on; }
    // The records since the last call, in the order the passes began. Not to be called
    // while a paint or a WindowDC is in progress.
    std::vector<PaintRecord> TakeDrawRecords();

private:
    friend class Window;
    friend class WindowDC;
    // Sends entries into one record's list; deque elements keep their addresses.
    struct Sink final : gfx::Recorder {
        explicit Sink(std::vector<gfx::DrawEntry>* out) : out_(out) {}
        void Record(const gfx::DrawEntry& entry) override { out_->push_back(entry); }
        std::vector<gfx::DrawEntry>* out_;
    };

    // A new record and its sink (nullptr while not recording).
    gfx::Recorder* BeginRecord(PaintRecord::Kind kind, Window& window, const gfx::Rect& clip,
                               bool erased);
    gfx::Recorder* BeginPanel(Window& window);
    void EndPanel(Window& window);
    void AddDamage(Window& window, const gfx::Rect& rect);
    void NotifyMenu(Window& window, int id);
    void NotifyCaption(Window& window);
    void NotifyButton(Window& window, int id);
    bool Route(Window* start, const Message& message);
    DialogEnd RunModal(Window& parent, const DialogTemplate& dialog, std::string_view name);
    // Every window disabled while `ask` runs, then each given back the state it had.
    void WithWindowsDisabled(const std::function<void()>& ask);
    void DestroyFrom(std::size_t index);
    void EndCall(); // frees windows destroyed during a dispatch once the outermost call ends

    struct Entry {
        std::unique_ptr<Window> window;
    };
    Entry* Find(const Window& window);
    const Entry* Find(const Window& window) const;

    std::vector<Entry> stack_; // bottom to top
    std::vector<std::unique_ptr<Window>> graveyard_;
    int callDepth_ = 0;
    Window* focus_ = nullptr;
    bool running_ = false;
    DesktopObserver* observer_ = nullptr;
    DialogRunner* runner_ = nullptr;
    DialogSource dialogSource_;
    std::vector<DialogRecord> dialogs_;
    bool recording_ = false;
    std::deque<PaintRecord> records_;
    std::deque<Sink> sinks_; // one per record
};

} // namespace kr::ui
