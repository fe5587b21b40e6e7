// The statistics window's tables beyond the report without simulation: the Tests tab taking the
// Chance tab's finished run, the Copy and Export CSV… buttons of every table against the files
// of `kestrana stats --csv` (a ticket and simulated histories included), the Gaps tab's chart
// of the library's bins, and the ticket grid, where a second click takes a number out.
#include "app/stats_report.h"
#include "core/commands.h"
#include "hosts/qt/stats_window.h"
#include "span_request.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

using kr::StatsRequest;
using kr::qt::test::DrawsRequest;
using kr::qt::test::SpanRequest;

const char* const kVersion = "1.0.0-test";
const std::array<int, 5> kTicket = {3, 14, 22, 30, 36};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The row of the tests table named `name`, and its p cell's text and value.
struct TestCell {
    QString text;
    double value = 0.0;
};
TestCell TestP(const QSortFilterProxyModel* tests, const QString& name) {
    for (int row = 0; row < tests->rowCount(); ++row) {
        if (tests->index(row, 0).data().toString() == name) {
            const QModelIndex p = tests->index(row, 1);
            return {p.data().toString(), p.data(Qt::UserRole).toDouble()};
        }
    }
    return {QStringLiteral("no such row"), 0.0};
}

// Runs the Chance tab's simulation to its end.
bool RunChance(kr::qt::StatsWindow& w, int histories, std::uint64_t seed) {
    w.Chance()->Run(histories, seed);
    return QTest::qWaitFor([&w] { return !w.Chance()->Running(); }, 60000) &&
           w.Chance()->Result().has_value();
}

} // namespace

class StatsTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void testsTabTakesTheChanceTabsFinishedRun();
    void everyTableCopiesAndExportsTheSubcommandsCsv_data();
    void everyTableCopiesAndExportsTheSubcommandsCsv();
    void gapsChartDrawsTheLibrarysBinsAgainstChance();
    void gapsTabShowsEachNumbersCurrentGapWithItsChance();
    void aSecondClickOnTheGridTakesANumberOut();
};

void StatsTablesTest::testsTabTakesTheChanceTabsFinishedRun() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(1), std::nullopt});
    const QSortFilterProxyModel* tests = w.Proxy("tests");
    // Before a run, the simulated rows say where their p comes from; the others show theirs.
    for (const char* name : {"largestCount", "leastCount", "largestPair", "largestTriple"}) {
        const TestCell cell = TestP(tests, name);
        QVERIFY2(cell.text.contains("simulation"), qPrintable(cell.text));
        QVERIFY(!cell.text.contains("nan", Qt::CaseInsensitive));
    }
    const TestCell uniformity = TestP(tests, "uniformity");
    QVERIFY(std::isfinite(uniformity.value));
    QCOMPARE(uniformity.text, QString::number(uniformity.value, 'g', 5));

    QVERIFY(RunChance(w, 300, 11));
    // The report is the one computed with the run's histories and seed.
    kr::stats::ReportOptions options;
    options.simulations = 300;
    options.seed = 11;
    const kr::stats::StatsReport expected =
        kr::stats::ComputeStatsReport(app.Store().History(), w.Report()->range, options);
    for (const kr::stats::TestRow& row : expected.tests) {
        const TestCell cell = TestP(tests, QString::fromStdString(row.name));
        QVERIFY2(std::isfinite(row.p), row.name.c_str());
        QCOMPARE(cell.value, row.p);
        QCOMPARE(cell.text, QString::number(row.p, 'g', 5));
    }
    QCOMPARE(w.Report()->tests[8].pHolm, expected.tests[8].pHolm);
    QCOMPARE(w.Provenance().choices.span, std::optional<int>(1));
    QVERIFY(w.TableCsv("tests").find("# choices: ") != std::string::npos);
    QVERIFY(w.TableCsv("tests").find("simulations=300") != std::string::npos);

    // Another range has no run yet: its simulated rows say so again.
    w.RangeChoice()->setCurrentIndex(3);
    QVERIFY(TestP(tests, "largestPair").text.contains("simulation"));
    QVERIFY(w.TableCsv("tests").find("simulations=0") != std::string::npos);
}

void StatsTablesTest::everyTableCopiesAndExportsTheSubcommandsCsv_data() {
    QTest::addColumn<int>("simulations");
    QTest::newRow("before a run") << 0;
    QTest::newRow("after a run of 250") << 250;
}

