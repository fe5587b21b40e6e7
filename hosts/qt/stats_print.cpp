// Sections: the report's blocks (what it says, from the figures); the layout and painting of
// the pages (one pass to count the pages, one to paint them); the PDF.
#include "hosts/qt/stats_print.h"

#include "core/draw_calendar.h"
#include "hosts/qt/stats_window.h"
#include "hosts/qt/view_printing.h"
#include "stats/sentences.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kr::qt {

// A double gets five significant digits: 0.0123456 reads 0.012346, and 1234567.0 reads 1.2346e+06.
// NaN becomes an empty cell; values of other types are written as CsvField writes them.
QString ReportCellText(const FigureValue& value) {
    if (const auto* real = std::get_if<double>(&value)) {
        return std::isnan(*real) ? QString() : QString::number(*real, 'g', 5);
    }
    return QString::fromStdString(CsvField(value));
}

namespace {

// --- The report's blocks ------------------------------------------------------------------

struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<bool> right; // per column: right-aligned (figures), else left (texts)
};

// The kind decides which field counts: Title, Heading and Text use text, Table uses table, and
// Chart uses neither, because its figures reach Pages::Add as a separate argument.
struct Block {
    enum class Kind { Title, Heading, Text, Table, Chart };
    Kind kind = Kind::Text;
    QString text;
    Table table;
};

// The rows of `figures` given by index (all of them when `only` is empty).
Table TableOf(const FigureTable& figures, const std::vector<int>& only = {}) {
    Table table;
    for (const std::string& column : figures.columns) {
        table.header << QString::fromStdString(column);
    }
    // Columns start as figures, and one text cell among the rows added turns its whole column
    // left. A column without rows stays right-aligned. Rows may have no more cells than there are
    // columns, since c indexes this vector.
    table.right.assign(figures.columns.size(), true);
    const auto add = [&](const std::vector<FigureValue>& row) {
        QStringList cells;
        for (std::size_t c = 0; c < row.size(); ++c) {
            cells << ReportCellText(row[c]);
            if (std::holds_alternative<std::string>(row[c])) {
                table.right[c] = false;
            }
        }
        table.rows.push_back(cells);
    };
    if (only.empty()) {
        for (const auto& row : figures.rows) {
            add(row);
        }
    } else {
        for (const int index : only) {
            // at() throws on an index outside the table; a negative one turns into a huge unsigned
            // value and throws as well.
            add(figures.rows.at(static_cast<std::size_t>(index)));
        }
    }
    return table;
}

// The pointer leads into `tables`, so it holds only while that set lives unchanged. Null means
// that no table has the name.
const FigureTable* Find(const FigureSet& tables, std::string_view name) {
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const FigureTable& t) { return t.name == name; });
    return found == tables.end() ? nullptr : &*found;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Decides content and order only; nothing is measured here. The blocks come out in reading order,
