// The program as the real window runs it (HostedProgram): a committed save says in a notice
// which draw was saved and its date; a refused save says nothing there (its error box does).
#include "hosts/qt/hosted_program.h"
#include "shell/draw_data.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class SaveNoticeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSaveIsNamedInANotice();
};

void SaveNoticeTest::aSaveIsNamedInANotice() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    kr::Result<kr::DrawData> draws = kr::OpenDrawData(dir.filePath("draws.sqlite3").toStdString());
    QVERIFY(draws.Ok());
    kr::qt::HostedProgram program(std::move(draws).Value(), 1);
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

QTEST_MAIN(SaveNoticeTest)
#include "tst_save_notice.moc"
