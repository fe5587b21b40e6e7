// The desktop: window stack, focus, dispatch and routing, paint pass, dialogs, recording.
#include "platform/desktop.h"

#include <algorithm>
#include <utility>

namespace kr::ui {

namespace {

// Counts nested calls into the desktop so that windows destroyed by a handler are freed only
// after the outermost call has returned (the handler's own object must outlive it).
class CallScope {
public:
    // depth is the desktop's own counter, shared by all its scopes. A button click opens one scope
    // in ClickButton (depth 1) and another in Dispatch (depth 2); atEnd runs when the first one
    // closes and the count is back at 0.
    explicit CallScope(int& depth, std::function<void()> atEnd)
        : depth_(depth), atEnd_(std::move(atEnd)) {
        ++depth_;
    }
    ~CallScope() {
        if (--depth_ == 0) {
            atEnd_();
        }
    }
    // A copy would count down a second time for a single count up.
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    int& depth_;
    std::function<void()> atEnd_;
};

} // namespace

Desktop::~Desktop() {
    // Windows are freed top first, without messages: the program is over.
    while (!stack_.empty()) {
        // Popping one at a time fixes the order, so an owned window goes before its owner.
        stack_.pop_back();
    }
}

// Compares addresses and reads nothing from the window itself.
Desktop::Entry* Desktop::Find(const Window& window) {
    for (Entry& entry : stack_) {
        if (entry.window.get() == &window) {
            return &entry;
        }
    }
    return nullptr;
}

const Desktop::Entry* Desktop::Find(const Window& window) const {
    for (const Entry& entry : stack_) {
        if (entry.window.get() == &window) {
            return &entry;
        }
    }
    return nullptr;
}

// Index 0 is the bottom of the stack, the first window shown; an index past the end gives nullptr.
Window* Desktop::WindowAt(std::size_t index) const {
    return index < stack_.size() ? stack_[index].window.get() : nullptr;
}

Window* Desktop::Top() const {
    return stack_.empty() ? nullptr : stack_.back().window.get();
}

bool Desktop::Contains(const Window* window) const {
    return window != nullptr && Find(*window) != nullptr;
}

void Desktop::SetFocus(Window& window) {
    // Setting the focus to the window that already has it tells the observer nothing.
    if (Contains(&window) && focus_ != &window) {
        focus_ = &window;
        if (observer_ != nullptr) {
            observer_->StackChanged();
        }
    }
}

Window* Desktop::Show(std::unique_ptr<Window> window) {
    if (window == nullptr || Contains(window.get())) {
        return nullptr;
    }
    const bool first = stack_.empty();
    // The first window must have no parent and each later one must name the current top as its
    // parent. The stack is therefore a chain of owners, each window's parent lying right below it;
    // DestroyFrom relies on this when it treats everything above an index as owned.
    if (first ? window->Parent() != nullptr : window->Parent() != Top()) {
        return nullptr;
    }
    // Taken before the move below, which leaves window empty.
    Window* shown = window.get();
    shown->desktop_ = this;
    stack_.push_back(Entry{std::move(window)});
    if (first) {
        running_ = true;
    }
    shown->InvalidateAll(true);
    focus_ = shown;
    if (observer_ != nullptr) {
        observer_->StackChanged();
    }
    return shown;
}

bool Desktop::Close(Window& window) {
    // CanClose can refuse here. Destroy does not ask it, so calling Destroy directly closes the
    // window regardless.
    if (!Contains(&window) || !window.CanClose()) {
        return false;
    }
    Destroy(window);
    return true;
}

void Desktop::Destroy(Window& window) {
    // The destroying_ test ends the recursion when a Destroy handler destroys its own window
    // again.
    if (!Contains(&window) || window.destroying_) {
        return;
    }
    // Keeps the window object alive until the handler has returned and the stack is in order, even
    // when Destroy is the outermost call.
    CallScope scope(callDepth_, [this] { EndCall(); });
    window.destroying_ = true;
    Dispatch(window, Message{MessageKind::Destroy});
    // The Destroy handler may itself have destroyed windows; look the window up again.
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        if (stack_[i].window.get() == &window) {
            DestroyFrom(i);
            break;
        }
    }
}

