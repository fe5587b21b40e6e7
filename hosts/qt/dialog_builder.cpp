#include "hosts/qt/dialog_builder.h"

#include "hosts/qt/device_pixels.h"
#include "hosts/qt/zoom.h"
#include "hosts/qt/zoomed_font.h"
#include "resources/artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace kr::qt {
namespace {

// Passes a width and height because QRect's own right() is inclusive: left 10 and width 30 give
// 39, not 40.
QRect ToQRect(const gfx::Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// Where a dialog's controls go at a zoom: our pixels (the template's, converted from dialog
// units) to the widgets' logical pixels, zoom / ratio of them each. Plain (zoom 1 at ratio
// 1, or zoom 2 at ratio 2) changes nothing.
struct Placement {
    int zoom = 1;
    double ratio = 1.0;

    double Scale() const { return LogicalScale(zoom, ratio); }
    bool Plain() const { return Scale() == 1.0; }
    int Logical(int v) const { return Plain() ? v : static_cast<int>(std::lround(v * Scale())); }
    // A control that Qt draws (a push button): its edges at the nearest logical pixels.
    QRect Edges(const QRect& r) const {
        const int left = Logical(r.left());
        const int top = Logical(r.top());
        return {left, top, Logical(r.left() + r.width()) - left,
                Logical(r.top() + r.height()) - top};
    }
    // A control that draws our pixels: large enough to hold them all at the zoom.
    QRect Holding(const QRect& r) const {
        if (Plain()) {
            return r;
        }
        return {Logical(r.left()), Logical(r.top()), LogicalExtent(r.width() * zoom, ratio),
                LogicalExtent(r.height() * zoom, ratio)};
    }
};

} // namespace

// Takes x and y as the top left of the first character cell. Only ink pixels are written, so the
// background stays, and each pixel is checked against the image, so text may start or run outside
// it.
void DrawGlyphText(QImage& image, int x, int y, std::string_view text, QRgb ink) {
    const gfx::Font& font = gfx::Font::System();
    for (const char c : text) {
        const int advance = font.Advance(c);
        for (int gy = 0; gy < font.CellHeight(); ++gy) {
            for (int gx = 0; gx < advance; ++gx) {
                const int px = x + gx;
                const int py = y + gy;
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                    font.Ink(c, gx, gy)) {
                    image.setPixel(px, py, ink);
                }
            }
        }
        x += advance;
    }
}

// The row length is passed because rows are packed: 5 pixels take 15 bytes, where QImage would
// otherwise assume rows padded to 4-byte multiples.
QImage ToImage(const gfx::Surface& surface) {
    // The wrapping image is copied at once, so the result does not depend on surface.
    return QImage(surface.Data(), surface.Width(), surface.Height(),
                  static_cast<qsizetype>(surface.Width()) * 3, QImage::Format_RGB888)
        .copy();
}

QImage IconImage(const res::IconPicture& picture) {
    const int width = picture.pixels.Width();
    const int height = picture.pixels.Height();
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const gfx::Color c = picture.pixels.Pixel(x, y);
            const bool opaque = picture.opaque[static_cast<std::size_t>(y) *
                                                   static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(x)];
            image.setPixel(x, y, opaque ? qRgba(c.r, c.g, c.b, 255) : qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

QImage ResourceIcon(std::string_view name) {
    const res::IconPicture icon = res::LoadIconPicture(name, res::kIconSize);
    return icon.pixels.Width() == 0 ? QImage() : IconImage(icon);
}

GlyphText::GlyphText(std::string text, bool centered, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), centered_(centered) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::vector<std::string> GlyphText::Lines() const {
    return ui::WrapText(gfx::Font::System(), text_, pixels_.isEmpty() ? width() : pixels_.width());
}

void GlyphText::SetZoom(int zoom, QSize pixels) {
    zoom_ = std::max(zoom, 1);
    pixels_ = pixels;
    update();
}

QImage GlyphText::Picture() const {
    const gfx::Font& font = gfx::Font::System();
    const QSize pixels = pixels_.isEmpty() ? size() : pixels_;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb ink = palette().color(QPalette::WindowText).rgba();
    int y = 0;
    for (const std::string& line : Lines()) {
        if (y >= pixels.height()) {
            break; // clipped at the control's bottom, as the rectangle is the limit
        }
        const int x = centered_ ? std::max(0, (pixels.width() - font.TextWidth(line)) / 2) : 0;
        DrawGlyphText(image, x, y, line, ink);
        y += font.CellHeight();
    }
    return image;
}

void GlyphText::paintEvent(QPaintEvent*) {
    const QImage image = Picture();
    QPainter painter(this);
    if (pixels_.isEmpty()) {
        painter.drawImage(0, 0, image);
        return;
    }
    PaintInDevicePixels(painter);
    painter.drawImage(QRect(0, 0, image.width() * zoom_, image.height() * zoom_), image);
}

BlackFrame::BlackFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlackFrame::SetZoom(int zoom, QSize pixels) {
    zoom_ = std::max(zoom, 1);
    pixels_ = pixels;
    update();
}

void BlackFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One of our pixels wide on each edge of the control: one logical pixel (which a screen
    // of ratio 2 shows as 2 device pixels, as it does every other pixel of ours), or at a
    // zoom, zoom device pixels.
    int w = width();
    int h = height();
    int edge = 1;
    if (!pixels_.isEmpty()) {
        PaintInDevicePixels(painter);
        w = pixels_.width() * zoom_;
        h = pixels_.height() * zoom_;
        edge = zoom_;
    }
    for (const QRect& side : {QRect(0, 0, w, edge), QRect(0, h - edge, w, edge),
                              QRect(0, 0, edge, h), QRect(w - edge, 0, edge, h)}) {
        painter.fillRect(side, Qt::black);
    }
}

HostDialog::HostDialog(QWidget* parent) : QDialog(parent) {}

// QDialog calls this on Escape; the override reports DialogEnd::Cancel instead of Qt's own
// Rejected code.
void HostDialog::reject() {
    done(static_cast<int>(ui::DialogEnd::Cancel));
}

// QDialog's version would call reject() and make the close box look like Cancel. A dialog already
// hidden keeps the result it has.
void HostDialog::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        done(static_cast<int>(ui::DialogEnd::CloseBox));
    }
    event->accept();
}

