/*
 * Renders a window's picture and its provenance footer onto one page, either as PDF bytes or on a
 * printer. Both routes end in PaintPicturePage, which takes the footer's height off the page,
 * places the picture in what remains and draws the text below it. The free functions keep no state
 * and work in device pixels, so the dpi handed down must be the paint device's own resolution.
 * ViewPrinting supplies the window shown by the host, asks for a path or printer, and reports the
 * outcome as a bool or Status.
 */
#include "hosts/qt/view_printing.h"

#include "core/atomic_file.h"
#include "core/message_text.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/host_window.h"
#include "platform/dialog_layout.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kr::qt {

// An empty picture returns early with scale 1 and a null target, which also keeps the divisions
// below from dividing by zero.
PicturePlacement PlacePicture(QSize picture, QRect area) {
    PicturePlacement placed;
    if (picture.isEmpty()) {
        return placed;
    }
    // The tighter direction decides: 640 x 480 in an area of 2000 x 1000 gives min(3, 2) = 2, so
    // the target is 1280 x 960, 360 pixels from the left and 20 from the top.
    placed.scale =
        std::max(1, std::min(area.width() / picture.width(), area.height() / picture.height()));
    const QSize size = picture * placed.scale;
    // Whole pixels: the integer division rounds the centre down by at most half a pixel.
    placed.target =
        QRect(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
    return placed;
}

// The order of the fields is kept, and it matters beyond the footer: PicturePdf takes the first
// line as the document's creator.
std::vector<QString> ProvenanceLines(const ExportProvenance& provenance) {
    std::vector<QString> lines;
    for (const auto& [key, value] : ProvenanceFields(provenance)) {
        lines.push_back(QString::fromStdString(key + ": " + value));
    }
    return lines;
}

namespace {

// The footer's font: small, its size in points, so the same on any printer's resolution.
constexpr double kFooterPoints = 7.0;

QFont FooterFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(kFooterPoints);
    font.setStyleStrategy(QFont::PreferNoShaping); // no ligatures: the text reads back
    return font;
}

} // namespace

// For example, at 300 dpi 7 * 1.5 * 300 / 72 = 43.75, which rounds to 44 pixels.
int FooterLineHeight(int dpi) {
    // 1.5 times the font's size, in whole device pixels.
    return static_cast<int>(kFooterPoints * 1.5 * dpi / 72.0 + 0.5);
}

// One line height more than the footer needs is taken off, as a gap between picture and text:
// three lines at 300 dpi take 4 * 44 = 176 pixels. Without a footer there is no gap, and a page
// too low for its footer gives height 0, not a negative one.
QRect PictureArea(QRect page, int footerLines, int dpi) {
    const int footer = footerLines == 0 ? 0 : FooterLineHeight(dpi) * (footerLines + 1);
    return QRect(page.left(), page.top(), page.width(), std::max(0, page.height() - footer));
}

// The outer save and restore give the caller back its clip, hints, font and pen.
PicturePlacement PaintPicturePage(QPainter& painter, QRect page, const QImage& picture,
                                  const std::vector<QString>& footer, int dpi) {
    painter.save();
    painter.setClipRect(page);
    const QRect area = PictureArea(page, static_cast<int>(footer.size()), dpi);
    const PicturePlacement placed = PlacePicture(picture.size(), area);
    // Nearest neighbour: no smoothing, and the image kept whole (no lossy compression).
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.save();
    // A picture too large at scale 1 reaches past the area, so this clip keeps it off the footer.
    // The restore after drawing widens the clip to the page again, without which the footer would
    // be cut away.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawImage(placed.target, picture);
    painter.restore();
    painter.setFont(FooterFont());
    painter.setPen(Qt::black);
    const int lineHeight = FooterLineHeight(dpi);
    // QRect's bottom() is the last row inside the page, hence the + 1: the last line then ends
    // exactly at the page's edge.
    int y = page.bottom() + 1 - lineHeight * static_cast<int>(footer.size());
    for (const QString& line : footer) {
        painter.drawText(QRect(page.left(), y, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    painter.restore();
    return placed;
}

// The paper is the same A4 landscape without margins that PicturePdf sets on its writer; the two
// must stay alike for the margins to come out equal.
QRect PicturePdfPage() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0))
        .fullRectPixels(kPicturePdfDpi)
        .adjusted(kPicturePdfMargin, kPicturePdfMargin, -kPicturePdfMargin, -kPicturePdfMargin);
}

