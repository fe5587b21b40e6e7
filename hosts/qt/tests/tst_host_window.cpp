// The native window over a desktop of small fixture windows: real Qt push buttons and menu
// actions reach the desktop by id, menu states, button states, the caption and drawn pixels
// are followed as the desktop pushes them, dialogs run modally, presses arrive in client
// coordinates at any zoom, repaints cover only the damage, and closing the native window
// ends the program with a view open.
#include "hosts/qt/host_window.h"
#include "hosts/qt/surface_view.h"
#include "resources/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

namespace {

using kr::ui::Desktop;
using kr::ui::DispatchEntry;
using kr::ui::DispatchTable;
using kr::ui::Message;
using kr::ui::Window;

// What the fixture windows saw.
struct Log {
    int aboutChosen = 0;
    std::vector<QPoint> presses;
    // Starts at a value that no test expects, so a dialog that was never run cannot pass for one
    // ended by Escape.
    kr::ui::DialogEnd lastDialog = kr::ui::DialogEnd::NotFound;
};

// Builds a bar of two menus, "About" and "Help". Entries that open a submenu have id 0, and the
// items that can be chosen carry 12, 109 and 110. Only "Help" has its first flag set, and it is
// the title the tests look for on the right-hand bar.
kr::ui::MenuTemplate FixtureMenu() {
    using Item = kr::ui::MenuTemplateItem;
    Item help{"Help",
              0,
              {Item{"First Help", 109, {}, false, false},
               Item{"More", 0, {Item{"Nested Help", 110, {}, false, false}}, false, false}},
              true,
              false};
    return {"FIXTURE",
            {Item{"About", 0, {Item{"About Fixture", 12, {}, false, false}}, false, false}, help}};
}

// The second window, opened over the main one. It sets no menu, so the host has to take the main
// window's menu off the bar while this one is on top.
class FixtureView : public Window {
public:
    FixtureView(Window& parent) : Window(&parent, "Fixture View") {
        AddButton(1013, "Exit", 10, 390, 80, 30);
    }
    const DispatchTable& Table() const override { return kTable; }
    // Defined below, after both classes, because its entries need the handlers' addresses.
    static const DispatchTable kTable;

    // Enables item 12 in the parent's menu while that menu is not the one shown, so the host must
    // pick up the change when the main window returns. Closing comes last, and nothing uses this
    // view after it.
    void Exit() {
        Parent()->GetMenu().EnableItem(12, true);
        GetDesktop()->Close(*this);
    }

private:
    static const DispatchEntry kEntries[];
};

class FixtureMain : public Window {
public:
    explicit FixtureMain(Log& log) : Window(nullptr, "Fixture Main"), log_(log) {
        SetStyle(GetStyleWithSysMenu());
        AddButton(500, "Gray About", 10, 10, 100, 30);
        AddButton(501, "Open View", 10, 50, 100, 30);
        SetMenu(FixtureMenu());
        SetFrame(0, 0, kr::ui::kWindowWidth, kr::ui::kWindowHeight);
    }
    const DispatchTable& Table() const override { return kTable; }
    static const DispatchTable kTable;

