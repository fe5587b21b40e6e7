// Sections: the picture charts; the histogram; the Chance tab.
#include "hosts/qt/stats_chance.h"

#include "core/atomic_file.h"
#include "stats/sentences.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kr::qt {

// --- The picture charts -------------------------------------------------------------------

PictureChart::PictureChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 220);
}

// Renders through the same Paint as the widget on screen, so saved and copied pictures show the
// same chart. An empty size, one with a side of zero or less, stands for the widget's current
// size.
QImage PictureChart::Picture(QSize size) const {
    if (size.isEmpty()) {
        size = this->size();
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    Paint(painter, size);
    return image;
}

// The PNG is made in memory first, so a failed encoding does not touch the file. False covers a
// failed encoding and a failed write alike.
bool PictureChart::SavePicture(const QString& path) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Picture().save(&buffer, "PNG")) {
        return false;
    }
    return static_cast<bool>(WriteFileAtomically(
        path.toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void PictureChart::CopyPicture() const {
    QApplication::clipboard()->setImage(Picture());
}

void PictureChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setClipRect(rect());
    Paint(painter, size());
}

void PictureChart::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QString::fromUtf8("Save Picture As\u2026"), this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"), QString(),
                                         QStringLiteral("PNG pictures (*.png)"));
        // An empty path means the dialog was cancelled, which is no failure and brings no warning.
        if (!path.isEmpty() && !SavePicture(path)) {
            QMessageBox::warning(this, QStringLiteral("Save Picture"),
                                 QStringLiteral("The picture could not be written to ") + path);
        }
    });
    menu.addAction(QStringLiteral("Copy Picture"), this, [this] { CopyPicture(); });
    // exec() returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

// --- The histogram ------------------------------------------------------------------------

void HistogramChart::SetStatistic(std::optional<stats::SimulatedStatistic> statistic) {
    statistic_ = std::move(statistic);
    update();
}

void HistogramChart::Paint(QPainter& painter, QSize size) const {
    if (!statistic_ || statistic_->histogram.empty()) {
        return;
    }
    const stats::SimulatedStatistic& s = *statistic_;
    const QFontMetrics metrics = painter.fontMetrics();
    // Starting at 1 keeps the bar heights from dividing by zero when the counts are all zero.
    std::int64_t most = 1;
    for (const stats::HistogramBin& b : s.histogram) {
        most = std::max(most, b.count);
    }
    // A bin's value is its left edge, so the axis ends one bin width past the last one. Bins from
    // 10 to 18 of width 2 give an axis of 10 to 20, and an observed 25 stretches it to 27. An
    // infinite or NaN observed value is left out, as it would spoil the scale.
    double lo = s.histogram.front().value;
    double hi = s.histogram.back().value + s.binWidth;
    if (std::isfinite(s.observed)) {
        lo = std::min(lo, s.observed);
        hi = std::max(hi, s.observed + s.binWidth);
    }
    const int line = metrics.height();
    // One text line and 8 pixels are kept free above for the title and below for the axis labels:
    // with a height of 220 and a line of 16, the plot starts at 24 and is 172 high.
    const QRect plot(10, line + 8, size.width() - 20, size.height() - 2 * line - 16);
    if (plot.width() < 20 || plot.height() < 20 || hi <= lo) {
        return;
    }
    // Maps a value to a pixel column; the check above rules out a zero divisor. With an axis of 10
    // to 20 and a plot 300 wide starting at 10, the value 15 falls at 160.
    const auto x = [&](double v) { return plot.left() + (v - lo) / (hi - lo) * plot.width(); };
    for (const stats::HistogramBin& b : s.histogram) {
        const double h = static_cast<double>(b.count) / static_cast<double>(most) * plot.height();
        // A bar is a pixel narrower than its bin, which leaves a gap, but at least one pixel wide
        // so that it still shows when the bins are crowded.
        painter.fillRect(QRectF(x(b.value), plot.bottom() - h,
                                std::max(1.0, x(b.value + s.binWidth) - x(b.value) - 1), h),
                         QColor(90, 90, 90));
    }
    painter.setPen(QColor(120, 120, 120));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawText(QRect(plot.left(), plot.bottom() + 4, plot.width() / 2, line),
                     Qt::AlignLeft, QString::number(lo, 'g', 4));
    painter.drawText(QRect(plot.center().x(), plot.bottom() + 4, plot.width() / 2, line),
                     Qt::AlignRight, QString::number(hi, 'g', 4));
    QString title = QString::fromStdString(s.name) + QStringLiteral(": simulated values");
    // Drawn after the bars so that the line lies over them.
    if (std::isfinite(s.observed)) {
        QPen observed(QColor(200, 40, 40));
        observed.setWidth(2);
        painter.setPen(observed);
        const double ox = x(s.observed);
        painter.drawLine(QPointF(ox, plot.top()), QPointF(ox, plot.bottom()));
        title += QStringLiteral("; observed %1 (red), p = %2")
                     .arg(s.observed, 0, 'g', 5)
                     .arg(s.p, 0, 'g', 3);
    }
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(QRect(10, 4, size.width() - 20, line), Qt::AlignLeft, title);
}

