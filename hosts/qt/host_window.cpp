// The Qt window that shows the desktop (see host_window.h). Sections, in order: help, date
// keys and the title bar (ShowHelp .. QuitProgram); following what the desktop pushes, its
// stack, drawn pixels, captions, menus and buttons (StackChanged .. Sync); input handed to
// the desktop (AfterInput .. End); importing a dropped or chosen results file
// (SetImportHandler .. dropEvent); closing, and the modal dialogs (closeEvent, Run); the
// context menu and its exports.
#include "hosts/qt/host_window.h"

#include "hosts/qt/button_focus.h"
#include "hosts/qt/button_tip.h"
#include "hosts/qt/dialog_help.h"
#include "hosts/qt/surface_view.h"
#include "hosts/qt/zoomed_font.h"
#include "platform/dialog_layout.h"
#include "app/hover_text.h"
#include "shell/help_dialogs.h"
#include "shell/main_window.h"
#include "core/commands.h"
#include "shell/view_navigation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace kr::qt {
namespace {

// The one local file a drag carries; empty for anything else (several files, a remote URL,
// text).
QString DroppedFile(const QMimeData* data) {
    // The count is checked before front() is taken, which an empty list does not allow. An empty
    // result means "no file" to the drag and drop handlers, so they refuse the drag.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// An action shows its item's state as the menu model holds it: enabled or grayed, and a
// check mark where the item carries one (only then is it checkable, so an unmarked item
// looks as before).
void MirrorItem(QAction& action, const ui::Menu& menu, int id) {
    action.setEnabled(menu.IsEnabled(id));
    const bool checked = menu.IsChecked(id);
    action.setCheckable(checked);
    action.setChecked(checked);
}

// Our texts are data: an '&' is shown as such, never taken for a mnemonic marker.
QString DisplayText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The window registers itself with the desktop as observer and as dialog runner, and the
// destructor takes both back, so the desktop must outlive this object. No page is built here: that
// is left to Rebuild, which AfterInput calls when a rebuild is marked.
HostWindow::HostWindow(ui::Desktop& desktop, int zoom, IconLookup icons)
    : desktop_(desktop), zoom_(DeviceZoom(zoom, devicePixelRatioF())), icons_(std::move(icons)) {
    ZoomFont(*this, zoom_); // the menu bar and the buttons read at the surface's zoom
    desktop_.SetObserver(this);
    desktop_.SetDialogRunner(this);
    menuBar()->setNativeMenuBar(false); // the bar belongs inside the window, as drawn
    ZoomMenuBar(*menuBar(), zoom_);
    // The window is exactly the menu bar over the client area; the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] { LeaveShownView(); });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, [this] { QuitProgram(); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(); });
    typedClock_.start();
    typedPause_ = new QTimer(this);
    typedPause_->setSingleShot(true);
    typedPause_->setTimerType(Qt::PreciseTimer);
    // The view or the dialog state may have changed since the timer was armed, so the test is made
    // again here. A half-typed number is then dropped instead of reaching a view that takes none.
    connect(typedPause_, &QTimer::timeout, this, [this] {
        if (!TakesTypedNumbers()) {
            typed_.Clear();
            return;
        }
        const TypedNumber::Millis now = typedClock_.elapsed();
        SendTypedNumber(typed_.Poll(now));
        ArmTypedPause(now); // a timer that came early waits for the rest
    });
    auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(goTo, &QShortcut::activated, this, [this] { GoToDate(); });
    auto* statistics = new QShortcut(StatisticsKey(), this);
    connect(statistics, &QShortcut::activated, this, [this] { OpenStatistics(); });
    const std::pair<Qt::Key, DateKey> dateKeys[] = {{Qt::Key_Left, DateKey::Left},
                                                   {Qt::Key_Right, DateKey::Right},
                                                   {Qt::Key_PageUp, DateKey::PageUp},
                                                   {Qt::Key_PageDown, DateKey::PageDown}};
    for (const auto& entry : dateKeys) {
        auto* shortcut = new QShortcut(QKeySequence(entry.first), this);
        // Copied out of the array, and captured by value below, because the lambda runs long after
        // the loop has ended.
        const DateKey key = entry.second;
        connect(shortcut, &QShortcut::activated, this, [this, key] { PressDateKey(key); });
    }
}

// Tries the shown view's own help command first, and falls back to opening a Help menu. Returns
// false when there is nothing to show or a dialog is running; F1 inside a dialog comes through
// ShowHelpInDialog instead.
bool HostWindow::ShowHelp() {
    if (shown_ == nullptr || ended_ || inDialog_) {
        return false;
    }
    const int help = HelpCommandOf(*shown_);
    if (help != 0) {
        return ChooseMenu(help);
    }
    // The main window's Help menu holds the help of every view: F1 opens it, to pick one.
    for (QMenuBar* bar : {rightBar_, menuBar()}) {
        // The right-hand bar exists only when the menu has a right-aligned item, so its pointer
        // may be null here. It is searched first, before the main bar.
        if (bar == nullptr) {
            continue;
        }
        for (QAction* action : bar->actions()) {
            if (action->menu() != nullptr && action->text() == QStringLiteral("Help")) {
                bar->setActiveAction(action);
                return true;
            }
        }
    }
    return false;
}

bool HostWindow::ShowHelpInDialog(ui::Window& behind, std::string_view dialogName) {
    // Unlike ShowHelp this does not refuse while inDialog_ is set, since it is called from the F1
    // key of a running dialog. A result of 0 stands for "no help", and so does an ended desktop.
    const int help = ended_ ? 0 : HelpCommandInDialog(behind, dialogName);
    if (help == 0) {
        return false;
    }
    ShowDialogForCommand(behind, help);
    return true;
}

bool HostWindow::PressDateKey(DateKey key) {
    if (shown_ == nullptr || ended_ || inDialog_) {
        return false;
    }
    // The key is turned into the id of a button and pressed through PressButton, so it takes the
    // same path as a mouse click. An id of 0 means that the view has no button for this key.
    const int button = ButtonForDateKey(*shown_, key);
    return button != 0 && PressButton(button);
}

QString HostWindow::HoverText(int x, int y) const {
    // dynamic_cast of a null pointer gives null, so this one test covers both "no window shown"
    // and "a window of another kind".
    const auto* view = dynamic_cast<const MainWindow*>(shown_);
    if (view == nullptr || ended_ || inDialog_) {
        return {};
    }
    const std::optional<std::string> text = HoverTextOf(view->State(), view->App().Store().History(), x, y);
    return text ? QString::fromStdString(WrapHoverText(*text, kHoverTipWidth)) : QString();
}

bool HostWindow::ShowHoverText(int x, int y) {
    const QString text = HoverText(x, y);
    if (view_ == nullptr || text.isEmpty()) {
        // Takes down a tip left from an earlier point, which would otherwise go on describing a
        // place the pointer has left.
        QToolTip::hideText();
        return false;
    }
    // The surface point is widened to a one-pixel rectangle, from x to x + 1, because WidgetRect
    // converts rectangles; the tip is anchored at the middle of the result.
    const QPoint at = view_->WidgetRect(gfx::Rect{x, y, x + 1, y + 1}).center();
    QToolTip::showText(view_->mapToGlobal(at), text, view_);
    return true;
}

bool HostWindow::GoToDate() {
    if (shown_ == nullptr || ended_ || inDialog_) {
        return false;
    }
    // Only the date views have the command; anywhere else nothing handles it.
    const bool handled =
        desktop_.Dispatch(*shown_, ui::Message{ui::MessageKind::Command, cmGoToDate, 0, 0});
    // Runs whether or not the command was handled, as the other input methods do, so that state
    // the dispatch changed is shown.
    AfterInput();
    return handled;
}

bool HostWindow::TakesTypedNumbers() const {
    // The first command of the typed-number range is asked about in place of the whole range.
    // SendTypedNumber relies on the same numbering.
    return shown_ != nullptr && !ended_ && !inDialog_ && shown_->Enabled() &&
           ViewTakesCommand(*shown_, cmTypedNumberFirst);
}

bool HostWindow::TypeEntryKey(int digit) {
    if (!TakesTypedNumbers()) {
        // Digits typed before the view stopped taking numbers must not join with digits typed
        // later, so the unfinished number is thrown away.
        typed_.Clear();
        return false;
    }
    const TypedNumber::Millis now = typedClock_.elapsed();
    // A negative digit stands for the Enter key. The time is read once and used both for the key
    // and for the timer, so the pause is measured from the same moment.
    SendTypedNumber(digit < 0 ? typed_.Enter(now) : typed_.Digit(digit, now));
    ArmTypedPause(now);
    return true;
}

void HostWindow::ArmTypedPause(TypedNumber::Millis now) {
    if (const std::optional<TypedNumber::Millis> deadline = typed_.Deadline()) {
        // The timer gets what is left until the deadline: with a deadline at 5000 and now at 4700
        // it runs for 300 ms. A deadline already past gives 0, which fires at the next turn of the
        // event loop instead of passing a negative interval.
        typedPause_->start(static_cast<int>(std::max<TypedNumber::Millis>(*deadline - now, 0)));
    } else {
        typedPause_->stop();
    }
}

void HostWindow::SendTypedNumber(std::optional<int> number) {
    // An empty number means that nothing is complete yet, for instance after a first digit that
    // may still be followed by another. The caller then arms the timer and waits.
    if (!number || shown_ == nullptr || ended_) {
        return;
    }
    // Commands are numbered from 1: the number 1 sends cmTypedNumberFirst itself, and 7 sends
    // cmTypedNumberFirst + 6.
    desktop_.Dispatch(*shown_,
                      ui::Message{ui::MessageKind::Command, cmTypedNumberFirst - 1 + *number, 0, 0});
    AfterInput();
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Qt numbers the digit keys consecutively, so subtracting Key_0 below gives the digit itself:
    // Key_7 becomes 7.
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The keypad bit is masked out so that digits and Enter on the numeric keypad count as plain
    // keys. Other modifiers still disqualify a key: Ctrl+5 goes on to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (digit || enter) && TypeEntryKey(digit ? key - Qt::Key_0 : -1)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

Qt::WindowFlags HostWindow::TitleBarFlags(ui::Window& shown) {
    // CustomizeWindowHint switches off the default set of title bar hints, so the bar gets just
    // what is named here. The maximize button is left out, in keeping with the fixed size of the
    // window.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (shown.HasStyle(ui::kStyleMinimizeBox)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

void HostWindow::ApplyTitleBar() {
    const Qt::WindowFlags flags = TitleBarFlags(*shown_);
    if (windowFlags() == flags) {
        return;
    }
    // Once the native window exists, its flags change in place: QWidget::setWindowFlags would
    // make a new one, hidden, losing the focus and the place on the screen.
    if (QWindow* native = windowHandle(); native != nullptr) {
        // Two steps are needed: overrideWindowFlags records the flags in the widget without
        // touching the native window, and setFlags then changes the native one. The record is what
        // the comparison at the top of this method sees next time.
        overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

bool HostWindow::LeaveShownView() {
    if (shown_ == nullptr || ended_ || inDialog_) {
        return false;
    }
    const int exit = LeaveButtonOf(*shown_);
    return exit != 0 && PressButton(exit);
}

bool HostWindow::QuitProgram() {
    ui::Window* main = desktop_.MainWindow();
    // The order of the tests matters. The question about unsaved work is asked only when the
    // window could close at all, and the desktop's Close is reached only after the user has
    // agreed.
    if (ended_ || inDialog_ || main == nullptr || !ConfirmLosingUnsavedWork() ||
        !desktop_.Close(*main)) {
        return false;
    }
    AfterInput(); // the desktop has stopped: End() closes the window
    return true;
}

HostWindow::~HostWindow() {
    // The desktop lives on after this window and would otherwise call into a destroyed observer or
    // dialog runner.
    desktop_.SetObserver(nullptr);
    desktop_.SetDialogRunner(nullptr);
}

QPushButton* HostWindow::Button(int id) const {
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id) {
            return button;
        }
    }
    return nullptr;
}

std::vector<QAction*> HostWindow::Actions(int id) const {
    std::vector<QAction*> found;
    for (const MenuAction& entry : actions_) {
        // One command id may belong to several menu items, so the search goes on after a match;
        // entries whose action is null are passed over.
        if (entry.id == id && entry.action) {
            found.push_back(entry.action);
        }
    }
    return found;
}

void HostWindow::StackChanged() {
    // Only marks the work. Rebuild runs later from AfterInput, so the widgets are not replaced
    // while the desktop is still inside the call that changed its stack, and several changes
    // during one input cost one rebuild.
    rebuildNeeded_ = true;
}

void HostWindow::WindowDestroyed(ui::Window& window) {
    if (&window == shown_) {
        // The surface goes with the window; the view must not paint from it again.
        if (view_ != nullptr) {
            view_->SetSurface(nullptr);
        }
        // With the pointer cleared, input methods refuse and notifications match no window until
        // Rebuild takes the desktop's new top window.
        shown_ = nullptr;
        rebuildNeeded_ = true;
    }
}

void HostWindow::SurfaceChanged(ui::Window& window, const gfx::Rect& rect) {
    // A covered window's damage is dropped: it is shown whole when it comes to the top.
    if (&window == shown_ && view_ != nullptr) {
        view_->InvalidateSurfaceRect(rect);
    }
}

void HostWindow::CaptionChanged(ui::Window& window) {
    // Changes of a covered window can be ignored here, because Rebuild reads the caption again
    // when that window comes to the top. ButtonChanged rests on the same rule for button states.
    if (&window == shown_) {
        setWindowTitle(QString::fromStdString(window.Caption()));
    }
}

void HostWindow::ButtonChanged(ui::Window& window, int id) {
    if (&window == shown_) {
        RefreshButton(id);
    }
}

void HostWindow::MenuChanged(ui::Window& window, int id) {
    if (&window != shown_) {
        return; // a covered window's menu is mirrored when it is shown again
    }
    if (id == 0) {
        rebuildNeeded_ = true; // the whole menu was replaced
        return;
    }
    const ui::Menu& menu = window.GetMenu();
    for (const MenuAction& entry : actions_) {
        if (entry.id == id && entry.action) {
            MirrorItem(*entry.action, menu, id);
        }
    }
}

// Makes the action, connects it to ChooseMenu and enters it in actions_, through which later state
// changes find it by id. The owner decides how long the action lives; BuildMenu replaces owner and
// entries together.
QAction* HostWindow::MakeAction(const ui::MenuItem& item, QObject* owner) {
    auto* action = new QAction(DisplayText(item.text), owner);
    const int id = item.id;
    // Choosing the item can lead to a rebuild that discards this very action. The QPointer reads
    // as null once the action has been deleted, where a plain pointer would dangle.
    QPointer<QAction> self = action;
    connect(action, &QAction::triggered, this, [this, id, self] {
        ChooseMenu(id);
        // Qt flips a checkable action's mark when it is chosen; the model's mark stands.
        if (self != nullptr && shown_ != nullptr) {
            MirrorItem(*self, shown_->GetMenu(), id);
        }
    });
    actions_.push_back({id, action});
    return action;
}

void HostWindow::AddItems(QMenu* into, const std::vector<ui::MenuItem>& items) {
    for (const ui::MenuItem& item : items) {
        if (item.IsSeparator()) {
            into->addSeparator();
        } else if (item.IsPopup()) {
            QMenu* sub = into->addMenu(DisplayText(item.text));
            ZoomMenu(*sub, zoom_);
            // Submenus may nest to any depth; their actions belong to the submenu, and thereby to
            // the popup it was added to.
            AddItems(sub, item.children);
        } else {
            into->addAction(MakeAction(item, into));
        }
    }
}

void HostWindow::BuildMenu(const ui::Menu& menu) {
    // The widgets of the previous window may be inside the call that led here (a menu
    // choice or a button click), so they are only detached now and deleted later.
    menuBar()->clear(); // our actions belong to menuOwner_, so this only removes them
    if (rightBar_ != nullptr) {
        menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
        rightBar_->hide();
        rightBar_->deleteLater();
        rightBar_ = nullptr;
    }
    if (menuOwner_ != nullptr) {
        // The popups and the actions of the bars are children of this hidden widget, so deleting
        // it later removes the whole previous menu at once.
        menuOwner_->deleteLater();
    }
    // Emptied before the new items are made; otherwise a state change for an id would also reach
    // actions that are waiting to be deleted.
    actions_.clear();
    auto* owner = new QWidget(this);
    owner->hide();
    menuOwner_ = owner;

    // The old platform right-aligns a flagged popup and everything after it; here they go
    // into a second bar in the right corner of the first.
    QMenuBar* bar = menuBar();
    for (const ui::MenuItem& item : menu.Items()) {
        // The first flagged item switches to the right bar, and nothing switches back. With File,
        // View, Help (flagged) and About, the main bar gets File and View, and the right one Help
        // and About, flagged or not.
        if (item.rightAligned && rightBar_ == nullptr) {
            rightBar_ = new QMenuBar(menuBar());
            rightBar_->setNativeMenuBar(false);
            rightBar_->setObjectName(QStringLiteral("rightMenuBar"));
            ZoomMenuBar(*rightBar_, zoom_);
            bar = rightBar_;
        }
        if (item.IsSeparator()) {
            continue; // a bar has no separators
        }
        if (item.IsPopup()) {
            // QMenuBar::addMenu does not take ownership of a popup, so the popup needs a parent of
            // its own that can be discarded with it.
            auto* popup = new QMenu(DisplayText(item.text), owner);
            ZoomMenu(*popup, zoom_);
            AddItems(popup, item.children);
            bar->addMenu(popup);
        } else {
            bar->addAction(MakeAction(item, owner));
        }
    }
    if (rightBar_ != nullptr) {
        menuBar()->setCornerWidget(rightBar_, Qt::TopRightCorner);
        rightBar_->show();
    }
    // States are applied in one pass after the actions exist. The pass reads the menu of shown_,
    // so Rebuild must set shown_ before it calls this method.
    RefreshMenuStates();
}

void HostWindow::RefreshMenuStates() {
    if (shown_ == nullptr) {
        return;
    }
    const ui::Menu& menu = shown_->GetMenu();
    for (const MenuAction& entry : actions_) {
        if (entry.action) {
            MirrorItem(*entry.action, menu, entry.id);
        }
    }
}

// Replaces the whole page: a new view, new buttons and new menus for the desktop's top window.
// Nothing of the old page is reused, so pointers to its view or buttons must not be kept across a
// call. With no window on the desktop an empty page and an empty menu are shown.
void HostWindow::Rebuild() {
    // Cleared at the start, so that a change reported during the rebuild stays marked for the next
    // AfterInput.
    rebuildNeeded_ = false;
    // The same window rebuilt (its menu replaced) keeps the focus where it was.
    const int keepFocus =
        shown_ != nullptr && shown_ == desktop_.Top() ? FocusedButtonId(buttons_) : 0;
    shown_ = desktop_.Top();
    // The list holds plain pointers to buttons of the old page. They go away with that page, so
    // the entries are dropped before new ones are added.
    buttons_.clear();
    auto* page = new QWidget;
    view_ = new SurfaceView(page);
    view_->SetZoom(zoom_);
    if (shown_ != nullptr) {
        // The view keeps a pointer to a surface the window owns. That is why WindowDestroyed and
        // End reset it before anything can paint again.
        view_->SetSurface(&shown_->Surface());
        view_->SetPressHandler([this](gfx::Point p) { ClickClient(p.x, p.y); });
        view_->SetHoverHandler([this](gfx::Point p) { return HoverText(p.x, p.y); });
        view_->SetPaintedHandler([this] {
            if (onPainted_) {
                onPainted_();
            }
        });
        for (const ui::PushButton& model : shown_->Buttons()) {
            auto* button = new QPushButton(DisplayText(model.text), view_);
            button->setGeometry(view_->WidgetRect(model.rect));
            button->setAutoDefault(false);
            button->setDefault(model.isDefault);
            button->setFocusPolicy(Qt::TabFocus);
            button->setProperty(kControlIdProperty, model.id);
            // The id is captured instead of the model or the widget: PressButton looks the button
            // up in the window that is shown when the click comes.
            const int id = model.id;
            connect(button, &QPushButton::clicked, this, [this, id] { PressButton(id); });
            buttons_.emplace_back(model.id, button);
        }
        setWindowTitle(QString::fromStdString(shown_->Caption()));
        ApplyTitleBar();
        BuildMenu(shown_->GetMenu());
    } else {
        BuildMenu(ui::Menu());
    }
    // The page is fixed to the size the view asks for, and the window's fixed-size layout then
    // follows it, so windows of different sizes resize the frame on their own.
    page->setFixedSize(view_->sizeHint());
    setCentralWidget(page); // the previous page is deleted later by QMainWindow
    for (const auto& [id, button] : buttons_) {
        RefreshButton(id);
    }
    ChainTabOrder(buttons_);
    if (buttonFocus_) {
        page->show(); // the layout would show it later, and a hidden button takes no focus
        if (QPushButton* first = ButtonToFocus(buttons_, keepFocus)) {
            FocusWithFrame(*first);
        }
    }
}

void HostWindow::SetButtonFocus(bool on) {
    // Switching on takes effect at the next Rebuild, which gives a button the focus; switching off
    // drops the focus at once.
    buttonFocus_ = on;
    if (!on) {
        DropButtonFocus(buttons_, *this);
    }
}

void HostWindow::RefreshButton(int id) {
    const ui::PushButton* model = shown_ != nullptr ? shown_->FindButton(id) : nullptr;
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id) {
            // A button the model no longer has is disabled, not left clickable with its old state.
            button->setEnabled(model != nullptr && model->enabled);
        }
    }
}

// For callers that changed something without going through the input methods here, such as the
// chance band's menu item, and want the window to catch up.
void HostWindow::Sync() {
    AfterInput();
}

// The common last step of the input methods: it brings the widgets in line with whatever the
// desktop did. Painting comes first, then the rebuild, then the tips and menu states, which need
// the new buttons. The afterInput hook runs last and so sees the finished window.
void HostWindow::AfterInput() {
    if (!desktop_.Running()) {
        // Nothing below may run once the desktop has stopped, as there is no shown window left to
        // read from.
        End();
        return;
    }
    desktop_.PaintPending(); // its damage reaches the view through SurfaceChanged
    if (rebuildNeeded_) {
        Rebuild();
    }
    if (shown_ != nullptr) {
        for (const auto& [id, button] : buttons_) {
            // Tips are read again after each input, since their text may depend on state the input
            // has just changed.
            SetButtonTip(*button, QString::fromStdString(shown_->ButtonTip(id)));
        }
    }
    RefreshContextMenu();
    if (drawsBehindControl_.afterInput) {
        drawsBehindControl_.afterInput();
    }
}

bool HostWindow::PressButton(int id) {
    if (shown_ == nullptr || ended_) {
        return false;
    }
    const bool handled = desktop_.ClickButton(*shown_, id);
    // The click may have closed or covered the window, so shown_ can differ from here on; the
    // result was kept beforehand for that reason.
    AfterInput();
    return handled;
}

bool HostWindow::ChooseMenu(int id) {
    if (shown_ == nullptr || ended_) {
        return false;
    }
    const bool handled = desktop_.ChooseMenu(*shown_, id);
    AfterInput();
    return handled;
}

bool HostWindow::ClickClient(int x, int y) {
    if (shown_ == nullptr || ended_) {
        return false;
    }
    const bool handled = desktop_.Click(*shown_, x, y);
    AfterInput();
    return handled;
}

// Goes to the desktop with the id alone, without naming a window, and so needs no shown window as
// the other input methods do.
bool HostWindow::SendCommand(int id) {
    if (ended_) {
        return false;
    }
    const bool handled = desktop_.SendCommand(id);
    AfterInput();
    return handled;
}

void HostWindow::End() {
    if (ended_) {
        return;
    }
    // Set before close() below, so that closeEvent accepts at once without asking about unsaved
    // work or closing the main window a second time. It also makes a repeated call return early.
    ended_ = true;
    shown_ = nullptr;
    if (view_ != nullptr) {
        view_->SetSurface(nullptr);
    }
    close();
    if (onEnded_) {
        onEnded_();
    }
}

void HostWindow::SetImportHandler(std::function<void(const QString& path)> handler) {
    onImport_ = std::move(handler);
    // The window takes drops only while a handler is set; passing an empty function switches
    // dropping off again.
    setAcceptDrops(static_cast<bool>(onImport_));
}

QString HostWindow::ImportMenuText() {
    return QString::fromUtf8("Import Results\u2026");
}

QString HostWindow::ChangeLogMenuText() {
    return QString::fromUtf8("Change Log\u2026");
}

bool HostWindow::ChangeLogOffered() const {
    // Offered only while the main window itself is on top, so no open view has the data changed or
    // listed over it. ImportOffered follows the same conditions with its own handler.
    return onChangeLog_ && !ended_ && !inDialog_ && !importing_ && shown_ != nullptr &&
           shown_ == desktop_.MainWindow();
}

bool HostWindow::ImportOffered() const {
    return onImport_ && !ended_ && !inDialog_ && !importing_ && shown_ != nullptr &&
           shown_ == desktop_.MainWindow();
}

void HostWindow::RunImport(const QString& path) {
    // Tested again because a drop arrives here through a timer, and a dialog or another view may
    // have opened in the meantime.
    if (!ImportOffered()) {
        return;
    }
    // While the handler runs, the flag withdraws the import, change log, export and statistics
    // offers, so none of them can start inside an import.
    importing_ = true;
    onImport_(path);
    importing_ = false;
}

void HostWindow::ChooseResultsFile() {
    if (!ImportOffered()) {
        return;
    }
    importing_ = true;
    const QString path = QFileDialog::getOpenFileName(
        this, ImportMenuText(), QString(),
        QStringLiteral("Results files (*.csv *.tsv *.txt);;All files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    // Must be cleared before RunImport is called: ImportOffered refuses while the flag is set, and
    // the chosen file would be dropped without a word.
    importing_ = false;
    if (!path.isEmpty()) {
        RunImport(path);
    }
}

void HostWindow::SetStatisticsHandler(std::function<void()> handler) {
    onStatistics_ = std::move(handler);
    BuildContextMenu();
}

QString HostWindow::StatisticsMenuText() {
    return QString::fromUtf8("Statistics\u2026");
}

QKeySequence HostWindow::StatisticsKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_I);
}

bool HostWindow::StatisticsOffered() const {
    return onStatistics_ && shown_ != nullptr && !ended_ && !inDialog_ && !importing_;
}

bool HostWindow::OpenStatistics() {
    if (!StatisticsOffered()) {
        return false;
    }
    onStatistics_();
    return true;
}

void HostWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!ImportOffered() && !ExportsOffered() && !ChangeLogOffered() && !StatisticsOffered()) {
        // An ignored event is passed on to the parent widget, where an accepted one would end here
        // with no menu to show.
        event->ignore();
        return;
    }
    ShowContextMenu(event->globalPos());
    event->accept();
}

void HostWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the moves and the drop only after the enter event was accepted. Moves and the
    // drop repeat the test, as the window's state may change during the drag.
    if (ImportOffered() && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void HostWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (ImportOffered() && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void HostWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (!ImportOffered() || path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The preview is modal: it opens after the drop has ended, so the program the file came
    // from is not kept waiting.
    QTimer::singleShot(0, this, [this, path] { RunImport(path); });
}

// Returns true when closing may go on: either the top window reports nothing unsaved, or the
// question was answered with Close. Only the top window is asked.
bool HostWindow::ConfirmLosingUnsavedWork() {
    const ui::Window* top = desktop_.Top();
    const std::string unsaved = top != nullptr ? top->UnsavedWork() : std::string();
    if (unsaved.empty()) {
        return true;
    }
    if (dialogMode_ == DialogMode::Dismiss) {
        // As a dialog in this mode: the answer set for it, once; else the safe one.
        lastUnsavedQuestion_ = QString::fromStdString(unsaved);
        return std::exchange(nextEnd_, ui::DialogEnd::Cancel) == ui::DialogEnd::Ok;
    }
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    QString::fromStdString(unsaved) + QStringLiteral(" Close anyway?"),
                    QMessageBox::Close | QMessageBox::Cancel, this);
    // Enter therefore keeps the work, and so does Escape, as it gives the Cancel answer too.
    box.setDefaultButton(QMessageBox::Cancel);
    ZoomFont(box, zoom_);
    ui::Window* behind = desktop_.Top();
    AddHelpKey(box, [this, behind] { ShowHelpInDialog(*behind, "UNSAVED WORK QUESTION"); });
    // The previous value is kept and put back afterwards, not simply set to false, so that a box
    // opened over another dialog leaves that dialog marked as running.
    const bool outer = std::exchange(inDialog_, true);
    const int answer = box.exec();
    inDialog_ = outer;
    return answer == QMessageBox::Close;
}

// Reached in two ways. When the user closes the window, the desktop's main window is closed first
// and the event is accepted only if that succeeds; when End calls close(), the desktop has already
// stopped and the event just passes.
void HostWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    ui::Window* main = desktop_.MainWindow();
    // While a dialog runs the windows are disabled; the close waits for the dialog.
    if (inDialog_ || main == nullptr || !ConfirmLosingUnsavedWork() || !desktop_.Close(*main)) {
        event->ignore();
        return;
    }
    AfterInput(); // the desktop has stopped: End() runs, the close goes ahead
    event->accept();
}

