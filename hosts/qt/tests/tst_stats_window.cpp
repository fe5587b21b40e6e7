// The statistics window on the shipped history: its tables filled from the statistics library
// and equal, as CSV, to the files of `kestrana stats --csv` for the same range; a sort and the
// filter of the pairs and triples; the range it opens on from the view it came from; and the
// host's "Statistics…" item and Ctrl+I.
#include "app/stats_report.h"
#include "app/window_help.h"
#include "core/commands.h"
#include "core/draw_calendar.h"
#include "hosts/qt/hosted_program.h"
#include "hosts/qt/draws_behind_dialog.h"
#include "hosts/qt/stats_window.h"
#include "span_request.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using kr::qt::test::DrawsRequest;
using kr::qt::test::SpanRequest;

using kr::StatsRequest;

// The window and RunStats are given this same string, so a version written into either output
// cannot by itself make the byte comparison of the CSV tables fail.
const char* const kVersion = "1.0.0-test";

// A file that cannot be opened and a file with no bytes both come back as an empty array, so a
// caller for whom that matters checks isEmpty() before it compares. The file is opened without the
// Text flag: line endings are compared as they were written.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds a column by its header text, so the tests do not depend on the order of the columns. An
// unknown name gives -1, from which the model makes an invalid index whose data reads as an empty
// string or 0. A misspelt name therefore shows up as a wrong value, not as an error of its own.
int Column(const QSortFilterProxyModel* proxy, const QString& name) {
    for (int c = 0; c < proxy->columnCount(); ++c) {
        if (proxy->headerData(c, Qt::Horizontal).toString() == name) {
            return c;
        }
    }
    return -1;
}

// The row is a row of the proxy, counted after the current sort and filter, and the text is what
// the table displays. For the number behind a shortened text the tests read Qt::UserRole instead.
QString Cell(const QSortFilterProxyModel* proxy, int row, const QString& column) {
    return proxy->index(row, Column(proxy, column)).data().toString();
}

} // namespace

// Qt Test runs the private slots one by one in the order of their declaration, and a slot ending
// in _data supplies the rows for the slot named without that ending. The tests build their own
// program and window, so none relies on what an earlier one left behind.
class StatsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. In test mode QStandardPaths points to separate folders, so
    // settings and data that go through it stay apart from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void everyTableFillsFromTheLibrary();
    void f1ShowsTheHelpOfTheWindowBesideTheView();
    void escapeClosesItAndItsErrorsBeginWithACapital();
    void exportsStartInTheLastSaveFolderAndKeepTheirs();
    void tablesEqualTheSubcommandsCsv_data();
    void tablesEqualTheSubcommandsCsv();
    void sortingByACountOrdersTheRows();
    void filterFindsThePairsAndTriplesHoldingTheNumbers_data();
    void filterFindsThePairsAndTriplesHoldingTheNumbers();
    void startRangeFollowsTheWindowOpenedFrom();
    void rangeSelectorRecomputes();
    void copyAndExportCarryTheCsv();
    void hostOffersStatisticsOnEveryWindow();
    void simulationShowsTheLibrarysResult();
    void ticketCountsItsMatchesWithTheLibrary();
    void simulationCancelledHalfwayLeavesTheWindowUsable();
    void aShownWindowGoesWithoutReadingItsTablesAfterward();
};

