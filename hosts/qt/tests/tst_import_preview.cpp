// Import in the real window, on Qt's offscreen platform: the preview's table of what would
// change and its report, the check box for corrections, and the whole way from a file dropped
// on the main window (or chosen through its context menu) to the draw file: "Cancel" imports
// nothing, "Import" imports, a failure is shown in a message dialog and changes nothing, and a
// view over the main window takes no import.
#include "app/view_catalog.h"
#include "core/import_report.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/import_preview.h"
#include "hosts/qt/surface_view.h"
#include "hosts/qt/tests/kestrana_process.h"
#include "shell/draw_data.h"
#include "storage/draw_file.h"
#include "tests/support/draw_records.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace {

// Draw 373 as the file has it (the shipped 6 24 25 26 36), the draw before it unchanged and
// two new draws.
constexpr const char* kResults = "date,n1,n2,n3,n4,n5\n"
                                 "1997-02-24,12,15,19,21,31\n"
                                 "1997-02-26,6,7,25,26,36\n"
                                 "1997-02-28,2,9,14,27,33\n"
                                 "1997-03-03,1,5,12,20,38\n";

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    return kr::qt::testing::WriteFile(dir.path(), name, text);
}

using kr::testing::Shipped;

// The program on the draw file `data` (created at the first import) with the import wired as
// main.cpp wires it.
struct Program {
    explicit Program(const QString& data)
        : app(kr::DefaultViewCatalog(), kr::OpenDrawData(data.toStdString()).Value()),
          host(app.Desktop(), 1, kr::qt::ResourceIcon) {
        app.InitMainWindow();
        host.Sync();
        host.SetImportHandler(
            [this](const QString& path) { imported = kr::qt::ImportResultsFile(app, host, path); });
        host.show();
    }
    kr::AnalyzerApplication app;
    kr::qt::HostWindow host;
    bool imported = false;
};

// Runs act on the first widget of type W that comes up as the active modal or popup widget,
// polling from the event loop (the modal dialogs run loops of their own). Pending() tells
// whether it is still waiting.
template <class W> class WhenShown {
public:
    explicit WhenShown(std::function<void(W*)> act) : act_(std::move(act)) {
        timer_ = new QTimer;
        timer_->setInterval(5);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            W* widget = qobject_cast<W*>(QApplication::activeModalWidget());
            if (widget == nullptr) {
                widget = qobject_cast<W*>(QApplication::activePopupWidget());
            }
            if (widget != nullptr && widget->isVisible()) {
                timer_->stop();
                done_ = true;
                act_(widget);
            }
        });
        timer_->start();
    }
    ~WhenShown() { delete timer_; }
    bool Pending() const { return !done_; }

private:
    std::function<void(W*)> act_;
    QPointer<QTimer> timer_;
    bool done_ = false;
};

void Drop(QWidget& target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(300, 200);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
}

// The rows of the preview's table, each as its five cells joined by " | ".
QStringList Rows(const QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c) {
            cells << table.item(r, c)->text();
        }
        rows << cells.join(" | ");
    }
    return rows;
}

// The texts of a message dialog of the program.
QString DialogText(QWidget* dialog) {
    QStringList texts;
    for (const kr::qt::GlyphText* text : dialog->findChildren<kr::qt::GlyphText*>()) {
        texts << QString::fromStdString(text->Text());
    }
    return texts.join('\n');
}

} // namespace

class ImportPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePreviewListsWhatWouldChange();
    void errorsAreListedAndNothingCanBeImported();
    void cancelImportsNothing();
    void importWritesTheFileThenTheProgram();
    void theContextMenuChoosesAFileToImport();
    void aFailureIsShownInAMessageDialogAndChangesNothing();
    void aViewOverTheMainWindowTakesNoImport();
    void aLongPlanShowsItsProgressAndCancelStopsIt();
    void aPlanDoneAtOnceShowsNoProgress();
    void aLargeFileCancelledWhileItIsCheckedImportsNothing();
};