void Desktop::DestroyFrom(std::size_t index) {
    // The window at index has had its Destroy message from the caller; the ones above it get
    // theirs here. With the stack A, B, C, D and index 1, D goes first, then C, then B, and A is
    // left on top.
    Window* parent = stack_[index].window->Parent();
    // The owned windows, top first, each told before it goes.
    while (stack_.size() > index + 1) {
        Window& owned = *stack_.back().window;
        // Already set when this runs inside the owned window's own Destroy handler, which must not
        // be told twice.
        if (!owned.destroying_) {
            owned.destroying_ = true;
            Dispatch(owned, Message{MessageKind::Destroy});
        }
        if (stack_.size() <= index + 1 || stack_.back().window.get() != &owned) {
            continue; // its handler changed the stack; start over from the new top
        }
        if (observer_ != nullptr) {
            observer_->WindowDestroyed(owned);
        }
        owned.desktop_ = nullptr;
        // Moved aside and not freed, because a handler of this window may still be running further
        // up the call chain. EndCall frees it.
        graveyard_.push_back(std::move(stack_.back().window));
        stack_.pop_back();
    }
    // A handler above may have destroyed a window further down, which takes this one along; then
    // nothing is left to do.
    if (index >= stack_.size()) {
        return;
    }
    Window& gone = *stack_[index].window;
    if (observer_ != nullptr) {
        observer_->WindowDestroyed(gone);
    }
    gone.desktop_ = nullptr;
    graveyard_.push_back(std::move(stack_[index].window));
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));

    // The focus moves when its window has gone, or when there was none: to the parent if it is
    // still here, else to the top, which is nullptr for an empty stack.
    if (!Contains(focus_)) {
        focus_ = Contains(parent) ? parent : Top();
    }
    // The program runs as long as a window is left. Otherwise the new top is marked to be redrawn
    // whole, background included.
    if (stack_.empty()) {
        running_ = false;
    } else {
        Top()->InvalidateAll(true);
    }
    if (observer_ != nullptr) {
        observer_->StackChanged();
    }
}

void Desktop::EndCall() {
    graveyard_.clear();
}

// Input reaches the top window alone, and not while a dialog is being asked, since
// WithWindowsDisabled has switched it off.
bool Desktop::AcceptsInput(const Window& window) const {
    return !stack_.empty() && stack_.back().window.get() == &window && window.Enabled();
}

bool Desktop::ClickButton(Window& window, int id) {
    if (!AcceptsInput(window)) {
        return false;
    }
    const PushButton* button = window.FindButton(id);
    if (button == nullptr || !button->enabled) {
        return false;
    }
    // Opened before the command is routed, so that window survives a handler that destroys it.
    CallScope scope(callDepth_, [this] { EndCall(); });
    SetFocus(window);
    return Route(&window, Message{MessageKind::Command, id});
}

bool Desktop::ChooseMenu(Window& window, int id) {
    if (!AcceptsInput(window) || !window.GetMenu().IsEnabled(id)) {
        return false;
    }
    CallScope scope(callDepth_, [this] { EndCall(); });
    // Unlike a button click, a menu choice leaves the focus where it is.
    return Route(&window, Message{MessageKind::Command, id});
}

bool Desktop::Click(Window& window, int x, int y) {
    if (!AcceptsInput(window) || !window.ClientRect().Contains(x, y)) {
        return false;
    }
    CallScope scope(callDepth_, [this] { EndCall(); });
    SetFocus(window);
    // A click goes to this window alone; it is not passed on to the parents as a command is.
    return Dispatch(window, Message{MessageKind::LButtonDown, 0, x, y});
}