void StatsWindowTest::everyTableFillsFromTheLibrary() {
    kr::AnalyzerApplication app;
    const kr::DrawHistory& history = app.Store().History();
    // More than 200 draws are needed for the past 200 to be a true part of the history: with
    // exactly 200, a window that ignored its span would pass as well.
    QVERIFY(history.size() > 200);
    kr::qt::StatsWindow w(kVersion);
    // The start consists of the range and the number to be selected: here span 1, the past 200
    // draws, and the number 7, which is checked further down.
    w.Open(history, {SpanRequest(1), 7});
    const kr::stats::StatsReport* report = w.Report();
    QVERIFY(report != nullptr);
    // Ranges are half-open: first is the index of the first draw counted and end is one past the
    // last. A history of 374 draws would give 174 and 374.
    QCOMPARE(report->range.first, history.size() - 200);
    QCOMPARE(report->range.end, history.size());

    // The library's own figures for the same draws.
    kr::stats::ReportOptions options;
    // No simulated histories are asked for here; the simulation is compared in
    // simulationShowsTheLibrarysResult.
    options.simulations = 0;
    // The reference takes the range the window reports, so both sides count the same draws; that
    // the range itself is right was checked just above.
    const kr::stats::StatsReport expected =
        kr::stats::ComputeStatsReport(history, report->range, options);
    const QSortFilterProxyModel* numbers = w.Proxy("numbers");
    QCOMPARE(numbers->rowCount(), 38);
    // Row i is compared with element i of the library's list, which holds only while the table is
    // in its opening order. A sort applied before this loop would break the match.
    for (int row = 0; row < 38; ++row) {
        const kr::stats::NumberFigure& f = expected.numbers[static_cast<std::size_t>(row)];
        QCOMPARE(Cell(numbers, row, "number").toInt(), f.number);
        QCOMPARE(Cell(numbers, row, "count").toInt(), f.count);
        QCOMPARE(Cell(numbers, row, "band95Lo").toInt(), f.band95.lo);
        QCOMPARE(Cell(numbers, row, "bandAll95Hi").toInt(), f.bandAll95.hi);
        QCOMPARE(Cell(numbers, row, "currentGap").toInt(), f.currentGap);
        // UserRole carries p as a double, so the comparison does not depend on how many digits the
        // cell shows.
        QCOMPARE(numbers->index(row, Column(numbers, "p")).data(Qt::UserRole).toDouble(), f.p);
    }
    // The pairs that can be formed from 38 numbers: 38 * 37 / 2 = 703. Every one has a row,
    // whether or not it was drawn.
    QCOMPARE(w.Proxy("pairs")->rowCount(), 703);
    // The triples from 38 numbers: 38 * 37 * 36 / 6 = 8436.
    QCOMPARE(w.Proxy("triples")->rowCount(), 8436);
    QCOMPARE(w.Proxy("tests")->rowCount(), static_cast<int>(kr::stats::kTestNames.size()));
    const QSortFilterProxyModel* gaps = w.Proxy("gaps");
    QCOMPARE(gaps->rowCount(), static_cast<int>(expected.gaps.bins.size()));
    // Without this an empty gap table matched by an empty list of bins would pass, since the loop
    // below would never run.
    QVERIFY(gaps->rowCount() > 1);
    for (int row = 0; row < gaps->rowCount(); ++row) {
        const kr::stats::GapBin& b = expected.gaps.bins[static_cast<std::size_t>(row)];
        QCOMPARE(Cell(gaps, row, "observed").toLongLong(), static_cast<qlonglong>(b.observed));
        QCOMPARE(gaps->index(row, Column(gaps, "expected")).data(Qt::UserRole).toDouble(),
                 b.expected);
    }
    QCOMPARE(Cell(w.Proxy("tests"), 0, "name"), QString("uniformity"));
    QCOMPARE(w.Proxy("tests")->index(0, 1).data(Qt::UserRole).toDouble(), expected.tests[0].p);
    // The tested number is selected.
    QCOMPARE(w.SelectedNumber(), std::optional<int>(7));
    QCOMPARE(w.Tabs()->count(), 8);
    // The back-test's rows are the library's.
    QCOMPARE(w.Backtest()->item(0, 1)->text().toLongLong(),
             static_cast<qlonglong>(expected.backtest.cold.hits));
    QCOMPARE(w.Backtest()->item(1, 1)->text().toLongLong(),
             static_cast<qlonglong>(expected.backtest.hot.hits));
    // The cell is compared as text, so the format must be the same on both sides: five significant
    // digits.
    QCOMPARE(w.Backtest()->item(1, 2)->text(), QString::number(expected.backtest.hot.expected, 'g', 5));
    // The chart draws something beyond the white page.
    w.resize(1000, 640);
    // Picture draws at the size it is given, so the chart can be examined without showing the
    // window.
    const QImage chart = w.Chart()->Picture(QSize(520, 320));
    QVERIFY(chart.pixelColor(0, 0) == QColor(Qt::white));
    bool drawn = false;
    // Walks along the middle row of the picture, y = 160, and stops at the first pixel that is not
    // white.
    for (int x = 0; x < chart.width() && !drawn; ++x) {
        drawn = chart.pixelColor(x, chart.height() / 2) != QColor(Qt::white);
    }
    QVERIFY(drawn);
}

void StatsWindowTest::tablesEqualTheSubcommandsCsv_data() {
    // The range travels as a plain int and is cast back to StatsRequest::Range in the test. The
    // numbers in the rows below must therefore follow the enum if its order ever changes.
    QTest::addColumn<int>("range"); // StatsRequest::Range
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("toDraw"); // Dates: the first draw to this one
    QTest::newRow("whole") << 0 << 0 << 0;
    QTest::newRow("past 200") << 1 << 1 << 0;
    QTest::newRow("past 10") << 1 << 5 << 0;
    // Draws are counted from 0, so the range up to draw 120 holds 121 draws.
    QTest::newRow("up to draw 120") << 3 << 0 << 120;
}