// and both layout passes later walk this same list, so the page count and the painted pages rest
// on identical content.
std::vector<Block> ReportBlocks(const stats::StatsReport& r, const FigureSet& tables) {
    std::vector<Block> blocks;
    const auto heading = [&](const QString& text) {
        blocks.push_back({Block::Kind::Heading, text, {}});
    };
    // An empty sentence adds no block, which would otherwise leave a blank gap on the page.
    const auto text = [&](const std::string& sentence) {
        if (!sentence.empty()) {
            blocks.push_back({Block::Kind::Text, Q(sentence), {}});
        }
    };
    const auto table = [&](Table t) { blocks.push_back({Block::Kind::Table, {}, std::move(t)}); };
    // A name that `tables` lacks is passed over, so its section keeps the heading and sentence
    // without a table.
    const auto figures = [&](std::string_view name, const std::vector<int>& only = {}) {
        if (const FigureTable* t = Find(tables, name)) {
            table(TableOf(*t, only));
        }
    };
    const auto date = [](std::size_t index) {
        return Q(FormatIsoDate(ComputeDrawDate(static_cast<std::int32_t>(index))));
    };

    blocks.push_back({Block::Kind::Title, QStringLiteral("How much of it is chance"), {}});
    // The range's end is exclusive, hence the - 1: first 0 and end 100 name the dates of draws 0
    // and 99.
    text(QStringLiteral("%1 draws, %2 to %3.")
             .arg(r.range.Draws())
             .arg(date(r.range.first), date(r.range.end - 1))
             .toStdString());

    heading(QStringLiteral("Numbers"));
    text(stats::NumbersSentence(r.numbers));
    text(stats::UniformitySentence(r.uniformity));
    figures("numbers");
    // Only marks the place of the chart, right after the table of the same figures.
    blocks.push_back({Block::Kind::Chart, {}, {}});

    // One loop serves both sizes, and the size of 2 picks wording and table name. The entries of
    // `top` serve as row indices into the named table, so that table's rows must keep the order
    // those indices refer to.
    for (const stats::CombinationFigures* c : {&r.pairs, &r.triples}) {
        const bool pairs = c->size == 2;
        heading(QStringLiteral("%1: the %2 with the highest counts, of %3")
                    .arg(pairs ? "Pairs" : "Triples")
                    .arg(c->top.size())
                    .arg(c->all.size()));
        text(stats::CombinationsSentence(*c));
        figures(pairs ? "pairs" : "triples", c->top);
    }

    heading(QStringLiteral("Gaps"));
    text(stats::GapsSentence(r.gaps));
    figures("gaps");

    heading(QStringLiteral("Repeats from the draw before"));
    text(stats::RepeatsSentence(r.repeats));
    figures("repeats");

    heading(QStringLiteral("Sums and shapes"));
    text(stats::SumsSentence(r.shape.sums, static_cast<int>(r.range.Draws())));
    text(stats::ConsecutiveSentence(r.shape, static_cast<int>(r.range.Draws())));

    heading(QStringLiteral("Simulated histories"));
    // Without simulated statistics the section stays and tells the reader how to get them, so the
    // report's sequence of headings does not change.
    if (r.simulation.histories == 0 || r.simulation.statistics.empty()) {
        text("None for these figures (simulations: 0). The statistics window's Chance tab and "
             "`kestrana stats --simulations M` run them.");
    } else {
        text(QStringLiteral("%1 random histories of %2 draws, seed %3.")
                 .arg(r.simulation.histories)
                 .arg(r.range.Draws())
                 .arg(r.simulation.seed)
                 .toStdString());
        // Built by hand, so the alignment flags must match the headers in number: painting a row
        // reads one flag per column. Six headers, six flags; only the name is text.
        Table t{{QStringLiteral("statistic"), QStringLiteral("observed"), QStringLiteral("median"),
                 QStringLiteral("p05"), QStringLiteral("p95"), QStringLiteral("p")},
                {},
                {false, true, true, true, true, true}};
        for (const stats::SimulatedStatistic& s : r.simulation.statistics) {
            t.rows.push_back({Q(s.name), ReportCellText(Real(s.observed)),
                              ReportCellText(Real(s.median)), ReportCellText(Real(s.p05)),
                              ReportCellText(Real(s.p95)), ReportCellText(Real(s.p))});
        }
        table(std::move(t));
        // A second pass over the statistics, so that the sentences follow the finished table as a
        // group.
        for (const stats::SimulatedStatistic& s : r.simulation.statistics) {
            text(stats::SimulationSentence(s, r.simulation.histories));
        }
    }

    heading(QStringLiteral("'OVERDUE' back-test"));
    {
        const stats::BacktestResult& b = r.backtest;
        Table t{{QStringLiteral("numbers"), QStringLiteral("hits"), QStringLiteral("expected"),
                 QStringLiteral("p")},
                {},
                {false, true, true, true}};
        // The order is tied to the row labels below: row 0 is called coldest, row 1 hottest.
        const stats::BacktestSide* sides[] = {&b.cold, &b.hot};
        for (int row = 0; row < 2; ++row) {
            t.rows.push_back(
                {QStringLiteral("%1 %2").arg(b.picks).arg(row == 0 ? "coldest" : "hottest"),
                 QString::number(sides[row]->hits), ReportCellText(Real(sides[row]->expected)),
                 ReportCellText(Real(sides[row]->p))});
        }
        table(std::move(t));
        text(stats::BacktestSentence(b));
    }

    // The section appears only when the report carries a ticket.
    if (r.ticket) {
        QStringList numbers;
        for (const int n : r.ticket->numbers) {
            numbers << QString::number(n);
        }
        heading(QStringLiteral("Ticket ") + numbers.join(' '));
        text(stats::TicketSentence(*r.ticket));
        Table t{{QStringLiteral("matches"), QStringLiteral("observed"), QStringLiteral("expected")},
                {},
                {true, true, true}};
        for (const stats::TicketBin& b : r.ticket->bins) {
            t.rows.push_back({QString::number(b.matches), QString::number(b.observed),
                              ReportCellText(Real(b.expected))});
        }
        table(std::move(t));
        // The draws that matched 3 or more, oldest first.
        Table listed{{QStringLiteral("index"), QStringLiteral("date"), QStringLiteral("numbers"),
                      QStringLiteral("matches")},
                     {},
                     {true, false, false, true}};
        for (const stats::TicketDraw& d : r.ticket->draws) {
            QStringList drawn;
            for (const int n : d.numbers.numbers) {
                drawn << QString::number(n);
            }
            listed.rows.push_back({QString::number(d.index),
                                   date(static_cast<std::size_t>(d.index)), drawn.join(' '),
                                   QString::number(d.matches)});
        }
        // With no such draw the table is left out, as it would show a bare header.
        if (!listed.rows.empty()) {
            table(std::move(listed));
        }
    }

    heading(QStringLiteral("Tests"));
    figures("tests");
    text(stats::TestsSentence(r.tests));
    text(stats::kNoPrediction);
    return blocks;
}