// Each table's buttons give the bytes of the file `kestrana stats` writes for the range, the
// tab's ticket and the simulation shown.
void StatsTablesTest::everyTableCopiesAndExportsTheSubcommandsCsv() {
    QFETCH(int, simulations);
    kr::AnalyzerApplication app;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // `kestrana stats` names a ticket in every file's provenance, so the ticket's tables come
    // from a run with --ticket and the others from one without.
    for (const char* folder : {"plain", "ticket"}) {
        kr::StatsArguments args;
        args.span = "2";
        if (QByteArray(folder) == "ticket") {
            args.ticket = "36 3 22 14 30";
        }
        args.simulations = std::to_string(simulations);
        args.seed = simulations > 0 ? "4" : "1"; // the window's seed until a run
        args.csv = dir.filePath(folder).toStdString();
        const kr::CommandReport ran = kr::RunStats(app.Store(), args, kVersion);
        QVERIFY2(ran.status.Ok(), ran.status.Message().c_str());
    }

    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(2), std::nullopt});
    w.TicketTab()->SetTicket(kTicket);
    if (simulations > 0) {
        QVERIFY(RunChance(w, simulations, 4));
    }
    for (const char* name : {"numbers", "pairs", "triples", "gaps", "tests", "simulation",
                             "backtest", "ticket", "ticketBins"}) {
        const bool ofTicket = QByteArray(name).startsWith("ticket");
        const QByteArray file = FileBytes(
            dir.filePath(QStringLiteral("%1/%2.csv").arg(ofTicket ? "ticket" : "plain", name)));
        QVERIFY2(!file.isEmpty(), name);
        QCOMPARE(QByteArray::fromStdString(w.TableCsv(name)), file);
        auto* copy = w.findChild<QPushButton*>(QStringLiteral("copy-%1").arg(name));
        auto* save = w.findChild<QPushButton*>(QStringLiteral("export-%1").arg(name));
        QVERIFY2(copy != nullptr && save != nullptr, name);
        QApplication::clipboard()->clear();
        copy->click();
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), file);
        const QString path = dir.filePath(QStringLiteral("%1.csv").arg(name));
        QVERIFY(w.ExportTable(name, path, true));
        QCOMPARE(FileBytes(path), file);
    }
    // A ticket with an empty field has no figures to export.
    w.TicketTab()->ClickNumber(kTicket[0]);
    QVERIFY(w.TableCsv("ticket").empty());
    QVERIFY(!w.ExportTable("ticketBins", dir.filePath("none.csv"), true));
    QVERIFY(!QFile::exists(dir.filePath("none.csv")));
}

void StatsTablesTest::gapsChartDrawsTheLibrarysBinsAgainstChance() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {StatsRequest{}, std::nullopt});
    kr::qt::GapsChart* chart = w.Gaps();
    QVERIFY(chart != nullptr);
    const std::vector<kr::stats::GapBin>& bins = w.Report()->gaps.bins;
    QVERIFY(bins.size() > 5);
    QCOMPARE(chart->Bins().size(), bins.size());
    const QSize size(700, 340);
    const std::vector<kr::qt::GapsChart::BinPlace> places = chart->Places(size);
    QCOMPARE(places.size(), bins.size());
    const QImage picture = chart->Picture(size);
    // The bars stand on one axis, their heights in the ratio of the observed skips, and each
    // expectation mark lies at the height of its expected count on the same scale.
    const double base = places[0].bar.bottom();
    const double scale = places[0].bar.height() / static_cast<double>(bins[0].observed);
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const kr::qt::GapsChart::BinPlace& p = places[i];
        QCOMPARE(p.bar.bottom(), base);
        QVERIFY(std::abs(p.bar.height() - scale * static_cast<double>(bins[i].observed)) < 1e-6);
        QVERIFY(std::abs(base - p.expectedY - scale * bins[i].expected) < 1e-6);
        QVERIFY(i == 0 || p.bar.left() > places[i - 1].bar.right());
        const int x = static_cast<int>(p.bar.center().x());
        // The mark is drawn over the bar, so it shows wherever it falls.
        QCOMPARE(picture.pixelColor(x, static_cast<int>(std::round(p.expectedY))),
                 kr::qt::GapsChart::ExpectedColor());
        if (p.bar.height() > 8 && std::abs(p.expectedY - (p.bar.top() + 4)) > 3) {
            QCOMPARE(picture.pixelColor(x, static_cast<int>(p.bar.top() + 4)),
                     kr::qt::GapsChart::BarColor());
        }
    }
    // The chart saves the picture it paints.
    QTemporaryDir dir;
    chart->resize(size);
    const QString png = dir.filePath("gaps.png");
    QVERIFY(chart->SavePicture(png));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), chart->Picture());
    // A range too short for the gap test draws no chart: the first five draws.
    const StatsRequest five = DrawsRequest(0, 4);
    QVERIFY(w.SetRange(five));
    QCOMPARE(w.Report()->range.Draws(), std::size_t{5});
    QVERIFY(w.Report()->gaps.bins.empty());
    QVERIFY(chart->Places(size).empty());
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(chart->Picture(size), white);
}