void StatsWindowTest::tablesEqualTheSubcommandsCsv() {
    QFETCH(int, range);
    QFETCH(int, span);
    QFETCH(int, toDraw);
    kr::AnalyzerApplication app;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    StatsRequest request;
    request.range = static_cast<StatsRequest::Range>(range);
    request.span = span;
    kr::StatsArguments args;
    if (request.range == StatsRequest::Range::Span) {
        // Builds a string of one character from the digit: span 5 becomes "5". This works only for
        // spans of a single digit.
        args.span.emplace(1, static_cast<char>('0' + span)); // --span K
    } else if (request.range == StatsRequest::Range::Dates) {
        // Both sides get the same two dates, each in its own form: separate year, month and day
        // for the window, ISO text for the command. The dates are computed from draw indexes, so
        // they fall exactly on draws.
        const kr::DrawDate from = kr::ComputeDrawDate(0);
        const kr::DrawDate to = kr::ComputeDrawDate(toDraw);
        request.from = {from.year, from.month, from.day, ""};
        request.to = {to.year, to.month, to.day, ""};
        args.from = kr::FormatIsoDate(from);
        args.to = kr::FormatIsoDate(to);
    }
    args.simulations.emplace(1, '0'); // --simulations 0
    // The command is given a folder, into which it writes one file for each table, such as
    // numbers.csv; the loop at the end reads them from there.
    args.csv = dir.path().toStdString();
    // The command runs on the same store as the window below, so a difference between the two can
    // come only from how they choose the range or write the table.
    const kr::CommandReport ran = kr::RunStats(app.Store(), args, kVersion);
    QVERIFY2(ran.status.Ok(), ran.status.Message().c_str());

    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {request, std::nullopt});
    QVERIFY(w.Report() != nullptr);
    if (request.range == StatsRequest::Range::Dates) {
        QCOMPARE(w.Report()->range.first, std::size_t{0});
        // The last date is included, so the end of the range lies one past its draw: 121 for draw
        // 120.
        QCOMPARE(w.Report()->range.end, static_cast<std::size_t>(toDraw + 1));
    }
    for (const char* name : {"numbers", "pairs", "triples", "gaps", "tests"}) {
        const QByteArray file = FileBytes(dir.filePath(QString(name) + ".csv"));
        // FileBytes returns nothing for a missing file. This check names the table concerned
        // before the comparison below.
        QVERIFY2(!file.isEmpty(), name);
        QCOMPARE(QByteArray::fromStdString(w.TableCsv(name)), file);
    }
}

void StatsWindowTest::sortingByACountOrdersTheRows() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(1), std::nullopt});
    QTableView* view = w.Table("numbers");
    QSortFilterProxyModel* numbers = w.Proxy("numbers");
    const int count = Column(numbers, "count");
    // Sorting through the view reorders the proxy, which is what Cell reads, so the rows come back
    // in the order a user would see.
    view->sortByColumn(count, Qt::DescendingOrder);
    std::vector<int> shown;
    for (int row = 0; row < 38; ++row) {
        shown.push_back(Cell(numbers, row, "count").toInt());
    }
    std::vector<int> expected;
    for (const kr::stats::NumberFigure& f : w.Report()->numbers) {
        expected.push_back(f.count);
    }
    // Only the counts are compared, not the numbers they belong to, so numbers with equal counts
    // may stand in any order among themselves.
    std::sort(expected.begin(), expected.end(), std::greater<>());
    QCOMPARE(shown, expected);
    // The sort is by value, not by text: "9" below "10" ascending.
    view->sortByColumn(Column(numbers, "number"), Qt::AscendingOrder);
    // Sorted as text the column would run 1, 10, 11 and so on; only a sort by value puts number
    // row + 1 in each row.
    for (int row = 0; row < 38; ++row) {
        QCOMPARE(Cell(numbers, row, "number").toInt(), row + 1);
    }
    // A sort by p puts the smallest p first.
    view->sortByColumn(Column(numbers, "p"), Qt::AscendingOrder);
    // Starts above any possible p, since a probability is at most 1, so the first figure always
    // replaces it.
    double least = 2.0;
    for (const kr::stats::NumberFigure& f : w.Report()->numbers) {
        least = std::min(least, f.p);
    }
    QCOMPARE(numbers->index(0, Column(numbers, "p")).data(Qt::UserRole).toDouble(), least);
    // The selected number stays itself after a sort.
    w.Open(app.Store().History(), {SpanRequest(1), 12});
    // The sort moves the row of number 12, so a selection remembered by its row position would now
    // report some other number.
    view->sortByColumn(count, Qt::AscendingOrder);
    QCOMPARE(w.SelectedNumber(), std::optional<int>(12));
}

