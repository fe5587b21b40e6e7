// The native window of the Qt host. One top-level QMainWindow shows the top window of our
// desktop: its caption as the title, its menu as the menu bar (right-aligned popups in a
// second bar in the bar's right corner), its push buttons as QPushButtons over the client
// surface, which a SurfaceView shows at a whole-number zoom.
//
// The desktop holds all state. The Qt widgets mirror it from what the desktop pushes to its
// observer (platform/desktop.h), and from nothing else: menu actions and push buttons take
// their enabled state as it changes, the title follows the caption, drawn pixels repaint
// only their part of the client view, and the widgets of a window are rebuilt when the top
// window has changed. Every input becomes one desktop call, after which the host runs the
// paint pass (whose damage arrives the same way).
//
// The host is also the desktop's dialog runner: dialogs are modal QDialogs built from the
// templates (dialog_builder.h).
//
// The window has a context menu (the right mouse button; the views use only the left one).
// While the main window is shown (no view over it) the host offers an import of results
// files: a local file dropped on the window, or chosen in the file dialog of the context
// menu's item "Import Results…", goes to the import handler. Without a handler neither is
// offered. Every window shown, main window and views, has the items "Save Picture As…",
// "Copy Picture" and "Export Figures As…", carried out by the program's exports
// (app/exports.h) on the window as it is shown; without an exporter they are not offered.
#pragma once

#include "app/exports.h"
#include "archives/typed_number.h"
#include "hosts/qt/dialog_builder.h"
#include "platform/desktop.h"
#include "shell/view_navigation.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QMenuBar;
class QPushButton;
class QAction;

namespace kr::qt {

class SurfaceView;

class HostWindow : public QMainWindow, public ui::DesktopObserver, public ui::DialogRunner {
    Q_OBJECT

public:
    // How dialogs are run: modally until the user ends them, or (for unattended screenshot
    // runs) shown and at once cancelled, so a script never waits for a person.
    enum class DialogMode { Modal, Dismiss };

    // The host registers itself as the desktop's observer and dialog runner and unregisters
    // in its destructor. zoom is the command line's, 1..8 (0 counts as 1), which multiplies
    // the screen's own whole-number zoom (hosts/qt/zoom.h).
    HostWindow(ui::Desktop& desktop, int zoom, IconLookup icons);
    ~HostWindow() override;

    void SetDialogMode(DialogMode mode) { dialogMode_ = mode; }
    // Dismiss mode: how the next dialog ends (once; then Cancel again).
    void SetNextDialogEnd(ui::DialogEnd end) { nextEnd_ = end; }
    // The picture of the last dialog run in Dismiss mode, for scripts and tests.
    const QImage& LastDialogPicture() const { return lastDialogPicture_; }
    // Dismiss mode: the last question asked before a close would lose unsaved work.
    const QString& LastUnsavedQuestion() const { return lastUnsavedQuestion_; }
    // Called once when the desktop has stopped running (the main window was destroyed).
    void SetEndedHandler(std::function<void()> handler) { onEnded_ = std::move(handler); }

    // Receives the path of a results file to import (import_preview.h does the import).
    void SetImportHandler(std::function<void(const QString& path)> handler);
    // The text of the context menu's item.
    static QString ImportMenuText();
    // Called for the context menu's "Change Log…" on the main window (change_log_dialog.h
    // shows the log); without a handler the item is not offered.
    void SetChangeLogHandler(std::function<void()> handler) { onChangeLog_ = std::move(handler); }
    static QString ChangeLogMenuText();
    // The context menu's item: asks for a results file and passes it to the import handler.
    void ChooseResultsFile();

    // Opens the statistics window for the window shown: the context menu's last item
    // "Statistics…" and Ctrl+I, on every window shown. Without a handler neither is offered.
    void SetStatisticsHandler(std::function<void()> handler);
    static QString StatisticsMenuText();
    static QKeySequence StatisticsKey();
    // Calls the handler; false when the statistics are not offered (no handler, nothing shown,
    // a dialog or an import running).
    bool OpenStatistics();