// Builds the dialog, places it over the parent, runs it to its end and reports how it ended. In
// Dismiss mode no event loop waits for an answer: the dialog is shown, pictured and ended with the
// answer set beforehand.
ui::DialogEnd HostWindow::Run(const ui::DialogTemplate& dialog, ui::Window& parent) {
    std::unique_ptr<HostDialog> box = BuildDialog(dialog, this, icons_, zoom_);
    AddHelpKey(*box, [this, &parent, name = dialog.name] { ShowHelpInDialog(parent, name); });
    // Dialog coordinates are relative to the parent's client area, which is shown by the
    // view when the parent is the shown window.
    if (view_ != nullptr) {
        // Three conversions in a row: dialog units to surface pixels, surface pixels to the zoomed
        // widget, and widget to screen coordinates, which is what move() expects of a top-level
        // window.
        const ui::BaseUnits base = ui::DialogBaseUnits(gfx::Font::System());
        const int x = ui::DialogUnitsToPixelsX(dialog.x, base);
        const int y = ui::DialogUnitsToPixelsY(dialog.y, base);
        box->move(view_->mapToGlobal(view_->WidgetRect(gfx::Rect{x, y, x + 1, y + 1}).topLeft()));
    }
    if (dialogMode_ == DialogMode::Dismiss) {
        box->show();
        lastDialogPicture_ = box->grab().toImage();
        const ui::DialogEnd end = std::exchange(nextEnd_, ui::DialogEnd::Cancel);
        if (end == ui::DialogEnd::CloseBox) {
            // Goes through the dialog's own closing path, so the close box is tested as such; the
            // other endings are handed over as the dialog's result code.
            box->close();
        } else {
            box->done(static_cast<int>(end));
        }
        return box->End();
    }
    const bool outer = std::exchange(inDialog_, true); // a help may run over another dialog
    box->exec();
    inDialog_ = outer;
    return box->End();
}