// The cancel button of a progress dialog, as the user presses it.
void PressCancel(QProgressDialog* dialog) {
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QString("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
}

void ImportPreviewTest::thePreviewListsWhatWouldChange() {
    const kr::DrawHistory history = Shipped();
    kr::qt::ImportPreviewDialog preview(
        [&](bool correct) {
            return kr::PlanImport(kResults, "r.csv", history, kr::ImportOptions{correct});
        },
        "/x/r.csv", "/x/draws.sqlite3");
    QCOMPARE(Rows(*preview.Table()),
             (QStringList{"373 | Wednesday February 26, 1997 | 6 24 25 26 36 | 6 7 25 26 36 | "
                          "conflict, left alone",
                          "374 | Friday February 28, 1997 |  | 2 9 14 27 33 | added",
                          "375 | Monday March  3, 1997 |  | 1 5 12 20 38 | added"}));
    QCOMPARE(preview.Table()->horizontalHeaderItem(2)->text(), QString("Old numbers"));
    QCOMPARE(preview.Heading()->text(), QString("From /x/r.csv into /x/draws.sqlite3:"));
    QCOMPARE(preview.Report()->toPlainText().toStdString(),
             kr::FormatImportReport(kr::PlanImport(kResults, "r.csv", history)));
    QVERIFY(preview.ImportButton()->isEnabled());
    QVERIFY(!preview.CorrectBox()->isHidden());

    preview.CorrectBox()->setChecked(true);
    QCOMPARE(Rows(*preview.Table()).front(),
             QString("373 | Wednesday February 26, 1997 | 6 24 25 26 36 | 6 7 25 26 36 | "
                     "corrected"));
    QCOMPARE(preview.Plan().counts.corrected, 1);
    QVERIFY(preview.Report()->toPlainText().contains("r.csv: 1 unchanged, 2 added, 1 corrected"));
}

void ImportPreviewTest::errorsAreListedAndNothingCanBeImported() {
    const kr::DrawHistory history = Shipped();
    kr::qt::ImportPreviewDialog preview(
        [&](bool correct) {
            return kr::PlanImport("1997-02-28,2,9,14,27,33\n1997-03-03,1,5,12,20,39\n", "bad.csv",
                                  history, kr::ImportOptions{correct});
        },
        "bad.csv", "draws.sqlite3");
    QCOMPARE(preview.Table()->rowCount(), 0); // a plan with an error changes nothing
    QCOMPARE(preview.Heading()->text(), QString("From bad.csv into draws.sqlite3: nothing can be "
                                                "imported, the file has errors (below)."));
    QVERIFY(
        preview.Report()->toPlainText().startsWith("bad.csv:2: number 5 is 39, outside 1..38\n"));
    QVERIFY(!preview.ImportButton()->isEnabled());
    QVERIFY(preview.CorrectBox()->isHidden());
}

void ImportPreviewTest::cancelImportsNothing() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    Program p(data);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QStringList rows;
    WhenShown<kr::qt::ImportPreviewDialog> answer([&](kr::qt::ImportPreviewDialog* preview) {
        rows = Rows(*preview->Table());
        QTest::mouseClick(preview->CancelButton(), Qt::LeftButton);
    });
    Drop(p.host, Write(dir, "r.csv", kResults));
    QTRY_VERIFY(!answer.Pending());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(p.app.Store().History(), Shipped());
    QCOMPARE(p.app.State().drawCount, 374);
    QVERIFY(!p.imported);
    QVERIFY(p.host.findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly) == nullptr);
    QVERIFY(!QFile::exists(data)); // no draw file was created
}

void ImportPreviewTest::importWritesTheFileThenTheProgram() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    Program p(data);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    WhenShown<kr::qt::ImportPreviewDialog> answer([&](kr::qt::ImportPreviewDialog* preview) {
        preview->CorrectBox()->setChecked(true);
        QTest::mouseClick(preview->ImportButton(), Qt::LeftButton);
    });
    Drop(p.host, Write(dir, "r.csv", kResults));
    QTRY_VERIFY(p.imported);

    kr::DrawHistory expected = Shipped();
    expected[373] = kr::DrawRecord{{6, 7, 25, 26, 36}};
    expected.push_back(kr::DrawRecord{{2, 9, 14, 27, 33}});
    expected.push_back(kr::DrawRecord{{1, 5, 12, 20, 38}});
    QCOMPARE(p.app.Store().History(), expected);
    QCOMPARE(p.app.State().drawCount, 376);
    QCOMPARE(p.app.State().recentDraws.Slot(200), (kr::DrawRecord{{1, 5, 12, 20, 38}}));
    const kr::storage::DrawFile file(data.toStdString());
    QCOMPARE(file.Load().Value().value(), expected);
    QCOMPARE(file.Changes().Value().size(), std::size_t{3});
    // And the window says so, with the counts.
    auto* notice = p.host.findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly);
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QString("Imported r.csv: 2 draws added, 1 corrected, 1 unchanged."));
}