    void Gray() { GetMenu().EnableItem(12, false); }
    void Open() { GetDesktop()->Show(std::make_unique<FixtureView>(*this)); }
    // A press marks a small rectangle, which the next paint fills red.
    void Paint(kr::gfx::DeviceContext& dc) override {
        if (marked_) {
            dc.FillRect({200, 100, 210, 104}, kr::gfx::Brush{{255, 0, 0}});
        }
    }
    // Out of turn (a command sent by the program, no host input): a button grayed, the
    // caption changed and a panel drawn at once, outside the paint pass.
    void Rename() {
        EnableButton(501, false);
        SetCaption("Fixture Renamed");
        kr::ui::WindowDC dc(*this);
        dc.FillRect({300, 200, 310, 204}, kr::gfx::Brush{{0, 0, 255}});
    }
    void About() { ++log_.aboutChosen; }
    void Help(const Message& m) {
        log_.lastDialog = GetDesktop()->RunDialog(*this, m.number == 109 ? "DIALOG_1" : "DIALOG_2");
    }
    void Press(const Message& m) {
        log_.presses.emplace_back(m.x, m.y);
        marked_ = true;
        Invalidate({200, 100, 210, 104}, false);
    }

private:
    static unsigned GetStyleWithSysMenu() {
        return kr::ui::kStylePopup | kr::ui::kStyleVisible | kr::ui::kStyleCaption |
               kr::ui::kStyleSysMenu;
    }
    static const DispatchEntry kEntries[];
    Log& log_;
    bool marked_ = false;
};

const DispatchEntry FixtureView::kEntries[] = {kr::ui::OnCommand<&FixtureView::Exit>(1013)};
const DispatchTable FixtureView::kTable{&Window::kTable, kEntries};
const DispatchEntry FixtureMain::kEntries[] = {
    kr::ui::OnCommand<&FixtureMain::Gray>(500),
    kr::ui::OnCommand<&FixtureMain::Open>(501),
    kr::ui::OnCommand<&FixtureMain::Rename>(502),
    kr::ui::OnCommand<&FixtureMain::About>(12),
    kr::ui::OnCommandRange<&FixtureMain::Help>(109, 110),
    kr::ui::OnLButtonDown<&FixtureMain::Press>(),
};
const DispatchTable FixtureMain::kTable{&Window::kTable, kEntries};

// One program: the desktop with the fixture main window, and the host showing it.
struct Program {
    // Members are built in the order log, desktop, host and destroyed in reverse. So the host goes
    // before the desktop it shows, and the log outlives the windows that write to it. The main
    // window is shown before Sync(), which gives the host something to mirror.
    explicit Program(int zoom = 1) : host(desktop, zoom, {}) {
        desktop.SetDialogSource(kr::res::FindDialog);
        desktop.Show(std::make_unique<FixtureMain>(log));
        host.Sync();
        host.show();
    }
    Log log;
    Desktop desktop;
    kr::qt::HostWindow host;
};

// Shows host exposed and active with its client view focused. Activation repaints the whole
// window in some styles: a test that watches the paints gets it over with first.
[[nodiscard]] bool SettleForPaints(kr::qt::HostWindow& host) {
    if (!QTest::qWaitForWindowExposed(&host)) {
        return false;
    }
    host.activateWindow();
    if (!QTest::qWaitForWindowActive(&host)) {
        return false;
    }
    host.ClientView()->setFocus();
    QTest::qWait(50);
    return true;
}

// The regions of the paint events a widget gets.
struct PaintSpy : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        }
        return false;
    }
    QRegion Painted() const {
        QRegion painted;
        for (const QRegion& r : regions) {
            painted += r;
        }
        return painted;
    }
};

// Returns null both when no action has the id and when several do, so a duplicated menu item fails
// the test as surely as a missing one.
QAction* OnlyAction(const kr::qt::HostWindow& host, int id) {
    const auto actions = host.Actions(id);
    return actions.size() == 1 ? actions[0] : nullptr;
}

// The titles of the menus on a bar, left to right.
QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions()) {
        titles << a->text();
    }
    return titles;
}

} // namespace

class HostWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mirrorsTheTopWindow();
    void helpStandsAtTheRightEndOfTheBar();
    void realPushButtonReachesTheDesktop();
    void realMenuActionReachesTheDesktop();
    void grayedLiveAndEnabledAgainAfterExit();
    void helpDialogRunsModallyAndEscapeEndsIt();
    void clientPressAtZoomTwo_data();
    void clientPressAtZoomTwo();
    void repaintsOnlyTheDamage();
    void followsWhatTheDesktopPushesWithoutASync();
    void closingTheNativeWindowEndsTheProgramWithAViewOpen();
};

void HostWindowTest::mirrorsTheTopWindow() {
    Program p(2);
    QCOMPARE(p.host.windowTitle(), QString("Fixture Main"));
    // The client area is 638 x 440, so the view is 1276 x 880 at zoom 2.
    QCOMPARE(p.host.ClientView()->size(), QSize(638 * 2, 440 * 2));
    QPushButton* open = p.host.Button(501);
    QVERIFY(open != nullptr);
    QCOMPARE(open->text(), QString("Open View"));
    QCOMPARE(open->geometry(), QRect(20, 100, 200, 60)); // client (10, 50) 100 x 30, times 2
    QCOMPARE(open->parentWidget(), p.host.ClientView());
    // The client surface is shown pixel for pixel: the class brush.
    const QImage shown = p.host.ClientView()->grab().toImage();
    // Widget pixel (600, 600) is client (300, 300), clear of both buttons, so only the background
    // can be seen there.
    QCOMPARE(QColor(shown.pixel(600, 600)), QColor(192, 192, 192));
    // The nested submenu is a nested menu holding its item.
    QAction* nested = OnlyAction(p.host, 110);
    QVERIFY(nested != nullptr);
    // Relies on the action being a child of the QMenu that holds it; the cast gives null for any
    // other parent.
    auto* more = qobject_cast<QMenu*>(nested->parent());
    QVERIFY(more != nullptr);
    QCOMPARE(more->title(), QString("More"));
    QVERIFY(more->menuAction() != nullptr);
}