void StatsTablesTest::gapsTabShowsEachNumbersCurrentGapWithItsChance() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(1), std::nullopt});
    QTableView* view = w.CurrentGaps();
    QVERIFY(view != nullptr);
    const QAbstractItemModel* model = view->model();
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        columns << model->headerData(c, Qt::Horizontal).toString();
    }
    QCOMPARE(columns, (QStringList{"number", "currentGap", "currentGapTail", "longestGap",
                                   "absent"}));
    QCOMPARE(model->rowCount(), 38);
    const std::vector<kr::stats::NumberFigure>& numbers = w.Report()->numbers;
    for (int row = 0; row < 38; ++row) {
        const kr::stats::NumberFigure& f = numbers[static_cast<std::size_t>(row)];
        QCOMPARE(model->index(row, 0).data().toInt(), f.number);
        QCOMPARE(model->index(row, 1).data().toInt(), f.currentGap);
        QCOMPARE(model->index(row, 2).data(Qt::UserRole).toDouble(), f.currentGapTail);
    }
    // Sorted by the chance, the rarest gap comes first.
    view->sortByColumn(2, Qt::AscendingOrder);
    double least = 2.0;
    for (const kr::stats::NumberFigure& f : numbers) {
        least = std::min(least, f.currentGapTail);
    }
    QCOMPARE(model->index(0, 2).data(Qt::UserRole).toDouble(), least);
    // Another range, and the table follows it.
    w.RangeChoice()->setCurrentIndex(5);
    QCOMPARE(model->rowCount(), 38);
    for (int row = 0; row < 38; ++row) {
        const int number = model->index(row, 0).data().toInt();
        QCOMPARE(model->index(row, 1).data().toInt(),
                 w.Report()->numbers[static_cast<std::size_t>(number - 1)].currentGap);
    }
}

void StatsTablesTest::aSecondClickOnTheGridTakesANumberOut() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow w(kVersion);
    w.Open(app.Store().History(), {SpanRequest(1), std::nullopt});
    kr::qt::TicketPage* ticket = w.TicketTab();
    ticket->SetTicket(kTicket);
    QVERIFY(ticket->Figures().has_value());
    struct Click {
        int number;
        std::array<int, 5> fields; // after the click; 0: an empty field
    };
    const Click clicks[] = {
        {14, {3, 0, 22, 30, 36}}, // taken out
        {36, {3, 0, 22, 30, 0}},  // another taken out
        {7, {3, 7, 22, 30, 0}},   // into the first empty field
        {7, {3, 0, 22, 30, 0}},   // and out again
        {9, {3, 9, 22, 30, 0}},
        {11, {3, 9, 22, 30, 11}}, // five again
        {12, {12, 9, 22, 30, 11}}, // none empty: in place of the oldest field
    };
    for (const Click& c : clicks) {
        const bool wasChecked = ticket->GridButton(c.number)->isChecked();
        QTest::mouseClick(ticket->GridButton(c.number), Qt::LeftButton);
        QCOMPARE(ticket->Fields(), c.fields);
        QCOMPARE(ticket->GridButton(c.number)->isChecked(), !wasChecked);
        const bool full = std::count(c.fields.begin(), c.fields.end(), 0) == 0;
        QCOMPARE(ticket->Figures().has_value(), full);
        if (full) {
            std::array<int, 5> sorted = c.fields;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(ticket->Figures()->numbers, sorted);
        } else {
            QCOMPARE(ticket->Draws()->count(), 0);
        }
        for (int n = 1; n <= 38; ++n) {
            const bool held = std::find(c.fields.begin(), c.fields.end(), n) != c.fields.end();
            QCOMPARE(ticket->GridButton(n)->isChecked(), held);
        }
    }
}

QTEST_MAIN(StatsTablesTest)
#include "tst_stats_tables.moc"
