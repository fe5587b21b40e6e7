// The draw file's changes in the window: "Change Log…" on the main window's context menu,
// the list with the rows of `kestrana log`, "Undo Last Change" with the rules of `kestrana
// undo`, and the window following a change another program made to the file (read again
// over the main window only, said in a notice) but not the program's own saves (not read
// back at all).
#include "app/draw_commands.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/qt/change_log_dialog.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/draw_file_watch.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/tests/hosted_fixture.h"
#include "shell/application.h"
#include "shell/draw_data.h"
#include "storage/draw_file.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr kr::DrawRecord kFirst{1, 2, 3, 4, 5};
constexpr kr::DrawRecord kSecond{6, 7, 8, 9, 10};

// The program on a draw file of its own, made by its first save.
struct Program : kr::qt::testing::HostedFixture {
    explicit Program(const QString& path)
        : HostedFixture(kr::OpenDrawData(path.toStdString()).Value()) {}
};

// The program on a draw file made by its first save (kFirst added), watched from then on.
struct Watched {
    QTemporaryDir dir;
    QString path = dir.filePath("draws.sqlite3");
    Program p{path};
    std::int32_t count = p.app.Store().DrawCount(); // before the first save
    bool created = p.app.SaveDraw(count, kFirst, kr::storage::ChangeSource::Entry).Ok();
    kr::qt::DrawFileWatch watch{p.app, p.host};

    struct Refs {
        const QString& path;
        Program& p;
        const std::int32_t count;
        kr::qt::DrawFileWatch& watch;
    };
    Refs Parts() { return {path, p, count, watch}; }
};

QStringList Row(const QTableWidget& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) {
        cells << table.item(row, c)->text();
    }
    return cells;
}

// Another program (the command line's import, say) adds a draw to the file at path.
void AddOutside(const QString& path, const kr::DrawRecord& record) {
    const kr::storage::DrawFile other(path.toStdString());
    const kr::DrawHistory onFile = *other.Load().Value();
    const kr::storage::HistoryChange change{static_cast<std::int32_t>(onFile.size()), std::nullopt,
                                            record, kr::storage::ChangeSource::Import};
    QVERIFY(other.Apply(onFile, change).Ok());
}

} // namespace

class ChangeLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMenuItemIsOfferedOnTheMainWindowOnly();
    void listShowsTheLogsRowsAndUndoRevertsTheNewest();
    void withoutAFileNothingIsListedOrUndone();
    void anOutsideChangeIsReadAgainOverTheMainWindowOnly();
    void anOwnSaveIsNotReadBackAndAnOutsideChangeAfterItIs();
    void anOwnSaveOverAViewLeavesNothingWaiting();
};

void ChangeLogTest::theMenuItemIsOfferedOnTheMainWindowOnly() {
    QTemporaryDir dir;
    Program p(dir.filePath("draws.sqlite3"));
    int opened = 0;
    p.host.SetChangeLogHandler([&opened] { ++opened; });
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(10, 40)));
    QMenu* menu = p.host.ContextMenu();
    QVERIFY(menu != nullptr);
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == kr::qt::HostWindow::ChangeLogMenuText()) {
            item = action;
        }
    }
    QVERIFY(item != nullptr);
    menu->hide();
    item->trigger();
    QTRY_COMPARE(opened, 1);
    // Over a view the list is not offered: an undo there would change the view's draws.
    QTest::mouseClick(p.host.Button(kr::idFrequencyAnalyses), Qt::LeftButton);
    QCOMPARE(p.app.State().viewMode, 1);
    // (Without exports or an import to offer, the menu does not open at all.)
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(10, 40)));
    QVERIFY(!p.host.ContextMenu()->isVisible());
    // Back on the main window it is offered again.
    QVERIFY(p.host.PressButton(kr::idExitView));
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(10, 40)));
    QVERIFY(p.host.ContextMenu()->isVisible());
    p.host.ContextMenu()->hide();
}

