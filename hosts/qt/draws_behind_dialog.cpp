/*
 * Fills a table window with one list of draws, fits it to the screen beside the chart it explains,
 * and hands the same list to the clipboard or to a CSV file. The constructor builds the widgets
 * once; Show then replaces the held list and the texts, cells and button states taken from it.
 * Copying and exporting read that list, not the table, so their output does not depend on column
 * widths or fonts. The export button asks for a path first and passes it on to the folder memory
 * after a successful write.
 */
#include "hosts/qt/draws_behind_dialog.h"

#include "core/atomic_file.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/window_help.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kr::qt {

DrawsBehindDialog::DrawsBehindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("drawsBehind"));
    setModal(false);
    setWindowTitle(QStringLiteral("Draws Behind This"));
    AddWindowHelp(*this, kDrawsBehindHelp);
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    chance_ = new QLabel(this);
    chance_->setWordWrap(true);
    copy_ = new QPushButton(QStringLiteral("Copy"), this);
    export_ = new QPushButton(QString::fromUtf8("Export CSV\u2026"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(copy_, &QPushButton::clicked, this, [this] { CopyList(); });
    connect(export_, &QPushButton::clicked, this, [this] { ChooseExport(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(export_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addWidget(chance_);
    layout->addLayout(buttons);
    resize(480, 420);
}

void DrawsBehindDialog::Show(DrawsBehindList list, QString fileName) {
    // The list is moved into the member first; from here on it is read through list_, as the
    // parameter no longer holds it.
    list_ = std::move(list);
    fileName_ = std::move(fileName);
    heading_->setText(QString::fromStdString(list_.title));
    chance_->setText(QString::fromStdString(list_.chance));
    // clear() drops the old items and headers but keeps the table's dimensions, so both counts are
    // set anew right after it.
    table_->clear();
    table_->setColumnCount(static_cast<int>(list_.columns.size()));
    table_->setRowCount(static_cast<int>(list_.rows.size()));
    QStringList header;
    for (const std::string& column : list_.columns) {
        header << QString::fromStdString(column);
    }
    table_->setHorizontalHeaderLabels(header);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const DrawsBehindRow& row = list_.rows[static_cast<std::size_t>(r)];
        // Both limits are needed: a row with fewer cells than there are columns leaves the rest
        // blank, and cells beyond the last column are passed over.
        for (int c = 0; c < table_->columnCount() && c < static_cast<int>(row.cells.size()); ++c) {
            const DrawsBehindCell& cell = row.cells[static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(QString::fromStdString(cell.text));
            if (cell.counted) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // Wide enough for every column where the screen has room.
    int wanted = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width() +
                 2 * layout()->contentsMargins().left();
    for (int c = 0; c < table_->columnCount(); ++c) {
        wanted += table_->columnWidth(c);
    }
    const QScreen* screen = this->screen();
    const int room = screen != nullptr ? screen->availableGeometry().width() : wanted;
    // std::clamp needs its upper bound to be no less than the lower one, hence the inner max. On a
    // screen with 1920 free pixels a wanted width of 700 stays 700 and 300 becomes 480; with 400
    // free pixels the result is still 480. The height stays as the user left it.
    resize(std::clamp(wanted, 480, std::max(480, room)), height());
    copy_->setEnabled(!list_.columns.empty());
    export_->setEnabled(!list_.columns.empty());
}

void DrawsBehindDialog::PlaceBeside(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QScreen* screen = window.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    constexpr int kGap = 8;
    QPoint at(frame.right() + kGap, frame.top());
    // Goes left when the right side is too narrow and the left one has room. With a free area from
    // 0 to 1919, a dialog 500 wide and a window from 900 to 1699, the right place would end at
    // 1707 + 500 = 2207, so x becomes 900 - 8 - 500 = 392.
    if (room.isValid() && at.x() + width() > room.right() && frame.left() - kGap - width() >= room.left()) {
        at.setX(frame.left() - kGap - width());
    } else if (room.isValid() && at.x() + width() > room.right()) {
        // The outer max keeps the dialog's left edge on the screen even when the dialog is wider
        // than the free area.
        at.setX(std::max(room.left(), room.right() - width())); // over the window's right part
    }
    move(at);
}

void DrawsBehindDialog::CopyList() const {
    QApplication::clipboard()->setText(QString::fromStdString(DrawsBehindTabs(list_)));
}

bool DrawsBehindDialog::ExportList(const QString& path, bool quiet) const {
    const Status status = WriteFileAtomically(path.toStdString(), DrawsBehindCsv(list_));
    if (!status && !quiet) {
        // An error box begins with a capital, as every other box of the program does.
        QMessageBox::warning(const_cast<DrawsBehindDialog*>(this), QStringLiteral("Export CSV"),
                             QString::fromStdString(WithCapital(status.Message())));
    }
    return static_cast<bool>(status);
}

void DrawsBehindDialog::ChooseExport() {
    const QString suggested = saveFolder_.Suggest(fileName_);
    const QString path =
        choosePath_ ? choosePath_(suggested)
                    : QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), suggested,
                                                   QStringLiteral("CSV files (*.csv)"));
    // A failed write has already been reported by ExportList and leaves the remembered folder as
    // it was.
    if (!path.isEmpty() && ExportList(path)) {
        saveFolder_.Written(path);
    }
}

} // namespace kr::qt
