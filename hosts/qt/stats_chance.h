// The Chance tab of the statistics window: the library's simulation (stats/simulation.h) of
// random histories as long as the range, run on a worker thread with a progress bar and a
// Cancel button while the window stays responsive; then, per statistic, where the observed
// value falls among the simulated ones (median, 5 % and 95 % points, p) with the library's
// sentence, and the histogram of the simulated values with the observed value marked.
#pragma once

#include "stats/history_counts.h"
#include "stats/simulation.h"

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kr::qt {

// A chart drawn with QPainter that saves a PNG and copies itself (its context menu).
class PictureChart : public QWidget {
public:
    explicit PictureChart(QWidget* parent = nullptr);
    // The chart as a picture of `size` (the widget's own size when empty).
    QImage Picture(QSize size = {}) const;
    bool SavePicture(const QString& path) const; // whole or not at all
    void CopyPicture() const;

protected:
    virtual void Paint(QPainter& painter, QSize size) const = 0;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The histogram of one simulated statistic, the observed value as a red line.
class HistogramChart : public PictureChart {
public:
    using PictureChart::PictureChart;
    void SetStatistic(std::optional<stats::SimulatedStatistic> statistic);

protected:
    void Paint(QPainter& painter, QSize size) const override;

private:
    std::optional<stats::SimulatedStatistic> statistic_;
};

class ChancePage : public QWidget {
public:
    explicit ChancePage(QWidget* parent = nullptr);
    ~ChancePage() override; // cancels a running simulation and waits for it

    // The counts of the range shown; cancels a running simulation and clears the result.
    void SetCounts(std::optional<stats::HistoryCounts> counts);
    // Starts the simulation (nothing while one runs or without counts).
    void Run(int histories = 10000, std::uint64_t seed = 1);
    void Cancel();
    // Hears each finished run (not a cancelled one), after the page shows it.
    void SetFinishedHandler(std::function<void(const stats::SimulationResult&)> handler) {
        onFinished_ = std::move(handler);
    }
    bool Running() const { return worker_.joinable() && !finished_; }
    // The last finished simulation; none before, after a cancel or a new range.
    const std::optional<stats::SimulationResult>& Result() const { return result_; }
    QProgressBar* Progress() const { return progress_; }
    QTableWidget* Table() const { return table_; }
    HistogramChart* Chart() const { return chart_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* CancelButton() const { return cancelButton_; }

private:
    void Stop();
    void Finished(stats::SimulationResult result);
    void ShowStatistic(int row);

    std::optional<stats::HistoryCounts> counts_;
    std::optional<stats::SimulationResult> result_;
    std::function<void(const stats::SimulationResult&)> onFinished_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool finished_ = true;
    std::uint64_t generation_ = 0; // the run the worker belongs to (read on the GUI thread only)
    QPushButton* run_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* sentence_ = nullptr;
    QTableWidget* table_ = nullptr;
    HistogramChart* chart_ = nullptr;
};

} // namespace kr::qt
