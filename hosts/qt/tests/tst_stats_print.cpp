// The statistics report on paper: `kestrana stats --pdf FILE` without a display and the
// statistics window's "Export PDF…" and "Print…" give the same pages; the first table's header
// and rows read back through poppler's pdftotext with the figures of `kestrana stats --csv`; a
// page break never cuts a row, and the table's header comes again over the rows that go on;
// every page carries the provenance; two runs give the same text and pixels. The tests that
// read a PDF skip (never pass) when poppler-utils is not installed.
#include "app/stats_report.h"
#include "hosts/qt/stats_window.h"
#include "span_request.h"
#include "kestrana_process.h"
#include "poppler.h"
#include "print_dialog_closer.h"
#include "same_pixels.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>

namespace {

using kr::qt::test::SpanRequest;

using kr::StatsRequest;
using kr::qt::test::HavePoppler;
using kr::qt::test::PageCount;
using kr::qt::test::PageText;
using kr::qt::test::RenderPage;
using kr::qt::test::SamePixels;
using kr::qt::testing::Kestrana;
using kr::qt::testing::NoDisplay;

// The words of a line of text.
QStringList Words(const QString& line) {
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// numbers.csv: its header and its rows, each a list of fields (no field here is quoted).
struct Csv {
    QStringList header;
    QList<QStringList> rows;
};
Csv ReadCsv(const QString& path) {
    Csv csv;
    for (QString line : QString::fromUtf8(kr::qt::testing::Bytes(path)).split('\n')) {
        line = line.trimmed(); // the lines end in CR LF
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (csv.header.isEmpty()) {
            csv.header = line.split(',');
        } else {
            csv.rows << line.split(',');
        }
    }
    return csv;
}

// A row of the CSV as the report shows it: a real to five significant digits, a whole number
// and a word as they are; an empty field shows nothing.
QStringList AsShown(const QStringList& fields) {
    QStringList words;
    for (const QString& field : fields) {
        if (field.isEmpty()) {
            continue;
        }
        bool number = false;
        const double value = field.toDouble(&number);
        const bool real = number && (field.contains('.') || field.contains('e'));
        words << (real ? QString::number(value, 'g', 5) : field);
    }
    return words;
}

// Every line of the pages' text, with the page it is on.
QList<std::pair<int, QString>> Lines(const QString& pdf) {
    QList<std::pair<int, QString>> lines;
    const int pages = PageCount(pdf);
    for (int page = 1; page <= pages; ++page) {
        for (const QString& line : PageText(pdf, page).split('\n')) {
            lines.push_back({page, line});
        }
    }
    return lines;
}

} // namespace

class StatsPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        if (!HavePoppler()) {
            QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
        }
    }
    void theCommandsPdfShowsTheNumbersTableOfItsCsv_data();
    void theCommandsPdfShowsTheNumbersTableOfItsCsv();
    void theWindowsPdfIsTheCommandsReport();
    void aFinishedSimulationIsPrintedAsTheCommandPrintsIt();
    void twoRunsGiveTheSameTextAndPixels();
    void printingOnAPrinterSetToAPdfFile();
    void thePrintDialogCanBeCancelled();
};

void StatsPrintTest::theCommandsPdfShowsTheNumbersTableOfItsCsv_data() {
    QTest::addColumn<QStringList>("range");
    QTest::newRow("whole history") << QStringList{};
    QTest::newRow("past 100 draws") << QStringList{"--span", "2"};
    QTest::newRow("two dates") << QStringList{"--from", "1994-01-01", "--to", "1995-06-30"};
}