void ChangeLogTest::listShowsTheLogsRowsAndUndoRevertsTheNewest() {
    QTemporaryDir dir;
    Program p(dir.filePath("draws.sqlite3"));
    const kr::DrawHistory shipped = p.app.Store().History();
    const std::int32_t count = p.app.Store().DrawCount();
    QVERIFY(p.app.SaveDraw(count, kFirst, kr::storage::ChangeSource::Entry).Ok());
    QVERIFY(p.app.SaveDraw(count, kSecond, kr::storage::ChangeSource::Entry).Ok()); // a correction

    kr::qt::ChangeLogDialog dialog(p.app, p.host);
    QTableWidget& table = *dialog.Table();
    const auto log = p.app.File()->Changes().Value();
    const auto rows = kr::ChangeLogRows(log);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.columnCount(), 7);
    QCOMPARE(table.horizontalHeaderItem(3)->text(), QString("date"));
    for (int r = 0; r < 2; ++r) {
        QStringList expected;
        for (const std::string& cell : rows[static_cast<std::size_t>(r + 1)]) {
            expected << QString::fromStdString(cell);
        }
        QCOMPARE(Row(table, r), expected);
    }
    QCOMPARE(table.item(0, 4)->text(), QString("(new draw)"));
    QCOMPARE(table.item(1, 5)->text(), QString("6 7 8 9 10"));
    QVERIFY(dialog.UndoButton()->isEnabled());
    // The heading is the first line of `kestrana log`, the count of undone changes with it.
    const auto headingOfLog = [&] {
        const std::string text = kr::FormatChangeLog(p.app.File()->Changes().Value(),
                                                     p.app.File()->Path());
        return QString::fromStdString(text.substr(0, text.find('\n')));
    };
    QCOMPARE(dialog.Heading()->text(), headingOfLog());
    QVERIFY(dialog.Heading()->text().endsWith(": 2 changes"));

    // The columns fill the row, the last one stretched, when shown and again after an undo.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto filled = [&table] {
        int width = 0;
        for (int c = 0; c < table.columnCount(); ++c) {
            width += table.columnWidth(c);
        }
        return width == table.viewport()->width();
    };
    QVERIFY(filled());

    // The newest change first: the correction is undone, the first save stays.
    QTest::mouseClick(dialog.UndoButton(), Qt::LeftButton);
    QVERIFY(filled());
    QCOMPARE(p.app.Store().DrawCount(), count + 1);
    QCOMPARE(p.app.Store().History().back(), kFirst);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.item(2, 6)->text(), QString("undo of 2"));
    QVERIFY(dialog.StatusLine()->text().contains("undid change 2"));
    QCOMPARE(dialog.Heading()->text(), headingOfLog());
    QVERIFY(dialog.Heading()->text().endsWith(": 3 changes, 1 undone"));
    // Then the addition: the program is back on the shipped history.
    QTest::mouseClick(dialog.UndoButton(), Qt::LeftButton);
    QCOMPARE(p.app.Store().History(), shipped);
    QCOMPARE(p.app.State().drawCount, count);
    QVERIFY(dialog.Heading()->text().endsWith(": 4 changes, 2 undone"));
    // Nothing is left to undo.
    QVERIFY(!dialog.UndoButton()->isEnabled());
    QVERIFY(!dialog.UndoLastChange());
    QVERIFY(dialog.StatusLine()->text().startsWith("Nothing was undone: "));
    QCOMPARE(p.app.Store().History(), shipped);
}

void ChangeLogTest::withoutAFileNothingIsListedOrUndone() {
    kr::AnalyzerApplication app(kr::DefaultViewCatalog());
    kr::qt::HostWindow host(app.Desktop(), 1, kr::qt::ResourceIcon);
    app.InitMainWindow();
    host.Sync();
    kr::qt::ChangeLogDialog dialog(app, host);
    QCOMPARE(dialog.Table()->rowCount(), 0);
    QVERIFY(!dialog.UndoButton()->isEnabled());
    QVERIFY(!app.UndoLastChange());
    QVERIFY(!app.ReloadFromFile().Value());
}

