/*
 * Takes a results file from reading to commit: the bytes are read once, planned against a copy of
 * the history, shown in a preview and handed to the application when the user accepts. The preview
 * does not plan by itself; it calls a planner function at construction and again at each change of
 * its check box. That planner runs the work on a second thread while a nested event loop keeps the
 * GUI thread answering. A cancelled plan comes back as an empty optional, and each caller then
 * leaves things as they were.
 */
#include "hosts/qt/import_preview.h"

#include "app/draw_commands.h"
#include "app/notices.h"
#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/import_report.h"
#include "hosts/qt/notice.h"
#include "hosts/qt/zoomed_font.h"
#include "platform/dialog_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace kr::qt {
namespace {

constexpr const char* kCaption = "Import Results";

// The item has no owner until setItem hands it to the table. Its flags leave out editing but keep
// selection.
QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(Planner planner, const QString& source,
                                         const QString& store, QWidget* parent)
    : QDialog(parent), planner_(std::move(planner)) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // Both names go in with one arg call, so a "%2" inside the source path is not taken for the
    // second place.
    from_ = QStringLiteral("From %1 into %2").arg(source, store);
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    // Paths are shown letter for letter; by default a label could read "<b>" in a name as markup.
    heading_->setTextFormat(Qt::PlainText);
    layout->addWidget(heading_);

    table_ = new QTableWidget(0, 5, this);
    table_->setObjectName(QStringLiteral("changes"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Index"), QStringLiteral("Date"),
                                       QStringLiteral("Old numbers"), QStringLiteral("New numbers"),
                                       QStringLiteral("Change")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 3);

    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("report"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(report_, 2);

    correct_ = new QCheckBox(QStringLiteral("Correct the stored draws the file gives other "
                                            "numbers for"),
                             this);
    layout->addWidget(correct_);
    // The box has already changed when this runs, so `correct` is the new state. A plan that
    // arrives replaces the one shown.
    connect(correct_, &QCheckBox::toggled, this, [this](bool correct) {
        if (std::optional<ImportPlan> plan = planner_(correct)) {
            Show(std::move(*plan));
        } else {
            // Without the blocker, setting the box back would emit toggled again and start another
            // plan.
            const QSignalBlocker quiet(correct_);
            correct_->setChecked(!correct); // the plan shown is still the other one
        }
    });

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(760, 540);
    // Comes last because Show fills the widgets made above. The planner may run its own event loop
    // here, before the dialog is on screen. If it is cancelled, plan_ stays empty and the caller
    // has to ask Cancelled() before exec().
    if (std::optional<ImportPlan> plan = planner_(false)) {
        Show(std::move(*plan));
    } else {
        cancelled_ = true;
    }
}

// Replaces the plan and redraws everything that depends on it. The check box stays visible when
// conflicts have turned into corrections, since the user needs it to go back.
void ImportPreviewDialog::Show(ImportPlan plan) {
    // Stored before the rows are built, because they point into plan_; pointers into the parameter
    // would refer to a plan already moved from.
    plan_ = std::move(plan);
    struct Row {
        const DrawChange* change;
        const char* what;
    };
    std::vector<Row> rows;
    for (const DrawChange& change : plan_.changes) {
        // A change with stored numbers replaces a draw; one without them adds a draw.
        rows.push_back({&change, change.stored ? "corrected" : "added"});
    }
    for (const DrawChange& conflict : plan_.conflicts) {
        rows.push_back({&conflict, "conflict, left alone"});
    }
    // Merges the two groups by index: changes 12 and 15 with conflict 13 give 12, 13, 15. Being
    // stable, the sort puts a change before a conflict of the same index.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.change->index < b.change->index; });
    // Shrinking drops surplus rows of the previous plan; setItem deletes the old cells it replaces
    // in the others.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const DrawChange& change = *rows[static_cast<std::size_t>(r)].change;
        table_->setItem(r, 0, Cell(std::to_string(change.index), Qt::AlignRight));
        table_->setItem(r, 1, Cell(FormatDrawDate(change.date, " ")));
        table_->setItem(r, 2, Cell(change.stored ? RecordText(*change.stored) : ""));
        table_->setItem(r, 3, Cell(RecordText(change.imported)));
        table_->setItem(r, 4, Cell(rows[static_cast<std::size_t>(r)].what));
    }
    table_->resizeColumnsToContents();
    if (plan_.Ok()) {
        heading_->setText(from_ + (plan_.changes.empty() ? QStringLiteral(": nothing would change.")
                                                         : QStringLiteral(":")));
    } else {
        heading_->setText(from_ + QStringLiteral(": nothing can be imported, the file has errors "
                                                 "(below)."));
    }
    report_->setPlainText(QString::fromStdString(FormatImportReport(plan_)));
    // The check box matters only while there is something to correct.
    correct_->setVisible(!plan_.conflicts.empty() || plan_.counts.corrected > 0);
    // A plan with errors, or one that changes nothing, cannot be accepted.
    import_->setEnabled(plan_.Ok() && !plan_.changes.empty());
    import_->setDefault(import_->isEnabled());
}

std::optional<ImportPlan> PlanWithProgress(QWidget* parent, const QString& label, PlanJob job) {
    constexpr int kSteps = 1000; // the bar's range
    // These two are shared by the threads without a lock: the GUI thread sets cancelled and the
    // worker reads it, while reached goes the other way.
    std::atomic<bool> cancelled{false};
    std::atomic<int> reached{0}; // of kSteps
    // Called by the job on the worker thread, so it touches no widget. Returning false asks the
    // job to stop.
    const ImportProgress progress = [&](std::size_t done, std::size_t total) {
        // Scales to the bar's range: 3 of 8 gives 375 of 1000. A total of zero counts as complete
        // and avoids the division.
        reached = total == 0 ? kSteps
                             : static_cast<int>(static_cast<double>(done) /
                                                static_cast<double>(total) * kSteps);
        return !cancelled.load();
    };
    std::optional<ImportPlan> plan;
    // The thread works on this function's locals by reference, so the function must not return
    // before the thread has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] { plan = job(progress); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // A plan done at once shows no dialog; the window waits that long without answering.
    if (!worker->wait(QDeadlineTimer(100))) {
        QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, kSteps, parent);
        dialog.setWindowTitle(QString::fromUtf8(kCaption));
        dialog.setMinimumWidth(360); // the caption whole in the frame
        dialog.setWindowModality(Qt::ApplicationModal);
        // Shown without Qt's usual delay, since the wait above has already filtered out quick
        // plans.
        dialog.setMinimumDuration(0);
        // Reaching 1000 would otherwise reset and close the dialog while the job may still be
        // finishing its plan.
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        // Cancelling just raises the flag. The loop goes on until the worker has noticed it at its
        // next progress call and ended.
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
            cancelled = true;
            dialog.setLabelText(QStringLiteral("Cancelling\u2026"));
        });
        // The tick also ends the loop once the job is done, should the thread's finished
        // signal have come before the loop ran.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
            dialog.setValue(reached);
            if (worker->isFinished()) {
                loop.quit();
            }
        });
        tick.start(50);
        dialog.setValue(reached);
        dialog.show();
        // setValue on a modal dialog handles events itself, so the job's end may already have been
        // delivered; a quit sent before exec has no effect on it.
        if (!worker->isFinished()) {
            loop.exec();
        }
    }
    // Joins the thread before plan is read, and returns at once if it has already ended.
    worker->wait();
    // A cancel wins even if the job completed its plan in the meantime.
    if (cancelled) {
        return std::nullopt;
    }
    return plan;
}

