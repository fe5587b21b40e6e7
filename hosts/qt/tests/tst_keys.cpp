// The keyboard of the real program: F1 opens the help of the view shown, the date-selection
// views step with Left, Right, Page Up and Page Down through their own buttons, Ctrl+G asks
// them for a date, and a click on a day of their calendar selects its draw. A window opens
// with the focus on its first button, Tab walks its buttons, Space presses the focused one,
// and every other key still reaches the window with a button focused.
#include "app/exports.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/tests/hosted_fixture.h"
#include "hosts/qt/surface_view.h"
#include "shell/application.h"

#include "platform/dialog_layout.h"
#include "resources/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QPushButton>
#include <QTest>

namespace {

using Program = kr::qt::testing::HostedFixture;

// The buttons of the window shown that take input, in the order the window made them.
std::vector<QPushButton*> FocusableButtons(const Program& p) {
    std::vector<QPushButton*> found;
    for (const kr::ui::PushButton& model : p.host.Shown()->Buttons()) {
        QPushButton* button = p.host.Button(model.id);
        if (button != nullptr && button->isEnabled()) {
            found.push_back(button);
        }
    }
    return found;
}

// The entered numbers of data entry, places 1..5.
std::vector<int> EntryPlaces(Program& p) {
    const auto& set = p.app.State().entrySet;
    return std::vector<int>(set.begin() + 1, set.end());
}

// Runs `step` on the next modal dialog other than `after` once it is up, so that a test can
// type in a dialog that exec() holds open. Gives up after `tries` looks 10 ms apart, setting
// *missed (when given; shared, as the looks may outlast a failed test).
using Flag = std::shared_ptr<bool>;
void OnNextModal(QPointer<QWidget> after, std::function<void(QWidget&)> step, int tries = 300,
                 Flag missed = nullptr) {
    QTimer::singleShot(10, [after, step, tries, missed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != after && modal->isVisible()) {
            // A generous wait: on a loaded two-core machine running the sanitizer build's
            // tests side by side, a dialog's activation has taken longer than the default 5 s.
            QVERIFY(QTest::qWaitForWindowActive(modal, 30000));
            step(*modal);
        } else if (tries > 1) {
            OnNextModal(after, step, tries - 1, missed);
        } else if (missed != nullptr) {
            *missed = true;
        }
    });
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class KeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f1OpensTheHelpOfTheViewShown();
    void dateViewsStepWithArrowAndPageKeys();
    void ctrlGSelectsTheDrawOfATypedDate();
    void aClickOnACalendarDaySelectsItsDraw();
    void typedNumbersToggleInDataEntry();
    void aBarsWordsShowAsTheTooltip();
    void aWindowOpensOnItsFirstButtonAndTabWalksItsButtons_data();
    void aWindowOpensOnItsFirstButtonAndTabWalksItsButtons();
    void spacePressesTheFocusedButton();
    void withoutButtonFocusNoFrameShows();
    void theWindowsKeysActWithAButtonFocused();
    void f1InADialogOpensTheHelpOfTheViewBehindIt();
};

void KeysTest::f1OpensTheHelpOfTheViewShown() {
    Program p;
    p.Activate();
    // On the main window F1 has no single help to open: it opens the Help menu, which holds
    // every view's help, and runs no dialog itself.
    QTest::keyClick(&p.host, Qt::Key_F1);
    QCOMPARE(p.app.Desktop().DialogsShown().size(), std::size_t{0});
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    auto* helpMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(helpMenu != nullptr);
    QCOMPARE(helpMenu->title(), QStringLiteral("Help"));
    QVERIFY(helpMenu->actions().size() >= 10);
    helpMenu->close();
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    QTest::mouseClick(p.host.Button(kr::idFrequencyAnalyses), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 1);
    p.Activate();
    QTest::keyClick(&p.host, Qt::Key_F1);
    const auto& shown = p.app.Desktop().DialogsShown();
    QCOMPARE(shown.size(), std::size_t{1});
    // The same dialog as the view's own help item gives.
    QTest::keyClick(&p.host, Qt::Key_Escape); // back on the main window
    QCOMPARE(p.app.State().viewMode, 0);
    QTest::mouseClick(p.host.Button(kr::idFrequencyAnalyses), Qt::LeftButton);
    const auto help = p.host.Actions(kr::HelpCommandOf(*p.host.Shown()));
    QVERIFY(!help.empty());
    help.front()->trigger();
    QCOMPARE(p.app.Desktop().DialogsShown().size(), std::size_t{2});
    QCOMPARE(p.app.Desktop().DialogsShown()[1].name, p.app.Desktop().DialogsShown()[0].name);
}