void StatsWindowTest::filterFindsThePairsAndTriplesHoldingTheNumbers_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("rows");
    QTest::newRow("pairs, none") << "pairs" << "" << 703;
    // The number 7 pairs with each of the 37 others.
    QTest::newRow("pairs with 7") << "pairs" << "7" << 37;
    QTest::newRow("the pair 12 7") << "pairs" << "12 7" << 1;
    // A comma separates as well as a space does, and the order of the two numbers does not matter:
    // this is the same pair as in the row before.
    QTest::newRow("pairs, comma") << "pairs" << "7,12" << 1;
    // A row must hold all the numbers typed, and a pair cannot hold three.
    QTest::newRow("three in a pair") << "pairs" << "1 2 3" << 0;
    QTest::newRow("outside 1..38") << "pairs" << "39" << 0;
    // With 38 fixed, the other two come from the remaining 37: 37 * 36 / 2 = 666.
    QTest::newRow("triples with 38") << "triples" << "38" << 666;
    // With two numbers fixed, the third is any of the remaining 36.
    QTest::newRow("triples with 7 12") << "triples" << "7 12" << 36;
    QTest::newRow("the triple") << "triples" << "3 2 1" << 1;
}

void StatsWindowTest::filterFindsThePairsAndTriplesHoldingTheNumbers() {
    QFETCH(QString, table);
    QFETCH(QString, filter);
    QFETCH(int, rows);
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {StatsRequest{}, std::nullopt});
    const std::string name = table.toStdString();
    // Setting the text has to filter at once: the row count is read on the next lines without a
    // turn of the event loop.
    w.Filter(name)->setText(filter);
    const QSortFilterProxyModel* proxy = w.Proxy(name);
    QCOMPARE(proxy->rowCount(), rows);
    // Splits at everything that is not a digit, so "7,12" gives 7 and 12. An empty filter gives an
    // empty list, and the loop below then asks nothing of the rows.
    QStringList wanted = filter.split(QRegularExpression("[^0-9]+"), Qt::SkipEmptyParts);
    for (int row = 0; row < proxy->rowCount(); ++row) {
        // The cell is split into whole numbers before the search, so a 7 is not found inside 17 or
        // 27.
        const QStringList held = Cell(proxy, row, "numbers").split(' ');
        for (const QString& n : wanted) {
            QVERIFY2(held.contains(n), qPrintable(Cell(proxy, row, "numbers")));
        }
    }
    // Cleared, every row is back.
    w.Filter(name)->clear();
    QCOMPARE(proxy->rowCount(), table == "pairs" ? 703 : 8436);
}

void StatsWindowTest::startRangeFollowsTheWindowOpenedFrom() {
    // One way of opening the window and the start it must lead to. In the choices the span comes
    // first and the tested number second; the third value, 250 in one case, is the draw at which
    // the range has to end.
    struct Case {
        kr::ExportChoices choices;
        StatsRequest::Range range;
        int span;
        std::optional<int> number;
    };
    const Case cases[] = {
        {{}, StatsRequest::Range::Whole, 0, std::nullopt},
        {{3, 9, std::nullopt, std::nullopt}, StatsRequest::Range::Span, 3, 9},
        {{std::nullopt, 4, std::nullopt, std::nullopt}, StatsRequest::Range::Whole, 0, 4},
        {{std::nullopt, std::nullopt, 250, std::nullopt}, StatsRequest::Range::Dates, 0,
         std::nullopt},
        // The Skipping Habit Table's "Since October 7, 1992": every draw.
        {{6, 17, std::nullopt, std::nullopt}, StatsRequest::Range::Whole, 0, 17},
    };
    for (const Case& c : cases) {
        const kr::qt::StatsStart start = kr::qt::StatsStartOf(c.choices);
        QCOMPARE(start.request.range, c.range);
        QCOMPARE(start.number, c.number);
        // The span means something only for a range of that kind; the 0 in the other cases is a
        // filler and is not compared.
        if (c.range == StatsRequest::Range::Span) {
            QCOMPARE(start.request.span, c.span);
        }
        // Every start must give a range that can be computed. 374 stands for the number of draws
        // in the history, so this test needs no store; it has to stay above the 250 used in the
        // cases.
        QVERIFY(kr::ChooseRange(start.request, 374).Ok());
        if (c.range == StatsRequest::Range::Dates) {
            const kr::Result<kr::stats::DrawRange> r = kr::ChooseRange(start.request, 374);
            QVERIFY(r.Ok());
            QCOMPARE(r.Value().first, std::size_t{0});
            // The chosen draw belongs to the range: draws 0 to 250 are 251 draws.
            QCOMPARE(r.Value().end, std::size_t{251});
        }
    }
}