std::string WithCapital(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

namespace {

// The message box's icon: the style's warning icon in a column of its own at the left, the
// other controls moved right by the column's width (the OK button by half of it, so that it
// stays centred) and the box grown to hold the icon's height.
void AddMessageIcon(HostDialog& box, const Placement& place) {
    const int kIcon = place.Logical(32); // our pixels
    const int kGap = place.Logical(8);
    const int column = kGap + kIcon;
    for (QWidget* child : box.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool button = qobject_cast<QPushButton*>(child) != nullptr;
        child->move(child->x() + (button ? column / 2 : column), child->y());
    }
    auto* icon = new QLabel(&box);
    icon->setObjectName(QStringLiteral("message-icon"));
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIcon, kIcon));
    icon->setGeometry(kGap, kGap, kIcon, kIcon);
    box.setFixedSize(box.width() + column, std::max(box.height(), kGap + kIcon + kGap));
}

} // namespace

std::unique_ptr<HostDialog> BuildDialog(const ui::DialogTemplate& dialog, QWidget* parent,
                                        const IconLookup& icons, int zoom) {
    const bool message = dialog.name == ui::kMessageDialogName;
    const ui::BaseUnits base = ui::DialogBaseUnits(gfx::Font::System());
    auto box = std::make_unique<HostDialog>(parent);
    const Placement place{std::max(zoom, 1), box->devicePixelRatioF()};
    ZoomFont(*box, place.zoom); // the buttons' texts
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box->setModal(true);
    box->setWindowTitle(QString::fromStdString(dialog.caption));
    box->setObjectName(QString::fromStdString(dialog.name));
    const gfx::Rect frame =
        ui::DialogRectToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
    box->setFixedSize(place.Holding(QRect(0, 0, frame.Width(), frame.Height())).size());

    QPushButton* defaultButton = nullptr;
    for (const ui::DialogControl& control : dialog.controls) {
        const QRect rect = ToQRect(
            ui::DialogRectToPixels(control.x, control.y, control.width, control.height, base));
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ui::ControlKind::StaticText:
        case ui::ControlKind::CenteredText: {
            auto* text = new GlyphText(message ? WithCapital(control.text) : control.text,
                                       control.kind == ui::ControlKind::CenteredText, box.get());
            text->setGeometry(place.Holding(rect));
            if (!place.Plain()) {
                text->SetZoom(place.zoom, rect.size());
            }
            widget = text;
            break;
        }
        case ui::ControlKind::PushButton:
        case ui::ControlKind::DefPushButton: {
            auto* button = new QPushButton(QString::fromStdString(control.text), box.get());
            button->setGeometry(place.Edges(rect));
            button->setAutoDefault(false);
            if (control.kind == ui::ControlKind::DefPushButton || control.id == 1) {
                if (defaultButton == nullptr) {
                    defaultButton = button;
                }
            }
            const ui::DialogEnd end = control.id == 2 ? ui::DialogEnd::Cancel : ui::DialogEnd::Ok;
            HostDialog* target = box.get();
            QObject::connect(button, &QPushButton::clicked, target,
                             [target, end] { target->done(static_cast<int>(end)); });
            widget = button;
            break;
        }
        case ui::ControlKind::Icon: {
            // An icon is shown at its natural size with its top-left at the control's.
            auto* label = new QLabel(box.get());
            const QImage image = icons ? icons(control.text) : QImage();
            if (!image.isNull() && place.zoom == 1 && place.ratio == 1.0) {
                label->setPixmap(QPixmap::fromImage(image));
                label->setGeometry(rect.x(), rect.y(), image.width(), image.height());
            } else if (!image.isNull()) {
                // Each of the icon's pixels a block of zoom x zoom device pixels. (A label
                // would enlarge a picture of ratio 1 smoothly on a screen of ratio 2.)
                QImage zoomed = image.scaled(image.size() * place.zoom, Qt::IgnoreAspectRatio,
                                             Qt::FastTransformation);
                zoomed.setDevicePixelRatio(place.ratio);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setPixmap(QPixmap::fromImage(zoomed));
                label->setGeometry(place.Holding(QRect(rect.topLeft(), image.size())));
            } else {
                label->setGeometry(place.Edges(rect));
            }
            label->setObjectName(QString::fromStdString(control.text));
            widget = label;
            break;
        }
        case ui::ControlKind::BlackFrame: {
            auto* frameControl = new BlackFrame(box.get());
            frameControl->setGeometry(place.Holding(rect));
            if (!place.Plain()) {
                frameControl->SetZoom(place.zoom, rect.size());
            }
            widget = frameControl;
            break;
        }
        }
        widget->setProperty(kControlIdProperty, control.id);
    }
    if (message) {
        AddMessageIcon(*box, place);
    }
    if (defaultButton != nullptr) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }
    return box;
}

} // namespace kr::qt