// --- Layout and painting ------------------------------------------------------------------

// Sizes in points, so that a page looks the same on any printer's resolution.
constexpr double kTitlePoints = 14.0;
constexpr double kHeadingPoints = 11.0;
constexpr double kBodyPoints = 8.5;
// AddTable starts at this size and steps down by half points to the smallest one.
constexpr double kTablePoints = 7.5;
constexpr double kSmallestTablePoints = 5.0;
constexpr double kFooterPoints = 6.5;

// No shaping: no ligatures, so that the PDF's text reads back ("fi", not one glyph for both).
QFont ReportFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Lays the blocks out on pages of the device and, with a painter, paints them; returns the
// pages used. Both passes take the same breaks, so the first one's count is the second's.
class Pages {
public:
    // The painter is null in the counting pass, and pageCount is then unused because no footer is
    // painted. Device and footer are held by reference and must outlive this object.
    Pages(QPagedPaintDevice& device, QPainter* painter, const std::vector<QString>& footer,
          int pageCount)
        : device_(device), painter_(painter), footer_(footer), pageCount_(pageCount) {
        dpi_ = device.logicalDpiY();
        const QRect paint = device.pageLayout().paintRectPixels(dpi_);
        width_ = paint.width();
        height_ = paint.height();
        // Fonts are measured against the device rather than through the painter, so the pass
        // without a painter gets the same heights and therefore the same page breaks.
        const QFontMetricsF footerMetrics(ReportFont(kFooterPoints), &device_);
        footerLine_ = footerMetrics.height() * 1.2;
        // Content ends one and a half lines above the footer. With three footer lines of 30
        // pixels, 135 pixels are kept free at the foot; the rule sits 0.4 of a line above the
        // text.
        bottom_ = height_ - footerLine_ * (static_cast<double>(footer_.size()) + 1.5);
        if (painter_ != nullptr) {
            painter_->setClipRect(QRectF(0, 0, width_, height_));
        }
    }

    // NewPage paints the footer of the page it leaves, so the last page has none until this call.
    // Call it once, after the last block. A report without blocks still counts as one page.
    int Finish() {
        PaintFooter();
        return page_;
    }

