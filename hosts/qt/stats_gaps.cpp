/*
 * Draws a bar chart of observed counts per bin, with a mark at the expected count across each bar.
 * SetBins replaces the data and asks for a repaint; Paint then takes the bars and marks from
 * Places and draws axes, labels and legend around them. Places and Paint both rely on Plot for the
 * frame and on Top for the scale, and each holds its own copy of the formula from count to height.
 * Change that formula in both, or the ticks no longer match the bars.
 */
#include "hosts/qt/stats_gaps.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kr::qt {

void GapsChart::SetBins(std::vector<stats::GapBin> bins) {
    bins_ = std::move(bins);
    update();
}

// The result is at least ceil(1.08) = 2, even without bins, so no division by it meets zero. With
// a tallest bar of 40 and a highest expectation of 37.5 it is ceil(43.2) = 44.
double GapsChart::Top() const {
    double top = 1.0;
    for (const stats::GapBin& b : bins_) {
        top = std::max({top, static_cast<double>(b.observed), b.expected});
    }
    // A little room above the tallest bar or mark for the count written over it.
    return std::ceil(top * 1.08);
}

QRect GapsChart::Plot(QSize size, const QFontMetrics& metrics) const {
    // The left margin follows the width of the scale's top figure, so larger counts push the plot
    // to the right.
    const int left = metrics.horizontalAdvance(QString::number(Top(), 'f', 0)) + 10;
    const int legend = metrics.height() + 6;
    const int bottom = 2 * metrics.height() + 8; // the skip labels and the axis title
    return {left, legend + 4, size.width() - left - 8, size.height() - legend - bottom - 8};
}

std::vector<GapsChart::BinPlace> GapsChart::Places(QSize size) const {
    std::vector<BinPlace> places;
    const QRect plot = Plot(size, QFontMetrics(font())); // Paint draws in the widget's font
    // Under three pixels a bin or 20 pixels of height the list stays empty and Paint draws
    // nothing: 30 bins need a plot at least 90 pixels wide.
    if (bins_.empty() || plot.width() < static_cast<int>(bins_.size()) * 3 ||
        plot.height() < 20) {
        return places;
    }
    const double top = Top();
    const auto y = [&](double count) { return plot.bottom() - count / top * plot.height(); };
    const double pitch = static_cast<double>(plot.width()) / static_cast<double>(bins_.size());
    for (std::size_t i = 0; i < bins_.size(); ++i) {
        const stats::GapBin& b = bins_[i];
        const double x = plot.left() + pitch * static_cast<double>(i);
        const double height = plot.bottom() - y(static_cast<double>(b.observed));
        // At a pitch of 20 pixels the bar starts 3 pixels in and is 14 wide, which leaves 6
        // between neighbours.
        places.push_back({QRectF(x + pitch * 0.15, plot.bottom() - height, pitch * 0.7, height),
                          y(b.expected)});
    }
    return places;
}

// The bars of the observed skips; across each a blue mark at the count chance gives it, wider
// than the bar so that it shows above and inside it alike.
void GapsChart::Paint(QPainter& painter, QSize size) const {
    const std::vector<BinPlace> places = Places(size);
    if (places.empty()) {
        return;
    }
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect plot = Plot(size, metrics);
    const double top = Top();
    const auto y = [&](double count) { return plot.bottom() - count / top * plot.height(); };

    painter.setPen(QColor(120, 120, 120));
    // A top of 44 gives steps of 5, so ticks from 0 to 40. Under 8 the integer division yields 0,
    // and the minimum of 1 keeps the loop below from running forever.
    const int step = std::max(1, static_cast<int>(top) / 8);
    for (int c = 0; c <= static_cast<int>(top); c += step) {
        const double yc = y(c);
        painter.drawLine(QPointF(plot.left() - 3, yc), QPointF(plot.left(), yc));
        painter.drawText(QRectF(0, yc - metrics.height() / 2.0, plot.left() - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(c));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The same pitch as in Places: a list that is not empty has one place per bin, which is also
    // why i may index bins_ below.
    const double pitch = static_cast<double>(plot.width()) / static_cast<double>(places.size());
    // Labels thin out as bins get narrow: a sample text 30 pixels wide at a pitch of 20 gives
    // ceil(1.5) = 2, a label on every second bin.
    const int labelEvery =
        std::max(1, static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("28+ ")) /
                                                pitch)));
    QPen expected(ExpectedColor());
    expected.setWidth(2);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const BinPlace& place = places[i];
        painter.fillRect(place.bar, BarColor());
        painter.setPen(expected);
        const double reach = pitch * 0.05;
        painter.drawLine(QPointF(place.bar.left() - reach, place.expectedY),
                         QPointF(place.bar.right() + reach, place.expectedY));
        // Every label that fits, the last bin ("G or more") always.
        if (i % static_cast<std::size_t>(labelEvery) == 0 || i + 1 == places.size()) {
            painter.setPen(QColor(60, 60, 60));
            // The label's box spans three bins centred on this one, since the text may be wider
            // than its bin.
            const double x = plot.left() + pitch * static_cast<double>(i);
            painter.drawText(QRectF(x - pitch, plot.bottom() + 2, pitch * 3, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QString::fromStdString(bins_[i].Label()));
        }
    }
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRect(plot.left(), plot.bottom() + metrics.height() + 4, plot.width(),
                           metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("draws skipped between occurrences"));

    // The legend, above the plot where it covers no bar.
    int lx = plot.left();
    // Draws one entry at lx and then moves lx past it, so entries stand in the order of the calls.
    const auto key = [&](const QString& text, bool line) {
        const QRect swatch(lx, 4 + (metrics.height() - 10) / 2, 14, 10);
        if (line) {
            painter.setPen(expected);
            painter.drawLine(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y());
        } else {
            painter.fillRect(swatch, BarColor());
        }
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(lx + 18, 4, metrics.horizontalAdvance(text) + 2, metrics.height(),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += 18 + metrics.horizontalAdvance(text) + 14;
    };
    key(QStringLiteral("skips observed"), false);
    key(QStringLiteral("expected by chance alone"), true);
}

} // namespace kr::qt
