// The chart of the Gaps tab: the pooled skips between two occurrences of a number (the gap
// test's bins, stats/chance_tests.h) as bars, against the count chance alone gives each bin
// as a blue mark across its bar. The figures are the library's; the chart only places them.
#pragma once

#include "hosts/qt/stats_chance.h"
#include "stats/chance_tests.h"

#include <QRectF>
#include <vector>

namespace kr::qt {

class GapsChart : public PictureChart {
public:
    explicit GapsChart(QWidget* parent = nullptr) : PictureChart(parent) {}
    // The bins shown; none (an empty chart) when the range has no gap test.
    void SetBins(std::vector<stats::GapBin> bins);
    const std::vector<stats::GapBin>& Bins() const { return bins_; }
    QSize sizeHint() const override { return {520, 320}; }

    // Where a picture of `size` draws bin i's bar and its expectation: the bar from the axis up
    // to its observed count, and the expected count as the height of the mark's centre line
    // (y, in the picture's pixels). Empty when the picture is too small for a chart.
    struct BinPlace {
        QRectF bar;
        double expectedY = 0.0;
    };
    std::vector<BinPlace> Places(QSize size) const;

    static QColor BarColor() { return {90, 90, 90}; }
    static QColor ExpectedColor() { return {20, 60, 160}; }

protected:
    void Paint(QPainter& painter, QSize size) const override;

private:
    // The plot's frame in a picture of `size` (the same for Places and Paint).
    QRect Plot(QSize size, const QFontMetrics& metrics) const;
    double Top() const; // the count at the plot's top

    std::vector<stats::GapBin> bins_;
};

} // namespace kr::qt