    void Add(const Block& block, std::span<const stats::NumberFigure> numbers) {
        switch (block.kind) {
        case Block::Kind::Title:
            Line(block.text, ReportFont(kTitlePoints, true), 0.4);
            break;
        case Block::Kind::Heading: {
            // Never the last line of a page: with room for three more lines below it.
            const QFontMetricsF body(ReportFont(kBodyPoints), &device_);
            const QFontMetricsF metrics(ReportFont(kHeadingPoints, true), &device_);
            // The 1.6 covers the gap of 0.6 added next and the heading's own line. Because the
            // room is secured first, the check inside Line does not separate that gap from its
            // heading.
            NeedRoom(metrics.height() * 1.6 + body.height() * 3);
            y_ += metrics.height() * 0.6;
            Line(block.text, ReportFont(kHeadingPoints, true), 0.2);
            break;
        }
        case Block::Kind::Text:
            Paragraph(block.text);
            break;
        case Block::Kind::Table:
            AddTable(block.table);
            break;
        case Block::Kind::Chart:
            Chart(numbers);
            break;
        }
    }

private:
    // A point is 1/72 inch: at 300 dots to the inch, 190 points are about 792 pixels.
    double Points(double points) const { return points * dpi_ / 72.0; }

    // With the bottom at 2000, a block of 150 at 1900 would reach 2050 and goes to a new page. At
    // y_ = 0 there is no break, since a block taller than a page would only leave an empty one
    // behind it.
    void NeedRoom(double height) {
        if (y_ > 0 && y_ + height > bottom_) {
            NewPage();
        }
    }

    void NewPage() {
        // The footer must come first: once the device has moved on, the old page can no longer be
        // painted. The counting pass skips both and only advances the page number.
        PaintFooter();
        if (painter_ != nullptr) {
            device_.newPage();
        }
        ++page_;
        y_ = 0;
    }

