#include "hosts/qt/import_preview.h"

#include "app/draw_commands.h"
#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/import_report.h"
#include "platform/dialog_layout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace kr::qt {
namespace {

constexpr const char* kCaption = "Import Results";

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

    from_ = QStringLiteral("From %1 into %2").arg(source, store);
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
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
    connect(correct_, &QCheckBox::toggled, this, [this](bool correct) { Show(planner_(correct)); });

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(760, 540);
    Show(planner_(false));
}

void ImportPreviewDialog::Show(ImportPlan plan) {
    plan_ = std::move(plan);
    struct Row {
        const DrawChange* change;
        const char* what;
    };
    std::vector<Row> rows;
    for (const DrawChange& change : plan_.changes) {
        rows.push_back({&change, change.stored ? "corrected" : "added"});
    }
    for (const DrawChange& conflict : plan_.conflicts) {
        rows.push_back({&conflict, "conflict, left alone"});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.change->index < b.change->index; });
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
    import_->setEnabled(plan_.Ok() && !plan_.changes.empty());
    import_->setDefault(import_->isEnabled());
}

bool ImportResultsFile(AnalyzerApplication& app, HostWindow& host, const QString& path) {
    ui::Window* main = app.Desktop().MainWindow();
    if (main == nullptr) {
        return false;
    }
    const auto fail = [&](const std::string& message) {
        app.Desktop().RunDialog(*main, ui::MessageDialog(kCaption, message));
        host.Sync();
        return false;
    };
    const std::string file = path.toStdString();
    Result<std::string> bytes = ReadResultsFile(file);
    if (!bytes) {
        return fail(bytes.Message());
    }
    const std::string name = QFileInfo(path).fileName().toStdString();
    const DrawHistory& history = app.Store().History();
    const QString store = app.File() != nullptr
                              ? QString::fromStdString(app.File()->Path())
                              : QStringLiteral("the program's memory (no draw file)");
    ImportPreviewDialog preview(
        [&](bool correct) {
            return PlanImport(bytes.Value(), name, history, ImportOptions{correct});
        },
        path, store, &host);
    if (preview.exec() != QDialog::Accepted) {
        return false;
    }
    if (Status imported = app.ImportResults(preview.Plan()); !imported) {
        return fail(imported.Message());
    }
    host.Sync();
    return true;
}

} // namespace kr::qt