void KeysTest::dateViewsStepWithArrowAndPageKeys() {
    Program p;
    QTest::mouseClick(p.host.Button(kr::idArchives), Qt::LeftButton);
    QVERIFY(p.host.Button(kr::idDrawBack1) != nullptr);
    p.Activate();
    // Sixteen ahead of the first draw, where the view starts, so every step below stays
    // inside the history.
    QTest::mouseClick(p.host.Button(kr::idDrawAhead8), Qt::LeftButton);
    QTest::mouseClick(p.host.Button(kr::idDrawAhead8), Qt::LeftButton);
    const int start = p.app.State().selectedDraw;
    QVERIFY(start >= 16);
    struct Step {
        Qt::Key key;
        int change;
    };
    // Back one, back eight, ahead eight, ahead one: each as its button moves the selection.
    const Step steps[] = {{Qt::Key_Left, -1}, {Qt::Key_PageUp, -8}, {Qt::Key_PageDown, +8},
                          {Qt::Key_Right, +1}};
    int expected = start;
    for (const Step& step : steps) {
        QTest::keyClick(&p.host, step.key);
        expected += step.change;
        QCOMPARE(p.app.State().selectedDraw, expected);
    }
    // The keys press the buttons themselves: the same step through the button.
    QTest::mouseClick(p.host.Button(kr::idDrawBack1), Qt::LeftButton);
    QCOMPARE(p.app.State().selectedDraw, start - 1);
    // A view without those buttons takes no step.
    QTest::keyClick(&p.host, Qt::Key_Escape);
    QCOMPARE(p.app.State().viewMode, 0);
    const int before = p.app.State().selectedDraw;
    QTest::keyClick(&p.host, Qt::Key_Left);
    QCOMPARE(p.app.State().selectedDraw, before);
}