void StatsPrintTest::theCommandsPdfShowsTheNumbersTableOfItsCsv() {
    QFETCH(QStringList, range);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString csv = dir.filePath(QStringLiteral("csv"));
    // No display: the offscreen platform paints the pages.
    const kr::qt::testing::Run run =
        Kestrana(QStringList{"stats", "--simulations", "0", "--pdf", pdf, "--csv", csv, "--data",
                             dir.filePath("none.sqlite3")} +
                     range,
                 NoDisplay());
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(kr::qt::testing::Bytes(pdf).startsWith("%PDF-"));
    const Csv numbers = ReadCsv(csv + QStringLiteral("/numbers.csv"));
    QCOMPARE(numbers.rows.size(), 38);

    const QList<std::pair<int, QString>> lines = Lines(pdf);
    const int pages = PageCount(pdf);
    QVERIFY(pages >= 2);
    // The header, on the first page and again on each page the table goes on to.
    std::map<int, int> headerAt; // page: its first header line
    for (int i = 0; i < lines.size(); ++i) {
        if (Words(lines[i].second) == numbers.header && !headerAt.count(lines[i].first)) {
            headerAt[lines[i].first] = i;
        }
    }
    QVERIFY2(headerAt.count(1), "no header of the numbers table on the first page");
    // Each row once, whole (every figure on one line), below its page's header.
    std::set<int> rowPages;
    for (const QStringList& row : numbers.rows) {
        const QStringList shown = AsShown(row);
        int found = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (Words(lines[i].second) == shown) {
                ++found;
                QVERIFY2(headerAt.count(lines[i].first) && headerAt[lines[i].first] < i,
                         qPrintable("no header above the row of " + row[0]));
                rowPages.insert(lines[i].first);
            }
        }
        QVERIFY2(
            found == 1,
            qPrintable(
                QStringLiteral("the row of number %1 is there %2 times").arg(row[0]).arg(found)));
    }
    // The footer of every page: the provenance of the CSV files, and its page number.
    const QStringList provenance =
        QString::fromUtf8(kr::qt::testing::Bytes(csv + QStringLiteral("/numbers.csv")))
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(QStringLiteral("^# ")));
    QCOMPARE(provenance.size(), 6);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        for (const QString& line : provenance) {
            QVERIFY2(text.contains(line.mid(2)), qPrintable(line));
        }
        QVERIFY(text.contains(QStringLiteral("page %1 of %2").arg(page).arg(pages)));
    }
    QVERIFY(PageText(pdf, pages).contains(QStringLiteral("None of these figures predicts")));
}

void StatsPrintTest::theWindowsPdfIsTheCommandsReport() {
    QTemporaryDir dir;
    const QString command = dir.filePath(QStringLiteral("command.pdf"));
    const kr::qt::testing::Run run =
        Kestrana({"stats", "--simulations", "0", "--span", "3", "--pdf", command, "--data",
                  dir.filePath("none.sqlite3")},
                 NoDisplay());
    QVERIFY2(run.code == 0, qPrintable(run.err));

    kr::AnalyzerApplication app;
    kr::qt::StatsWindow window(KR_VERSION);
    window.Open(app.Store().History(), {SpanRequest(3), std::nullopt});
    const QString shown = dir.filePath(QStringLiteral("window.pdf"));
    QVERIFY(window.ExportPdf(shown, true));
    QCOMPARE(PageCount(shown), PageCount(command));
    for (int page = 1; page <= PageCount(shown); ++page) {
        QCOMPARE(PageText(shown, page), PageText(command, page));
        QVERIFY(SamePixels(RenderPage(shown, page, 40), RenderPage(command, page, 40)));
    }
    // An unwritable file: nothing written, nothing left.
    const QString nowhere = dir.filePath(QStringLiteral("no-folder/report.pdf"));
    QVERIFY(!window.ExportPdf(nowhere, true));
    QVERIFY(!QFile::exists(nowhere));
}

// A run finished in the Chance tab belongs to the report: the window's PDF is then the
// command's with the same number of histories and seed.
void StatsPrintTest::aFinishedSimulationIsPrintedAsTheCommandPrintsIt() {
    QTemporaryDir dir;
    const QString command = dir.filePath(QStringLiteral("command.pdf"));
    const kr::qt::testing::Run run =
        Kestrana({"stats", "--simulations", "300", "--seed", "7", "--span", "3", "--pdf",
                  command, "--data", dir.filePath("none.sqlite3")},
                 NoDisplay());
    QVERIFY2(run.code == 0, qPrintable(run.err));

    kr::AnalyzerApplication app;
    kr::qt::StatsWindow window(KR_VERSION);
    window.Open(app.Store().History(), {SpanRequest(3), std::nullopt});
    const QString before = dir.filePath(QStringLiteral("before.pdf"));
    QVERIFY(window.ExportPdf(before, true));
    window.Chance()->Run(300, 7);
    QTRY_VERIFY_WITH_TIMEOUT(!window.Chance()->Running(), 60000);
    QVERIFY(window.Chance()->Result().has_value());
    const QString shown = dir.filePath(QStringLiteral("window.pdf"));
    QVERIFY(window.ExportPdf(shown, true));
    QCOMPARE(PageCount(shown), PageCount(command));
    for (int page = 1; page <= PageCount(shown); ++page) {
        QCOMPARE(PageText(shown, page), PageText(command, page));
    }
    // Before the run the report said it had none.
    bool without = false;
    for (int page = 1; page <= PageCount(before); ++page) {
        without = without || PageText(before, page).contains(QStringLiteral("simulations: 0"));
    }
    QVERIFY(without);
}

