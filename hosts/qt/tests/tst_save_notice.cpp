// The program as the real window runs it (HostedProgram): a committed save says in a notice
// which draw was saved and its date; a refused save says nothing there (its error box does);
// while the entry is incomplete, the save button's tooltip says why.
#include "core/commands.h"
#include "hosts/qt/hosted_program.h"
#include "shell/draw_data.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

// The shipped draws on a draw file of their own in dir.
kr::DrawData DrawsIn(const QTemporaryDir& dir) {
    kr::Result<kr::DrawData> draws = kr::OpenDrawData(dir.filePath("draws.sqlite3").toStdString());
    if (!draws.Ok()) {
        qFatal("cannot make the test's draw file: %s", draws.Message().c_str());
    }
    return std::move(draws).Value();
}

} // namespace

class SaveNoticeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSaveIsNamedInANotice();
    void theSaveButtonsTooltipSaysWhyItSavesNothing();
    void aTipShownOverTheSaveButtonFollowsTheNumbers();
    void closingWithNumbersNotSavedAsksFirst();
};

void SaveNoticeTest::aSaveIsNamedInANotice() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kr::qt::HostedProgram program(DrawsIn(dir), 1);
    program.Host().show();
    const auto notice = [&program] {
        return program.Host().findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly);
    };
    QVERIFY(notice() == nullptr);

    // Refused (a number twice): no notice.
    QVERIFY(!program.App()
                 .SaveDraw(374, kr::DrawRecord{3, 3, 12, 20, 38}, kr::storage::ChangeSource::Entry)
                 .Ok());
    QVERIFY(notice() == nullptr);

    QVERIFY(program.App()
                .SaveDraw(374, kr::DrawRecord{3, 7, 12, 20, 38}, kr::storage::ChangeSource::Entry)
                .Ok());
    QVERIFY(notice() != nullptr);
    QVERIFY(notice()->isVisible());
    QCOMPARE(notice()->text(),
             QString("Saved the new draw of Friday February 28, 1997 (index 374): 3 7 12 20 38."));

    QVERIFY(program.App()
                .SaveDraw(374, kr::DrawRecord{3, 7, 12, 20, 37}, kr::storage::ChangeSource::Entry)
                .Ok());
    QCOMPARE(notice()->text(), QString("Corrected the draw of Friday February 28, 1997 (index "
                                       "374): 3 7 12 20 37, was 3 7 12 20 38."));
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!notice()->isVisible(), 10000);
}

// The real button of "Save New Data and Exit" carries the data entry's reason as its tooltip,
// kept up to date after each click, and none once the entry is complete.
void SaveNoticeTest::theSaveButtonsTooltipSaysWhyItSavesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kr::qt::HostedProgram program(DrawsIn(dir), 1);
    kr::qt::HostWindow& host = program.Host();
    host.show();
    QVERIFY(host.PressButton(kr::idEnterData));
    QVERIFY(host.PressButton(kr::idDrawAhead1)); // the new draw's slot: five empty places
    QVERIFY(host.PressButton(kr::idOpenSecondLevel));
    QPushButton* save = host.Button(kr::idSaveEntry);
    QVERIFY(save != nullptr);
    QCOMPARE(save->toolTip(), QString("Choose 5 numbers to save: 0 are chosen, 5 more to go."));
    QCOMPARE(host.Button(kr::idExitSecondLevel)->toolTip(), QString());
    kr::ui::Desktop& desktop = program.App().Desktop();
    for (int n : {2, 9, 14, 27}) {
        // The middle of number n's box.
        QVERIFY(desktop.Click(*desktop.Top(), 41 * ((n - 1) / 7) + 72, 39 * ((n - 1) % 7) + 158));
        host.Sync();
    }
    QCOMPARE(save->toolTip(), QString("Choose 5 numbers to save: 4 are chosen, 1 more to go."));
    QVERIFY(desktop.Click(*desktop.Top(), 41 * (32 / 7) + 72, 39 * (32 % 7) + 158)); // 33
    host.Sync();
    QCOMPARE(save->toolTip(), QString());
}