void HostWindowTest::helpStandsAtTheRightEndOfTheBar() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    // "Help" must be missing here: it stands on a bar of its own, not at the end of this one.
    QCOMPARE(Titles(p.host.menuBar()), QStringList{"About"});
    QVERIFY(p.host.RightBar() != nullptr);
    QCOMPARE(Titles(p.host.RightBar()), QStringList{"Help"});
    // Really at the right end: the right bar's right edge is the window's, and it stands
    // right of the left bar's items.
    const QRect right = p.host.RightBar()->geometry();
    QVERIFY(right.isValid() && p.host.RightBar()->isVisible());
    // Allows up to 4 pixels between the two right edges.
    QVERIFY2(p.host.menuBar()->width() - (right.x() + right.width()) <= 4,
             qPrintable(
                 QString("right edge %1 of %2").arg(right.right()).arg(p.host.menuBar()->width())));
    const QRect about = p.host.menuBar()->actionGeometry(p.host.menuBar()->actions().at(0));
    // The wide gap tells a bar at the right end from one that merely follows "About".
    QVERIFY(right.left() > about.right() + 300);
}

void HostWindowTest::realPushButtonReachesTheDesktop() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QTest::mouseClick(p.host.Button(501), Qt::LeftButton);
    // The main window stays open beneath the view, so there are two.
    QCOMPARE(p.desktop.WindowCount(), std::size_t{2});
    // The host now shows the view: its caption, its one button, no menu.
    QCOMPARE(p.host.windowTitle(), QString("Fixture View"));
    QVERIFY(p.host.Button(501) == nullptr);
    QVERIFY(p.host.Button(1013) != nullptr);
    QVERIFY(p.host.menuBar()->actions().isEmpty());
    QVERIFY(p.host.RightBar() == nullptr);
    // Compares addresses: the view must paint from the top window's own surface, not from a copy
    // or from the main window's.
    QCOMPARE(p.host.ClientView()->Surface(), &p.desktop.Top()->Surface());
}

void HostWindowTest::realMenuActionReachesTheDesktop() {
    Program p;
    QAction* about = OnlyAction(p.host, 12);
    QVERIFY(about != nullptr);
    QCOMPARE(about->text(), QString("About Fixture"));
    about->trigger();
    QCOMPARE(p.log.aboutChosen, 1);
}

void HostWindowTest::grayedLiveAndEnabledAgainAfterExit() {
    Program p;
    QAction* about = OnlyAction(p.host, 12);
    QVERIFY(about->isEnabled());
    // The pointer fetched before the click is used again after it, so the host has to gray the
    // existing action and not rebuild the menu.
    QTest::mouseClick(p.host.Button(500), Qt::LeftButton); // grays item 12 of the shown menu
    QVERIFY(!about->isEnabled());
    about->trigger(); // a grayed action does nothing
    QCOMPARE(p.log.aboutChosen, 0);
    // Asks by id without going through the QAction, so this tests the refusal behind the grayed
    // item and not Qt's own.
    QCOMPARE(p.host.ChooseMenu(12), false); // nor does the desktop take it

    QTest::mouseClick(p.host.Button(501), Qt::LeftButton);  // open the view
    QTest::mouseClick(p.host.Button(1013), Qt::LeftButton); // its Exit enables 12 again
    QCOMPARE(p.desktop.WindowCount(), std::size_t{1});
    QCOMPARE(p.host.windowTitle(), QString("Fixture Main"));
    // Looked up anew, because the bar was emptied while the view was on top and the earlier
    // pointer may no longer be valid.
    QAction* again = OnlyAction(p.host, 12);
    QVERIFY(again != nullptr);
    QVERIFY(again->isEnabled());
    again->trigger();
    QCOMPARE(p.log.aboutChosen, 1);
}

void HostWindowTest::helpDialogRunsModallyAndEscapeEndsIt() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QString seenTitle;
    bool seenModal = false;
    // Queued before the menu action is triggered, because trigger() does not return while the
    // dialog is open. The dialog's own event loop then runs this, which looks at the dialog and
    // ends it.
    QTimer::singleShot(0, &p.host, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        seenTitle = dialog->windowTitle();
        seenModal = dialog->isModal() && dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    OnlyAction(p.host, 109)->trigger(); // returns when the dialog has ended
    // The caption of DIALOG_1, which shows that id 109 chose the right dialog.
    QCOMPARE(seenTitle, QString("Frequency Analyses Help"));
    QVERIFY(seenModal);
    QCOMPARE(p.log.lastDialog, kr::ui::DialogEnd::Cancel);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(p.desktop.DialogsShown().size(), std::size_t{1});
    QCOMPARE(p.desktop.DialogsShown()[0].name, std::string("DIALOG_1"));
    QVERIFY(p.desktop.MainWindow()->Enabled()); // enabled again after the dialog
}