void StatsPrintTest::twoRunsGiveTheSameTextAndPixels() {
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        files << dir.filePath(QStringLiteral("run%1.pdf").arg(i));
        // With simulated histories (their table) and a ticket (its table).
        const kr::qt::testing::Run run = Kestrana(
            {"stats", "--simulations", "200", "--seed", "7", "--ticket", "3 7 12 20 38",
             "--threads", QString::number(i + 1), "--pdf", files.back(), "--csv",
             dir.filePath(QStringLiteral("csv%1").arg(i)), "--data", dir.filePath("none.sqlite3")},
            NoDisplay());
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }
    const int pages = PageCount(files[0]);
    QVERIFY(pages >= 2);
    QCOMPARE(PageCount(files[1]), pages);
    QVERIFY(PageText(files[0], 1)
                .contains(
                    QStringLiteral("choices: ticket=3,7,12,20,38 picks=5 simulations=200 seed=7")));
    bool simulated = false;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(files[0], page);
        simulated = simulated || text.contains(QStringLiteral("200 random histories"));
        QCOMPARE(PageText(files[1], page), text);
        const QImage picture = RenderPage(files[0], page, 50);
        QVERIFY(!picture.isNull());
        QVERIFY(SamePixels(RenderPage(files[1], page, 50), picture));
    }
    QVERIFY(simulated);

    // The ticket's draws with 3 or more matches, each once, as ticket.csv has them.
    const Csv ticket = ReadCsv(dir.filePath(QStringLiteral("csv0/ticket.csv")));
    QCOMPARE(ticket.header, (QStringList{"index", "date", "numbers", "matches"}));
    const QStringList lines = PageText(files[0], 0).split('\n');
    int listed = 0;
    for (const QStringList& row : ticket.rows) {
        if (row[3].toInt() < 3) {
            continue;
        }
        ++listed;
        const QStringList words =
            QStringList{row[0], row[1]} + row[2].split(' ') + QStringList{row[3]};
        QCOMPARE(std::count_if(lines.begin(), lines.end(),
                               [&](const QString& line) { return Words(line) == words; }),
                 1);
    }
    QVERIFY(listed > 0);
}

void StatsPrintTest::printingOnAPrinterSetToAPdfFile() {
    QTemporaryDir dir;
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow window(KR_VERSION);
    window.Open(app.Store().History(), {StatsRequest{}, std::nullopt});
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Portrait); // another page than the PDF's own
    QVERIFY(window.PrintReport(printer));
    const QString first = PageText(pdf, 1);
    QVERIFY(first.contains(QStringLiteral("How much of it is chance")));
    QVERIFY(first.contains(QStringLiteral("374 draws, 1992-10-07 to 1997-02-26.")));
    QVERIFY(first.contains(QStringLiteral("number")) &&
            first.contains(QStringLiteral("bandAll95Hi")));
    QVERIFY(first.contains(QStringLiteral("page 1 of %1").arg(PageCount(pdf))));
}

void StatsPrintTest::thePrintDialogCanBeCancelled() {
    kr::AnalyzerApplication app;
    kr::qt::StatsWindow window(KR_VERSION);
    window.Open(app.Store().History(), {StatsRequest{}, std::nullopt});
    window.show();
    bool seen = false;
    kr::qt::test::CancelNextPrintDialog(&seen);
    window.PrintButton()->click(); // returns once the dialog has been rejected
    QVERIFY(seen);
}

QTEST_MAIN(StatsPrintTest)
#include "tst_stats_print.moc"