// Asks for one line of text. An empty optional means that the question was cancelled, while an
// accepted but empty text comes back as an empty string; callers can tell the two apart.
std::optional<std::string> HostWindow::Ask(const ui::TextQuestion& question, ui::Window& parent) {
    QInputDialog box(this);
    ZoomFont(box, zoom_);
    AddHelpKey(box, [this, &parent] { ShowHelpInDialog(parent, ui::Desktop::kTextQuestionName); });
    box.setWindowTitle(QString::fromStdString(question.caption));
    box.setLabelText(QString::fromStdString(question.prompt));
    box.setTextValue(QString::fromStdString(question.initial));
    box.setInputMode(QInputDialog::TextInput);
    if (dialogMode_ == DialogMode::Dismiss) {
        box.show();
        lastDialogPicture_ = box.grab().toImage();
        // The prepared answer serves one question and is then reset, so a later question without
        // one counts as cancelled.
        const std::optional<QString> answer = std::exchange(nextAnswer_, std::nullopt);
        box.close();
        if (!answer) {
            return std::nullopt;
        }
        return answer->toStdString();
    }
    const bool outer = std::exchange(inDialog_, true);
    const int end = box.exec();
    inDialog_ = outer;
    if (end != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.textValue().toStdString();
}

// --- The context menu ---------------------------------------------------------------------

void HostWindow::SetExporter(const ViewExporter* exporter) {
    // The exporter is borrowed, not owned: it must live as long as it is set here. Passing null
    // removes its items from the menu.
    exporter_ = exporter;
    BuildContextMenu();
}

void HostWindow::SetChanceBandControl(ChanceBandControl control) {
    chanceBandControl_ = std::move(control);
    BuildContextMenu();
}

void HostWindow::SetDrawsBehindControl(DrawsBehindControl control) {
    // No menu is built here, unlike in the other setters: the item depends on menuPoint_, which is
    // set only while ShowContextMenu builds the menu.
    drawsBehindControl_ = std::move(control);
}

QString HostWindow::DrawsBehindMenuText() {
    return QString::fromUtf8("Draws Behind This\u2026");
}

bool HostWindow::DrawsBehindOffered() const {
    // The plain conditions come first, so the callback is asked only with a valid point and a
    // shown window.
    return drawsBehindControl_.offered && menuPoint_ && shown_ != nullptr && !ended_ &&
           !inDialog_ && !importing_ && drawsBehindControl_.offered(*menuPoint_);
}

void HostWindow::AddDrawsBehindItem() {
    drawsBehind_ = nullptr;
    if (!DrawsBehindOffered()) {
        return;
    }
    // The item goes above whatever the menu already holds. For an empty menu the null pointer
    // makes insertAction append, and no separator is added.
    QAction* first = contextMenu_->actions().isEmpty() ? nullptr : contextMenu_->actions().first();
    drawsBehind_ = new QAction(DrawsBehindMenuText(), contextMenu_);
    contextMenu_->insertAction(first, drawsBehind_);
    if (first != nullptr) {
        contextMenu_->insertSeparator(first);
    }
    // Copied now, because ShowContextMenu resets menuPoint_ before the user can choose the item.
    const gfx::Point at = *menuPoint_;
    // The list opens once the menu has closed.
    connect(drawsBehind_, &QAction::triggered, this, [this, at] {
        QTimer::singleShot(0, this, [this, at] {
            if (drawsBehindControl_.open && shown_ != nullptr && !ended_) {
                drawsBehindControl_.open(at);
            }
        });
    });
}

void HostWindow::SetPrintControl(PrintControl control) {
    printControl_ = std::move(control);
    BuildContextMenu();
}

QString HostWindow::PrintMenuText() {
    return QString::fromUtf8("Print\u2026");
}

QString HostWindow::ExportPdfMenuText() {
    return QString::fromUtf8("Export PDF\u2026");
}

QString HostWindow::ChanceBandMenuText() {
    return QStringLiteral("Show the Range Chance Gives");
}

bool HostWindow::ExportsOffered() const {
    return exporter_ != nullptr && shown_ != nullptr && !ended_ && !inDialog_ && !importing_;
}

// Builds the menu from scratch for the present state, so that an item whose condition fails is
// simply absent. Separators are added only between groups that both have items.
void HostWindow::BuildContextMenu() {
    if (contextMenu_ == nullptr) {
        contextMenu_ = new QMenu(this);
        ZoomMenu(*contextMenu_, zoom_);
        contextMenu_->setObjectName(QStringLiteral("contextMenu"));
    }
    contextMenu_->clear(); // deletes the actions of the last build
    // clear() has just deleted these actions, so the pointers must not survive it;
    // RefreshContextMenu tests them to learn which items exist.
    savePicture_ = copyPicture_ = exportFigures_ = chanceBand_ = print_ = exportPdf_ = nullptr;
    if (ImportOffered()) {
        QAction* import = contextMenu_->addAction(ImportMenuText());
        // The file dialog opens once the menu has closed.
        connect(import, &QAction::triggered, this,
                [this] { QTimer::singleShot(0, this, &HostWindow::ChooseResultsFile); });
        if (exporter_ != nullptr || ChangeLogOffered()) {
            contextMenu_->addSeparator();
        }
    }
    if (ChangeLogOffered()) {
        QAction* log = contextMenu_->addAction(ChangeLogMenuText());
        // The list opens once the menu has closed.
        connect(log, &QAction::triggered, this, [this] {
            QTimer::singleShot(0, this, [this] {
                // Asked again when the timer fires, since the state may have changed after the
                // menu was built.
                if (ChangeLogOffered()) {
                    onChangeLog_();
                }
            });
        });
        if (exporter_ != nullptr) {
            contextMenu_->addSeparator();
        }
    }
    if (exporter_ != nullptr) {
        savePicture_ = contextMenu_->addAction(QString::fromUtf8("Save Picture As\u2026"), this,
                                               [this] { SavePictureAs(); });
        copyPicture_ = contextMenu_->addAction(QStringLiteral("Copy Picture"), this,
                                               [this] { CopyPicture(); });
        exportFigures_ = contextMenu_->addAction(QString::fromUtf8("Export Figures As\u2026"), this,
                                                 [this] { ExportFiguresAs(); });
        // The two items come as a pair: with only one of the callbacks set, neither is shown.
        if (printControl_.print && printControl_.exportPdf) {
            // Their dialogs open once the menu has closed.
            print_ = contextMenu_->addAction(PrintMenuText(), this, [this] {
                QTimer::singleShot(0, this, [this] { printControl_.print(); });
            });
            exportPdf_ = contextMenu_->addAction(ExportPdfMenuText(), this, [this] {
                QTimer::singleShot(0, this, [this] { printControl_.exportPdf(); });
            });
        }
    }
    if (onStatistics_) {
        if (!contextMenu_->isEmpty()) {
            contextMenu_->addSeparator();
        }
        QAction* statistics = contextMenu_->addAction(StatisticsMenuText(), this,
                                                      [this] { OpenStatistics(); });
        statistics->setShortcut(StatisticsKey());
        statistics->setShortcutContext(Qt::WidgetShortcut); // the window's QShortcut acts
        statistics->setEnabled(StatisticsOffered());
    }
    if (chanceBandControl_.drawsBand && shown_ != nullptr && !ended_ &&
        chanceBandControl_.drawsBand(*shown_)) {
        if (!contextMenu_->isEmpty()) {
            contextMenu_->addSeparator();
        }
        chanceBand_ = contextMenu_->addAction(ChanceBandMenuText());
        chanceBand_->setCheckable(true);
        // The mark is set before the signal is connected. The other way round, building the menu
        // with the band on would itself count as a toggle and call set().
        chanceBand_->setChecked(chanceBandControl_.isOn());
        connect(chanceBand_, &QAction::toggled, this, [this](bool on) {
            chanceBandControl_.set(on);
            Sync();
        });
    }
    // Must come after the other groups, as it puts its item and separator before the first action
    // it finds.
    AddDrawsBehindItem();
    RefreshContextMenu();
}

void HostWindow::RefreshContextMenu() {
    // The exporter's items are made together, so this one stands for the group: when it is null
    // there is nothing to update.
    if (savePicture_ == nullptr) {
        return;
    }
    const bool offered = ExportsOffered();
    savePicture_->setEnabled(offered);
    copyPicture_->setEnabled(offered);
    // HasFigures is reached only when exports are offered, which guarantees both an exporter and a
    // shown window to dereference.
    exportFigures_->setEnabled(offered && exporter_->HasFigures(*shown_));
    for (QAction* printing : {print_, exportPdf_}) {
        if (printing != nullptr) {
            printing->setEnabled(offered);
        }
    }
}

void HostWindow::ShowContextMenu(QPoint at) {
    const bool bandOffered = chanceBandControl_.drawsBand && shown_ != nullptr &&
                             chanceBandControl_.drawsBand(*shown_);
    menuPoint_.reset();
    if (view_ != nullptr) {
        const QPoint local = view_->mapFromGlobal(at);
        // A click outside the view, for instance on the menu bar, leaves the point empty, and the
        // menu then has no item for the draws behind it.
        if (view_->rect().contains(local)) {
            menuPoint_ = view_->SurfacePoint(local);
        }
    }
    if (!ImportOffered() && !ExportsOffered() && !ChangeLogOffered() && !StatisticsOffered() &&
        !bandOffered && !DrawsBehindOffered()) {
        menuPoint_.reset();
        return;
    }
    BuildContextMenu();
    menuPoint_.reset(); // a later build (a new exporter, a new window) offers no list
    // popup() returns at once, so the choice arrives later through the actions' signals and
    // nothing here may depend on the menu's outcome.
    contextMenu_->popup(at);
}

std::optional<HostWindow::SaveChoice> HostWindow::AskForFile(bool figures,
                                                             const QString& suggestedName) {
    // A chooser set from outside replaces the whole dialog, including the rules for format and
    // extension below; its answer is taken as it is.
    if (chooseSave_) {
        return chooseSave_(figures, suggestedName);
    }
    const QString png = QStringLiteral("PNG pictures (*.png)");
    const QString csv = QStringLiteral("CSV files (*.csv)");
    const QString json = QStringLiteral("JSON files (*.json)");
    // The dialog as getSaveFileName makes it, but an object of ours, so that it takes F1.
    QFileDialog box(this,
                    figures ? QStringLiteral("Export Figures As") : QStringLiteral("Save Picture As"),
                    suggestedName, figures ? csv + QStringLiteral(";;") + json : png);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.selectNameFilter(figures ? csv : png);
    if (ui::Window* behind = shown_) {
        AddHelpKey(box, [this, behind] { ShowHelpInDialog(*behind, "SAVE FILE"); });
    }
    const bool outer = std::exchange(inDialog_, true);
    const bool chosen = box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty();
    inDialog_ = outer;
    if (!chosen || box.selectedFiles().front().isEmpty()) {
        return std::nullopt;
    }
    QString path = box.selectedFiles().front();
    const QString selected = box.selectedNameFilter();
    // The format follows the file's extension, else the chosen filter, whose extension the
    // file then gets.
    const QString suffix = QFileInfo(path).suffix().toLower();
    ExportFormat format = ExportFormat::Png;
    if (figures) {
        // With the figures, "a.json" gives JSON under either filter and "a.csv" gives CSV. "a" or
        // "a.txt" follows the filter: JSON if that is selected, else CSV. The suffix was lowered
        // before, so "A.JSON" counts as well.
        format = suffix == QStringLiteral("json") ||
                         (suffix != QStringLiteral("csv") && selected == json)
                     ? ExportFormat::Json
                     : ExportFormat::Csv;
    }
    // Only a name without an extension gets one: "a" with the JSON filter becomes "a.json", while
    // "a.txt" keeps its name whatever the format.
    if (suffix.isEmpty()) {
        path += format == ExportFormat::Png    ? QStringLiteral(".png")
                : format == ExportFormat::Json ? QStringLiteral(".json")
                                               : QStringLiteral(".csv");
    }
    return SaveChoice{path, format};
}

bool HostWindow::Save(bool figures) {
    if (exporter_ == nullptr || shown_ == nullptr || ended_ ||
        (figures && !exporter_->HasFigures(*shown_))) {
        return false;
    }
    // Kept so that the window can be compared after the file dialog, in which time shown_ may have
    // come to point elsewhere.
    ui::Window& window = *shown_;
    const ExportFormat suggested = figures ? ExportFormat::Csv : ExportFormat::Png;
    QString name = QString::fromStdString(exporter_->SuggestedFileName(window, suggested));
    if (const QString folder = LastSaveFolder(); !folder.isEmpty()) {
        name = QDir(folder).filePath(name);
    }
    const std::optional<SaveChoice> choice = AskForFile(figures, name);
    // The window may have gone while the file dialog ran (the program cannot end then, but
    // the check costs nothing).
    if (!choice || choice->path.isEmpty() || shown_ != &window) {
        return false;
    }
    // A picture is written as PNG even when the chooser returned another format; the choice counts
    // for figures alone.
    const ExportFormat format = figures ? choice->format : ExportFormat::Png;
    const Status saved = exporter_->Save(window, format, choice->path.toStdString());
    if (!saved) {
        desktop_.RunDialog(
            window,
            ui::MessageDialog(figures ? "Export Figures As" : "Save Picture As", saved.Message()));
        return false;
    }
    // Reached only after a successful save, so a folder that could not be written to is not
    // suggested next time.
    RememberSaveFolder(QFileInfo(choice->path).absolutePath());
    return true;
}

QString HostWindow::LastSaveFolder() const {
    const QString folder =
        folderSettings_ != nullptr
            ? folderSettings_->value(QStringLiteral("files/last-save-folder")).toString()
            : lastSaveFolder_;
    // A folder removed since is no place to start.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void HostWindow::RememberSaveFolder(const QString& folder) {
    if (folderSettings_ != nullptr) {
        folderSettings_->setValue(QStringLiteral("files/last-save-folder"), folder);
        // Writes the setting out now instead of leaving it to a later moment, so it is kept even
        // if the program ends abruptly.
        folderSettings_->sync();
    } else {
        lastSaveFolder_ = folder;
    }
}

bool HostWindow::SavePictureAs() {
    return Save(false);
}

bool HostWindow::ExportFiguresAs() {
    return Save(true);
}

bool HostWindow::CopyPicture() {
    if (exporter_ == nullptr || shown_ == nullptr || ended_) {
        return false;
    }
    // The pixels as an image, and the PNG with its provenance for programs that take PNG.
    auto* mime = new QMimeData;
    mime->setImageData(ToImage(shown_->Surface()));
    // If the PNG cannot be made, the clipboard still gets the plain image and the copy counts as
    // done.
    if (const Result<std::string> png = exporter_->Export(*shown_, ExportFormat::Png)) {
        // QByteArray copies the bytes, so the clipboard data does not depend on the exported
        // string, which ends with this block.
        mime->setData(QStringLiteral("image/png"),
                      QByteArray(png.Value().data(), static_cast<qsizetype>(png.Value().size())));
    }
    QApplication::clipboard()->setMimeData(mime); // the clipboard takes it over
    return true;
}

} // namespace kr::qt