// Widget positions are halved and rounded down, so 600 and 601 both give client 300. The last row
// is the final client pixel that can be hit: 1275 / 2 = 637 and 879 / 2 = 439 in an area of 638 x
// 440.
void HostWindowTest::clientPressAtZoomTwo_data() {
    QTest::addColumn<QPoint>("widget");
    QTest::addColumn<QPoint>("client");
    QTest::newRow("top-left region") << QPoint(401, 3) << QPoint(200, 1);
    QTest::newRow("even pixel") << QPoint(600, 300) << QPoint(300, 150);
    QTest::newRow("odd pixel") << QPoint(601, 301) << QPoint(300, 150);
    QTest::newRow("bottom-right pixel") << QPoint(1275, 879) << QPoint(637, 439);
}

void HostWindowTest::clientPressAtZoomTwo() {
    QFETCH(QPoint, widget);
    QFETCH(QPoint, client);
    Program p(2);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QTest::mouseClick(p.host.ClientView(), Qt::LeftButton, {}, widget);
    // Comparing the whole list also proves that one click arrives as exactly one press.
    QCOMPARE(p.log.presses, std::vector<QPoint>{client});
}

void HostWindowTest::repaintsOnlyTheDamage() {
    Program p(2);
    QVERIFY(SettleForPaints(p.host));
    PaintSpy spy;
    p.host.ClientView()->installEventFilter(&spy);
    QTest::mouseClick(p.host.ClientView(), Qt::LeftButton, {}, QPoint(900, 700));
    QTRY_VERIFY(!spy.regions.empty());
    QCoreApplication::processEvents();
    QCOMPARE(spy.Painted().boundingRect(), QRect(400, 200, 20, 8));
    const QImage shown = p.host.ClientView()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(400, 200)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(419, 207)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(420, 207)), QColor(192, 192, 192));
}

// A change the program makes between inputs reaches the widgets as it happens, through the
// desktop's observer: no Sync, no input of the host's own.
void HostWindowTest::followsWhatTheDesktopPushesWithoutASync() {
    Program p(2);
    QVERIFY(SettleForPaints(p.host));
    PaintSpy spy;
    p.host.ClientView()->installEventFilter(&spy);
    QVERIFY(p.host.Button(501)->isEnabled());

    QVERIFY(p.desktop.SendCommand(502));
    QVERIFY(!p.host.Button(501)->isEnabled());
    QVERIFY(p.host.Button(500)->isEnabled());
    QCOMPARE(p.host.windowTitle(), QString("Fixture Renamed"));
    QTRY_VERIFY(!spy.regions.empty());
    QCoreApplication::processEvents();
    // A panel's damage is the whole client area (WindowDC), so the whole view repaints.
    QCOMPARE(spy.Painted().boundingRect(), QRect(QPoint(0, 0), p.host.ClientView()->size()));
    QVERIFY(spy.Painted().contains(QRect(600, 400, 20, 8)));
    const QImage shown = p.host.ClientView()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(600, 400)), QColor(0, 0, 255));
    QCOMPARE(QColor(shown.pixel(619, 407)), QColor(0, 0, 255));

    QVERIFY(!p.host.PressButton(501)); // the grayed button ignores input
    QCOMPARE(p.desktop.WindowCount(), std::size_t{1});
}

void HostWindowTest::closingTheNativeWindowEndsTheProgramWithAViewOpen() {
    Program p;
    bool ended = false;
    // Set before closing, since the handler is expected to have run by the time close() returns.
    p.host.SetEndedHandler([&ended] { ended = true; });
    QTest::mouseClick(p.host.Button(501), Qt::LeftButton);
    QCOMPARE(p.desktop.WindowCount(), std::size_t{2});
    // Closes the native window, not the view on top, so both desktop windows must go at once.
    QVERIFY(p.host.close());
    QVERIFY(!p.desktop.Running());
    QCOMPARE(p.desktop.WindowCount(), std::size_t{0});
    QVERIFY(ended);
    QVERIFY(p.host.Ended());
    QVERIFY(!p.host.isVisible());
    QVERIFY(p.host.ClientView()->Surface() == nullptr); // never paints from a freed surface
}

QTEST_MAIN(HostWindowTest)
#include "tst_host_window.moc"
