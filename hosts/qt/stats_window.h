// The statistics window: the figures of the statistics library (stats/report.h) for a range
// of the draw history, each beside what chance alone gives. It computes nothing of its own:
// its tables are the tables of `kestrana stats --csv` (StatsFigureTables, app/stats_report.h)
// for the same range, and its sentences the library's (stats/sentences.h).
//
// A window of its own, not modal and resizable; its size is kept with QSettings. A range
// selector chooses the draws: the whole history, one of the views' spans (the past 200, 100,
// 50, 25 or 10 draws) or the draws between two dates. The figures are computed without
// simulated histories (the provenance says "simulations: 0"), so that a change of range is
// immediate; when the Chance tab's simulation has run on the range, the report takes it
// (stats::SetSimulation) and the Tests tab shows its p's.
//
// Tabs:
//   Numbers   the 38 numbers' figures, sortable, and beside them a bar chart of the counts
//             with the expected count, the band of one number and the band of all 38; the
//             numbers outside the band of all 38 are marked
//   Pairs     all 703 pairs; Triples: all 8,436 triples, each filtered by the numbers typed
//             into its filter field ("7" or "7 12": the rows holding all of them)
//   Gaps      the pooled skips between two occurrences of a number against their expectation,
//             as a table and a chart (stats_gaps.h), and each number's current gap with its
//             chance (columns of the numbers table)
//   Chance    the simulation of random histories (stats_chance.h)
//   'OVERDUE' Back-test  the hits of the chart's coldest and hottest picks against chance
//   Ticket    five numbers against the range (stats_ticket.h); the tested number fills the first
//   Tests     the table of tests with Holm's adjustment, and the plain sentences
// Every table copies to the clipboard and exports CSV; every chart saves a PNG and copies; the
// report of the figures prints and exports a PDF (stats_print.h).
#pragma once

#include "app/exports.h"
#include "app/stats_report.h"
#include "core/draw_record.h"
#include "hosts/qt/stats_chance.h"
#include "hosts/qt/stats_gaps.h"
#include "hosts/qt/stats_ticket.h"
#include "stats/report.h"
#include "hosts/qt/save_folder.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace kr::qt {

// The range and the tested number a window opens on, from what the window it was opened from
// shows: a view's span 1..5; the date views' draws up to the selected draw; else (the
// Skipping Habit Table's every draw too) the whole history. The number is the view's tested number, when it has one.
struct StatsStart {
    StatsRequest request; // its range part only
    std::optional<int> number;
};
StatsStart StatsStartOf(const ExportChoices& choices);

// The bar chart of the counts on painter, in a picture of `size` (the chart of the window and
// of its printed report); nothing without figures.
void PaintCountsChart(QPainter& painter, QSize size, std::span<const stats::NumberFigure> numbers);

// The bar chart of the counts (QPainter). Empty until given figures.
class CountsChart : public PictureChart {
public:
    explicit CountsChart(QWidget* parent = nullptr) : PictureChart(parent) {}
    void SetFigures(std::vector<stats::NumberFigure> numbers);
    QSize sizeHint() const override { return {520, 320}; }

protected:
    void Paint(QPainter& painter, QSize size) const override;

private:
    std::vector<stats::NumberFigure> numbers_;
};

class StatsWindow : public QWidget {
public:
    // version: the program's, for the provenance of the exports.
    explicit StatsWindow(std::string version, QWidget* parent = nullptr);
    ~StatsWindow() override;

    // Takes a copy of the history (the window shows it as it was when opened) and shows the
    // start's range, its number selected in the numbers table.
    void Open(const DrawHistory& history, const StatsStart& start);
    // Another range of the same history; false (the tables emptied and the reason said in the
    // window) when it holds no draws.
    bool SetRange(const StatsRequest& request);

    // The figures shown; nullptr when the range holds no draws.
    const stats::StatsReport* Report() const;
    const ExportProvenance& Provenance() const { return provenance_; }
    std::optional<int> SelectedNumber() const;