void KeysTest::ctrlGSelectsTheDrawOfATypedDate() {
    Program p;
    p.Activate();
    // Nothing to go to on the main window.
    QTest::keyClick(&p.host, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(p.app.Desktop().DialogsShown().size(), std::size_t{0});

    QTest::mouseClick(p.host.Button(kr::idArchives), Qt::LeftButton);
    p.Activate();
    p.host.SetNextAnswer(QStringLiteral("1992-10-21"));
    QTest::keyClick(&p.host, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(p.app.State().selectedDraw, 2);
    QVERIFY(!p.host.LastDialogPicture().isNull()); // the question was shown
    // A day without a draw: the message names its neighbours, the selection stays.
    p.host.SetNextAnswer(QStringLiteral("1992-10-22"));
    QTest::keyClick(&p.host, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(p.app.State().selectedDraw, 2);
    const auto& shown = p.app.Desktop().DialogsShown();
    QCOMPARE(shown.size(), std::size_t{3}); // the question twice, then the message
    QCOMPARE(shown.back().caption, std::string("Go to Date"));
    // Cancelled: nothing.
    QTest::keyClick(&p.host, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(p.app.State().selectedDraw, 2);
    QCOMPARE(p.app.Desktop().DialogsShown().size(), std::size_t{4});
}

void KeysTest::aClickOnACalendarDaySelectsItsDraw() {
    Program p;
    QTest::mouseClick(p.host.Button(kr::idFrequencyChart), Qt::LeftButton);
    QCOMPARE(p.app.State().selectedDraw, 373); // Wednesday February 26, 1997
    // Wednesday the 12th: row 3, column 4 of February 1997.
    QTest::mouseClick(p.host.ClientView(), Qt::LeftButton, {}, QPoint(160, 176));
    QCOMPARE(p.app.State().selectedDraw, 367);
    // Thursday the 13th has no draw.
    QTest::mouseClick(p.host.ClientView(), Qt::LeftButton, {}, QPoint(200, 176));
    QCOMPARE(p.app.State().selectedDraw, 367);
}

void KeysTest::typedNumbersToggleInDataEntry() {
    Program p;
    QTest::mouseClick(p.host.Button(kr::idEnterData), Qt::LeftButton);
    // Digits on the entry-date view are not numbers to toggle.
    p.Activate();
    QTest::keyClicks(&p.host, QStringLiteral("24"));
    QTest::keyClick(&p.host, Qt::Key_Return);
    QCOMPARE(p.app.State().viewMode, 7);
    QTest::mouseClick(p.host.Button(kr::idOpenSecondLevel), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 13);
    p.Activate();
    const auto places = [&p] {
        const auto& set = p.app.State().entrySet;
        return std::vector<int>(set.begin() + 1, set.end());
    };
    QCOMPARE(places(), (std::vector<int>{6, 24, 25, 26, 36})); // the newest draw
    // 24 and Enter deselect it, as a click on its box does.
    QTest::keyClicks(&p.host, QStringLiteral("24"));
    QTest::keyClick(&p.host, Qt::Key_Return);
    QCOMPARE(places(), (std::vector<int>{0, 6, 25, 26, 36}));
    // 7 and a pause select 7.
    QTest::keyClick(&p.host, Qt::Key_7);
    QCOMPARE(places(), (std::vector<int>{0, 6, 25, 26, 36}));
    QTRY_COMPARE_WITH_TIMEOUT(places(), (std::vector<int>{6, 7, 25, 26, 36}), 3000);
    QVERIFY(!p.app.State().entryInvalid);
}

void KeysTest::aBarsWordsShowAsTheTooltip() {
    Program p;
    QCOMPARE(p.host.HoverText(299, 300), QString()); // the main window says nothing
    QTest::mouseClick(p.host.Button(kr::idFrequencyAnalyses), Qt::LeftButton);
    const QString bar17 = QString::fromUtf8("17: drawn 30 times in the past 200 draws (chance "
                                            "alone: 26.3 expected, 17\u201336 for one number)");
    QCOMPARE(p.host.HoverText(299, 300), bar17);
    QCOMPARE(p.host.HoverText(30, 300), QString());
    // The mouse resting on the bar: Qt's tooltip event on the client view.
    QWidget* view = p.host.ClientView();
    QHelpEvent rest(QEvent::ToolTip, QPoint(299, 300), view->mapToGlobal(QPoint(299, 300)));
    QApplication::sendEvent(view, &rest);
    QTRY_COMPARE(QToolTip::text(), bar17);
    QHelpEvent off(QEvent::ToolTip, QPoint(30, 300), view->mapToGlobal(QPoint(30, 300)));
    QApplication::sendEvent(view, &off);
    QTRY_VERIFY(!QToolTip::isVisible());
    // The mouse moved onto the bar and left to rest there: the view's own rest timer.
    p.Activate();
    QTest::mouseMove(view, QPoint(290, 200));
    QTest::mouseMove(view, QPoint(299, 300));
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), bar17, 3000);
    // A menu that opens while the rest is still being counted (a right click soon after a
    // move) keeps the words from showing over it.
    QTest::mouseMove(view, QPoint(290, 200));
    QTest::mouseMove(view, QPoint(299, 300));
    QMenu menu;
    menu.addAction(QStringLiteral("Copy Picture"));
    menu.popup(view->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
    // Under X11 the view stays "under the mouse" while the menu grabs it; the offscreen
    // platform sends it a leave instead, so say it as X11 does.
    view->setAttribute(Qt::WA_UnderMouse, true);
    QTest::qWait(1200); // past the rest's 700 ms
    QVERIFY(!QToolTip::isVisible());
    menu.close();
}

void KeysTest::aWindowOpensOnItsFirstButtonAndTabWalksItsButtons_data() {
    QTest::addColumn<std::vector<int>>("opening"); // the buttons pressed from the main window
    QTest::addRow("main window") << std::vector<int>{};
    QTest::addRow("Frequency Analyzer") << std::vector<int>{kr::idFrequencyAnalyses};
    QTest::addRow("Regression Analyzer") << std::vector<int>{kr::idRegressionAnalyses};
    QTest::addRow("Conjunction Analyzer") << std::vector<int>{kr::idConjunctionAnalyses};
    QTest::addRow("OVERDUE Chart") << std::vector<int>{kr::idOverdueChart};
    QTest::addRow("Frequency Chart date") << std::vector<int>{kr::idFrequencyChart};
    QTest::addRow("Frequency Chart")
        << std::vector<int>{kr::idFrequencyChart, kr::idOpenSecondLevel};
    QTest::addRow("Patterns") << std::vector<int>{kr::idPatterns};
    QTest::addRow("entry date") << std::vector<int>{kr::idEnterData};
    QTest::addRow("data entry") << std::vector<int>{kr::idEnterData, kr::idOpenSecondLevel};
    QTest::addRow("trend date") << std::vector<int>{kr::idArchives};
    QTest::addRow("Trend Graph") << std::vector<int>{kr::idArchives, kr::idOpenSecondLevel};
    QTest::addRow("Skipping Habit Table") << std::vector<int>{kr::idSkippingHabit};
    QTest::addRow("Random Generator") << std::vector<int>{kr::idRandomGenerator};
    QTest::addRow("back on the main window")
        << std::vector<int>{kr::idFrequencyAnalyses, kr::idExitView};
}

void KeysTest::aWindowOpensOnItsFirstButtonAndTabWalksItsButtons() {
    QFETCH(std::vector<int>, opening);
    Program p;
    p.Activate();
    for (const int id : opening) {
        QVERIFY(p.host.PressButton(id));
    }
    const std::vector<QPushButton*> order = FocusableButtons(p);
    QVERIFY(!order.empty());
    QCOMPARE(QApplication::focusWidget(), order.front());
    QVERIFY(order.front()->hasFocus());
    // The frame is shown from the start, as after a Tab, and drawn: the button looks other
    // than without it.
    QVERIFY(p.host.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage framed = order.front()->grab().toImage();
    p.host.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QVERIFY(order.front()->grab().toImage() != framed);
    p.host.setAttribute(Qt::WA_KeyboardFocusChange, true);
    // No button is a default one, so Enter presses none of them.
    for (QPushButton* button : order) {
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    // Tab goes through them in order and from the last back to the first.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
    }
    // Shift+Tab the other way.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[(order.size() - step) % order.size()]);
    }
}

void KeysTest::withoutButtonFocusNoFrameShows() {
    // As a screenshot run sets it up: Qt may still put the focus on a button of the active
    // window, as it always did, but the picture shows no focus frame.
    Program p;
    p.Activate();
    const QImage framed = p.host.grab().toImage();
    p.host.SetButtonFocus(false);
    QVERIFY(!p.host.testAttribute(Qt::WA_KeyboardFocusChange));
    QVERIFY(p.host.grab().toImage() != framed);
    QVERIFY(p.host.PressButton(kr::idRegressionAnalyses));
    QVERIFY(!p.host.testAttribute(Qt::WA_KeyboardFocusChange));
    QVERIFY(p.host.PressButton(kr::idExitView));
    p.Activate();
    QVERIFY(!p.host.testAttribute(Qt::WA_KeyboardFocusChange));
}

void KeysTest::spacePressesTheFocusedButton() {
    Program p;
    p.Activate();
    // The main window's first button opens the Frequency Analyzer.
    QCOMPARE(QApplication::focusWidget(), p.host.Button(kr::idFrequencyAnalyses));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(p.app.State().viewMode, 1);
    // Tab to its Exit, then Space: back on the main window, focused on its first button.
    QPushButton* exit = p.host.Button(kr::idExitView);
    QVERIFY(exit != nullptr);
    for (int tabs = 0; QApplication::focusWidget() != exit; ++tabs) {
        QVERIFY(tabs < 20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(p.app.State().viewMode, 0);
    QCOMPARE(QApplication::focusWidget(), p.host.Button(kr::idFrequencyAnalyses));
}

void KeysTest::theWindowsKeysActWithAButtonFocused() {
    // Each key is typed on the button that has the focus, never on the window itself.
    const auto typeOnFocus = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(qobject_cast<QPushButton*>(focused) != nullptr);
        QTest::keyClick(focused, key, modifiers);
    };
    {
        Program p;
        p.Activate();
        QVERIFY(p.host.PressButton(kr::idFrequencyAnalyses));
        typeOnFocus(Qt::Key_F1);
        QCOMPARE(p.app.Desktop().DialogsShown().size(), std::size_t{1});
        typeOnFocus(Qt::Key_Escape);
        QCOMPARE(p.app.State().viewMode, 0);
        QVERIFY(p.host.PressButton(kr::idFrequencyAnalyses));
        typeOnFocus(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(p.host.Ended());
    }
    {
        Program p;
        p.Activate();
        QVERIFY(p.host.PressButton(kr::idArchives));
        QVERIFY(p.host.PressButton(kr::idDrawAhead8));
        QVERIFY(p.host.PressButton(kr::idDrawAhead8));
        const int start = p.app.State().selectedDraw;
        const std::pair<Qt::Key, int> steps[] = {
            {Qt::Key_Left, -1}, {Qt::Key_PageUp, -8}, {Qt::Key_PageDown, +8}, {Qt::Key_Right, +1}};
        int expected = start;
        for (const auto& step : steps) {
            typeOnFocus(step.first);
            expected += step.second;
            QCOMPARE(p.app.State().selectedDraw, expected);
        }
        p.host.SetNextAnswer(QStringLiteral("1992-10-21"));
        typeOnFocus(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.app.State().selectedDraw, 2);
    }
    {
        Program p;
        p.Activate();
        QVERIFY(p.host.PressButton(kr::idEnterData));
        QVERIFY(p.host.PressButton(kr::idOpenSecondLevel));
        QCOMPARE(p.app.State().viewMode, 13);
        QCOMPARE(EntryPlaces(p), (std::vector<int>{6, 24, 25, 26, 36}));
        // "24 Enter" and "12 Enter" toggle 24 and 12; Enter does not press the focused button
        // (the first, "Save New Data and Exit", would leave the view).
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, FocusableButtons(p).front());
        for (const Qt::Key key : {Qt::Key_2, Qt::Key_4, Qt::Key_Return}) {
            typeOnFocus(key);
        }
        QCOMPARE(EntryPlaces(p), (std::vector<int>{0, 6, 25, 26, 36}));
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_Enter}) {
            typeOnFocus(key);
        }
        QCOMPARE(EntryPlaces(p), (std::vector<int>{6, 12, 25, 26, 36}));
        QCOMPARE(p.app.State().viewMode, 13);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
}

void KeysTest::f1InADialogOpensTheHelpOfTheViewBehindIt() {
    Program p;
    p.host.SetDialogMode(kr::qt::HostWindow::DialogMode::Modal);
    p.Activate();
    QVERIFY(p.host.PressButton(kr::idArchives));
    const std::string help = kr::res::DialogForCommand(kr::HelpCommandOf(*p.host.Shown()));
    // In the help itself F1 opens nothing more; Escape closes it.
    const auto inTheHelp = [](QWidget& box) {
        const Flag nothingOpened = std::make_shared<bool>(false);
        OnNextModal(&box, [](QWidget& extra) { QTest::keyClick(&extra, Qt::Key_Escape); }, 20,
                    nothingOpened);
        QTest::keyClick(&box, Qt::Key_F1);
        QTRY_VERIFY(*nothingOpened);
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    const Flag missed = std::make_shared<bool>(false);
    // Ctrl+G's question: F1 opens the view's help over it; then a day without a draw.
    OnNextModal(
        nullptr,
        [missed, inTheHelp](QWidget& question) {
            OnNextModal(&question, inTheHelp, 300, missed);
            QTest::keyClick(&question, Qt::Key_F1);
            QCOMPARE(QApplication::activeModalWidget(), &question); // still open under it
            auto* input = qobject_cast<QInputDialog*>(&question);
            QVERIFY(input != nullptr);
            input->setTextValue(QStringLiteral("1992-10-22"));
            // The message that names the draw days around it: F1 there too.
            OnNextModal(
                &question,
                [missed, inTheHelp](QWidget& message) {
                    OnNextModal(&message, inTheHelp, 300, missed);
                    QTest::keyClick(&message, Qt::Key_F1);
                    QTest::keyClick(&message, Qt::Key_Escape);
                },
                300, missed);
            input->accept();
        },
        300, missed);
    const int before = p.app.State().selectedDraw;
    QVERIFY(p.host.GoToDate());
    QVERIFY(!*missed);
    std::vector<std::string> names;
    for (const auto& shown : p.app.Desktop().DialogsShown()) {
        names.push_back(shown.name);
    }
    const std::string question(kr::ui::Desktop::kTextQuestionName);
    QCOMPARE(names, (std::vector<std::string>{question, help, kr::ui::kMessageDialogName, help}));
    QCOMPARE(p.app.State().selectedDraw, before);
    // Back on the main window, whose About box has no help to give.
    QVERIFY(p.host.PressButton(kr::idExitView));
    const std::size_t shownBefore = p.app.Desktop().DialogsShown().size();
    OnNextModal(nullptr, inTheHelp, 300, missed);
    QVERIFY(p.host.ChooseMenu(12));
    QVERIFY(!*missed);
    QCOMPARE(p.app.Desktop().DialogsShown().size(), shownBefore + 1);

    // The question before numbers entered are lost: the help of data entry, over it.
    QVERIFY(p.host.PressButton(kr::idEnterData));
    QVERIFY(p.host.PressButton(kr::idOpenSecondLevel));
    QVERIFY(p.host.TypeEntryKey(2));
    QVERIFY(p.host.TypeEntryKey(4));
    QVERIFY(p.host.TypeEntryKey(-1)); // 24 deselected: unsaved
    const std::string entryHelp =
        kr::res::DialogForCommand(kr::HelpCommandOf(*p.host.Shown()));
    OnNextModal(
        nullptr,
        [missed, inTheHelp](QWidget& unsaved) {
            OnNextModal(&unsaved, inTheHelp, 300, missed);
            QTest::keyClick(&unsaved, Qt::Key_F1);
            QTest::keyClick(&unsaved, Qt::Key_Escape); // Cancel: the program stays
        },
        300, missed);
    QVERIFY(!p.host.QuitProgram());
    QVERIFY(!*missed);
    QVERIFY(!p.host.Ended());
    QCOMPARE(p.app.Desktop().DialogsShown().back().name, entryHelp);

    // The file dialog of "Save Picture As…" over the view: its help too; then cancelled.
    const kr::ViewExporter exporter(p.app, "1.0.0-test");
    p.host.SetExporter(&exporter);
    const std::size_t helpsBefore = p.app.Desktop().DialogsShown().size();
    OnNextModal(
        nullptr,
        [missed, inTheHelp](QWidget& files) {
            OnNextModal(&files, inTheHelp, 300, missed);
            QTest::keyClick(&files, Qt::Key_F1);
            QTest::keyClick(&files, Qt::Key_Escape);
        },
        300, missed);
    QVERIFY(!p.host.SavePictureAs());
    QVERIFY(!*missed);
    QCOMPARE(p.app.Desktop().DialogsShown().size(), helpsBefore + 1);
    QCOMPARE(p.app.Desktop().DialogsShown().back().name, entryHelp);
    p.host.SetExporter(nullptr);
}

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
