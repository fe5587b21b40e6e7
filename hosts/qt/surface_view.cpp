#include "hosts/qt/surface_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "hosts/qt/device_pixels.h"
#include "hosts/qt/zoom.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kr::qt {
namespace {

const QColor kBackgroundColor(gfx::kLightGray.r, gfx::kLightGray.g, gfx::kLightGray.b);

} // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted in paintEvent; Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void SurfaceView::SetSurface(const gfx::Surface* surface) {
    surface_ = surface;
    resize(sizeHint());
    // A new surface of the same size causes no resize, so the repaint has to be asked for.
    update();
}

void SurfaceView::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, kMaxZoom * ScreenZoom(devicePixelRatioF()));
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize SurfaceView::sizeHint() const {
    if (surface_ == nullptr) {
        return {0, 0};
    }
    const double ratio = devicePixelRatioF();
    return {LogicalExtent(surface_->Width() * zoom_, ratio),
            LogicalExtent(surface_->Height() * zoom_, ratio)};
}

QPointF SurfaceView::DeviceShift() const {
    const double ratio = devicePixelRatioF();
    if (WholeRatio(ratio)) {
        return {0.0, 0.0};
    }
    // As PaintInDevicePixels places the surface, from the widget's place in its window.
    const QPointF origin = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    return {FirstWholeDevicePixel(origin.x()) - origin.x(),
            FirstWholeDevicePixel(origin.y()) - origin.y()};
}

QRect SurfaceView::WidgetRect(const gfx::Rect& r) const {
    const double ratio = devicePixelRatioF();
    if (WholeRatio(ratio) && zoom_ % static_cast<int>(ratio) == 0) {
        const int scale = zoom_ / static_cast<int>(ratio); // logical pixels per surface pixel
        return {r.left * scale, r.top * scale, r.Width() * scale, r.Height() * scale};
    }
    const QPointF shift = DeviceShift();
    const int left = static_cast<int>(std::floor((shift.x() + r.left * zoom_) / ratio));
    const int top = static_cast<int>(std::floor((shift.y() + r.top * zoom_) / ratio));
    const int right = static_cast<int>(std::ceil((shift.x() + r.right * zoom_) / ratio));
    const int bottom = static_cast<int>(std::ceil((shift.y() + r.bottom * zoom_) / ratio));
    return {left, top, right - left, bottom - top};
}

gfx::Point SurfaceView::SurfacePoint(QPointF p) const {
    const double ratio = devicePixelRatioF();
    const QPointF shift = DeviceShift();
    // floor, not truncation: a press just left of the widget must not land on column 0.
    const double x = std::floor((p.x() * ratio - shift.x()) / zoom_);
    const double y = std::floor((p.y() * ratio - shift.y()) / zoom_);
    auto clampToInt = [](double v) {
        return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); // guards inf and huge values
    };
    if (std::isnan(x) || std::isnan(y)) {
        return {-1, -1};
    }
    return {clampToInt(x), clampToInt(y)};
}

void SurfaceView::InvalidateSurfaceRect(const gfx::Rect& r) {
    if (r.Empty()) {
        return;
    }
    // At a fractional ratio the painter's origin may differ by a fraction from the one
    // DeviceShift assumes (a grab paints the widget at its own origin): a logical pixel more
    // on each side covers both.
    const int margin = WholeRatio(devicePixelRatioF()) ? 0 : 1;
    update(WidgetRect(r).adjusted(-margin, -margin, margin, margin));
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (surface_ == nullptr || surface_->Width() == 0 || surface_->Height() == 0) {
        painter.fillRect(event->rect(), kBackgroundColor);
        return;
    }
    PaintSurface(painter, event->region());
    painter.end();
    if (onPainted_) {
        onPainted_();
    }
}

void SurfaceView::PaintSurface(QPainter& painter, const QRegion& region) {
    // The painter works in device pixels from here on, its origin on the surface's first
    // pixel. (At a whole ratio that is the widget's origin, and the painting is the plain
    // enlargement it always was.)
    const QTransform toOurs = PaintInDevicePixels(painter);
    // Where the widget's origin falls inside a device pixel, that pixel's part left of or
    // above the surface is the widget's too.
    const int margin = toOurs.map(QPointF(0.0, 0.0)) == QPointF(0.0, 0.0) ? 0 : 1;

    // Wraps the surface's rows without copying; lives only for this paint.
    const QImage image(surface_->Data(), surface_->Width(), surface_->Height(),
                       static_cast<qsizetype>(surface_->Width()) * 3, QImage::Format_RGB888);
    const QRect shown(0, 0, surface_->Width() * zoom_, surface_->Height() * zoom_);
    for (const QRect& logical : region) {
        // The damaged part in our device pixels, widened to whole ones.
        const QRect damaged = toOurs.mapRect(QRectF(logical)).toAlignedRect();
        const QRect part = damaged.intersected(shown);
        if (!part.isEmpty()) {
            // Whole surface pixels covering the damaged part.
            const int left = part.left() / zoom_;
            const int top = part.top() / zoom_;
            const int right = (part.right() + zoom_) / zoom_; // exclusive
            const int bottom = (part.bottom() + zoom_) / zoom_;
            const QRect source(left, top, right - left, bottom - top);
            const QRect target(left * zoom_, top * zoom_, source.width() * zoom_,
                               source.height() * zoom_);
            painter.drawImage(target, image, source);
        }
        // Anything outside the surface (a widget larger than it, the fraction of a device
        // pixel before it) shows the class brush; the paint's clip keeps it to the widget.
        for (const QRect& rest : QRegion(damaged.adjusted(-margin, -margin, 0, 0)).subtracted(shown)) {
            painter.fillRect(rest, kBackgroundColor);
        }
    }
}

void SurfaceView::SetHoverHandler(std::function<QString(gfx::Point)> handler) {
    onHover_ = std::move(handler);
    setMouseTracking(static_cast<bool>(onHover_));
    if (rest_ == nullptr) {
        rest_ = new QTimer(this);
        rest_->setSingleShot(true);
        rest_->setInterval(700);
        connect(rest_, &QTimer::timeout, this, [this] {
            if (!onHover_ || surface_ == nullptr || !underMouse() ||
                QApplication::activePopupWidget() != nullptr) { // a menu is open over it
                return;
            }
            const gfx::Point p = SurfacePoint(restAt_);
            const QString text = surface_->Bounds().Contains(p.x, p.y) ? onHover_(p) : QString();
            if (text.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(mapToGlobal(restAt_), text, this);
            }
        });
    }
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
    if (rest_ != nullptr && onHover_) {
        restAt_ = event->position().toPoint();
        rest_->start();
    }
    QWidget::mouseMoveEvent(event);
}

bool SurfaceView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !onHover_ || surface_ == nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const gfx::Point p = SurfacePoint(help->pos());
    const QString text = surface_->Bounds().Contains(p.x, p.y) ? onHover_(p) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
    // A press of any button starts something else (a click, a context menu): the words of
    // the resting mouse go, and a rest already counting shows nothing.
    if (rest_ != nullptr) {
        rest_->stop();
    }
    QToolTip::hideText();
    if (event->button() != Qt::LeftButton || surface_ == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    const gfx::Point p = SurfacePoint(event->position());
    if (surface_->Bounds().Contains(p.x, p.y) && onPress_) {
        onPress_(p);
    }
    event->accept();
}

} // namespace kr::qt