    void PaintFooter() {
        if (painter_ == nullptr) {
            return;
        }
        QPainter& p = *painter_;
        p.setFont(ReportFont(kFooterPoints));
        p.setPen(QColor(60, 60, 60));
        double y = height_ - footerLine_ * static_cast<double>(footer_.size());
        p.drawLine(QPointF(0, y - footerLine_ * 0.4), QPointF(width_, y - footerLine_ * 0.4));
        for (std::size_t i = 0; i < footer_.size(); ++i) {
            const QRectF line(0, y, width_, footerLine_);
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, footer_[i]);
            // The page number shares the last footer line, at its right end, so an empty footer
            // would carry no page number.
            if (i + 1 == footer_.size()) {
                p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("page %1 of %2").arg(page_).arg(pageCount_));
            }
            y += footerLine_;
        }
    }

    // Sets one line without wrapping. gapLines is the space below as a share of the line's height;
    // it is not part of the room asked for, so a line may end flush with the bottom.
    void Line(const QString& text, const QFont& font, double gapLines) {
        const QFontMetricsF metrics(font, &device_);
        NeedRoom(metrics.height());
        if (painter_ != nullptr) {
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            painter_->drawText(QRectF(0, y_, width_, metrics.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        y_ += metrics.height() * (1.0 + gapLines);
    }

    void Paragraph(const QString& text) {
        const QFont font = ReportFont(kBodyPoints);
        const QFontMetricsF metrics(font, &device_);
        // The nearly endless height lets the text wrap at the page's width and report what it
        // needs. Measuring and painting must use the same font, width and wrap flag, or lines
        // would be cut off. A paragraph is not split; it moves to the next page whole.
        const double height =
            metrics.boundingRect(QRectF(0, 0, width_, 1e7), Qt::TextWordWrap, text).height();
        NeedRoom(height);
        if (painter_ != nullptr) {
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            painter_->drawText(QRectF(0, y_, width_, height), Qt::TextWordWrap, text);
        }
        y_ += height + metrics.height() * 0.4;
    }

    void AddTable(const Table& table) {
        // The largest size at which every column fits across the page.
        double points = kTablePoints;
        std::vector<double> widths;
        // Tries 7.5, 7.0 and so on down to 5.0 points and stops at the first size that fits. At
        // 5.0 the next step would fall below the limit, so that size is kept even if the table is
        // still too wide; the page's clip then cuts its right edge.
        for (;; points -= 0.5) {
            const QFontMetricsF plain(ReportFont(points), &device_);
            const QFontMetricsF bold(ReportFont(points, true), &device_);
            // Must be at least the two side margins used in paintRow. With a font height of 10 the
            // pad is 9, while the margins are 3.9 each, which leaves the widest text 1.2 to spare.
            const double pad = plain.height() * 0.9;
            widths.assign(static_cast<std::size_t>(table.header.size()), 0.0);
            for (qsizetype c = 0; c < table.header.size(); ++c) {
                double w = bold.horizontalAdvance(table.header[c]);
                for (const QStringList& row : table.rows) {
                    // value() gives an empty text past the row's end, so a row shorter than the
                    // header counts as blank cells.
                    w = std::max(w, plain.horizontalAdvance(row.value(c)));
                }
                widths[static_cast<std::size_t>(c)] = w + pad;
            }
            double total = 0;
            for (const double w : widths) {
                total += w;
            }
            if (total <= width_ || points - 0.5 < kSmallestTablePoints) {
                break;
            }
        }
        const QFont plain = ReportFont(points);
        const QFont bold = ReportFont(points, true);
        const double rowHeight = QFontMetricsF(plain, &device_).height() * 1.3;
        // Paints at y_ without moving it. The callers advance y_ themselves, so the counting pass,
        // where this returns at once, still covers the same distance.
        const auto paintRow = [&](const QStringList& cells, bool header, bool shaded) {
            if (painter_ == nullptr) {
                return;
            }
            QPainter& p = *painter_;
            double total = 0;
            for (const double w : widths) {
                total += w;
            }
            if (shaded) {
                p.fillRect(QRectF(0, y_, total, rowHeight), QColor(240, 240, 240));
            }
            p.setFont(header ? bold : plain);
            p.setPen(Qt::black);
            double x = 0;
            const double pad = rowHeight * 0.3;
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const Qt::Alignment align =
                    (table.right[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                p.drawText(QRectF(x + pad, y_, widths[c] - 2 * pad, rowHeight), align,
                           cells.value(static_cast<qsizetype>(c)));
                x += widths[c];
            }
            if (header) {
                p.drawLine(QPointF(0, y_ + rowHeight), QPointF(total, y_ + rowHeight));
            }
        };
        const auto header = [&] {
            paintRow(table.header, true, false);
            y_ += rowHeight;
        };
        // Room for the header and one row, so that a header does not stand alone at the foot of a
        // page.
        NeedRoom(rowHeight * 2);
        header();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // Checked here rather than through NeedRoom, because a break must also bring the
            // header. The row after it is painted without another check, so the loop moves on even
            // on a very low page.
            if (y_ + rowHeight > bottom_) {
                NewPage();
                header(); // the header again over the rows that go on
            }
            // Shading goes by the row's index in the table, not on the page, so the stripes carry
            // on across a break.
            paintRow(table.rows[r], false, r % 2 == 1);
            y_ += rowHeight;
        }
        y_ += rowHeight * 0.6;
    }

    void Chart(std::span<const stats::NumberFigure> numbers) {
        // Drawn in the window's pixels (96 to the inch), scaled to the page: vector lines and
        // text, as sharp as the printer.
        const double scale = dpi_ / 96.0;
        // The smaller of the two limits wins. At 300 dots to the inch and a width of 3200, 38 % is
        // 1216 but 190 points are about 792, so the chart is laid out as 1024 by 253 window pixels
        // at a scale of 3.125.
        const double height = std::min(width_ * 0.38, Points(190));
        NeedRoom(height);
        if (painter_ != nullptr) {
            QPainter& p = *painter_;
            // Clip, shift, scale and font apply to the chart alone; without the matching restore
            // the blocks after it would be drawn enlarged and shifted.
            p.save();
            p.setClipRect(QRectF(0, y_, width_, height), Qt::IntersectClip);
            // Shift before scaling: y_ is in device pixels, and after the scale it would be
            // multiplied too.
            p.translate(0, y_);
            p.scale(scale, scale);
            QFont font = ReportFont(kBodyPoints);
            // Replaces the point size set by ReportFont. Points would be converted by the device's
            // resolution and then enlarged again by the scale; 11 window pixels come out as 8.25
            // points on paper.
            font.setPixelSize(11);
            p.setFont(font);
            PaintCountsChart(
                p, QSize(static_cast<int>(width_ / scale), static_cast<int>(height / scale)),
                numbers);
            p.restore();
        }
        y_ += height + Points(6);
    }

    QPagedPaintDevice& device_;
    QPainter* painter_;
    const std::vector<QString>& footer_;
    int pageCount_;
    int dpi_ = 72;
    double width_ = 0, height_ = 0, bottom_ = 0, footerLine_ = 0;
    // Top of the next block in device pixels; 0 stands for a page with nothing on it yet, which
    // NeedRoom relies on.
    double y_ = 0;
    int page_ = 1;
};

// Each call makes a new Pages, so both passes start at page 1 with y_ at 0.
int LayOut(QPagedPaintDevice& device, QPainter* painter, const std::vector<Block>& blocks,
           std::span<const stats::NumberFigure> numbers, const std::vector<QString>& footer,
           int pageCount) {
    Pages pages(device, painter, footer, pageCount);
    for (const Block& block : blocks) {
        pages.Add(block, numbers);
    }
    return pages.Finish();
}

} // namespace

bool PaintStatsReport(QPagedPaintDevice& device, const stats::StatsReport& report,
                      const FigureSet& tables, const ExportProvenance& provenance) {
    const std::vector<Block> blocks = ReportBlocks(report, tables);
    const std::vector<QString> footer = ProvenanceLines(provenance);
    // The counting pass comes first because every footer names the total. It already reads the
    // device's resolution and page layout, so callers must set these beforehand and leave them
    // alone until the painting is done.
    const int pages = LayOut(device, nullptr, blocks, report.numbers, footer, 0);
    QPainter painter;
    // A device that cannot be painted on, such as one whose output cannot be opened, ends here
    // with false.
    if (!painter.begin(&device)) {
        return false;
    }
    LayOut(device, &painter, blocks, report.numbers, footer, pages);
    return painter.end();
}

// --- The PDF ------------------------------------------------------------------------------

std::string StatsReportPdf(const stats::StatsReport& report, const FigureSet& tables,
                           const ExportProvenance& provenance) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer's life before the bytes are read, so whatever it still
        // writes on destruction is in the buffer by then.
        QPdfWriter writer(&buffer);
        // Resolution and layout are set before painting, since the page's pixel measures derive
        // from both.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("How much of it is chance"));
        writer.setCreator(QString::fromStdString(provenance.program));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        PaintStatsReport(writer, report, tables, provenance);
    }
    // The length is passed along because a PDF may contain zero bytes, at which a plain C string
    // would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string StatsReportPdfWithoutDisplay(const stats::StatsReport& report, const FigureSet& tables,
                                         const ExportProvenance& provenance) {
    // A process can have only one application object, so an existing one is used as it is, with
    // its own platform.
    if (QGuiApplication::instance() != nullptr) {
        return StatsReportPdf(report, tables, provenance);
    }
    // The fonts need a GUI application; the offscreen platform needs no display.
    char program[] = "kestrana";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    // Qt keeps references to argc and argv for the application's whole life. They are declared
    // before it and so outlast it; the closing null follows the convention for argument lists.
    char* argv[] = {program, platformOption, platform, nullptr};
    int argc = 3;
    const QGuiApplication qapp(argc, argv);
    // The bytes are complete before the application goes at the end of the function, so fonts are
    // available throughout and a later call can create a new one.
    return StatsReportPdf(report, tables, provenance);
}

} // namespace kr::qt