void ImportPreviewTest::theContextMenuChoosesAFileToImport() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    const QString results = Write(dir, "r.csv", kResults);
    Program p(data);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QStringList items;
    WhenShown<QMenu> menu([&](QMenu* popup) {
        for (QAction* action : popup->actions()) {
            items << action->text();
        }
        popup->actions().front()->trigger();
        popup->close();
    });
    WhenShown<QFileDialog> chooser([&](QFileDialog* files) {
        // selectFile leaves the name field as it is while that field has the focus, which it
        // may already have when the dialog is found; without the name, accept() does nothing
        // and the dialog would wait for ever.
        if (QWidget* focused = files->focusWidget()) {
            focused->clearFocus();
        }
        files->selectFile(results);
        static_cast<QDialog*>(files)->accept(); // "Open", as the user presses it
    });
    WhenShown<kr::qt::ImportPreviewDialog> answer([&](kr::qt::ImportPreviewDialog* preview) {
        QTest::mouseClick(preview->ImportButton(), Qt::LeftButton);
    });
    // A right-button press on the main window's client area.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 200),
                            p.host.ClientView()->mapToGlobal(QPoint(300, 200)));
    QCoreApplication::sendEvent(p.host.ClientView(), &event);
    QTRY_VERIFY(p.imported);
    QCOMPARE(items, QStringList{QString::fromUtf8("Import Results\u2026")});
    QCOMPARE(p.app.State().drawCount, 376); // the conflict left alone, the two new draws in
    QCOMPARE(p.app.Store().History()[373], Shipped()[373]);
}