    // The tables by their file names: "numbers", "pairs", "triples", "gaps", "tests".
    QTableView* Table(std::string_view name) const;
    QSortFilterProxyModel* Proxy(std::string_view name) const;
    QLineEdit* Filter(std::string_view name) const; // "pairs" and "triples"
    QTabWidget* Tabs() const { return tabs_; }
    QComboBox* RangeChoice() const { return rangeChoice_; }
    CountsChart* Chart() const { return chart_; }
    GapsChart* Gaps() const { return gapsChart_; }
    // The Gaps tab's table of each number's current gap: columns of the numbers table.
    QTableView* CurrentGaps() const { return currentGaps_; }
    ChancePage* Chance() const { return chance_; }
    TicketPage* TicketTab() const { return ticket_; }
    QTableWidget* Backtest() const { return backtest_; }

    // The CSV of a table, by its file's name: also "simulation", "backtest", and "ticket" and
    // "ticketBins" for the Ticket tab's five numbers. It equals the file `kestrana stats --csv`
    // writes for the same range, with --simulations 0 until the Chance tab's simulation has
    // run and its histories and seed after (and the tab's --ticket); empty when there are no
    // figures (no ticket while its fields are not five distinct numbers).
    std::string TableCsv(std::string_view name) const;
    // Puts that CSV on the clipboard.
    void CopyTable(std::string_view name) const;
    // Writes it to path (whole or not at all); false with the reason said in a message box
    // unless quiet.
    bool ExportTable(std::string_view name, const QString& path, bool quiet = false) const;

    // The report on paper (stats_print.h) of the figures shown: the PDF's bytes (empty without
    // figures); written to path (whole or not at all; false with the reason said in a message
    // box unless quiet); printed on a printer already set up. The buttons "Print…" (a
    // QPrintDialog) and "Export PDF…" (a file dialog) ask, then call these.
    std::string ReportPdf() const;
    bool ExportPdf(const QString& path, bool quiet = false) const;
    bool PrintReport(QPrinter& printer) const;
    QPushButton* PrintButton() const { return printButton_; }
    QPushButton* PdfButton() const { return pdfButton_; }

    // Where Export CSV… and Export PDF… write: the path chosen for the suggested one, empty
    // when cancelled. The default asks with a QFileDialog; tests answer at once.
    using PathChooser = std::function<QString(const QString& title, const QString& suggested,
                                              const QString& filter)>;
    void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }
    // The folder those start in and the one kept after a file is written: the program's folder
    // of the last file saved, shared with the views' saves.
    using SaveFolder = qt::SaveFolder;
    void SetSaveFolder(SaveFolder folder) { saveFolder_ = std::move(folder); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Tab;
    void Recompute();
    void RangeChosen();
    void Show(std::optional<int> number);
    const Tab* FindTab(std::string_view name) const;
    void ChooseExport(std::string_view name);
    void ChoosePdf();
    // The path for a file named `name`, chosen in the last save folder; empty when cancelled.
    QString ChoosePath(const QString& title, const QString& name, const QString& filter);
    PathChooser choosePath_;
    SaveFolder saveFolder_;
    void ChoosePrinter();
    void ConnectTableButtons(QWidget* page, const std::string& name);
    void ShowTests();
    void SimulationFinished(const stats::SimulationResult& result);

    std::string version_;
    DrawHistory history_;
    StatsRequest request_;
    std::optional<stats::StatsReport> report_;
    FigureSet tables_;
    ExportProvenance provenance_;

    QComboBox* rangeChoice_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLabel* rangeText_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CountsChart* chart_ = nullptr;
    GapsChart* gapsChart_ = nullptr;
    QTableView* currentGaps_ = nullptr;
    ChancePage* chance_ = nullptr;
    TicketPage* ticket_ = nullptr;
    QLabel* numbersSentence_ = nullptr;
    QLabel* pairsSentence_ = nullptr;
    QLabel* triplesSentence_ = nullptr;
    QLabel* gapsSentence_ = nullptr;
    QLabel* backtestSentence_ = nullptr;
    QTableWidget* backtest_ = nullptr;
    QLabel* testsSentence_ = nullptr;
    std::vector<Tab> tabTables_;
    bool choosing_ = false; // the selector is being set from code: no recompute per field
};

} // namespace kr::qt
