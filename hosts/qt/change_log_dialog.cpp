/*
 * Lists the draw file's logged changes in a table and undoes the newest one on request. The
 * constructor builds the widgets once; after that Refresh reads the log from the file again each
 * time and rewrites the table, the heading and the state of the undo button. UndoLastChange goes
 * through the application, puts the outcome in the status line, refreshes the list and, after a
 * success, brings the host up to date. Refresh leaves the status line alone, so the outcome stays
 * readable beside the new list.
 */
#include "hosts/qt/change_log_dialog.h"

#include "app/draw_commands.h"
#include "core/message_text.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/zoomed_font.h"
#include "shell/application.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kr::qt {

// The application and the host are kept as references, so both must outlive the dialog. Refresh
// comes last because it writes to the heading, the table and the undo button, which are null until
// they are built here.
ChangeLogDialog::ChangeLogDialog(AnalyzerApplication& app, HostWindow& host, QWidget* parent)
    : QDialog(parent), app_(app), host_(host) {
    ZoomFont(*this, host.Zoom()); // its texts at the window's zoom
    setWindowTitle(QStringLiteral("Change Log"));
    setObjectName(QStringLiteral("changeLog"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    // Close has the reject role and so ends the dialog through rejected; the undo button has the
    // action role, which leaves the dialog open for another undo.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    undo_ = buttons->addButton(QStringLiteral("Undo Last Change"), QDialogButtonBox::ActionRole);
    connect(undo_, &QPushButton::clicked, this, [this] { UndoLastChange(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 360);
    Refresh();
}

void ChangeLogDialog::Refresh() {
    const storage::DrawFile* file = app_.File();
    // Emptied before anything can fail, so both early returns below leave no stale rows and no
    // undo on offer.
    table_->clear();
    table_->setRowCount(0);
    undo_->setEnabled(false);
    if (file == nullptr) {
        heading_->setText(QStringLiteral("No draw file: the program runs on its shipped "
                                         "history and no change is logged."));
        return;
    }
    const QString path = QString::fromStdString(EscapeForMessage(file->Path()));
    Result<std::vector<storage::LoggedChange>> log = file->Changes();
    if (!log) {
        heading_->setText(path + QStringLiteral(": the log cannot be read: ") +
                          QString::fromStdString(log.Message()));
        return;
    }
    // The first row holds the column labels and must be there even for an empty log: front() and
    // the size() - 1 below both rely on it.
    const std::vector<std::vector<std::string>> rows = ChangeLogRows(log.Value());
    const std::vector<std::string>& header = rows.front();
    table_->setColumnCount(static_cast<int>(header.size()));
    QStringList labels;
    for (const std::string& label : header) {
        labels << QString::fromStdString(label);
    }
    table_->setHorizontalHeaderLabels(labels);
    table_->setRowCount(static_cast<int>(rows.size() - 1));
    // Row r goes to table row r - 1, past the labels: 4 rows here fill table rows 0 to 2. The
    // table owns the items it is given.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c == 0 || c == 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
    // The sizing above gives the last column its contents' width too; the stretch that
    // fills the rest of the row is laid out again (on the first showing Qt does it anyway,
    // after an undo in the open dialog nothing else would).
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->scrollToBottom();
    // Headed as `kestrana log` heads it, with the count of changes undone.
    heading_->setText(path + QStringLiteral(": ") +
                      QString::fromStdString(ChangeLogSummary(log.Value())));
    undo_->setEnabled(storage::NextToUndo(log.Value()).has_value());
}

bool ChangeLogDialog::UndoLastChange() {
    Result<storage::LoggedChange> undone = app_.UndoLastChange();
    if (!undone) {
        status_->setText(QStringLiteral("Nothing was undone: ") +
                         QString::fromStdString(undone.Message()));
        // A refusal refreshes too, so the list and the button show the log as it stands now.
        Refresh();
        return false;
    }
    // The row returned is the undo's own log entry: with id 7 and undoes 5 the line reads "Change
    // 7 undid change 5".
    const storage::LoggedChange& row = undone.Value();
    status_->setText(QStringLiteral("Change %1 undid change %2 (draw index %3).")
                         .arg(row.id)
                         .arg(row.undoes.value_or(0))
                         .arg(row.change.index));
    Refresh();
    host_.Sync();
    return true;
}

} // namespace kr::qt
