// A window of the program on paper: "Print…" (QPrintDialog) and "Export PDF…" (QPdfWriter) of
// the context menu print the window shown as its picture, the framebuffer the program draws
// (the pixels of "Save Picture As…"), with its provenance in the page's footer.
//
// The picture is scaled by a whole number and drawn without smoothing, centred on the page:
// every framebuffer pixel becomes a square of k x k device pixels, as the real window's zoom
// shows it. The program's pictures are pixel art (its own bitmap font, one-pixel lines), so a
// fractional scale would smear every edge; a whole number keeps them as sharp as on screen. The
// image goes into the PDF once, at its own size, without the smoothing flag, and the page says
// how large to draw it. The PDF of "Export PDF…" is A4 landscape at 300 dpi with no margins of
// the writer (ours are whole device pixels), so that its picture lands on whole pixels when the
// page is rendered at 300 dpi.
#pragma once

#include "app/exports.h"
#include "platform/desktop.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kr::qt {

class HostWindow;

// Where the picture goes in `area` (device pixels): the largest whole-number scale at which it
// fits (at least 1), centred on whole pixels. A picture larger than the area at scale 1 is
// still drawn at scale 1, centred and cut at the area's edges.
struct PicturePlacement {
    int scale = 1;
    QRect target; // the picture's size times scale
};
PicturePlacement PlacePicture(QSize picture, QRect area);

// The resolution and the margin (in device pixels, on each side) of the PDF of a picture.
inline constexpr int kPicturePdfDpi = 300;
inline constexpr int kPicturePdfMargin = 118; // 10 mm at 300 dpi

// The provenance of a picture as the footer's lines ("program: kestrana 1.0.0", ...).
std::vector<QString> ProvenanceLines(const ExportProvenance& provenance);

// The footer's line height in device pixels at dpi, and the part of `page` above a footer of
// that many lines, where the picture goes.
int FooterLineHeight(int dpi);
QRect PictureArea(QRect page, int footerLines, int dpi);

// Paints one page (device pixels at dpi): the picture placed on the page's area above the
// footer, and the footer's lines at the bottom. Returns the placement used.
PicturePlacement PaintPicturePage(QPainter& painter, QRect page, const QImage& picture,
                                  const std::vector<QString>& footer, int dpi);

// The page of PicturePdf inside its margins, in device pixels from the paper's corner.
QRect PicturePdfPage();

// The PDF's bytes of one page holding the picture; the same picture and footer give the same
// text and image (QPdfWriter adds its own date and document ID).
std::string PicturePdf(const QImage& picture, const std::vector<QString>& footer,
                       const QString& title);

// Prints the picture on printer (set up already, by its dialog or by the caller); false when
// the printer could not start.
bool PrintPicture(QPrinter& printer, const QImage& picture, const std::vector<QString>& footer);

// The context menu's printing of the window a host shows, through the program's exports (the
// picture and its provenance). Not owned: host and exporter outlive it.
class ViewPrinting {
public:
    ViewPrinting(ui::Desktop& desktop, HostWindow& host, const ViewExporter& exporter)
        : desktop_(desktop), host_(host), exporter_(exporter) {}

    // Where "Export PDF…" writes: gets the suggested file name (in the folder of the host's
    // last save, which a PDF written becomes) and answers with the path, or
    // an empty text when the user cancels. The default asks with a QFileDialog; tests answer
    // at once.
    using PdfChooser = std::function<QString(const QString& suggestedName)>;
    void SetPdfChooser(PdfChooser chooser) { choosePdf_ = std::move(chooser); }
    // How "Print…" asks for the printer: true to print on it as set up. The default runs a
    // QPrintDialog modally; tests set the printer up themselves (a PDF file) and answer.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void SetPrintDialogRunner(PrintDialogRunner runner) { runDialog_ = std::move(runner); }

    // Each returns whether it was done (false: nothing shown, cancelled, or failed; a file
    // that cannot be written is said in the program's message dialog).
    bool Print();
    bool ExportPdf();
    // The PDF of the window shown, to path (whole or not at all).
    Status SavePdf(const std::string& path) const;

    const ViewExporter& Exporter() const { return exporter_; }

    // The file name suggested: the picture's (ExportFileName) with ".pdf".
    QString SuggestedName() const;

private:
    ui::Desktop& desktop_;
    HostWindow& host_;
    const ViewExporter& exporter_;
    PdfChooser choosePdf_;
    PrintDialogRunner runDialog_;
};

} // namespace kr::qt
