// A window on paper: the context menu's "Print…" and "Export PDF…" give a page whose picture,
// rendered by poppler's pdftoppm at the PDF's resolution, is the window's framebuffer scaled
// by a whole number, pixel for pixel; the footer names the provenance; two runs give the same
// text and the same rendered pixels; a printer set to a PDF file through the print path gets
// the same picture; the print dialog is offered and can be cancelled. The tests that read a
// PDF skip (never pass) when poppler-utils is not installed.
#include "app/open_view.h"
#include "core/commands.h"
#include "hosts/qt/hosted_program.h"
#include "hosts/qt/view_printing.h"
#include "poppler.h"
#include "print_dialog_closer.h"
#include "same_pixels.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

namespace {

using kr::qt::test::HavePoppler;
using kr::qt::test::PageText;
using kr::qt::test::Pixels;
using kr::qt::test::RenderPage;
using kr::qt::test::RunTool;
using kr::qt::test::SamePixels;

// The first page, rendered at dpi (no anti-aliasing question arises: the picture is an image,
// which poppler does not smooth at a whole scale of 4 or more).
QImage RenderFirstPage(const QString& pdf, int dpi) {
    return RenderPage(pdf, 1, dpi);
}

QString PdfText(const QString& pdf) {
    return PageText(pdf, 0);
}

// Whether every pixel of image outside `hole` is white.
bool WhiteOutside(const QImage& image, const QRect& hole) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); y += 3) {
        for (int x = 0; x < rgb.width(); x += 3) {
            if (!hole.contains(x, y) && rgb.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

QAction* ItemNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class ViewPrintingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesThePictureAtAWholeScaleCentred_data();
    void placesThePictureAtAWholeScaleCentred();
    void theContextMenuOffersPrintAndExportPdf();
    void aViewsPdfShowsItsPictureAtAWholeScale_data();
    void aViewsPdfShowsItsPictureAtAWholeScale();
    void twoRunsGiveTheSameTextAndPixels();
    void printingOnAPrinterSetToAPdfFile();
    void thePrintDialogCanBeCancelled();
    void anUnwritableFileIsSaidAndLeavesNothing();
    void thePdfStartsInTheLastFolderSavedAndBecomesIt();
};

void ViewPrintingTest::placesThePictureAtAWholeScaleCentred_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("target");
    // A4 landscape at 300 dpi inside 10 mm margins, the footer of six lines taken off.
    QTest::newRow("pdf page") << QSize(638, 440) << QRect(118, 118, 3272, 1936) << 4
                              << QRect(118 + (3272 - 2552) / 2, 118 + (1936 - 1760) / 2, 2552,
                                       1760);
    QTest::newRow("exactly twice")
        << QSize(10, 5) << QRect(0, 0, 20, 10) << 2 << QRect(0, 0, 20, 10);
    QTest::newRow("just short of three")
        << QSize(10, 5) << QRect(3, 7, 29, 40) << 2 << QRect(3 + 4, 7 + 15, 20, 10);
    QTest::newRow("height decides")
        << QSize(10, 10) << QRect(0, 0, 100, 31) << 3 << QRect(35, 0, 30, 30);
    QTest::newRow("odd leftover rounds down")
        << QSize(4, 4) << QRect(0, 0, 9, 4) << 1 << QRect(2, 0, 4, 4);
    QTest::newRow("larger than the area stays whole")
        << QSize(40, 10) << QRect(0, 0, 20, 20) << 1 << QRect(-10, 5, 40, 10);
}

void ViewPrintingTest::placesThePictureAtAWholeScaleCentred() {
    QFETCH(QSize, picture);
    QFETCH(QRect, area);
    QFETCH(int, scale);
    QFETCH(QRect, target);
    const kr::qt::PicturePlacement placed = kr::qt::PlacePicture(picture, area);
    QCOMPARE(placed.scale, scale);
    QCOMPARE(placed.target, target);
}

void ViewPrintingTest::theContextMenuOffersPrintAndExportPdf() {
    QTemporaryDir dir;
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    kr::qt::HostWindow& host = program.Host();
    host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
    QString suggested;
    program.Printing().SetPdfChooser([&](const QString& name) {
        suggested = name;
        return dir.filePath(QStringLiteral("chosen.pdf"));
    });
    QVERIFY(host.PressButton(kr::idFrequencyAnalyses));
    host.ShowContextMenu(host.mapToGlobal(QPoint(50, 50)));
    QMenu* menu = host.ContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    menu->hide();
    // After the three export items, before the statistics.
    const int figures =
        static_cast<int>(texts.indexOf(QString::fromUtf8("Export Figures As\u2026")));
    QVERIFY(figures >= 0);
    QCOMPARE(texts.mid(figures + 1, 2), (QStringList{QString::fromUtf8("Print\u2026"),
                                                     QString::fromUtf8("Export PDF\u2026")}));
    QAction* exportPdf = ItemNamed(menu, kr::qt::HostWindow::ExportPdfMenuText());
    QVERIFY(exportPdf != nullptr && exportPdf->isEnabled());
    QVERIFY(ItemNamed(menu, kr::qt::HostWindow::PrintMenuText())->isEnabled());
    exportPdf->trigger();
    // The chooser is asked once the menu has closed.
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("chosen.pdf"))));
    QCOMPARE(suggested, QStringLiteral("frequency-past-200-draws.pdf"));
    QFile file(dir.filePath(QStringLiteral("chosen.pdf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // The main window offers them too.
    QVERIFY(host.PressButton(kr::idExitView));
    host.ShowContextMenu(host.mapToGlobal(QPoint(50, 50)));
    QVERIFY(ItemNamed(host.ContextMenu(), kr::qt::HostWindow::PrintMenuText()) != nullptr);
    host.ContextMenu()->hide();
}

void ViewPrintingTest::aViewsPdfShowsItsPictureAtAWholeScale_data() {
    QTest::addColumn<int>("button"); // 0: the main window
    // The committed screenshot of the window (below its 19-pixel menu bar) and the rows of it
    // above the push buttons, which the real window draws as Qt's widgets over the picture.
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<int>("rows");
    QTest::newRow("main window") << 0 << "main-window.png" << 250;
    QTest::newRow("frequency analyzer")
        << int(kr::idFrequencyAnalyses) << "frequency-analyzer.png" << 380;
    QTest::newRow("patterns") << int(kr::idPatterns) << "" << 0;
    QTest::newRow("random generator") << int(kr::idRandomGenerator) << "" << 0;
}

void ViewPrintingTest::aViewsPdfShowsItsPictureAtAWholeScale() {
    if (!HavePoppler()) {
        QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
    }
    QFETCH(int, button);
    QTemporaryDir dir;
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    kr::qt::HostWindow& host = program.Host();
    if (button != 0) {
        QVERIFY(host.PressButton(button));
    }
    const QString pdf = dir.filePath(QStringLiteral("view.pdf"));
    QVERIFY(program.Printing().SavePdf(pdf.toStdString()).Ok());
    const QImage page = RenderFirstPage(pdf, kr::qt::kPicturePdfDpi);
    QVERIFY(!page.isNull());
    // A4 landscape at 300 dpi: 3507.9 x 2480.3 pixels, rendered as whole pixels.
    QVERIFY(std::abs(page.width() - 3508) <= 1 && std::abs(page.height() - 2480) <= 1);

    const QImage picture = Pixels(*host.Shown());
    const int footerLines = 6; // program, view, choices, history-sha256, history, range
    const kr::qt::PicturePlacement placed = kr::qt::PlacePicture(
        picture.size(),
        kr::qt::PictureArea(kr::qt::PicturePdfPage(), footerLines, kr::qt::kPicturePdfDpi));
    // 3272 x 1957 pixels above the footer hold the 638 x 440 picture four times over.
    QCOMPARE(placed.scale, 4);
    const QImage shown = page.copy(placed.target);
    const QImage expected = picture.scaled(picture.size() * placed.scale, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
    QVERIFY2(SamePixels(shown, expected), "the rendered picture is not the framebuffer x 4");
    QFETCH(QString, screenshot);
    QFETCH(int, rows);
    if (rows > 0) {
        const QImage committed(QStringLiteral(KR_SOURCE_DIR "/docs/screenshots/") + screenshot);
        QVERIFY(!committed.isNull());
        const QImage above = committed.copy(0, 19, picture.width(), rows);
        QVERIFY2(SamePixels(shown.copy(0, 0, shown.width(), rows * placed.scale),
                            above.scaled(above.size() * placed.scale, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation)),
                 "the rendered picture is not the committed screenshot x 4");
    }
    // Nothing else is drawn above the footer: no frame, no smeared edge.
    const QRect footer(
        0,
        kr::qt::PictureArea(kr::qt::PicturePdfPage(), footerLines, kr::qt::kPicturePdfDpi)
                .bottom() +
            1,
        page.width(), page.height());
    QVERIFY(WhiteOutside(page.copy(0, 0, page.width(), footer.top()),
                         placed.target.adjusted(0, 0, 1, 1)));
    // poppler rounds the image's far edges out by one pixel: that rim repeats the picture's
    // last column and row, a copy and not a blend.
    QVERIFY(SamePixels(
        page.copy(placed.target.right() + 1, placed.target.top(), 1, placed.target.height()),
        expected.copy(expected.width() - 1, 0, 1, expected.height())));
    QVERIFY(SamePixels(
        page.copy(placed.target.left(), placed.target.bottom() + 1, placed.target.width(), 1),
        expected.copy(0, expected.height() - 1, expected.width(), 1)));

    // The image inside: the framebuffer once, at its own size, kept whole (not JPEG), and not
    // to be smoothed by the viewer.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        const QStringList images =
            QString::fromUtf8(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                .split('\n', Qt::SkipEmptyParts)
                .mid(2);
        QCOMPARE(images.size(), 1);
        const QStringList columns = images[0].split(' ', Qt::SkipEmptyParts);
        // page num type width height color comp bpc enc interp ...
        QCOMPARE(columns.mid(3, 7), (QStringList{"638", "440", "rgb", "3", "8", "image", "no"}));
    }

    // The footer: the picture's provenance, as its PNG carries it.
    const QString text = PdfText(pdf);
    for (const QString& line :
         kr::qt::ProvenanceLines(program.Printing().Exporter().PictureProvenance(*host.Shown()))) {
        QVERIFY2(text.contains(line), qPrintable(line));
    }
    QVERIFY(text.contains(QStringLiteral("program: kestrana ")));
}

void ViewPrintingTest::twoRunsGiveTheSameTextAndPixels() {
    if (!HavePoppler()) {
        QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
    }
    QTemporaryDir dir;
    QStringList texts;
    QList<QImage> pages;
    for (int run = 0; run < 2; ++run) {
        kr::qt::HostedProgram program(kr::DrawData(), 1);
        QVERIFY(program.Host().PressButton(kr::idSkippingHabit));
        const QString pdf = dir.filePath(QStringLiteral("run%1.pdf").arg(run));
        QVERIFY(program.Printing().SavePdf(pdf.toStdString()).Ok());
        texts << PdfText(pdf);
        pages << RenderFirstPage(pdf, 100);
    }
    QVERIFY(!texts[0].isEmpty());
    QCOMPARE(texts[0], texts[1]);
    QVERIFY(!pages[0].isNull());
    QVERIFY(SamePixels(pages[0], pages[1]));
}

void ViewPrintingTest::printingOnAPrinterSetToAPdfFile() {
    if (!HavePoppler()) {
        QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    kr::qt::HostWindow& host = program.Host();
    QVERIFY(host.PressButton(kr::idConjunctionAnalyses));
    int asked = 0;
    bool landscape = false;
    // The printer as its dialog would leave it: a PDF file, A4, 300 dpi, no margins.
    program.Printing().SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        ++asked;
        landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        printer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        return true;
    });
    QVERIFY(program.Printing().Print());
    QCOMPARE(asked, 1);
    QVERIFY(landscape); // the picture's own orientation is offered first
    const QImage page = RenderFirstPage(pdf, 300);
    QVERIFY(std::abs(page.width() - 3508) <= 1 && std::abs(page.height() - 2480) <= 1);
    const QImage picture = Pixels(*host.Shown());
    const kr::qt::PicturePlacement placed = kr::qt::PlacePicture(
        picture.size(),
        kr::qt::PictureArea(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0))
                .paintRectPixels(300),
            6, 300));
    QCOMPARE(placed.scale, 4);
    QVERIFY(SamePixels(
        page.copy(placed.target),
        picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    QVERIFY(PdfText(pdf).contains(QStringLiteral("view: conjunction")));

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    program.Printing().SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    QVERIFY(!program.Printing().Print());
    QVERIFY(!QFile::exists(pdf));
}

void ViewPrintingTest::thePrintDialogCanBeCancelled() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    bool seen = false;
    // The real dialog: found once it is up, and rejected from here.
    kr::qt::test::CancelNextPrintDialog(&seen);
    QVERIFY(!program.Printing().Print());
    QVERIFY(seen);
}

void ViewPrintingTest::anUnwritableFileIsSaidAndLeavesNothing() {
    QTemporaryDir dir;
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
    const QString path = dir.filePath(QStringLiteral("no-such-folder/view.pdf"));
    program.Printing().SetPdfChooser([&](const QString&) { return path; });
    const std::size_t before = program.App().Desktop().DialogsShown().size();
    QVERIFY(!program.Printing().ExportPdf());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(program.App().Desktop().DialogsShown().size(), before + 1);
    // A cancelled chooser writes nothing and says nothing.
    program.Printing().SetPdfChooser([](const QString&) { return QString(); });
    QVERIFY(!program.Printing().ExportPdf());
    QCOMPARE(program.App().Desktop().DialogsShown().size(), before + 1);
}

void ViewPrintingTest::thePdfStartsInTheLastFolderSavedAndBecomesIt() {
    QTemporaryDir first;
    QTemporaryDir second;
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    kr::qt::HostWindow& host = program.Host();
    QVERIFY(host.PressButton(kr::idPatterns));
    QStringList suggested;
    QString answer;
    program.Printing().SetPdfChooser([&](const QString& name) {
        suggested << name;
        return answer;
    });
    // Nothing saved yet: the bare name.
    answer = first.filePath(QStringLiteral("a.pdf"));
    QVERIFY(program.Printing().ExportPdf());
    // A picture saved elsewhere: the PDF starts there.
    host.SetSaveChooser([&](bool, const QString&) {
        return std::optional<kr::qt::HostWindow::SaveChoice>(
            {second.filePath(QStringLiteral("p.png")), kr::ExportFormat::Png});
    });
    QVERIFY(host.SavePictureAs());
    answer = first.filePath(QStringLiteral("b.pdf"));
    QVERIFY(program.Printing().ExportPdf());
    // The PDF's folder is the last one now, for the next picture too.
    answer.clear();
    QVERIFY(!program.Printing().ExportPdf());
    QCOMPARE(suggested, (QStringList{QStringLiteral("patterns-number-1.pdf"),
                                     second.filePath(QStringLiteral("patterns-number-1.pdf")),
                                     first.filePath(QStringLiteral("patterns-number-1.pdf"))}));
    QCOMPARE(host.LastSaveFolder(), QFileInfo(first.path()).absoluteFilePath());
}

QTEST_MAIN(ViewPrintingTest)
#include "tst_view_printing.moc"
