// Sections: the start range; the table models; the chart; the window; the report on paper.
#include "hosts/qt/stats_window.h"

#include "core/atomic_file.h"
#include "core/draw_calendar.h"
#include "hosts/qt/stats_gaps.h"
#include "hosts/qt/stats_print.h"
#include "stats/sentences.h"
#include "hosts/qt/window_help.h"
#include "hosts/qt/dialog_builder.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace kr::qt {

// --- The start range ----------------------------------------------------------------------

namespace {

// Draw indices count from 0, the first draw of the history. With the two functions below, this
// carries a draw's day between an index, the ParsedDate of a request and the QDate of the date
// fields.
ParsedDate DateOfDraw(std::int32_t index) {
    const DrawDate d = ComputeDrawDate(index);
    return ParsedDate{d.year, d.month, d.day, ""};
}

QDate QDateOf(const ParsedDate& d) {
    return QDate(d.year, d.month, d.day);
}

ParsedDate ParsedDateOf(const QDate& d) {
    return ParsedDate{d.year(), d.month(), d.day(), ""};
}

} // namespace

// A span wins over a selected draw: with span 6 and a draw both set, the second branch is taken
// and the draw plays no part. With neither, the request keeps its default range. The number passes
// through as it is; StatsWindow::Open tests it for 1..38.
StatsStart StatsStartOf(const ExportChoices& choices) {
    StatsStart start;
    start.number = choices.number;
    if (choices.span && *choices.span >= 1 && *choices.span <= 5) {
        start.request.range = StatsRequest::Range::Span;
        start.request.span = *choices.span;
    } else if (choices.span) {
        // The Skipping Habit Table's span 6, every draw since the first: the whole history
        // (the selector's spans are 1..5 only).
    } else if (choices.draw) {
        // The draws up to the selected one: from the first draw's day to the selected draw's.
        start.request.range = StatsRequest::Range::Dates;
        start.request.from = DateOfDraw(0);
        start.request.to = DateOfDraw(*choices.draw);
    }
    return start;
}

// --- The table models ---------------------------------------------------------------------

namespace {

// The sort key of a cell: numbers by value (a missing value and a NaN first), texts as text.
constexpr int kSortRole = Qt::UserRole;

// One FigureTable as a read-only Qt model. The cells show the figures to five significant
// digits; the exported CSV carries them whole.
class FigureTableModel : public QAbstractTableModel {
public:
    explicit FigureTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The model keeps the table's address and not its rows, so the table must stay where it is
    // until the next SetTable; null empties the model. The reset makes the views drop their
    // selections, which is why RangeChosen notes the selected number beforehand.
    void SetTable(const FigureTable* table) {
        beginResetModel();
        table_ = table;
        rowNumbers_.clear();
        if (table_ != nullptr && !table_->columns.empty() && table_->columns[0] == "numbers") {
            // The numbers of each pair or triple, for the filter.
            rowNumbers_.reserve(table_->rows.size());
            // Each row gets an entry, an empty one if its first cell holds no text, so that
            // rowNumbers_ keeps the same row indices as the table. The cell "7 12" becomes {7,
            // 12}.
            for (const auto& row : table_->rows) {
                std::vector<int> numbers;
                if (const auto* text = std::get_if<std::string>(&row[0])) {
                    for (const QString& part :
                         QString::fromStdString(*text).split(' ', Qt::SkipEmptyParts)) {
                        numbers.push_back(part.toInt());
                    }
                }
                rowNumbers_.push_back(std::move(numbers));
            }
        }
        endResetModel();
    }

    // What a row's missing figures say instead of a blank (one text a row; none: blank).
    void SetBlankTexts(std::vector<QString> texts) {
        // Texts go with rows by position in the table, not in the sorted view. SetTable leaves
        // them standing, so a new table of tests must be followed by ShowTests, as Recompute and
        // SimulationFinished do.
        blankTexts_ = std::move(texts);
        // An empty model has no valid index to name in the signal. dataChanged, unlike a reset,
        // leaves the selection and the sorting alone.
        if (rowCount() > 0 && columnCount() > 0) {
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    }

    // The numbers of a row of a pairs or triples table (empty for other tables).
    const std::vector<int>* RowNumbers(int row) const {
        // The row is one of this model, not of a proxy. Null comes back for a row out of range and
        // for a table without a "numbers" column in front, since rowNumbers_ is then empty.
        return row >= 0 && static_cast<std::size_t>(row) < rowNumbers_.size()
                   ? &rowNumbers_[static_cast<std::size_t>(row)]
                   : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent has no rows because the table is flat; without a table both counts are 0,
        // so views ask for no cell.
        return parent.isValid() || table_ == nullptr ? 0 : static_cast<int>(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || table_ == nullptr ? 0
                                                     : static_cast<int>(table_->columns.size());
    }

    // The views reach this through a proxy, which has already mapped the row and column back to
    // the table's own. Three roles are answered: the text, the alignment and the value that the
    // proxies sort by.
    QVariant data(const QModelIndex& index, int role) const override {
        if (table_ == nullptr || !index.isValid()) {
            return {};
        }
        const FigureValue& value = table_->rows[static_cast<std::size_t>(index.row())]
                                               [static_cast<std::size_t>(index.column())];
        if (role == Qt::DisplayRole) {
            const auto* real = std::get_if<double>(&value);
            // A missing value and a NaN look the same to the reader: the row's blank text if it
            // has one, otherwise an empty cell.
            if (std::holds_alternative<std::monostate>(value) || (real && std::isnan(*real))) {
                const auto row = static_cast<std::size_t>(index.row());
                return row < blankTexts_.size() ? blankTexts_[row] : QString();
            }
            if (real != nullptr) {
                // 0.0123456 shows as 0.012346, and 123456.7 as 1.2346e+05, since the 'g' format
                // turns to an exponent when five digits cannot hold the whole part.
                return QString::number(*real, 'g', 5);
            }
            return QString::fromStdString(CsvField(value));
        }
        if (role == Qt::TextAlignmentRole) {
            return std::holds_alternative<std::string>(value)
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == kSortRole) {
            // Minus infinity puts missing figures before all finite ones in ascending order. A NaN
            // must not reach the proxy as a key: it compares false with everything, which leaves a
            // sort without a consistent order.
            constexpr double kMissing = -std::numeric_limits<double>::infinity();
            if (const auto* real = std::get_if<double>(&value)) {
                return std::isnan(*real) ? kMissing : *real;
            }
            if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                return static_cast<double>(*whole);
            }
            if (const auto* flag = std::get_if<bool>(&value)) {
                return *flag ? 1.0 : 0.0;
            }
            if (const auto* text = std::get_if<std::string>(&value)) {
                return QString::fromStdString(*text);
            }
            return kMissing;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || table_ == nullptr) {
            return {};
        }
        if (orientation == Qt::Horizontal) {
            // The titles are the column names of the table itself. ColumnsFilter picks its columns
            // by this text, so a renamed column drops out of the current gaps' view until the name
            // is changed there too.
            return QString::fromStdString(table_->columns[static_cast<std::size_t>(section)]);
        }
        return section + 1;
    }

private:
    const FigureTable* table_ = nullptr;
    std::vector<std::vector<int>> rowNumbers_;
    std::vector<QString> blankTexts_;
};

// Some columns of a table, by their names, sorted by value as the tables are.
class ColumnsFilter : public QSortFilterProxyModel {
public:
    // The set decides which columns are shown, not their order: they keep the order of the source
    // table.
    ColumnsFilter(QObject* parent, std::set<QString> columns)
        : QSortFilterProxyModel(parent), columns_(std::move(columns)) {
        setSortRole(kSortRole);
    }

protected:
    bool filterAcceptsColumn(int column, const QModelIndex& parent) const override {
        return columns_.count(
                   sourceModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) !=
                   0 &&
               !parent.isValid();
    }

private:
    std::set<QString> columns_;
};

// The rows holding every number of the filter (all rows when it is empty). A pair sorts the
// numbers within it, so "12 7" finds the pair 7 12.
class NumbersFilter : public QSortFilterProxyModel {
public:
    explicit NumbersFilter(QObject* parent) : QSortFilterProxyModel(parent) {
        setSortRole(kSortRole);
    }