    // Whether a newly shown window gives its first button the keyboard focus, with the focus
    // frame shown (button_focus.h). On by default; a screenshot run takes no keys and turns
    // it off, so its pictures show no focus frame (Qt may still focus a button of the active
    // window, unseen, as it always did).
    void SetButtonFocus(bool on);

    // Called after every paint of the client view (the start-up benchmark's probe).
    void SetPaintedHandler(std::function<void()> handler) { onPainted_ = std::move(handler); }

    // The context menu's checkable "Show the Range Chance Gives", offered on the windows
    // `drawsBand` accepts (the count charts) after the export items: `isOn` gives its check
    // mark, `set` turns the band on or off. Without a control the item is not offered.
    struct ChanceBandControl {
        std::function<bool(const ui::Window& shown)> drawsBand;
        std::function<bool()> isOn;
        std::function<void(bool on)> set;
    };
    void SetChanceBandControl(ChanceBandControl control);
    static QString ChanceBandMenuText();
    // The item as the context menu was last built; nullptr when it was not offered.
    QAction* ChanceBandAction() const { return chanceBand_; }

    // The context menu's "Draws Behind This…", first in the menu and followed by a separator,
    // where `offered` finds a figure at the client point of the right click; `open` shows
    // the list behind it once the menu has closed; `afterInput` (may be empty) runs after
    // each input, so that an open list can follow its view. Without a control it is not
    // offered.
    struct DrawsBehindControl {
        std::function<bool(gfx::Point at)> offered;
        std::function<void(gfx::Point at)> open;
        std::function<void()> afterInput;
    };
    void SetDrawsBehindControl(DrawsBehindControl control);
    static QString DrawsBehindMenuText();
    // The item as the context menu was last built; nullptr when it was not offered.
    QAction* DrawsBehindAction() const { return drawsBehind_; }

    // The context menu's "Print…" and "Export PDF…" of the window shown, after the export
    // items (view_printing.h carries them out, once the menu has closed). Offered only with an
    // exporter and a control.
    struct PrintControl {
        std::function<void()> print;
        std::function<void()> exportPdf;
    };
    void SetPrintControl(PrintControl control);
    static QString PrintMenuText();
    static QString ExportPdfMenuText();

    // The exports behind the context menu's picture and figures items; not owned, it must
    // outlive the host. Without one those items are not offered.
    void SetExporter(const ViewExporter* exporter);

    // Where a save of the context menu goes. The chooser gets whether figures are saved (else
    // the picture) and a suggested file name, and answers with the path and format, or
    // nothing when the user cancels. The default asks with a QFileDialog; tests answer at
    // once.
    struct SaveChoice {
        QString path;
        ExportFormat format = ExportFormat::Png;
    };
    using SaveChooser =
        std::function<std::optional<SaveChoice>(bool figures, const QString& suggestedName)>;
    void SetSaveChooser(SaveChooser chooser) { chooseSave_ = std::move(chooser); }

    // Where the save dialogs start: the folder of the last file saved or exported, so that
    // the suggested name is a path in it (while that folder exists). With settings (the
    // program's; not owned, they must outlive the host) the folder is kept there across
    // runs, else for the window's life only.
    void SetFolderSettings(QSettings* settings) { folderSettings_ = settings; }
    // That folder (empty when none is known or it is gone), and a folder to keep as it, for
    // the saves made beside the host's own (the PDF of view_printing.h).
    QString LastSaveFolder() const;
    void RememberSaveFolder(const QString& folder);

    // What the host does after each input, for a desktop call made by someone else
    // (start-up, a script step): the paint pass, and the rebuild of the widgets when the top
    // window changed.
    void Sync();