void StatsWindowTest::rangeSelectorRecomputes() {
    kr::AnalyzerApplication app;
    const std::size_t n = app.Store().History().size();
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {StatsRequest{}, 5});
    QCOMPARE(w.Report()->range.Draws(), n);
    QCOMPARE(w.RangeChoice()->currentIndex(), 0);
    // The draws counted by spans 1 to 5, so span 3 is lengths[2], the past 50. In the selector
    // entry 0 is the whole history, entries 1 to 5 are these spans and the last entry is "Between
    // two dates".
    const std::size_t lengths[] = {200, 100, 50, 25, 10};
    for (int span = 1; span <= 5; ++span) {
        w.RangeChoice()->setCurrentIndex(span);
        QCOMPARE(w.Report()->range.Draws(), lengths[span - 1]);
        QCOMPARE(w.Report()->range.end, n);
        QCOMPARE(w.Provenance().choices.span, std::optional<int>(span));
        QCOMPARE(w.SelectedNumber(), std::optional<int>(5)); // kept across ranges
    }
    // "Between two dates" starts on the dates of the range shown (the past 10 draws).
    w.RangeChoice()->setCurrentIndex(w.RangeChoice()->count() - 1);
    // The loop ended on span 5, so the dates taken over must cover the same 10 draws.
    QCOMPARE(w.Report()->range.first, n - 10);
    QCOMPARE(w.Report()->range.end, n);
    // The draws are the same as for span 5, but the range is now given by dates, so the provenance
    // must no longer name a span.
    QVERIFY(!w.Provenance().choices.span);
    // Two dates: the selector shows them and they choose the draws.
    StatsRequest dates = DrawsRequest(10, 40);
    // SetRange returns true when the range holds draws. DrawsRequest(10, 40) includes both ends,
    // which makes 31 draws and an end of 41.
    QVERIFY(w.SetRange(dates));
    QCOMPARE(w.Report()->range.first, std::size_t{10});
    QCOMPARE(w.Report()->range.end, std::size_t{41});
    QCOMPARE(w.RangeChoice()->currentIndex(), w.RangeChoice()->count() - 1);
    // A range with no draws empties the tables instead of showing old figures.
    std::swap(dates.from, dates.to);
    // With the dates swapped the range begins after it ends and holds no draw. SetRange then
    // returns false, and the report, the rows and the CSV must all be gone together.
    QVERIFY(!w.SetRange(dates));
    QVERIFY(w.Report() == nullptr);
    QCOMPARE(w.Proxy("numbers")->rowCount(), 0);
    QVERIFY(w.TableCsv("numbers").empty());
}

void StatsWindowTest::copyAndExportCarryTheCsv() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    w.CopyTable("pairs");
    QCOMPARE(QApplication::clipboard()->text().toStdString(), w.TableCsv("pairs"));
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.csv");
    QVERIFY(w.ExportTable("numbers", path, true));
    QCOMPARE(FileBytes(path), QByteArray::fromStdString(w.TableCsv("numbers")));
    // A file that cannot be written is a failure and leaves nothing.
    QVERIFY(!w.ExportTable("numbers", dir.filePath("missing/numbers.csv"), true));
    QVERIFY(!QFile::exists(dir.filePath("missing/numbers.csv")));
    // The chart saves a PNG that reads back as its picture.
    w.resize(1000, 640);
    const QString png = dir.filePath("chart.png");
    QVERIFY(w.Chart()->SavePicture(png));
    QImage saved(png);
    // The picture is saved at the chart's own size in the window, unlike Picture, which is told
    // its size.
    QCOMPARE(saved.size(), w.Chart()->size());
}

void StatsWindowTest::hostOffersStatisticsOnEveryWindow() {
    kr::qt::HostedProgram program(kr::DrawData{}, 1);
    kr::qt::HostWindow& host = program.Host();
    host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QMenu* menu = host.ContextMenu();
    QVERIFY(menu != nullptr);
    // The statistics item has to stay the last of the menu: this test finds it by that position,
    // here and again after the menu is shown.
    QCOMPARE(menu->actions().last()->text(), kr::qt::HostWindow::StatisticsMenuText());
    QCOMPARE(menu->actions().last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));

    // From the main window: the whole history.
    QVERIFY(program.Statistics() == nullptr);
    QTest::keyClick(&host, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(program.Statistics() != nullptr);
    QVERIFY(program.Statistics()->isVisible());
    QCOMPARE(program.Statistics()->Report()->range.Draws(), program.App().Store().History().size());
    // Hidden so that the check for visibility after the menu item proves that the item brought the
    // window back.
    program.Statistics()->hide();

    // From the Frequency Analyzer on the past 50 draws: that span.
    QVERIFY(host.PressButton(kr::idFrequencyAnalyses));
    // Sets the choice of the view directly in the program's state; 3 is the span of the past 50
    // draws.
    program.App().State().drawsToTest = 3;
    // The test goes on while the menu is open, so showing it must return at once and not wait for
    // a choice.
    host.ShowContextMenu(host.mapToGlobal(QPoint(100, 100)));
    QAction* item = menu->actions().last();
    QCOMPARE(item->text(), kr::qt::HostWindow::StatisticsMenuText());
    QVERIFY(item->isEnabled());
    item->trigger();
    menu->hide();
    QVERIFY(program.Statistics()->isVisible());
    QCOMPARE(program.Statistics()->Report()->range.Draws(), std::size_t{50});
    QCOMPARE(program.Statistics()->Provenance().choices.span, std::optional<int>(3));
}