bool ImportResultsFile(AnalyzerApplication& app, HostWindow& host, const QString& path) {
    ui::Window* main = app.Desktop().MainWindow();
    if (main == nullptr) {
        return false;
    }
    // Shows the message as a dialog of the program, brings the host in line and yields false, so
    // callers can return its result directly.
    const auto fail = [&](const std::string& message) {
        app.Desktop().RunDialog(*main, ui::MessageDialog(kCaption, message));
        host.Sync();
        return false;
    };
    const std::string file = path.toStdString();
    // Read once, so planning again with corrections works on the same bytes even if the file
    // changes on disk meanwhile.
    Result<std::string> bytes = ReadResultsFile(file);
    if (!bytes) {
        return fail(bytes.Message());
    }
    const std::string name = QFileInfo(path).fileName().toStdString();
    // The plan's thread reads a copy: the store belongs to the GUI thread.
    const DrawHistory history = app.Store().History();
    const QString store = app.File() != nullptr
                              ? QString::fromStdString(app.File()->Path())
                              : QStringLiteral("the program's memory (no draw file)");
    const QString label = QStringLiteral("Checking %1\u2026").arg(QFileInfo(path).fileName());
    // The planner holds this function's locals by reference, which is sound because the preview
    // lives no longer than they do.
    ImportPreviewDialog preview(
        [&](bool correct) {
            // Over the preview when it plans again, else over the main window.
            QWidget* over = QApplication::activeModalWidget();
            return PlanWithProgress(over != nullptr ? over : &host, label,
                                    [&](const ImportProgress& progress) {
                return PlanImport(bytes.Value(), name, history, ImportOptions{correct},
                                  progress);
            });
        },
        path, store, &host);
    ZoomFont(preview, host.Zoom()); // its texts at the window's zoom
    // Cancelled() is asked first, so that a preview without a plan is not opened.
    if (preview.Cancelled() || preview.exec() != QDialog::Accepted) {
        return false;
    }
    // Commits the plan last shown, with or without corrections as the box stood. A failure goes to
    // the message dialog, and no notice follows.
    if (Status imported = app.ImportResults(preview.Plan()); !imported) {
        return fail(imported.Message());
    }
    host.Sync();
    ShowNotice(host, QString::fromStdString(ImportNoticeText(preview.Plan())));
    return true;
}

} // namespace kr::qt
