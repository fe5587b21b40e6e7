// The focus helpers on buttons that carry other children of their own: the frame is kept
// while the focus comes back with the window's activation, and dropping the focus touches
// nothing but what the helpers put there.
#include "hosts/qt/button_focus.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

class ButtonFocusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFrameReturnsWithTheFocusAndDroppingItKeepsOtherChildren();
};

void ButtonFocusTest::theFrameReturnsWithTheFocusAndDroppingItKeepsOtherChildren() {
    QWidget window;
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    auto* second = new QPushButton(QStringLiteral("Second"), &window);
    first->setFocusPolicy(Qt::TabFocus);
    second->setFocusPolicy(Qt::TabFocus);
    const QPointer<QObject> other = new QObject(first); // a child that is not ours
    const kr::qt::ButtonList buttons{{1, first}, {2, second}};
    kr::qt::ChainTabOrder(buttons);
    QCOMPARE(kr::qt::ButtonToFocus(buttons, 0), first);
    QCOMPARE(kr::qt::ButtonToFocus(buttons, 2), second);
    second->setEnabled(false);
    QCOMPARE(kr::qt::ButtonToFocus(buttons, 2), first); // a disabled one takes no focus
    second->setEnabled(true);

    // Focused while hidden: the frame shows once the window is shown and active.
    kr::qt::FocusWithFrame(*first);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(kr::qt::FocusedButtonId(buttons), 1);

    kr::qt::DropButtonFocus(buttons, window);
    QVERIFY(!window.testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(kr::qt::FocusedButtonId(buttons), 0);
    QVERIFY(other != nullptr); // not deleted with the helpers' own
    // Without the helpers' filter, a focus coming back shows no frame.
    first->setFocus(Qt::OtherFocusReason);
    QVERIFY(!window.testAttribute(Qt::WA_KeyboardFocusChange));
}

QTEST_MAIN(ButtonFocusTest)
#include "tst_button_focus.moc"
