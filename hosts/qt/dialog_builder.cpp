#include "hosts/qt/dialog_builder.h"

#include "resources/artwork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace kr::qt {
namespace {

QRect ToQRect(const gfx::Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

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
    return ui::WrapText(gfx::Font::System(), text_, width());
}

void GlyphText::paintEvent(QPaintEvent*) {
    const gfx::Font& font = gfx::Font::System();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb ink = palette().color(QPalette::WindowText).rgba();
    int y = 0;
    for (const std::string& line : Lines()) {
        if (y >= height()) {
            break; // clipped at the control's bottom, as the rectangle is the limit
        }
        const int x = centered_ ? std::max(0, (width() - font.TextWidth(line)) / 2) : 0;
        DrawGlyphText(image, x, y, line, ink);
        y += font.CellHeight();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

BlackFrame::BlackFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlackFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0)); // cosmetic: one device pixel
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

HostDialog::HostDialog(QWidget* parent) : QDialog(parent) {}

void HostDialog::reject() {
    done(static_cast<int>(ui::DialogEnd::Cancel));
}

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
void AddMessageIcon(HostDialog& box) {
    constexpr int kIcon = 32; // pixels
    constexpr int kGap = 8;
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
                                        const IconLookup& icons) {
    const bool message = dialog.name == ui::kMessageDialogName;
    const ui::BaseUnits base = ui::DialogBaseUnits(gfx::Font::System());
    auto box = std::make_unique<HostDialog>(parent);
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box->setModal(true);
    box->setWindowTitle(QString::fromStdString(dialog.caption));
    box->setObjectName(QString::fromStdString(dialog.name));
    const gfx::Rect frame =
        ui::DialogRectToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
    box->setFixedSize(frame.Width(), frame.Height());

    QPushButton* defaultButton = nullptr;
    for (const ui::DialogControl& control : dialog.controls) {
        const QRect rect = ToQRect(
            ui::DialogRectToPixels(control.x, control.y, control.width, control.height, base));
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ui::ControlKind::StaticText:
        case ui::ControlKind::CenteredText:
            widget = new GlyphText(message ? WithCapital(control.text) : control.text,
                                   control.kind == ui::ControlKind::CenteredText, box.get());
            widget->setGeometry(rect);
            break;
        case ui::ControlKind::PushButton:
        case ui::ControlKind::DefPushButton: {
            auto* button = new QPushButton(QString::fromStdString(control.text), box.get());
            button->setGeometry(rect);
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
            if (!image.isNull()) {
                label->setPixmap(QPixmap::fromImage(image));
                label->setGeometry(rect.x(), rect.y(), image.width(), image.height());
            } else {
                label->setGeometry(rect);
            }
            label->setObjectName(QString::fromStdString(control.text));
            widget = label;
            break;
        }
        case ui::ControlKind::BlackFrame:
            widget = new BlackFrame(box.get());
            widget->setGeometry(rect);
            break;
        }
        widget->setProperty(kControlIdProperty, control.id);
    }
    if (message) {
        AddMessageIcon(*box);
    }
    if (defaultButton != nullptr) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }
    return box;
}

} // namespace kr::qt
