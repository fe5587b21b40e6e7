// The check marks of "Draws to Test" and "Number to Test" as the real window shows them: the
// actions mirror the menu model's marks, follow each choice, and choosing the marked item
// again leaves its mark (Qt would flip it).
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/tests/hosted_fixture.h"
#include "shell/application.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

struct Program : kr::qt::testing::HostedFixture {
    // The ids of the checked actions of the two menus, in id order.
    QList<int> Checked() const {
        QList<int> ids;
        for (int id = kr::cmDrawsToTestFirst; id <= kr::cmNumberToTestLast; ++id) {
            for (const QAction* action : host.Actions(id)) {
                if (action->isChecked()) {
                    ids << id;
                    break;
                }
            }
        }
        return ids;
    }
};

} // namespace

class MenuMarksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionsMirrorTheMarks();
};

void MenuMarksTest::actionsMirrorTheMarks() {
    Program p;
    QTest::mouseClick(p.host.Button(kr::idSkippingHabit), Qt::LeftButton);
    const kr::AppState& state = p.app.State();
    QCOMPARE(p.Checked(), (QList<int>{100 + state.drawsToTest, 600 + state.testedNumber}));
    // An unmarked item is not even checkable: it looks as it always did.
    QAction* other = p.host.Actions(100 + (state.drawsToTest % 6) + 1).front();
    QVERIFY(!other->isCheckable());

    p.host.Actions(104).front()->trigger();
    QCOMPARE(state.drawsToTest, 4);
    p.host.Actions(623).front()->trigger();
    QCOMPARE(state.testedNumber, 23);
    QCOMPARE(p.Checked(), (QList<int>{104, 623}));
    // The marked item chosen again keeps its mark.
    p.host.Actions(623).front()->trigger();
    QCOMPARE(p.Checked(), (QList<int>{104, 623}));
    QVERIFY(p.host.Actions(623).front()->isEnabled());
}

QTEST_MAIN(MenuMarksTest)
#include "tst_menu_marks.moc"