    // Input as the widgets deliver it; each returns what the desktop returned. Public so
    // scripts play exactly the path a person's input takes.
    bool PressButton(int id);
    bool ChooseMenu(int id);
    bool ClickClient(int x, int y);
    bool SendCommand(int id);

    // The widgets of the window now shown, for tests and scripts.
    ui::Window* Shown() const { return shown_; }
    SurfaceView* ClientView() const { return view_; }
    QPushButton* Button(int id) const; // first button with id, or nullptr
    // Every action carrying command id, in menu order (an id may appear more than once).
    std::vector<QAction*> Actions(int id) const;
    QMenuBar* RightBar() const { return rightBar_; } // nullptr when nothing is right-aligned
    // The context menu as last built (by SetExporter and each time it opens): "Import
    // Results…" while the import is offered, "Change Log…" on the main window when a handler
    // is set (each followed by a separator), then the three export items,
    // enabled for the window shown (the figures only for a view that has them). nullptr
    // before it was first built.
    QMenu* ContextMenu() const { return contextMenu_; }
    // (On the count charts the chance band's item follows, see SetChanceBandControl.)
    // Builds the context menu for the window shown and opens it at `at` (global
    // coordinates), as a right-button press over the window does; nothing when it would be
    // empty.
    void ShowContextMenu(QPoint at);

    // The context menu's commands on the window shown. A save asks the chooser for the file;
    // a file that cannot be written is said in a message dialog. Each returns whether it was
    // carried out (false: nothing shown, no exports, cancelled, or failed).
    bool SavePictureAs();
    bool CopyPicture();
    bool ExportFiguresAs();

    // The title bar's buttons for the window shown: a close box always, and a minimise box
    // where the window has the minimise-box style (the main window); never a maximise box,
    // as the window is of fixed size.
    static Qt::WindowFlags TitleBarFlags(ui::Window& shown);

    // Leaves the view shown as its "Exit" button does (Escape);
    // false for the main window, while a dialog runs, or when the button does nothing.
    bool LeaveShownView();
    // Ends the program as "Exit Program" does, from any window (Ctrl+Q): the main window is
    // closed with every view over it. False while a dialog runs.
    bool QuitProgram();
    // F1: the help of the view shown, as its help item does; on the main window, whose Help
    // menu holds every view's help, that menu opened.
    bool ShowHelp();
    // F1 in a dialog named dialogName run over `behind`: the help HelpCommandInDialog chooses
    // (shell/view_navigation.h), run over the dialog; false where it chooses none.
    bool ShowHelpInDialog(ui::Window& behind, std::string_view dialogName);
    // Left, Right, Page Up, Page Down on a date-selection view: its navigation button.
    bool PressDateKey(DateKey key);
    // Ctrl+G on a date-selection view: its "Go to Date…", which asks for a date (Ask) and
    // selects that draw or says why it cannot. False elsewhere and while a dialog runs.
    bool GoToDate();
    // A key typed on data entry: a digit 0..9 or Enter (digit -1) goes to the typed-number
    // accumulation (archives/typed_number.h), and each number it completes is sent to the
    // view, which toggles it as a click on its box does; a timer completes it after the
    // pause. False when the key is not taken (another view, a dialog running).
    bool TypeEntryKey(int digit);
    // The words at client pixel (x, y) of the view shown (app/hover_text.h), empty where it
    // says nothing; the client view shows them as its tooltip when the mouse rests there.
    QString HoverText(int x, int y) const;
    // Shows them as that tooltip at once (a script's hover step); false when there are none.
    bool ShowHoverText(int x, int y);
    // Dismiss mode: the answer of the next text question (once; then cancelled again).
    void SetNextAnswer(std::optional<QString> answer) { nextAnswer_ = std::move(answer); }

    // Device pixels per surface pixel: the command line's zoom times the screen's. The menu
    // bar, the menus, the buttons and the dialogs are scaled with it.
    int Zoom() const { return zoom_; }
    bool Ended() const { return ended_; }