    // Whatever is not a digit separates numbers, so "7,12" and "7 12" ask for the same pair, and
    // "7 7" asks for 7 once. The filter outlives a change of table, so the text in the field goes
    // on applying after a new range is chosen.
    void SetNumbers(const QString& text) {
        wanted_.clear();
        valid_ = true;
        for (const QString& part : text.split(QRegularExpression(QStringLiteral("[^0-9]+")),
                                              Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = part.toInt(&ok);
            // A run of digits too long for an int fails the conversion and counts as out of range
            // as well.
            if (!ok || n < 1 || n > 38) {
                valid_ = false; // no row holds a number outside 1..38
            }
            // Inserted even when out of range: filterAcceptsRow looks first at whether wanted_ is
            // empty, and "39" alone would otherwise show all the rows instead of none.
            wanted_.insert(n);
        }
        // Makes the proxy ask filterAcceptsRow again for its rows; the sorting stays as it was.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (wanted_.empty()) {
            return true;
        }
        if (!valid_) {
            return false;
        }
        // The cast is unchecked, so the source of this proxy must be a FigureTableModel, as
        // addTable makes it.
        const auto* model = static_cast<const FigureTableModel*>(sourceModel());
        const std::vector<int>* numbers = model->RowNumbers(row);
        // Reached with a filter set on a table that has no lists of numbers: no row can match.
        if (numbers == nullptr || parent.isValid()) {
            return false;
        }
        // The order typed does not matter, and a triple matches on part of its numbers: 7 and 12
        // accept the triple 7 12 30.
        return std::all_of(wanted_.begin(), wanted_.end(), [numbers](int n) {
            return std::find(numbers->begin(), numbers->end(), n) != numbers->end();
        });
    }

private:
    std::set<int> wanted_;
    bool valid_ = true;
};

} // namespace

// --- The chart ----------------------------------------------------------------------------

void CountsChart::SetFigures(std::vector<stats::NumberFigure> numbers) {
    // An empty list is allowed and blanks the chart. update() only schedules the painting, so
    // several changes in a row cost one repaint.
    numbers_ = std::move(numbers);
    update();
}

void CountsChart::Paint(QPainter& painter, QSize size) const {
    PaintCountsChart(painter, size, numbers_);
}

// Bars of the counts over the two bands (all numbers share n, so one band each), the expected
// count as a line; a number outside the band of all 38 is drawn red with a mark above it.
void PaintCountsChart(QPainter& painter, QSize size, std::span<const stats::NumberFigure> numbers) {
    if (numbers.empty()) {
        return;
    }
    const stats::NumberFigure& first = numbers.front();
    // The scale must reach the tallest bar as well as the upper end of the wider band, as a count
    // may lie above it.
    int top = first.bandAll95.hi;
    for (const stats::NumberFigure& f : numbers) {
        top = std::max(top, f.count);
    }
    // One count of headroom keeps the band's upper edge, hi + 0.5, under the top of the plot; a
    // largest count of 40 gives a scale of 0..41. The floor of 1 keeps y() from dividing by zero.
    top = std::max(top + 1, 1);
    const QFontMetrics metrics = painter.fontMetrics();
    const int left = metrics.horizontalAdvance(QString::number(top)) + 10;
    const int legend = metrics.height() + 6;
    const int bottom = metrics.height() + 6;
    // The margins come from the painter's own font, so the same code fits a screen and a page of
    // another resolution: the left one holds the widest axis number, the upper one the legend, the
    // lower one the bars' numbers.
    const QRect plot(left, legend + 4, size.width() - left - 8,
                     size.height() - legend - bottom - 8);
    // Under one pixel for each of the 38 bars there is nothing legible to draw, and the arithmetic
    // below needs a plot of positive size.
    if (plot.width() < 38 || plot.height() < 20) {
        return;
    }
    // Counts grow upwards and pixels downwards. With the bottom at 450, a height of 400 and a top
    // of 40, a count of 10 lies at 450 - 100 = 350. The parameter is a double so that count / top
    // is not an integer division.
    const auto y = [&](double count) {
        return plot.bottom() - count / top * plot.height();
    };
    const auto band = [&](const stats::CountBand& b) {
        // Both ends included: the band covers count lo - 0.5 .. hi + 0.5.
        return QRectF(plot.left(), y(b.hi + 0.5), plot.width(), y(b.lo - 0.5) - y(b.hi + 0.5));
    };
    const QColor allColor(222, 232, 247);
    const QColor oneColor(184, 205, 235);
    // The later band covers the earlier where they overlap, so the band of all 38 is painted
    // first. Clipping to the plot matters when lo is 0: the band would reach to -0.5, below the
    // axis.
    painter.fillRect(band(first.bandAll95).intersected(plot), allColor);
    painter.fillRect(band(first.band95).intersected(plot), oneColor);

    painter.setPen(QColor(120, 120, 120));
    // A top of 41 gives a step of 5 and the labels 0, 5 .. 40; below 16 the step is 1. Without the
    // minimum a top under 8 would give a step of 0 and an endless loop.
    const int step = std::max(1, top / 8);
    for (int c = 0; c <= top; c += step) {
        const double yc = y(c);
        painter.drawLine(QPointF(plot.left() - 3, yc), QPointF(plot.left(), yc));
        painter.drawText(QRectF(0, yc - metrics.height() / 2.0, left - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(c));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // Each number gets an equal slot, of which the bar takes the middle 70 percent: in a plot 760
    // wide, 38 numbers have slots of 20 and bars of 14, starting 3 in.
    const double pitch = static_cast<double>(plot.width()) / static_cast<double>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const stats::NumberFigure& f = numbers[i];
        // Both ends belong to the band, so a count equal to lo or hi is still inside and grey.
        const bool outside = f.count < f.bandAll95.lo || f.count > f.bandAll95.hi;
        const double x = plot.left() + pitch * static_cast<double>(i);
        const QRectF bar(x + pitch * 0.15, y(f.count), pitch * 0.7, plot.bottom() - y(f.count));
        painter.fillRect(bar, outside ? QColor(200, 40, 40) : QColor(90, 90, 90));
        if (outside) {
            painter.setPen(QColor(200, 40, 40));
            painter.drawText(QRectF(x, bar.top() - metrics.height(), pitch, metrics.height()),
                             Qt::AlignCenter, QStringLiteral("*"));
        }
        // When the slots are too narrow for two digits, the even numbers go unlabelled.
        if (f.number % 2 == 1 || pitch > metrics.horizontalAdvance(QStringLiteral("38 "))) {
            painter.setPen(QColor(60, 60, 60));
            // The text's box is three slots wide and centred on the bar, so that a label wider
            // than its slot is not cut off.
            painter.drawText(QRectF(x - pitch, plot.bottom() + 2, pitch * 3, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(f.number));
        }
    }

    // Drawn after the bars so that the line stays visible across them. The same pen serves the
    // line's sample in the legend.
    QPen expected(QColor(20, 60, 160));
    expected.setWidth(2);
    painter.setPen(expected);
    painter.drawLine(QPointF(plot.left(), y(first.expected)), QPointF(plot.right(), y(first.expected)));

    // The legend, above the plot where it covers no bar.
    int lx = left;
    // Draws one entry at lx and moves lx past it, so the calls below set the order from left to
    // right. An entry with a text 60 wide takes 18 + 60 + 14 = 92. The colour is not used when
    // `line` is set.
    const auto key = [&](const QColor& color, const QString& text, bool line) {
        const QRect swatch(lx, 4 + (metrics.height() - 10) / 2, 14, 10);
        if (line) {
            painter.setPen(expected);
            painter.drawLine(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y());
        } else {
            painter.fillRect(swatch, color);
        }
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(lx + 18, 4, metrics.horizontalAdvance(text) + 2, metrics.height(),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += 18 + metrics.horizontalAdvance(text) + 14;
    };
    key({}, QStringLiteral("expected %1").arg(first.expected, 0, 'f', 2), true);
    key(oneColor, QStringLiteral("one number %1-%2").arg(first.band95.lo).arg(first.band95.hi),
        false);
    key(allColor, QStringLiteral("all 38 %1-%2").arg(first.bandAll95.lo).arg(first.bandAll95.hi),
        false);
    key(QColor(200, 40, 40), QStringLiteral("outside *"), false);
}

// --- The window ---------------------------------------------------------------------------

struct StatsWindow::Tab {
    // One table of the window and the chain that shows it: the model reads a FigureTable, the
    // proxy sorts and filters the model, the view shows the proxy. Rows of the view must therefore
    // be mapped before they are used on the model. The widgets belong to their Qt parents, so a
    // Tab may be copied freely; filter is null for a table without a filter line.
    std::string name;
    QTableView* view = nullptr;
    FigureTableModel* model = nullptr;
    NumbersFilter* proxy = nullptr;
    QLineEdit* filter = nullptr;
};

namespace {

// Written by closeEvent and read by the constructor.
const char* const kSizeKey = "statistics/size";

struct SpanChoice {
    const char* text;
    int span; // 0: the whole history; -1: two dates
};
// SetRange uses a span as an index into this list, so the entry at index 1..5 must have that span,
// the whole history must come first and the two dates last. Span 3, for one, selects index 3,
// "Past 50 draws".
constexpr SpanChoice kRangeChoices[] = {
    {"Whole history", 0},       {"Past 200 draws", 1}, {"Past 100 draws", 2},
    {"Past 50 draws", 3},       {"Past 25 draws", 4},  {"Past 10 draws", 5},
    {"Between two dates", -1}};

// The Copy and Export CSV… buttons of a table, named "copy-NAME" and "export-NAME"; `what`
// says which table when a page has two ("tiers": "Copy tiers").
QHBoxLayout* TableButtons(QWidget* page, const std::string& name, const QString& what = {}) {
    // The layout comes back without a parent, and the caller has to put it into the page's own.
    // The object names are the link to ConnectTableButtons, which looks the buttons up by them.
    auto* buttons = new QHBoxLayout;
    const QString suffix = what.isEmpty() ? QString() : QStringLiteral(" ") + what;
    auto* copy = new QPushButton(QStringLiteral("Copy") + suffix, page);
    auto* save = new QPushButton(QStringLiteral("Export") + suffix + QString::fromUtf8(" CSV\u2026"),
                                 page);
    copy->setObjectName(QStringLiteral("copy-") + QString::fromStdString(name));
    save->setObjectName(QStringLiteral("export-") + QString::fromStdString(name));
    buttons->addWidget(copy);
    buttons->addWidget(save);
    return buttons;
}

// The text of a cell of the table of tests whose p the simulation gives, before it is run.
const char* const kSimulationGives = "the Chance tab's simulation gives it";

QLabel* Sentence(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

StatsWindow::StatsWindow(std::string version, QWidget* parent)
    : QWidget(parent, Qt::Window), version_(std::move(version)) {
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(QStringLiteral("Statistics"));
    AddWindowHelp(*this, kStatisticsWindowHelp);
    // Escape closes the window, as it leaves a view; the figures stay for its next opening.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] { close(); });
    auto* layout = new QVBoxLayout(this);

    // The top row chooses the range; the tabs below are all refilled from that one range by
    // Recompute. The constructor builds the widgets and computes nothing: figures come with Open.
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("Draws:"), this));
    rangeChoice_ = new QComboBox(this);
    for (const SpanChoice& c : kRangeChoices) {
        rangeChoice_->addItem(QString::fromUtf8(c.text), c.span);
    }
    rangeRow->addWidget(rangeChoice_);
    from_ = new QDateEdit(this);
    to_ = new QDateEdit(this);
    for (QDateEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
    }
    rangeRow->addWidget(from_);
    rangeRow->addWidget(new QLabel(QStringLiteral("to"), this));
    rangeRow->addWidget(to_);
    rangeText_ = new QLabel(this);
    rangeRow->addWidget(rangeText_, 1);
    // The report on paper (stats_print.h).
    printButton_ = new QPushButton(QString::fromUtf8("Print\u2026"), this);
    pdfButton_ = new QPushButton(QString::fromUtf8("Export PDF\u2026"), this);
    rangeRow->addWidget(printButton_);
    rangeRow->addWidget(pdfButton_);
    connect(printButton_, &QPushButton::clicked, this, [this] { ChoosePrinter(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { ChoosePdf(); });
    layout->addLayout(rangeRow);

    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);
    auto* chance = new QLabel(QString::fromUtf8(stats::kNoPrediction), this);
    chance->setWordWrap(true);
    layout->addWidget(chance);

    // Builds one table with its model, proxy, view and buttons, and records it in tabTables_. The
    // name does four jobs: it finds the FigureTable in Recompute, the Tab in FindTab, the CSV in
    // TableCsv, and it names the view and the buttons.
    const auto addTable = [this](std::string name, QWidget* page, QLayout* into, bool filtered) {
        Tab tab;
        tab.name = std::move(name);
        if (filtered) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Holding the numbers:"), page));
            tab.filter = new QLineEdit(page);
            tab.filter->setPlaceholderText(QStringLiteral("7 or 7 12"));
            tab.filter->setClearButtonEnabled(true);
            row->addWidget(tab.filter, 1);
            into->addItem(row);
        }
        tab.model = new FigureTableModel(page);
        tab.proxy = new NumbersFilter(page);
        tab.proxy->setSourceModel(tab.model);
        tab.view = new QTableView(page);
        tab.view->setObjectName(QString::fromStdString(tab.name));
        tab.view->setModel(tab.proxy);
        tab.view->setSortingEnabled(true);
        tab.view->sortByColumn(-1, Qt::AscendingOrder); // the library's order until a click
        tab.view->setSelectionBehavior(QAbstractItemView::SelectRows);
        tab.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tab.view->verticalHeader()->setDefaultSectionSize(tab.view->fontMetrics().height() + 4);
        tab.view->verticalHeader()->hide();
        into->addWidget(tab.view);
        if (tab.filter != nullptr) {
            NumbersFilter* proxy = tab.proxy;
            // The proxy is the context object, so the connection ends with it. It is captured by
            // its own pointer because `tab` is a local that is gone when the text changes.
            connect(tab.filter, &QLineEdit::textChanged, proxy,
                    [proxy](const QString& text) { proxy->SetNumbers(text); });
        }
        QHBoxLayout* buttons = TableButtons(page, tab.name);
        buttons->addStretch(1);
        into->addItem(buttons);
        // Must come after TableButtons, which makes the buttons looked up here.
        ConnectTableButtons(page, tab.name);
        // May move the Tabs in memory, so a pointer from FindTab must not be kept across a later
        // addTable.
        tabTables_.push_back(tab);
    };

    // A table with a chart beside it, in a splitter on the page; `sizes`: their widths.
    const auto tableBesideChart = [&addTable](QWidget* page, std::string name,
                                              PictureChart* chart, const QList<int>& sizes) {
        // The table and its buttons go into a widget of their own because a splitter holds
        // widgets, not layouts. It is also the page handed to addTable, which keeps the search for
        // its buttons inside it.
        auto* splitter = new QSplitter(Qt::Horizontal, page);
        auto* tablePart = new QWidget(splitter);
        auto* tableLayout = new QVBoxLayout(tablePart);
        tableLayout->setContentsMargins(0, 0, 0, 0);
        addTable(std::move(name), tablePart, tableLayout, false);
        splitter->addWidget(tablePart);
        splitter->addWidget(chart);
        splitter->setSizes(sizes);
        return splitter;
    };

    // Numbers: the table beside the chart.
    auto* numbersPage = new QWidget(tabs_);
    auto* numbersLayout = new QVBoxLayout(numbersPage);
    chart_ = new CountsChart(numbersPage);
    numbersLayout->addWidget(tableBesideChart(numbersPage, "numbers", chart_, {430, 560}), 1);
    numbersSentence_ = Sentence(numbersPage);
    numbersLayout->addWidget(numbersSentence_);
    tabs_->addTab(numbersPage, QStringLiteral("Numbers"));

    // The third item is the address of the window's label pointer, so each pass also fills in
    // pairsSentence_ or triplesSentence_ for Recompute to write to.
    for (auto [name, title, sentence] :
         {std::tuple{"pairs", "Pairs", &pairsSentence_},
          std::tuple{"triples", "Triples", &triplesSentence_}}) {
        auto* page = new QWidget(tabs_);
        auto* pageLayout = new QVBoxLayout(page);
        *sentence = Sentence(page);
        pageLayout->addWidget(*sentence);
        addTable(name, page, pageLayout, true);
        tabs_->addTab(page, QString::fromUtf8(title));
    }

    // Gaps: the pooled skips against their expectation, as a table and as a chart beside it;
    // and each number's current gap with its chance: the gap columns of the numbers table.
    auto* gapsPage = new QWidget(tabs_);
    auto* gapsLayout = new QVBoxLayout(gapsPage);
    gapsSentence_ = Sentence(gapsPage);
    gapsLayout->addWidget(gapsSentence_);
    gapsChart_ = new GapsChart(gapsPage);
    // These first widths hold for two parts; they are set again below once the third has joined
    // the splitter.
    QSplitter* gapsSplitter = tableBesideChart(gapsPage, "gaps", gapsChart_, {250, 450});
    auto* currentPart = new QWidget(gapsSplitter);
    auto* currentLayout = new QVBoxLayout(currentPart);
    currentLayout->setContentsMargins(0, 0, 0, 0);
    auto* currentTitle = Sentence(currentPart);
    currentTitle->setText(QStringLiteral(
        "Each number's current gap, and the chance of a gap at least this long (currentGapTail):"));
    currentLayout->addWidget(currentTitle);
    auto* currentProxy = new ColumnsFilter(
        currentPart, {QStringLiteral("number"), QStringLiteral("currentGap"),
                      QStringLiteral("currentGapTail"), QStringLiteral("longestGap"),
                      QStringLiteral("absent")});
    // Reads the model of the Numbers tab instead of a copy, so a new range reaches both views at
    // once while each keeps its own sorting. The Numbers table must have been added before this
    // line, as FindTab returns null for an unknown name.
    currentProxy->setSourceModel(FindTab("numbers")->model);
    currentGaps_ = new QTableView(currentPart);
    currentGaps_->setObjectName(QStringLiteral("currentGaps"));
    currentGaps_->setModel(currentProxy);
    currentGaps_->setSortingEnabled(true);
    currentGaps_->sortByColumn(-1, Qt::AscendingOrder);
    currentGaps_->setSelectionBehavior(QAbstractItemView::SelectRows);
    currentGaps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    currentGaps_->verticalHeader()->setDefaultSectionSize(currentGaps_->fontMetrics().height() + 4);
    currentGaps_->verticalHeader()->hide();
    currentLayout->addWidget(currentGaps_, 1);
    // Its figures are columns of numbers.csv: the buttons give that file.
    QHBoxLayout* currentButtons =
        TableButtons(currentPart, "numbers", QStringLiteral("Numbers Table"));
    currentButtons->addStretch(1);
    currentLayout->addLayout(currentButtons);
    // There are two pairs of buttons named for "numbers". Searching from currentPart finds the
    // pair made just above; a search from the whole window could find the other.
    ConnectTableButtons(currentPart, "numbers");
    gapsSplitter->addWidget(currentPart);
    gapsSplitter->setSizes({255, 370, 375});
    gapsLayout->addWidget(gapsSplitter, 1);
    tabs_->addTab(gapsPage, QStringLiteral("Gaps"));

    // Chance: the simulation, its table exported as simulation.csv once it has run.
    auto* chancePage = new QWidget(tabs_);
    auto* chanceLayout = new QVBoxLayout(chancePage);
    chanceLayout->setContentsMargins(0, 0, 0, 0);
    chance_ = new ChancePage(chancePage);
    chanceLayout->addWidget(chance_, 1);
    QHBoxLayout* chanceButtons = TableButtons(chancePage, "simulation");
    chanceButtons->addStretch(1);
    chanceLayout->addLayout(chanceButtons);
    ConnectTableButtons(chancePage, "simulation");
    // The handler holds a plain pointer to the window, so the destructor takes it away again
    // before the window's members go.
    chance_->SetFinishedHandler(
        [this](const stats::SimulationResult& result) { SimulationFinished(result); });
    tabs_->addTab(chancePage, QStringLiteral("Chance"));

    // The 'OVERDUE' back-test: the library's hits of the coldest and hottest picks.
    auto* backtestPage = new QWidget(tabs_);
    auto* backtestLayout = new QVBoxLayout(backtestPage);
    // Filled cell by cell in Recompute, coldest picks in row 0 and hottest in row 1. It has no
    // Tab, while its buttons export the "backtest" table of tables_ like the rest.
    backtest_ = new QTableWidget(2, 4, backtestPage);
    backtest_->setHorizontalHeaderLabels({QStringLiteral("numbers"), QStringLiteral("hits"),
                                          QStringLiteral("expected"), QStringLiteral("p")});
    backtest_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    backtest_->verticalHeader()->hide();
    backtestLayout->addWidget(backtest_, 1);
    QHBoxLayout* backtestButtons = TableButtons(backtestPage, "backtest");
    backtestButtons->addStretch(1);
    backtestLayout->addLayout(backtestButtons);
    ConnectTableButtons(backtestPage, "backtest");
    backtestSentence_ = Sentence(backtestPage);
    backtestLayout->addWidget(backtestSentence_);
    tabs_->addTab(backtestPage, QStringLiteral("'OVERDUE' Back-test"));

    // Ticket: its tiers (ticketBins.csv) and every draw with its matches (ticket.csv).
    auto* ticketPage = new QWidget(tabs_);
    auto* ticketLayout = new QVBoxLayout(ticketPage);
    ticketLayout->setContentsMargins(0, 0, 0, 0);
    ticket_ = new TicketPage(ticketPage);
    ticketLayout->addWidget(ticket_, 1);
    QHBoxLayout* ticketButtons = TableButtons(ticketPage, "ticketBins", QStringLiteral("Tiers"));
    ticketButtons->addSpacing(16);
    QHBoxLayout* drawsButtons =
        TableButtons(ticketPage, "ticket", QStringLiteral("Every Draw's Matches"));
    ticketButtons->addLayout(drawsButtons);
    ticketButtons->addStretch(1);
    ticketLayout->addLayout(ticketButtons);
    ConnectTableButtons(ticketPage, "ticketBins");
    ConnectTableButtons(ticketPage, "ticket");
    tabs_->addTab(ticketPage, QStringLiteral("Ticket"));

    auto* testsPage = new QWidget(tabs_);
    auto* testsLayout = new QVBoxLayout(testsPage);
    addTable("tests", testsPage, testsLayout, false);
    testsSentence_ = Sentence(testsPage);
    testsLayout->addWidget(testsSentence_);
    tabs_->addTab(testsPage, QStringLiteral("Tests"));

    // Connected last: filling the selector above already changes its current index, and
    // RangeChosen needs the tabs, the charts and the labels to exist.
    connect(rangeChoice_, &QComboBox::currentIndexChanged, this, [this] { RangeChosen(); });
    connect(from_, &QDateEdit::dateChanged, this, [this] { RangeChosen(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { RangeChosen(); });

    const QSettings settings;
    resize(settings.value(QString::fromUtf8(kSizeKey), QSize(1000, 640)).toSize());
}

// The views and the Chance tab are children, deleted by QWidget after the members: they are
// let go of the figures first, and the simulation is stopped before its handler's window goes.
StatsWindow::~StatsWindow() {
    // The handler goes first, so that nothing done in ending the run can call SimulationFinished
    // on a window being destroyed. The models come next because they point into tables_, a member
    // that dies before the views do.
    chance_->SetFinishedHandler({});
    chance_->SetCounts(std::nullopt);
    for (Tab& tab : tabTables_) {
        tab.model->SetTable(nullptr);
    }
}

void StatsWindow::closeEvent(QCloseEvent* event) {
    // The size is kept here and not on each resize, so it is remembered when the window closes.
    QSettings().setValue(QString::fromUtf8(kSizeKey), size());
    QWidget::closeEvent(event);
}

// Takes the history and the start that StatsStartOf made, limits the date fields to the days of
// the history, computes the range and selects the start number. If the range gives no report, the
// reason is left standing beside the selector and no row is selected.
void StatsWindow::Open(const DrawHistory& history, const StatsStart& start) {
    history_ = history;
    if (!history_.empty()) {
        const QDate first = QDateOf(DateOfDraw(0));
        const QDate last = QDateOf(DateOfDraw(static_cast<std::int32_t>(history_.size() - 1)));
        // Narrowing the limits can push a field to another date, which emits dateChanged;
        // choosing_ keeps that from starting a computation of its own.
        choosing_ = true;
        from_->setDateRange(first, last);
        to_->setDateRange(first, last);
        choosing_ = false;
    }
    if (start.number && *start.number >= 1 && *start.number <= 38) {
        ticket_->SetFirstNumber(*start.number);
    }
    if (!SetRange(start.request)) {
        return;
    }
    Show(start.number);
}

// Makes the request the window's own, brings the selector and the date fields into line with it,
// and computes. The result tells whether there is a report. Only the fields that choose the range
// are taken over; the rest, the ticket and the seed among them, return to their defaults, so no
// run's seed carries over to another range.
bool StatsWindow::SetRange(const StatsRequest& request) {
    request_ = StatsRequest{};
    request_.range = request.range;
    request_.span = request.span;
    request_.last = request.last;
    request_.from = request.from;
    request_.to = request.to;
    request_.simulations = 0; // the window's figures need no simulated histories
    // The selector shows the range.
    choosing_ = true;
    // Index 0 is the whole history and a span is its own index. Any other kind of range has no
    // entry of its own and appears as "Between two dates", index 6 of the 7; Recompute then fills
    // in its dates.
    int choice = 0;
    if (request_.range == StatsRequest::Range::Span) {
        choice = request_.span;
    } else if (request_.range != StatsRequest::Range::Whole) {
        choice = static_cast<int>(std::size(kRangeChoices)) - 1;
    }
    rangeChoice_->setCurrentIndex(choice);
    if (request_.range == StatsRequest::Range::Dates) {
        from_->setDate(QDateOf(request_.from));
        to_->setDate(QDateOf(request_.to));
    }
    // The dates can be edited only while "Between two dates" is selected; otherwise they just show
    // where the range begins and ends.
    from_->setEnabled(choice == static_cast<int>(std::size(kRangeChoices)) - 1);
    to_->setEnabled(from_->isEnabled());
    choosing_ = false;
    // choosing_ is already down here, so Recompute has to raise it again for its own changes to
    // the date fields.
    Recompute();
    return report_.has_value();
}

// Runs after a change by the user in the selector or a date field. Code that sets these widgets
// raises choosing_ first; without that, SetRange would come back here through the signals.
void StatsWindow::RangeChosen() {
    if (choosing_) {
        return;
    }
    // Read before SetRange, because the new tables reset the models and the selection is lost with
    // them. Show selects the number again afterwards.
    const std::optional<int> number = SelectedNumber();
    StatsRequest request;
    // The entry's span, not its index: positive for the past draws, -1 for two dates, and 0 leaves
    // the request's default range.
    const int span = rangeChoice_->currentData().toInt();
    if (span > 0) {
        request.range = StatsRequest::Range::Span;
        request.span = span;
    } else if (span < 0) {
        request.range = StatsRequest::Range::Dates;
        request.from = ParsedDateOf(from_->date());
        request.to = ParsedDateOf(to_->date());
    }
    SetRange(request);
    Show(number);
}

// Replaces everything that depends on the range, in this order: the report, the tables made from
// it, their provenance, and then the widgets that show them. Tables and provenance are made
// together so that an exported file names the range its figures come from. A range that cannot be
// chosen leaves no report, and the window is emptied.
void StatsWindow::Recompute() {
    report_.reset();
    tables_.clear();
    const Result<stats::DrawRange> range =
        ChooseRange(request_, static_cast<std::int32_t>(history_.size()));
    if (range) {
        stats::ReportOptions options;
        options.simulations = request_.simulations;
        options.seed = request_.seed;
        options.picks = request_.picks;
        report_ = stats::ComputeStatsReport(history_, range.Value(), options);
        tables_ = StatsFigureTables(*report_, history_);
        provenance_ = StatsProvenance(request_, history_, range.Value(), version_);
    } else {
        provenance_ = ExportProvenance{};
    }
    backtest_->clearContents();
    // The models point into tables_, which has just been rebuilt, so each one must get its table's
    // new address before its view is read again. A name not found gives null, which empties the
    // view.
    for (Tab& tab : tabTables_) {
        const auto found = std::find_if(tables_.begin(), tables_.end(),
                                        [&](const FigureTable& t) { return t.name == tab.name; });
        tab.model->SetTable(found == tables_.end() ? nullptr : &*found);
        tab.view->resizeColumnsToContents();
    }
    // Outside the loop because this view has no Tab of its own; it follows the model of "numbers",
    // which is set by now.
    currentGaps_->resizeColumnsToContents();
    // Without a report the Chance tab gets no counts. With one, a run is always made on the range
    // now shown.
    chance_->SetCounts(report_ ? std::optional(report_->counts) : std::nullopt);
    ticket_->SetRange(history_, report_ ? report_->range : stats::DrawRange{});
    if (!report_) {
        // The failure's message takes the place of the range's text, so the reader sees why the
        // tabs are empty.
        rangeText_->setText(QString::fromStdString(range.GetStatus().Message()));
        chart_->SetFigures({});
        gapsChart_->SetBins({});
        for (QLabel* label :
             {numbersSentence_, pairsSentence_, triplesSentence_, gapsSentence_, testsSentence_,
              backtestSentence_}) {
            label->clear();
        }
        return;
    }
    // The end is exclusive: a range with first 100 and end 150 has 50 draws, and its last date is
    // that of draw 149.
    const stats::DrawRange r = report_->range;
    // With a request for dates the fields already hold what was asked for, and overwriting them
    // with the first and last draw's days would change the user's entry.
    if (request_.range != StatsRequest::Range::Dates) {
        // The date fields start from the range shown when "Between two dates" is chosen.
        choosing_ = true;
        from_->setDate(QDateOf(DateOfDraw(static_cast<std::int32_t>(r.first))));
        to_->setDate(QDateOf(DateOfDraw(static_cast<std::int32_t>(r.end - 1))));
        choosing_ = false;
    }
    rangeText_->setText(
        QStringLiteral("%1 draws, %2 to %3")
            .arg(r.Draws())
            .arg(QString::fromStdString(
                FormatIsoDate(ComputeDrawDate(static_cast<std::int32_t>(r.first)))))
            .arg(QString::fromStdString(
                FormatIsoDate(ComputeDrawDate(static_cast<std::int32_t>(r.end - 1))))));
    chart_->SetFigures(report_->numbers);
    gapsChart_->SetBins(report_->gaps.bins);
    numbersSentence_->setText(QString::fromStdString(stats::NumbersSentence(report_->numbers)));
    pairsSentence_->setText(QString::fromStdString(stats::CombinationsSentence(report_->pairs)));
    triplesSentence_->setText(
        QString::fromStdString(stats::CombinationsSentence(report_->triples)));
    gapsSentence_->setText(QString::fromStdString(stats::GapsSentence(report_->gaps)));
    const stats::BacktestResult& b = report_->backtest;
    const stats::BacktestSide* sides[] = {&b.cold, &b.hot};
    // The row picks both the side and the word beside it, so sides[] must stay in the order cold,
    // hot. A p that is NaN shows as a blank cell, and setItem deletes the item it replaces.
    for (int row = 0; row < 2; ++row) {
        const stats::BacktestSide& side = *sides[row];
        const QString cells[] = {
            QStringLiteral("%1 %2").arg(b.picks).arg(row == 0 ? "coldest" : "hottest"),
            QString::number(side.hits), QString::number(side.expected, 'g', 5),
            std::isnan(side.p) ? QString() : QString::number(side.p, 'g', 4)};
        for (int c = 0; c < 4; ++c) {
            backtest_->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
    }
    backtestSentence_->setText(QString::fromStdString(stats::BacktestSentence(b)));
    // Last, since it needs the table of tests in its model and the new report.
    ShowTests();
}

// The table of tests says which of its p's the simulation gives while it has not run; once
// it has, they are the run's.
void StatsWindow::ShowTests() {
    const Tab* tab = FindTab("tests");
    std::vector<QString> blanks;
    if (report_) {
        // One text is pushed for each test, empty where nothing is to be said, because the model
        // pairs texts and rows by position. The rows of report_->tests and of the "tests" table
        // must therefore stay in the same order.
        for (const stats::TestRow& row : report_->tests) {
            blanks.push_back(stats::IsSimulatedTest(row.name) &&
                                     report_->simulation.histories == 0
                                 ? QString::fromUtf8(kSimulationGives)
                                 : QString());
        }
        testsSentence_->setText(QString::fromStdString(stats::TestsSentence(report_->tests)));
    }
    // Without a report the list is empty, which takes the texts of the last report away.
    tab->model->SetBlankTexts(std::move(blanks));
    // The text for a missing p is wider than a number, so the widths are measured again.
    tab->view->resizeColumnsToContents();
}

void StatsWindow::SimulationFinished(const stats::SimulationResult& result) {
    // A run may end when no range is shown any more; there is then no report to take it.
    if (!report_) {
        return;
    }
    // The run was made on the counts of the range shown (the page drops a run of another).
    stats::SetSimulation(*report_, result);
    // The count and the seed go into the request so that the provenance made next names the run.
    // The next SetRange puts the simulations back to 0.
    request_.simulations = result.histories;
    request_.seed = result.seed;
    provenance_ = StatsProvenance(request_, history_, report_->range, version_);
    // Of the tables only those of the tests and of the simulation take the run's figures: they
    // are replaced in place, and the models of the others, the pairs and triples among them,
    // keep their rows (the provenance of every CSV is provenance_, made above).
    FigureSet fresh = StatsFigureTables(*report_, history_);
    // Assigning to the element keeps its address, which the models hold; clearing or growing
    // tables_ here would leave them pointing at freed memory.
    for (FigureTable& table : tables_) {
        if (table.name == "tests" || table.name == "simulation") {
            const auto found = std::find_if(fresh.begin(), fresh.end(),
                                            [&](const FigureTable& t) { return t.name == table.name; });
            table = std::move(*found);
        }
    }
    // The address is the same as before. It is set again for the reset, which tells the view that
    // the rows behind it have changed. The table of the simulation has no model here and needs
    // none.
    FindTab("tests")->model->SetTable(&*std::find_if(
        tables_.begin(), tables_.end(), [](const FigureTable& t) { return t.name == "tests"; }));
    ShowTests();
}

void StatsWindow::Show(std::optional<int> number) {
    const Tab* tab = FindTab("numbers");
    tab->view->clearSelection();
    // The row count also covers a table that is absent: with 0 rows every number is too large, and
    // the selection just stays cleared.
    if (!number || *number < 1 || *number > tab->model->rowCount()) {
        return;
    }
    // Relies on the numbers table holding number n in row n - 1 of the model. The proxy then gives
    // the row where the view shows it under its present sorting.
    const QModelIndex at = tab->proxy->mapFromSource(tab->model->index(*number - 1, 0));
    tab->view->selectRow(at.row());
    tab->view->scrollTo(at);
}

std::optional<int> StatsWindow::SelectedNumber() const {
    const Tab* tab = FindTab("numbers");
    const QModelIndexList rows = tab->view->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // The inverse of Show: source row 6 is number 7, wherever the sorting has put it. With several
    // rows selected, the first in the list counts.
    return tab->proxy->mapToSource(rows.front()).row() + 1;
}

const stats::StatsReport* StatsWindow::Report() const {
    return report_ ? &*report_ : nullptr;
}

// Null for a name that addTable was never given, such as "backtest" or "ticket", whose pages have
// no Tab. Callers that use the result without a test rely on the constructor having added the
// name.
const StatsWindow::Tab* StatsWindow::FindTab(std::string_view name) const {
    for (const Tab& tab : tabTables_) {
        if (tab.name == name) {
            return &tab;
        }
    }
    return nullptr;
}

QTableView* StatsWindow::Table(std::string_view name) const {
    const Tab* tab = FindTab(name);
    return tab == nullptr ? nullptr : tab->view;
}

QSortFilterProxyModel* StatsWindow::Proxy(std::string_view name) const {
    const Tab* tab = FindTab(name);
    return tab == nullptr ? nullptr : tab->proxy;
}

QLineEdit* StatsWindow::Filter(std::string_view name) const {
    const Tab* tab = FindTab(name);
    return tab == nullptr ? nullptr : tab->filter;
}

// An empty text means that there are no figures, and ExportTable takes it as a failure. The
// ticket's two tables are made here on demand, because they depend on the fields of the Ticket
// tab, which change without a Recompute of the window; the others are looked up in tables_.
std::string StatsWindow::TableCsv(std::string_view name) const {
    if (name == "ticket" || name == "ticketBins") {
        // The ticket's tables with the provenance of `kestrana stats --ticket` on the range.
        const std::optional<stats::TicketFigures>& figures = ticket_->Figures();
        if (!report_ || !figures) {
            return {};
        }
        // The ticket goes into a copy, so that the window's own request, and with it the
        // provenance of the other tables, stays free of it.
        StatsRequest request = request_;
        request.ticket = figures->numbers;
        const ExportProvenance provenance =
            StatsProvenance(request, history_, report_->range, version_);
        for (const FigureTable& table : TicketFigureTables(*figures, report_->range, history_)) {
            if (table.name == name) {
                return FiguresCsv({table}, provenance);
            }
        }
        return {};
    }
    for (const FigureTable& table : tables_) {
        if (table.name == name) {
            return FiguresCsv({table}, provenance_);
        }
    }
    return {};
}

void StatsWindow::CopyTable(std::string_view name) const {
    // The same text as the exported file, provenance included. Without figures the clipboard
    // receives an empty text.
    QApplication::clipboard()->setText(QString::fromStdString(TableCsv(name)));
}

bool StatsWindow::ExportTable(std::string_view name, const QString& path, bool quiet) const {
    // Made before the path is touched, so having no figures never replaces an existing file with
    // an empty one.
    const std::string csv = TableCsv(name);
    Status status = csv.empty() ? Status::Failure("there are no figures for this range")
                                : WriteFileAtomically(path.toStdString(), csv);
    // With quiet set, the result is the only sign of a failure and the caller must look at it.
    if (!status && !quiet) {
        QMessageBox::warning(const_cast<StatsWindow*>(this), QStringLiteral("Export CSV"),
                             QString::fromStdString(WithCapital(status.Message())));
    }
    return static_cast<bool>(status);
}

// Looks for the buttons among all descendants of `page`, which must hold just one pair of this
// name. The name is copied into the handlers, as the caller's string may be gone by the time of a
// click.
void StatsWindow::ConnectTableButtons(QWidget* page, const std::string& name) {
    const QString id = QString::fromStdString(name);
    auto* copy = page->findChild<QPushButton*>(QStringLiteral("copy-") + id);
    auto* save = page->findChild<QPushButton*>(QStringLiteral("export-") + id);
    connect(copy, &QPushButton::clicked, this, [this, name] { CopyTable(name); });
    connect(save, &QPushButton::clicked, this, [this, name] { ChooseExport(name); });
}

QString StatsWindow::ChoosePath(const QString& title, const QString& name,
                                const QString& filter) {
    const QString suggested = saveFolder_.Suggest(name);
    // A function in choosePath_ answers in place of the file dialog, with the same title,
    // suggestion and filter. In both cases an empty path means that nothing was chosen.
    return choosePath_ ? choosePath_(title, suggested, filter)
                       : QFileDialog::getSaveFileName(this, title, suggested, filter);
}

void StatsWindow::ChooseExport(std::string_view name) {
    const QString path =
        ChoosePath(QStringLiteral("Export CSV"), QString::fromUtf8(name.data(), name.size()) + ".csv",
                   QStringLiteral("CSV files (*.csv)"));
    // The folder is noted only after the file has been written; a cancelled dialog or a failed
    // export leaves the last one in place.
    if (!path.isEmpty() && ExportTable(name, path)) {
        saveFolder_.Written(path);
    }
}

// --- The report on paper ------------------------------------------------------------------

std::string StatsWindow::ReportPdf() const {
    // Empty without a report, which ExportPdf turns into its message. The report, tables and
    // provenance are those on show, so a finished simulation is in the document too.
    return report_ ? StatsReportPdf(*report_, tables_, provenance_) : std::string();
}

// The PDF is complete in memory before the file is written, so a report that cannot be made leaves
// the file at `path` as it was.
bool StatsWindow::ExportPdf(const QString& path, bool quiet) const {
    const std::string pdf = ReportPdf();
    const Status status = pdf.empty() ? Status::Failure("there are no figures for this range")
                                      : WriteFileAtomically(path.toStdString(), pdf);
    if (!status && !quiet) {
        QMessageBox::warning(const_cast<StatsWindow*>(this), QStringLiteral("Export PDF"),
                             QString::fromStdString(WithCapital(status.Message())));
    }
    return static_cast<bool>(status);
}

bool StatsWindow::PrintReport(QPrinter& printer) const {
    // The order of the operands matters: without a report nothing is dereferenced or painted, and
    // the result is false. A false from the painter means that it could not start on the printer.
    return report_ && PaintStatsReport(printer, *report_, tables_, provenance_);
}

void StatsWindow::ChoosePdf() {
    const QString path = ChoosePath(QStringLiteral("Export PDF"), QStringLiteral("statistics.pdf"),
                                    QStringLiteral("PDF files (*.pdf)"));
    if (!path.isEmpty() && ExportPdf(path)) {
        saveFolder_.Written(path);
    }
}

void StatsWindow::ChoosePrinter() {
    // Tested before the dialog opens, so nobody is asked for a printer when there is nothing to
    // print.
    if (!report_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is made, so that it opens with landscape chosen and the user can still
    // change it. The dialog writes its choices into this same printer, which must outlive it.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Statistics"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintReport(printer);
    }
}

} // namespace kr::qt
