/*
 * Drives an AnalyzerApplication through its Desktop and keeps what its dialogs and drawing leave
 * behind. Button, menu, click, command and close calls go to the desktop and then through Collect,
 * which passes the new draw records to Keep, where the entry limit is applied. Paint does the same
 * around a paint pass and also copies the paints into lastPaint_. TakeRecords hands over the kept
 * records and starts the count again. Dialogs opened by a handler come back into Runner, which
 * shares the answer queue, the hook and the dialog list with the program.
 */
#include "hosts/headless/headless_program.h"

#include "app/view_catalog.h"
#include "core/view_modes.h"

#include <utility>

namespace kr {

// Answers each dialog with the next queued answer and records what it saw while it ran.
class HeadlessProgram::Runner final : public ui::DialogRunner {
public:
    explicit Runner(HeadlessProgram& program) : program_(program) {}

    // Runs inside the handler that asked for the dialog, so the enabled states are read here, at
    // the start, and not after the input call returns. The template is copied so that the record
    // does not depend on the caller's object.
    ui::DialogEnd Run(const ui::DialogTemplate& dialog, ui::Window& parent) override {
        HeadlessDialog seen;
        seen.name = dialog.name;
        seen.caption = dialog.caption;
        seen.dialog = std::make_shared<const ui::DialogTemplate>(dialog);
        seen.parent = &parent;
        seen.parentCaption = parent.Caption();
        seen.parentEnabled = parent.Enabled();
        const ui::Desktop& desktop = program_.Desktop();
        for (std::size_t i = 0; i < desktop.WindowCount(); ++i) {
            seen.windowsEnabled.push_back(desktop.WindowAt(i)->Enabled());
        }
        // The answer leaves the queue before the hook runs: one queued from within the hook goes
        // to a later dialog, not to this one.
        if (!program_.answers_.empty()) {
            seen.answer = program_.answers_.front();
            program_.answers_.pop_front();
        }
        if (program_.hook_) {
            program_.hook_(seen);
        }
        // Recorded after the hook, so LastDialog() called from the hook still gives an earlier
        // dialog, or nullptr during the first.
        program_.dialogs_.push_back(seen);
        return seen.answer;
    }

private:
    HeadlessProgram& program_;
};

HeadlessProgram::HeadlessProgram() : HeadlessProgram(DefaultViewCatalog()) {}

HeadlessProgram::HeadlessProgram(HeadlessRecording recording)
    : HeadlessProgram(DefaultViewCatalog(), nullptr, nullptr, recording) {}

HeadlessProgram::HeadlessProgram(DrawData data, HeadlessRecording recording)
    : HeadlessProgram(DefaultViewCatalog(), nullptr, nullptr, recording, std::move(data)) {}

// Members are initialised in the order the class declares them, so runner_ and recording_ exist
// before app_. Runner just stores the reference to this unfinished object and must not use it yet.
HeadlessProgram::HeadlessProgram(ViewCatalog catalog, std::unique_ptr<Clock> clock,
                                 std::unique_ptr<RandomSource> random, HeadlessRecording recording,
                                 DrawData data)
    : runner_(std::make_unique<Runner>(*this)), recording_(recording),
      app_(std::make_unique<AnalyzerApplication>(std::move(catalog), std::move(data),
                                                 std::move(clock), std::move(random))) {
    ui::Desktop& desktop = app_->Desktop();
    // The runner and the recording switch are set before InitMainWindow, so that dialogs and
    // drawing during start-up already go through them.
    desktop.SetDialogRunner(runner_.get());
    desktop.SetRecording(recording_.on);
    app_->InitMainWindow();
    Paint();
}

// The application goes first: its windows may still run dialogs through the runner.
HeadlessProgram::~HeadlessProgram() {
    app_.reset();
}

bool HeadlessProgram::PressButton(int id) {
    ui::Window* top = Top();
    // A handler may close the window it was called on, so top is not used again after the click.
    const bool handled = top != nullptr && app_->Desktop().ClickButton(*top, id);
    Collect();
    return handled;
}

bool HeadlessProgram::ChooseMenu(int id) {
    ui::Window* top = Top();
    const bool handled = top != nullptr && app_->Desktop().ChooseMenu(*top, id);
    Collect();
    return handled;
}

bool HeadlessProgram::Click(int x, int y) {
    ui::Window* top = Top();
    const bool handled = top != nullptr && app_->Desktop().Click(*top, x, y);
    Collect();
    return handled;
}

bool HeadlessProgram::Send(int id) {
    const bool handled = app_->Desktop().SendCommand(id);
    Collect();
    return handled;
}

bool HeadlessProgram::CloseFromSystemMenu() {
    ui::Window* top = Top();
    const bool handled = top != nullptr && app_->Desktop().CloseFromSystemMenu(*top);
    Collect();
    return handled;
}

void HeadlessProgram::Uncover() {
    if (ui::Window* top = Top()) {
        top->InvalidateAll(true);
    }
}

void HeadlessProgram::Paint() {
    Collect(); // anything drawn before belongs to the earlier steps
    app_->Desktop().PaintPending();
    std::vector<ui::PaintRecord> records = app_->Desktop().TakeDrawRecords();
    // Copied before Keep takes the records, so lastPaint_ holds the whole pass even when the limit
    // cuts or drops records from pending_.
    lastPaint_.clear();
    for (const ui::PaintRecord& record : records) {
        if (record.kind == ui::PaintRecord::Kind::Paint) {
            lastPaint_.push_back(record);
        }
    }
    Keep(std::move(records));
}

void HeadlessProgram::Collect() {
    Keep(app_->Desktop().TakeDrawRecords());
}

void HeadlessProgram::Keep(std::vector<ui::PaintRecord> records) {
    for (ui::PaintRecord& record : records) {
        // pendingEntries_ never exceeds maxEntries, so this unsigned subtraction cannot wrap. With
        // a limit of 10 and 8 held, a record of 5 keeps its first 2 entries and adds 3 to
        // cutEntries_; the next record finds no room and is dropped whole.
        const std::size_t room = recording_.maxEntries - pendingEntries_;
        if (room == 0) {
            cutEntries_ += record.entries.size();
            continue;
        }
        if (record.entries.size() > room) {
            cutEntries_ += record.entries.size() - room;
            record.entries.resize(room);
        }
        pendingEntries_ += record.entries.size();
        pending_.push_back(std::move(record));
    }
}

void HeadlessProgram::AnswerNextDialog(ui::DialogEnd end) {
    answers_.push_back(end);
}

bool HeadlessProgram::Running() const {
    return app_->Desktop().Running();
}

AppState& HeadlessProgram::State() {
    return app_->State();
}

const AppState& HeadlessProgram::State() const {
    return app_->State();
}

ui::Desktop& HeadlessProgram::Desktop() {
    return app_->Desktop();
}

const ui::Desktop& HeadlessProgram::Desktop() const {
    return app_->Desktop();
}

MainWindow* HeadlessProgram::Main() const {
    // The cast gives nullptr both when there is no main window and when it is not a MainWindow.
    return dynamic_cast<MainWindow*>(app_->Desktop().MainWindow());
}

ui::Window* HeadlessProgram::Top() const {
    return app_->Desktop().Top();
}

HeadlessWindow HeadlessProgram::Describe(const ui::Window& window, const ui::Window* focus) {
    HeadlessWindow out;
    out.window = &window;
    out.className = std::string(window.ClassName());
    const auto* view = dynamic_cast<const MainWindow*>(&window);
    out.mode = view != nullptr ? ModeNumber(view->Mode()) : -1;
    out.caption = window.Caption();
    out.enabled = window.Enabled();
    out.focused = focus == &window;
    for (const ui::PushButton& b : window.Buttons()) {
        out.buttons.push_back({b.id, b.text, b.rect, b.enabled});
    }
    out.menu = FlattenMenu(window.GetMenu());
    return out;
}

std::vector<HeadlessWindow> HeadlessProgram::Windows() const {
    std::vector<HeadlessWindow> out;
    const ui::Desktop& desktop = app_->Desktop();
    for (std::size_t i = 0; i < desktop.WindowCount(); ++i) {
        out.push_back(Describe(*desktop.WindowAt(i), desktop.Focus()));
    }
    return out;
}

// Points into dialogs_, so the next recorded dialog may leave it dangling; copy what must last
// longer.
const HeadlessDialog* HeadlessProgram::LastDialog() const {
    return dialogs_.empty() ? nullptr : &dialogs_.back();
}

std::vector<ui::PaintRecord> HeadlessProgram::TakeRecords() {
    // Collect runs before the reset, so records still waiting in the desktop count against the old
    // limit and are returned now. Both counters must be cleared together with pending_, or Keep
    // would work out the wrong room.
    Collect();
    pendingEntries_ = 0;
    cutEntries_ = 0;
    return std::exchange(pending_, {});
}

std::size_t HeadlessProgram::CutEntries() {
    Collect();
    return cutEntries_;
}

const gfx::Surface& HeadlessProgram::TopSurface() const {
    // Static, because the function returns a reference that must outlive the call.
    static const gfx::Surface kNone;
    const ui::Window* top = Top();
    return top != nullptr ? top->Surface() : kNone;
}

namespace {

void Flatten(const ui::Menu& menu, const std::vector<ui::MenuItem>& items,
             std::vector<HeadlessMenuItem>& out) {
    for (const ui::MenuItem& item : items) {
        // An item with a positive id is a command and is listed without looking at its children.
        // Any other item is replaced by its children, in place, to any depth; one without
        // children, such as a separator, adds nothing.
        if (item.id > 0) {
            out.push_back({item.id, item.text, menu.IsEnabled(item.id)});
        } else {
            Flatten(menu, item.children, out);
        }
    }
}

} // namespace

std::vector<HeadlessMenuItem> FlattenMenu(const ui::Menu& menu) {
    std::vector<HeadlessMenuItem> out;
    Flatten(menu, menu.Items(), out);
    return out;
}

} // namespace kr