// --- The Chance tab -----------------------------------------------------------------------

ChancePage::ChancePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    run_ = new QPushButton(QStringLiteral("Simulate 10,000 random histories"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setEnabled(false);
    progress_ = new QProgressBar(this);
    // An empty bar needs a range such as 0 to 1, because QProgressBar shows a busy animation when
    // both ends are 0.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    row->addWidget(run_);
    row->addWidget(cancelButton_);
    row->addWidget(progress_, 1);
    layout->addLayout(row);
    status_ = new QLabel(QStringLiteral("Random histories as long as the range, every draw five "
                                        "distinct numbers of 38 taken at random."),
                         this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* body = new QHBoxLayout;
    table_ = new QTableWidget(0, 6, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("statistic"), QStringLiteral("observed"), QStringLiteral("median"),
         QStringLiteral("p05"), QStringLiteral("p95"), QStringLiteral("p")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    body->addWidget(table_, 1);
    chart_ = new HistogramChart(this);
    body->addWidget(chart_, 1);
    layout->addLayout(body, 1);
    sentence_ = new QLabel(this);
    sentence_->setWordWrap(true);
    layout->addWidget(sentence_);

    connect(run_, &QPushButton::clicked, this, [this] { Run(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int current) { ShowStatistic(current); });
}

// The worker uses this page's members, so it is joined before they go; destroying a std::thread
// that is still joinable would end the program. The child widgets Stop touches still exist here.
ChancePage::~ChancePage() {
    Stop();
}

// Blocks the caller until the worker has returned. The worker's calls to the page are queued
// rather than blocking, so it does not wait for this thread in turn.
void ChancePage::Stop() {
    if (worker_.joinable()) {
        cancel_ = true;
        worker_.join();
    }
    ++generation_; // a result still on its way from the worker is dropped
    finished_ = true;
    run_->setEnabled(counts_.has_value());
    cancelButton_->setEnabled(false);
}

// Stop comes first, so a result computed from the old counts cannot fill the page again. Without
// counts the run button stays disabled.
void ChancePage::SetCounts(std::optional<stats::HistoryCounts> counts) {
    Stop();
    counts_ = std::move(counts);
    // Reset before the table is emptied, so a cell change signalled meanwhile finds no result and
    // ShowStatistic returns at once.
    result_.reset();
    table_->setRowCount(0);
    chart_->SetStatistic(std::nullopt);
    sentence_->clear();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    run_->setEnabled(counts_.has_value());
}

// Does nothing during a run or without counts. Otherwise it clears the last outcome and returns as
// soon as the worker is started; the new outcome arrives later through Finished.
void ChancePage::Run(int histories, std::uint64_t seed) {
    if (Running() || !counts_) {
        return;
    }
    Stop(); // joins the last finished worker
    result_.reset();
    table_->setRowCount(0);
    chart_->SetStatistic(std::nullopt);
    sentence_->clear();
    // Cleared only after Stop, which may have set it to end the previous worker; left true, it
    // would ask the new run to cancel from the start.
    cancel_ = false;
    finished_ = false;
    run_->setEnabled(false);
    cancelButton_->setEnabled(true);
    progress_->setRange(0, histories);
    progress_->setValue(0);
    status_->setText(QStringLiteral("Simulating %1 random histories of %2 draws\u2026")
                         .arg(histories)
                         .arg(counts_->draws));
    // The worker reads its own copy of the counts; the page hears from it through queued
    // calls only, and joins it before the counts change or the page goes.
    const std::uint64_t run = generation_;
    // Assigning to a std::thread that is still joinable ends the program, so this relies on the
    // Stop above. That Stop also raised generation_, so run matches it until the next Stop.
    worker_ = std::thread([this, run, counts = *counts_, histories, seed] {
        stats::SimulationOptions options;
        options.histories = histories;
        options.seed = seed;
        options.cancel = &cancel_;
        // Called during the simulation, on the worker's thread, where widgets must not be touched.
        // The clamp matters because QProgressBar ignores a value beyond its range.
        options.progress = [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { progress_->setValue(std::min(done, total)); },
                Qt::QueuedConnection);
        };
        stats::SimulationResult result = stats::Simulate(counts, options);
        QMetaObject::invokeMethod(
            this,
            [this, run, result = std::move(result)]() mutable {
                // A run started at generation 4 comes back with 4; if Stop has made it 5
                // meanwhile, the result is dropped.
                if (run == generation_) {
                    Finished(std::move(result));
                }
            },
            Qt::QueuedConnection);
    });
}

// Only raises the flag and returns. The buttons change back when the worker's result reaches
// Finished, where result.cancelled tells whether the run was cut short.
void ChancePage::Cancel() {
    cancel_ = true;
}

void ChancePage::Finished(stats::SimulationResult result) {
    // Posting the result was the worker's last act, so this waits only for the thread to wind up.
    if (worker_.joinable()) {
        worker_.join();
    }
    finished_ = true;
    run_->setEnabled(counts_.has_value());
    cancelButton_->setEnabled(false);
    // Run has already emptied result_, the table and the chart, so they stay empty, and
    // onFinished_ is not called.
    if (result.cancelled) {
        status_->setText(QStringLiteral("Cancelled: nothing was kept."));
        progress_->setValue(0);
        return;
    }
    status_->setText(QStringLiteral("%1 random histories, seed %2.")
                         .arg(result.histories)
                         .arg(result.seed));
    table_->setRowCount(static_cast<int>(result.statistics.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const stats::SimulatedStatistic& s = result.statistics[static_cast<std::size_t>(r)];
        // In the order of the column headers after the name: values[c] goes to column c + 1. A NaN
        // becomes an empty cell.
        const double values[] = {s.observed, s.median, s.p05, s.p95, s.p};
        table_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(s.name)));
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(
                std::isnan(values[c]) ? QString() : QString::number(values[c], 'g', 5));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c + 1, item);
        }
    }
    table_->resizeColumnsToContents();
    // Moved only once the table is filled, since s refers into result, but before a cell is made
    // current, since that signal leads to ShowStatistic, which reads result_.
    result_ = std::move(result);
    table_->setCurrentCell(0, 0);
    // setCurrentCell signals nothing when that cell is already current, so the first row is also
    // shown directly.
    ShowStatistic(0);
    if (onFinished_) {
        onFinished_(*result_);
    }
}

// A table row is an index into the statistics, as Finished fills both in the same order. Row -1,
// sent when no cell is current, is ignored and the chart stays as it was.
void ChancePage::ShowStatistic(int row) {
    if (!result_ || row < 0 || row >= static_cast<int>(result_->statistics.size())) {
        return;
    }
    const stats::SimulatedStatistic& s = result_->statistics[static_cast<std::size_t>(row)];
    chart_->SetStatistic(s);
    sentence_->setText(QString::fromStdString(stats::SimulationSentence(s, result_->histories)));
}

} // namespace kr::qt