bool Desktop::CloseFromSystemMenu(Window& window) {
    if (!AcceptsInput(window) || !window.HasStyle(kStyleSysMenu)) {
        return false;
    }
    CallScope scope(callDepth_, [this] { EndCall(); });
    // CanClose still has its say, so the result can be false.
    return Close(window);
}

bool Desktop::SendCommand(int id) {
    if (stack_.empty()) {
        return false;
    }
    CallScope scope(callDepth_, [this] { EndCall(); });
    // Does not ask AcceptsInput, so a command sent this way also reaches disabled windows. It
    // starts at the focus and climbs to the first window with a handler for it.
    return Route(focus_ != nullptr ? focus_ : MainWindow(), Message{MessageKind::Command, id});
}

bool Desktop::Route(Window* start, const Message& message) {
    for (Window* w = start; w != nullptr && Contains(w); w = w->Parent()) {
        // Dispatch returns false only when no handler ran, so the stack is unchanged whenever the
        // loop moves on to the parent.
        if (Dispatch(*w, message)) {
            return true;
        }
    }
    return false;
}

bool Desktop::Dispatch(Window& window, const Message& message) {
    const DispatchEntry* entry = Lookup(window.Table(), message);
    if (entry == nullptr) {
        return false;
    }
    CallScope scope(callDepth_, [this] { EndCall(); });
    entry->handler(window, message);
    // True says that a handler was found and has run, not what it did.
    return true;
}

bool Desktop::PaintNeeded() const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [](const Entry& e) { return !e.window->InvalidRect().Empty(); });
}

void Desktop::PaintPending() {
    CallScope scope(callDepth_, [this] { EndCall(); });
    // Index loop: a Paint may not change the stack, but if it does we must not walk freed
    // entries.
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        Window& window = *stack_[i].window;
        const gfx::Rect clip = window.InvalidRect().Intersect(window.ClientRect());
        const bool erase = window.EraseNeeded();
        // Coming first, it lets an invalidation made by Paint itself stand for the next pass;
        // afterwards it would wipe that out.
        window.Validate(); // as the platform's begin-paint does, before the paint runs
        if (clip.Empty()) {
            continue;
        }
        gfx::Recorder* recorder = BeginRecord(PaintRecord::Kind::Paint, window, clip, erase);
        {
            gfx::DeviceContext dc(window.Surface(), clip, recorder);
            if (erase) {
                dc.FillRect(clip, window.ClassBrush());
            }
            window.Paint(dc);
        }
        AddDamage(window, clip); // not when Paint destroyed the window
    }
}

void Desktop::AddDamage(Window& window, const gfx::Rect& rect) {
    // Damage outside the client area is cut off, and if nothing remains the observer is not
    // called.
    const gfx::Rect clipped = rect.Intersect(window.ClientRect());
    if (observer_ != nullptr && !clipped.Empty() && Contains(&window)) {
        observer_->SurfaceChanged(window, clipped);
    }
}

void Desktop::NotifyMenu(Window& window, int id) {
    if (observer_ != nullptr && Contains(&window)) {
        observer_->MenuChanged(window, id);
    }
}

void Desktop::NotifyCaption(Window& window) {
    if (observer_ != nullptr && Contains(&window)) {
        observer_->CaptionChanged(window);
    }
}

void Desktop::NotifyButton(Window& window, int id) {
    if (observer_ != nullptr && Contains(&window)) {
        observer_->ButtonChanged(window, id);
    }
}

gfx::Recorder* Desktop::BeginRecord(PaintRecord::Kind kind, Window& window, const gfx::Rect& clip,
                                    bool erased) {
    // Without recording the result is nullptr, which callers must expect.
    if (!recording_) {
        return nullptr;
    }
    records_.push_back(PaintRecord{
        kind, &window, window.Caption(), std::string(window.ClassName()), clip, erased, {}});
    // The recorder keeps a pointer to the entries of the record just added, so records_ must leave
    // its elements in place as it grows.
    sinks_.emplace_back(&records_.back().entries);
    return &sinks_.back();
}