    // ui::DesktopObserver
    void StackChanged() override;
    void WindowDestroyed(ui::Window& window) override;
    void MenuChanged(ui::Window& window, int id) override;
    void SurfaceChanged(ui::Window& window, const gfx::Rect& rect) override;
    void CaptionChanged(ui::Window& window) override;
    void ButtonChanged(ui::Window& window, int id) override;

    // ui::DialogRunner
    ui::DialogEnd Run(const ui::DialogTemplate& dialog, ui::Window& parent) override;
    // A QInputDialog with the question's caption, prompt and text.
    std::optional<std::string> Ask(const ui::TextQuestion& question, ui::Window& parent) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct MenuAction {
        int id;
        QPointer<QAction> action;
    };

    void Rebuild();
    void ApplyTitleBar();
    void BuildMenu(const ui::Menu& menu);
    void AddItems(QMenu* into, const std::vector<ui::MenuItem>& items);
    QAction* MakeAction(const ui::MenuItem& item, QObject* owner);
    void RefreshMenuStates();
    void RefreshButton(int id);
    bool TakesTypedNumbers() const;
    void SendTypedNumber(std::optional<int> number);
    void ArmTypedPause(TypedNumber::Millis now);
    void AfterInput();
    void End();
    bool ImportOffered() const;
    bool ChangeLogOffered() const;
    void RunImport(const QString& path);
    bool ExportsOffered() const;
    bool StatisticsOffered() const;
    bool DrawsBehindOffered() const;
    void AddDrawsBehindItem();
    void BuildContextMenu();
    void RefreshContextMenu();
    bool Save(bool figures);
    std::optional<SaveChoice> AskForFile(bool figures, const QString& suggestedName);
    // Before the program closes: true when nothing unsaved is shown, or the user agrees to
    // lose it.
    bool ConfirmLosingUnsavedWork();

    ui::Desktop& desktop_;
    int zoom_;
    IconLookup icons_;
    DialogMode dialogMode_ = DialogMode::Modal;
    ui::DialogEnd nextEnd_ = ui::DialogEnd::Cancel;
    QString lastUnsavedQuestion_;
    std::optional<QString> nextAnswer_;
    TypedNumber typed_;
    QElapsedTimer typedClock_;
    QTimer* typedPause_ = nullptr;
    QImage lastDialogPicture_;
    std::function<void()> onEnded_;
    std::function<void()> onPainted_;
    std::function<void(const QString&)> onImport_;
    std::function<void()> onChangeLog_;
    std::function<void()> onStatistics_;

    ui::Window* shown_ = nullptr; // the desktop's top window the widgets show
    bool rebuildNeeded_ = true;
    bool ended_ = false;
    bool inDialog_ = false;
    bool buttonFocus_ = true;
    bool importing_ = false;       // an import (its preview, its file dialog) is running
    SurfaceView* view_ = nullptr;  // in the central page
    QObject* menuOwner_ = nullptr; // parent of this window's menus and actions
    QMenuBar* rightBar_ = nullptr; // corner bar of the right-aligned popups
    std::vector<std::pair<int, QPushButton*>> buttons_;
    std::vector<MenuAction> actions_;
    const ViewExporter* exporter_ = nullptr;
    SaveChooser chooseSave_;
    QSettings* folderSettings_ = nullptr;
    QString lastSaveFolder_; // without settings
    QMenu* contextMenu_ = nullptr;
    QAction* savePicture_ = nullptr;
    QAction* copyPicture_ = nullptr;
    QAction* exportFigures_ = nullptr;
    PrintControl printControl_;
    QAction* print_ = nullptr;
    QAction* exportPdf_ = nullptr;
    ChanceBandControl chanceBandControl_;
    QAction* chanceBand_ = nullptr;
    DrawsBehindControl drawsBehindControl_;
    QAction* drawsBehind_ = nullptr;
    std::optional<gfx::Point> menuPoint_; // the client point of the menu being built
};

} // namespace kr::qt