void StatsWindowTest::ticketCountsItsMatchesWithTheLibrary() {
    kr::AnalyzerApplication app;
    const kr::DrawHistory& history = app.Store().History();
    kr::qt::StatsWindow w(kVersion);
    w.Open(history, {SpanRequest(1), 17});
    kr::qt::TicketPage* ticket = w.TicketTab();
    QCOMPARE(ticket->Fields()[0], 17); // the tested number
    ticket->SetTicket({3, 14, 22, 30, 36});
    QVERIFY(ticket->Figures().has_value());
    const kr::stats::DrawRange r = w.Report()->range;
    // The library sees only the draws of the range but is also given the index at which they
    // begin, so the indexes in its result count from the start of the whole history and can be
    // turned into dates.
    const kr::stats::TicketFigures expected = kr::stats::ComputeTicketFigures(
        std::span(history).subspan(r.first, r.Draws()), static_cast<std::int32_t>(r.first),
        {3, 14, 22, 30, 36});
    // One row for each possible number of matches, 0 to 5, with the observed count in column 1 and
    // the expected one in column 2.
    for (int row = 0; row < 6; ++row) {
        const kr::stats::TicketBin& b = expected.bins[static_cast<std::size_t>(row)];
        QCOMPARE(ticket->Tiers()->item(row, 1)->text().toInt(), b.observed);
        QCOMPARE(ticket->Tiers()->item(row, 2)->text(), QString::number(b.expected, 'g', 5));
    }
    QCOMPARE(ticket->Draws()->count(), static_cast<int>(expected.draws.size()));
    // The ticket of the first draw of the range matches it in five: it is listed, and a click
    // names its date.
    const kr::DrawRecord& first = history[r.first];
    std::array<int, 5> own{};
    for (int j = 0; j < 5; ++j) {
        own[static_cast<std::size_t>(j)] = first.numbers[static_cast<std::size_t>(j)];
    }
    ticket->SetTicket(own);
    QVERIFY(ticket->Draws()->count() >= 1);
    QCOMPARE(ticket->Figures()->bins[5].observed >= 1, true);
    ticket->Draws()->setCurrentRow(0);
    // Row 0 of the list belongs to the first entry of the figures' draws. The index is read from
    // there, since an earlier match could be listed before the draw the ticket was copied from.
    const std::int32_t index = ticket->Figures()->draws[0].index;
    QVERIFY(ticket->Picked()->text().contains(QString::fromStdString(
        kr::FormatDrawDate(kr::ComputeDrawDate(index), " "))));
    // The grid: a click replaces a field and checks its button; a repeated number is no ticket.
    QVERIFY(!ticket->GridButton(38)->isChecked() || own[4] == 38);
    ticket->ClickNumber(38);
    QVERIFY(ticket->GridButton(38)->isChecked());
    const std::array<int, 5> fields = ticket->Fields();
    // The clicked number must stand in exactly one field, whether the click put it there or it was
    // there before.
    QCOMPARE(std::count(fields.begin(), fields.end(), 38), std::ptrdiff_t{1});
    // The 5 occurs twice, so there are no figures and the list of draws is emptied too.
    ticket->SetTicket({5, 5, 6, 7, 8});
    QVERIFY(!ticket->Figures().has_value());
    QCOMPARE(ticket->Draws()->count(), 0);
}