// A draw written into the file by another program after the start: the import's commit is
// refused, shown in the program's message dialog, and neither the file nor the program change.
// A file that cannot be read is shown the same way, before any preview.
void ImportPreviewTest::aFailureIsShownInAMessageDialogAndChangesNothing() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    QVERIFY(kr::storage::DrawFile(data.toStdString())
                .Apply(Shipped(), std::span<const kr::storage::HistoryChange>())
                .Ok());
    Program p(data);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    kr::DrawHistory changed = Shipped();
    QVERIFY(kr::storage::DrawFile(data.toStdString())
                .Apply(changed, kr::storage::HistoryChange{374, std::nullopt,
                                                           kr::DrawRecord{{1, 2, 3, 4, 5}}})
                .Ok());
    QFile file(data);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    QString message;
    WhenShown<kr::qt::ImportPreviewDialog> answer([&](kr::qt::ImportPreviewDialog* preview) {
        QTest::mouseClick(preview->ImportButton(), Qt::LeftButton);
    });
    WhenShown<kr::qt::HostDialog> box([&](kr::qt::HostDialog* dialog) {
        message = dialog->windowTitle() + ": " + DialogText(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Drop(p.host, Write(dir, "r.csv", kResults));
    QTRY_VERIFY(!box.Pending());
    QVERIFY2(message.startsWith("Import Results: " + data +
                                ": cannot save: the file was changed "
                                "by another program"),
             qPrintable(message));
    QVERIFY(!p.imported);
    QVERIFY(p.host.findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly) == nullptr);
    QCOMPARE(p.app.Store().History(), Shipped());
    QCOMPARE(p.app.State().drawCount, 374);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();

    WhenShown<kr::qt::HostDialog> unreadable([&](kr::qt::HostDialog* dialog) {
        message = DialogText(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Drop(p.host, dir.filePath("none.csv"));
    QTRY_VERIFY(!unreadable.Pending());
    QCOMPARE(message,
             dir.filePath("none.csv") + ": cannot read the file: No such file or directory");
}

void ImportPreviewTest::aViewOverTheMainWindowTakesNoImport() {
    QTemporaryDir dir;
    Program p(dir.filePath("draws.sqlite3"));
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QTest::mouseClick(p.host.Button(1000), Qt::LeftButton); // the Frequency Analyzer
    QCOMPARE(p.app.State().viewMode, 1);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Write(dir, "r.csv", kResults))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&p.host, &enter);
    QVERIFY(!enter.isAccepted());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 200),
                            p.host.mapToGlobal(QPoint(300, 200)));
    QCoreApplication::sendEvent(&p.host, &event);
    QVERIFY(!event.isAccepted()); // no menu
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

// A job that reports its progress until it is told to stop: the dialog comes up with the
// label and a bar that moves, the GUI thread goes on handling events, and "Cancel" stops the
// job at its next progress call and gives no plan.
void ImportPreviewTest::aLongPlanShowsItsProgressAndCancelStopsIt() {
    std::atomic<bool> stopped{false};
    int ticks = 0; // of a timer of the GUI thread while the job runs
    QTimer gui;
    QObject::connect(&gui, &QTimer::timeout, [&] { ++ticks; });
    gui.start(5);
    QString label;
    int value = -1;
    int ticksWhenShown = 0;
    int ticksWhileShown = 0;
    WhenShown<QProgressDialog> cancel([&](QProgressDialog* dialog) {
        label = dialog->labelText();
        ticksWhenShown = ticks;
        QTest::qWait(120); // the dialog's own timer moves the bar every 50 ms
        ticksWhileShown = ticks - ticksWhenShown;
        value = dialog->value();
        PressCancel(dialog);
    });
    const std::optional<kr::ImportPlan> plan = kr::qt::PlanWithProgress(
        nullptr, "Checking big.csv", [&](const kr::ImportProgress& progress) {
            for (std::size_t k = 0; k < 60000; ++k) { // at most a minute
                if (!progress(std::min<std::size_t>(k, 999), 1000)) {
                    stopped = true;
                    return std::optional<kr::ImportPlan>();
                }
                QThread::msleep(1);
            }
            return std::optional<kr::ImportPlan>(kr::ImportPlan{});
        });
    QVERIFY(!cancel.Pending());
    QVERIFY(!plan.has_value());
    QVERIFY(stopped);
    QCOMPARE(label, QString("Checking big.csv"));
    QVERIFY2(value > 0, qPrintable(QString::number(value)));
    QVERIFY(ticksWhileShown > 0); // the GUI thread ran while the job did
}

void ImportPreviewTest::aPlanDoneAtOnceShowsNoProgress() {
    WhenShown<QProgressDialog> shown([](QProgressDialog*) {});
    const std::optional<kr::ImportPlan> plan =
        kr::qt::PlanWithProgress(nullptr, "Checking r.csv", [](const kr::ImportProgress& progress) {
            return kr::PlanImport(kResults, "r.csv", Shipped(), {}, progress);
        });
    QVERIFY(plan.has_value());
    QCOMPARE(kr::FormatImportReport(*plan),
             kr::FormatImportReport(kr::PlanImport(kResults, "r.csv", Shipped())));
    QTest::qWait(20);
    QVERIFY(shown.Pending());
}

// A file of a million and a half lines (30 MiB, within the 32 MiB a results file may have),
// dropped on the main window: the progress dialog comes up while it is read, "Cancel" ends
// the import with no preview and nothing changed, and the window takes the next import as
// before.
void ImportPreviewTest::aLargeFileCancelledWhileItIsCheckedImportsNothing() {
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.sqlite3");
    Program p(data);
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QByteArray large;
    large.reserve(1500000 * 21);
    for (int k = 0; k < 1500000; ++k) {
        large += "1997-02-28,1,2,3,4,5\n";
    }
    QString label;
    WhenShown<QProgressDialog> cancel([&](QProgressDialog* dialog) {
        label = dialog->labelText();
        PressCancel(dialog);
    });
    std::optional<WhenShown<kr::qt::ImportPreviewDialog>> preview;
    preview.emplace([](kr::qt::ImportPreviewDialog* shown) { shown->reject(); });
    Drop(p.host, Write(dir, "large.csv", large));
    QTRY_VERIFY_WITH_TIMEOUT(!cancel.Pending(), 30000);
    QCOMPARE(label, QString::fromUtf8("Checking large.csv\u2026"));
    QTest::qWait(50);
    QVERIFY(preview->Pending()); // no preview of a cancelled plan
    preview.reset();
    QVERIFY(!p.imported);
    QCOMPARE(p.app.Store().History(), Shipped());
    QVERIFY(!QFile::exists(data));

    WhenShown<kr::qt::ImportPreviewDialog> next([](kr::qt::ImportPreviewDialog* shown) {
        QTest::mouseClick(shown->ImportButton(), Qt::LeftButton);
    });
    Drop(p.host, Write(dir, "r.csv", kResults));
    QTRY_VERIFY(p.imported);
    QCOMPARE(p.app.State().drawCount, 376);
}

QTEST_MAIN(ImportPreviewTest)
#include "tst_import_preview.moc"