std::string PicturePdf(const QImage& picture, const std::vector<QString>& footer,
                       const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends painter and writer, in that order, before bytes is read: the PDF is
        // complete only once painting has ended. Resolution and layout are set before the painter
        // starts, so that they apply to this page.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPicturePdfDpi);
        writer.setTitle(title);
        writer.setCreator(footer.empty() ? QString() : footer.front());
        // No margins of the writer: the painter's origin is the paper's corner, so that the
        // picture's place is whole device pixels from it.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        PaintPicturePage(painter, PicturePdfPage(), picture, footer, kPicturePdfDpi);
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool PrintPicture(QPrinter& printer, const QImage& picture, const std::vector<QString>& footer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter starts at the printable area's corner.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The rectangle's own corner holds the margins' offset, so only its size is used; keeping the
    // corner would count the margins twice.
    PaintPicturePage(painter, QRect(QPoint(0, 0), page.size()), picture, footer,
                     printer.resolution());
    // Ending the painter can fail too, and that also gives false.
    return painter.end();
}

QString ViewPrinting::SuggestedName() const {
    const ui::Window* shown = host_.Shown();
    if (shown == nullptr) {
        return QStringLiteral("kestrana.pdf");
    }
    QString name = QString::fromStdString(exporter_.SuggestedFileName(*shown, ExportFormat::Png));
    name.chop(4); // ".png"
    return name + QStringLiteral(".pdf");
}

// The PDF is built whole in memory first, so the file is touched only when all its bytes are
// ready.
Status ViewPrinting::SavePdf(const std::string& path) const {
    const ui::Window* shown = host_.Shown();
    if (shown == nullptr) {
        return Status::Failure("there is no window to print");
    }
    const std::string pdf =
        PicturePdf(ToImage(shown->Surface()), ProvenanceLines(exporter_.PictureProvenance(*shown)),
                   QString::fromStdString(shown->Caption()));
    return WriteFileAtomically(path, pdf);
}

// The folder is remembered only after a successful write; a cancelled or failed export leaves the
// last one in place.
bool ViewPrinting::ExportPdf() {
    if (host_.Shown() == nullptr) {
        return false;
    }
    QString suggested = SuggestedName();
    if (const QString folder = host_.LastSaveFolder(); !folder.isEmpty()) {
        suggested = QDir(folder).filePath(suggested);
    }
    const QString path =
        choosePdf_ ? choosePdf_(suggested)
                   : QFileDialog::getSaveFileName(&host_, QStringLiteral("Export PDF"), suggested,
                                                  QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    // Read again because the window may have changed while the file dialog ran. SavePdf asks the
    // host as well, so the PDF shows the window present now, and with none left the failure is
    // returned without a message.
    ui::Window* shown = host_.Shown();
    const Status saved = SavePdf(path.toStdString());
    if (!saved) {
        if (shown != nullptr) {
            desktop_.RunDialog(*shown, ui::MessageDialog("Export PDF", saved.Message()));
        }
        return false;
    }
    host_.RememberSaveFolder(QFileInfo(path).absolutePath());
    return true;
}

bool ViewPrinting::Print() {
    const ui::Window* shown = host_.Shown();
    if (shown == nullptr) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromStdString(shown->Caption()));
    const bool accepted = runDialog_ ? runDialog_(printer, &host_) : [&] {
        QPrintDialog dialog(&printer, &host_);
        return dialog.exec() == QDialog::Accepted;
    }();
    // The window may have changed while the dialog ran.
    if (!accepted || host_.Shown() != shown) {
        return false;
    }
    return PrintPicture(printer, ToImage(shown->Surface()),
                        ProvenanceLines(exporter_.PictureProvenance(*shown)));
}

} // namespace kr::qt