void StatsWindowTest::simulationShowsTheLibrarysResult() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    kr::qt::ChancePage* chance = w.Chance();
    QVERIFY(!chance->Result());
    // Starts a run of 400 histories with seed 7 and returns before it is finished, which the next
    // line confirms.
    chance->Run(400, 7);
    QVERIFY(chance->Running());
    // Waits by running the event loop, through which progress and the result can reach the page; a
    // plain sleep would hold them up.
    QTRY_VERIFY_WITH_TIMEOUT(!chance->Running(), 60000);
    QVERIFY(chance->Result().has_value());

    kr::stats::SimulationOptions options;
    options.histories = 400;
    options.seed = 7;
    // The same counts, number of histories and seed must give the same result, which is what
    // allows values from a random simulation to be compared one for one.
    const kr::stats::SimulationResult expected =
        kr::stats::Simulate(w.Report()->counts, options);
    const kr::stats::SimulationResult& shown = *chance->Result();
    QCOMPARE(shown.statistics.size(), expected.statistics.size());
    QCOMPARE(chance->Table()->rowCount(), static_cast<int>(expected.statistics.size()));
    for (std::size_t i = 0; i < expected.statistics.size(); ++i) {
        const kr::stats::SimulatedStatistic& a = shown.statistics[i];
        const kr::stats::SimulatedStatistic& b = expected.statistics[i];
        QCOMPARE(a.name, b.name);
        QCOMPARE(a.p, b.p);
        QCOMPARE(a.median, b.median);
        QCOMPARE(a.histogram.size(), b.histogram.size());
        QCOMPARE(chance->Table()->item(static_cast<int>(i), 0)->text(),
                 QString::fromStdString(b.name));
    }
    // The progress bar counts histories, so it ends at the number asked for.
    QCOMPARE(chance->Progress()->value(), 400);
    // The histogram of the first statistic is drawn, the observed value in red.
    const QImage picture = chance->Chart()->Picture(QSize(400, 240));
    bool red = false;
    // Looks along the middle row for exactly this red, so a change of the line's colour, or
    // smoothing that leaves no pixel of the full colour, makes the test fail.
    for (int x = 0; x < picture.width() && !red; ++x) {
        red = picture.pixelColor(x, 120) == QColor(200, 40, 40);
    }
    QVERIFY(red);
    // A new range drops the result: it no longer belongs to the figures shown.
    w.RangeChoice()->setCurrentIndex(3);
    QVERIFY(!chance->Result());
    QCOMPARE(chance->Table()->rowCount(), 0);
}

void StatsWindowTest::simulationCancelledHalfwayLeavesTheWindowUsable() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {StatsRequest{}, std::nullopt});
    w.show();
    kr::qt::ChancePage* chance = w.Chance();
    // The largest run allowed, so that it is still going when the checks below look at it and
    // cancel it.
    chance->Run(kr::kMaxSimulations, 1);
    QVERIFY(chance->CancelButton()->isEnabled());
    QVERIFY(!chance->RunButton()->isEnabled());
    // The window keeps answering while it runs: the filter works, progress arrives.
    w.Filter("pairs")->setText("5 9");
    QCOMPARE(w.Proxy("pairs")->rowCount(), 1);
    // Cancelling waits for the first progress, so the run is stopped in the middle and not before
    // it began.
    QTRY_VERIFY_WITH_TIMEOUT(chance->Progress()->value() > 0, 30000);
    QVERIFY(chance->Running());
    QVERIFY(chance->Progress()->value() < kr::kMaxSimulations);
    QTest::mouseClick(chance->CancelButton(), Qt::LeftButton);
    // The click only asks the run to stop; it ends a little later, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!chance->Running(), 30000);
    // The part already simulated is dropped: a cancelled run shows no result.
    QVERIFY(!chance->Result());
    QVERIFY(chance->RunButton()->isEnabled());
    QVERIFY(!chance->CancelButton()->isEnabled());
    // Usable after: another range, another run to its end.
    w.RangeChoice()->setCurrentIndex(5);
    QCOMPARE(w.Report()->range.Draws(), std::size_t{10});
    chance->Run(200, 3);
    QTRY_VERIFY_WITH_TIMEOUT(!chance->Running(), 60000);
    QVERIFY(chance->Result().has_value());
    QVERIFY(!chance->Result()->cancelled);
    QCOMPARE(chance->Result()->histories, 200);
}

void StatsWindowTest::aShownWindowGoesWithoutReadingItsTablesAfterward() {
    // A shown window hides its views on its way out, and they ask their models for their
    // headers, which the models read from the window's own tables: those must still be there
    // (a crash, or a sanitizer's report, otherwise). Closed at once after it opened, the
    // views still have a layout of their headers pending, which the hiding carries out.
    QPointer<QTableView> numbers;
    {
        // The program lives only in this inner block. It is destroyed at the closing brace without
        // a turn of the event loop after opening, which is what leaves the layout of the headers
        // pending.
        kr::qt::HostedProgram program(kr::DrawData(), 1);
        program.OpenStatistics();
        QVERIFY(program.Statistics() != nullptr);
        // A QPointer becomes null when its object is deleted. It is checked to be set first, so
        // the null at the end can only mean that the view was destroyed.
        numbers = program.Statistics()->Table("numbers");
        QVERIFY(numbers != nullptr);
    }
    QVERIFY(numbers == nullptr); // the views went with the window
}