// A tip the mouse brought up over "Save New Data and Exit" is put right as numbers are typed or
// clicked with the mouse still on the button: the new count at once, and no tip once the entry
// is complete (Qt alone would leave the old text up until the mouse moved).
void SaveNoticeTest::aTipShownOverTheSaveButtonFollowsTheNumbers() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kr::qt::HostedProgram program(DrawsIn(dir), 1);
    kr::qt::HostWindow& host = program.Host();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(host.PressButton(kr::idEnterData));
    QVERIFY(host.PressButton(kr::idDrawAhead1)); // five empty places
    QVERIFY(host.PressButton(kr::idOpenSecondLevel));
    QPushButton* save = host.Button(kr::idSaveEntry);
    QVERIFY(save != nullptr);
    kr::ui::Desktop& desktop = program.App().Desktop();
    const auto click = [&](int n) {
        QVERIFY(desktop.Click(*desktop.Top(), 41 * ((n - 1) / 7) + 72, 39 * ((n - 1) % 7) + 158));
        host.Sync();
    };
    for (int n : {2, 9, 14}) {
        click(n);
    }
    // The mouse rests on the button: Qt shows its tip.
    const QPoint middle = save->rect().center();
    QHelpEvent rest(QEvent::ToolTip, middle, save->mapToGlobal(middle));
    QApplication::sendEvent(save, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Choose 5 numbers to save: 3 are chosen, 2 more to go."));
    click(27);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Choose 5 numbers to save: 4 are chosen, 1 more to go."));
    click(33);
    QCOMPARE(save->toolTip(), QString());
    // (Qt lets a hidden tip fade out over a moment; one left alone would stay up for 10 s.)
    QTRY_VERIFY(!QToolTip::isVisible());
    // A tip of another widget is left as it is.
    click(33); // four again: the button has a tip, none is shown
    QToolTip::showText(save->mapToGlobal(middle), QStringLiteral("another tip"), &host);
    QTRY_VERIFY(QToolTip::isVisible());
    click(33);
    QCOMPARE(QToolTip::text(), QString("another tip"));
    QToolTip::hideText();
}

// The close box over a data entry whose numbers differ from the draw it opened on asks
// first: "Cancel" keeps the program, "Close" ends it. Numbers put back as they were, or an
// entry just opened, ask nothing.
void SaveNoticeTest::closingWithNumbersNotSavedAsksFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kr::qt::HostedProgram program(DrawsIn(dir), 1);
    kr::qt::HostWindow& host = program.Host();
    host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
    host.show();
    QVERIFY(host.PressButton(kr::idEnterData)); // on draw 373, 1997-02-26
    QVERIFY(host.PressButton(kr::idOpenSecondLevel));
    kr::ui::Desktop& desktop = program.App().Desktop();
    const auto click = [&](int n) {
        QVERIFY(desktop.Click(*desktop.Top(), 41 * ((n - 1) / 7) + 72, 39 * ((n - 1) % 7) + 158));
        host.Sync();
    };
    QCOMPARE(program.App().Store().History()[373],
             (kr::DrawRecord{{6, 24, 25, 26, 36}}));
    // Off and on again: nothing to lose.
    click(24);
    click(24);
    QCOMPARE(desktop.Top()->UnsavedWork(), std::string());

    click(24);
    click(7);
    QVERIFY(!host.close()); // answered Cancel
    QVERIFY(host.isVisible());
    QCOMPARE(host.LastUnsavedQuestion(),
             QString("The numbers entered for the draw of 1997-02-26 are not saved."));
    QCOMPARE(program.App().State().viewMode, 13);
    QVERIFY(!host.QuitProgram()); // Ctrl+Q asks the same, answered Cancel
    QVERIFY(!host.Ended());
    host.SetNextDialogEnd(kr::ui::DialogEnd::Ok);
    QVERIFY(host.close());
    QVERIFY(host.Ended());
    QCOMPARE(program.App().Store().History()[373], (kr::DrawRecord{{6, 24, 25, 26, 36}}));
}

QTEST_MAIN(SaveNoticeTest)
#include "tst_save_notice.moc"