void ChangeLogTest::anOutsideChangeIsReadAgainOverTheMainWindowOnly() {
    Watched w;
    QVERIFY(w.created);
    auto [path, p, count, watch] = w.Parts();

    // Over a view the change waits.
    QTest::mouseClick(p.host.Button(kr::idFrequencyAnalyses), Qt::LeftButton);
    AddOutside(path, kSecond);
    QTRY_VERIFY(watch.Pending()); // the watcher saw it, from the file system's own event
    QCOMPARE(p.app.Store().DrawCount(), count + 1);
    // Back on the main window it is read, and said.
    QVERIFY(p.host.PressButton(kr::idExitView));
    QCOMPARE(p.app.State().viewMode, 0);
    QTRY_COMPARE(p.app.Store().DrawCount(), count + 2);
    QCOMPARE(p.app.Store().History().back(), kSecond);
    QCOMPARE(p.app.State().drawCount, count + 2);
    QVERIFY(!watch.Pending());
    QVERIFY(watch.LastNotice().contains(QString::number(count + 2) + " draws"));

    // Our own save changes the file too, but reads back as the same history: nothing said.
    const QString before = watch.LastNotice();
    QVERIFY(p.app.SaveDraw(count + 2, kFirst, kr::storage::ChangeSource::Entry).Ok());
    QVERIFY(!watch.CheckNow());
    QCOMPARE(watch.LastNotice(), before);
}

void ChangeLogTest::anOwnSaveIsNotReadBackAndAnOutsideChangeAfterItIs() {
    Watched w;
    QVERIFY(w.created);
    auto [path, p, count, watch] = w.Parts();

    // Our save: the watcher sees the file change and checks it, but reads nothing.
    QVERIFY(p.app.SaveDraw(count + 1, kSecond, kr::storage::ChangeSource::Entry).Ok());
    QTRY_VERIFY(watch.Checks() >= 1);
    QCOMPARE(watch.Reads(), 0);
    QVERIFY(!watch.CheckNow());
    QCOMPARE(watch.Reads(), 0);
    QVERIFY(watch.LastNotice().isEmpty());

    // Another program's change right after is read, and said.
    AddOutside(path, kFirst);
    QTRY_COMPARE(watch.Reads(), 1);
    QCOMPARE(p.app.Store().DrawCount(), count + 3);
    QVERIFY(watch.LastNotice().contains(QString::number(count + 3) + " draws"));
    // Once read, the file is known again: a further check reads nothing.
    QVERIFY(!watch.CheckNow());
    QCOMPARE(watch.Reads(), 1);
}

void ChangeLogTest::anOwnSaveOverAViewLeavesNothingWaiting() {
    Watched w;
    QVERIFY(w.created);
    auto [path, p, count, watch] = w.Parts();
    // A save made while a view is shown (data entry saves from its view).
    QVERIFY(p.host.PressButton(kr::idFrequencyAnalyses));
    QVERIFY(p.app.SaveDraw(count + 1, kSecond, kr::storage::ChangeSource::Entry).Ok());
    QVERIFY(!watch.CheckNow());
    QVERIFY(!watch.Pending());
    // An outside change over the view still waits for the main window, then is read.
    AddOutside(path, kFirst);
    QVERIFY(!watch.CheckNow());
    QVERIFY(watch.Pending());
    QCOMPARE(watch.Reads(), 0);
    QVERIFY(p.host.PressButton(kr::idExitView));
    QTRY_COMPARE(watch.Reads(), 1);
    QCOMPARE(p.app.Store().DrawCount(), count + 3);
    QVERIFY(!watch.Pending());
}

QTEST_MAIN(ChangeLogTest)
#include "tst_change_log.moc"