// F1 in the statistics window and in the list of the draws behind a figure: a message box
// over that window with its help, which says that nothing there predicts a draw.
void StatsWindowTest::f1ShowsTheHelpOfTheWindowBesideTheView() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow stats(kVersion);
    stats.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    kr::qt::DrawsBehindDialog list;
    const std::pair<QWidget*, kr::WindowHelp> cases[] = {{&stats, kr::kStatisticsWindowHelp},
                                                          {&list, kr::kDrawsBehindHelp}};
    for (const auto& [window, help] : cases) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QString title;
        QString text;
        QWidget* over = nullptr;
        QTimer look;
        look.setInterval(10);
        // The message box runs its own event loop, so the key press does not return until the box
        // is closed. Only a timer can reach the box in that time: it copies what the test needs
        // and then accepts the box.
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                title = box->windowTitle();
                text = box->text();
                over = box->parentWidget();
                box->accept();
            }
        });
        // Must be running before the key is pressed, or nothing would close the box and the test
        // would hang.
        look.start();
        QTest::keyClick(window, Qt::Key_F1);
        look.stop();
        QCOMPARE(title, QString::fromUtf8(help.title));
        QCOMPARE(text, QString::fromUtf8(help.text));
        // The box must belong to the window in which F1 was pressed, not to another open window.
        QCOMPARE(over, window);
        QVERIFY(text.contains(QStringLiteral("predict")));
        QVERIFY(window->isVisible()); // the window stays open under its help
        window->hide();
    }
}

void StatsWindowTest::escapeClosesItAndItsErrorsBeginWithACapital() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    // A file that cannot be written: the warning names it, beginning with a capital.
    QTemporaryDir dir;
    const QString nowhere = dir.filePath(QStringLiteral("no-folder/numbers.csv"));
    QString said;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    look.start();
    // With false as the last argument the failure is told in a message box, which the timer above
    // reads and closes before the call returns.
    QVERIFY(!w.ExportTable("numbers", nowhere, false));
    look.stop();
    // The test for empty text comes first, because front() may not be called on an empty string.
    QVERIFY2(!said.isEmpty() && said.front().isUpper(), qPrintable(said));
    QVERIFY(said.contains(nowhere));
    // Escape closes the window, as it leaves a view.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
}

// Export CSV… and Export PDF… start in the program's folder of the last save and, once a file
// is written, make its folder the last one; a cancelled or failed export keeps the folder.
void StatsWindowTest::exportsStartInTheLastSaveFolderAndKeepTheirs() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    QTemporaryDir first;
    QTemporaryDir second;
    QString last = first.path();
    // The window gets two functions, one to read the last folder and one to store it. Both work on
    // the local variable, so the test sees each change at once.
    w.SetSaveFolder({[&] { return last; }, [&](const QString& folder) { last = folder; }});
    QString suggested;
    QString answer;
    // Takes the place of the file dialog: it notes the path offered and returns the prepared
    // answer, an empty one standing for a cancelled dialog.
    w.SetPathChooser([&](const QString&, const QString& offered, const QString&) {
        suggested = offered;
        return answer;
    });
    // The button is found by its object name, so renaming it in the window breaks this test.
    auto* csv = w.findChild<QPushButton*>(QStringLiteral("export-numbers"));
    QVERIFY(csv != nullptr);
    answer = QString(); // cancelled
    QTest::mouseClick(csv, Qt::LeftButton);
    // The path must be offered even though the dialog is then cancelled, and the folder must stay
    // as it was.
    QCOMPARE(suggested, QDir(first.path()).filePath(QStringLiteral("numbers.csv")));
    QCOMPARE(last, first.path());
    answer = QDir(second.path()).filePath(QStringLiteral("n.csv"));
    QTest::mouseClick(csv, Qt::LeftButton);
    QVERIFY(QFile::exists(answer));
    QCOMPARE(last, second.path());
    answer = QDir(second.path()).filePath(QStringLiteral("report.pdf"));
    QTest::mouseClick(w.PdfButton(), Qt::LeftButton);
    // The folder set by the CSV export is offered for the PDF: both kinds of export share one last
    // folder.
    QCOMPARE(suggested, QDir(second.path()).filePath(QStringLiteral("statistics.pdf")));
    QVERIFY(QFile::exists(answer));
    QCOMPARE(last, second.path());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(StatsWindowTest)
#include "tst_stats_window.moc"