gfx::Recorder* Desktop::BeginPanel(Window& window) {
    return BeginRecord(PaintRecord::Kind::Panel, window, window.ClientRect(), false);
}

void Desktop::EndPanel(Window& window) {
    AddDamage(window, window.ClientRect());
}

std::vector<PaintRecord> Desktop::TakeDrawRecords() {
    std::vector<PaintRecord> out(std::make_move_iterator(records_.begin()),
                                 std::make_move_iterator(records_.end()));
    records_.clear();
    // The recorders point into the records just moved out, so they go too. One obtained from
    // BeginPanel must not be used after this call.
    sinks_.clear();
    return out;
}

DialogEnd Desktop::RunDialog(Window& parent, const DialogTemplate& dialog) {
    return RunModal(parent, dialog, dialog.name);
}

DialogEnd Desktop::RunModal(Window& parent, const DialogTemplate& dialog, std::string_view name) {
    CallScope scope(callDepth_, [this] { EndCall(); });
    dialogs_.push_back(DialogRecord{std::string(name), dialog.caption, &parent, DialogEnd::Cancel});
    // An index and not a reference, because a dialog opened from within this one adds to dialogs_
    // as well. If this one is 0 and the inner one 1, the result below still lands in 0.
    const std::size_t record = dialogs_.size() - 1;
    DialogEnd end = DialogEnd::Cancel;
    // With no runner the dialog ends as Cancel.
    WithWindowsDisabled([&] { end = runner_ != nullptr ? runner_->Run(dialog, parent) : end; });
    dialogs_[record].end = end;
    return end;
}

std::optional<std::string> Desktop::Ask(Window& parent, const TextQuestion& question) {
    CallScope scope(callDepth_, [this] { EndCall(); });
    dialogs_.push_back(DialogRecord{std::string(kTextQuestionName), question.caption, &parent,
                                    DialogEnd::Cancel});
    const std::size_t record = dialogs_.size() - 1;
    std::optional<std::string> answer;
    WithWindowsDisabled([&] {
        if (runner_ != nullptr) {
            answer = runner_->Ask(question, parent);
        }
    });
    // An empty text is still an answer and counts as Ok; only a missing one is Cancel.
    dialogs_[record].end = answer ? DialogEnd::Ok : DialogEnd::Cancel;
    return answer;
}

void Desktop::WithWindowsDisabled(const std::function<void()>& ask) {
    // Disable every window, remembering each one's state.
    std::vector<std::pair<Window*, bool>> saved;
    for (Entry& entry : stack_) {
        Window& w = *entry.window;
        // The state is kept per call, so nesting works out: an inner dialog finds every window
        // disabled and puts that back, and the outer one then restores the first state.
        saved.emplace_back(&w, w.Enabled());
        w.SetEnabled(false);
    }

    ask();

    for (auto& [w, wasEnabled] : saved) {
        // A window may have gone while ask ran. Both callers hold a CallScope, so its object still
        // exists and no new window can have taken its address.
        if (Contains(w)) {
            w->SetEnabled(wasEnabled);
        }
    }
}

DialogEnd Desktop::RunDialog(Window& parent, std::string_view name) {
    // Having no dialog source is treated like an unknown name: the request is still logged, with
    // an empty caption, and no window is disabled.
    const DialogTemplate* dialog = dialogSource_ ? dialogSource_(name) : nullptr;
    if (dialog == nullptr) {
        dialogs_.push_back(DialogRecord{std::string(name), {}, &parent, DialogEnd::NotFound});
        return DialogEnd::NotFound;
    }
    return RunModal(parent, *dialog, name);
}

} // namespace kr::ui
