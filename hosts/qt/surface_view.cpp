#include "hosts/qt/surface_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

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

int ChooseZoom(int requested) {
    return requested >= 1 ? std::min(requested, kMaxZoom) : 1;
}

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted in paintEvent; Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void SurfaceView::SetSurface(const gfx::Surface* surface) {
    surface_ = surface;
    resize(sizeHint());
    update();
}

void SurfaceView::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize SurfaceView::sizeHint() const {
    if (surface_ == nullptr) {
        return {0, 0};
    }
    return {surface_->Width() * zoom_, surface_->Height() * zoom_};
}

QRect SurfaceView::WidgetRect(const gfx::Rect& r) const {
    return {r.left * zoom_, r.top * zoom_, r.Width() * zoom_, r.Height() * zoom_};
}

gfx::Point SurfaceView::SurfacePoint(QPointF p) const {
    // floor, not truncation: a press just left of the widget must not land on column 0.
    const double x = std::floor(p.x() / zoom_);
    const double y = std::floor(p.y() / zoom_);
    auto clampToInt = [](double v) {
        return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); // guards inf and huge values
    };
    if (std::isnan(x) || std::isnan(y)) {
        return {-1, -1};
    }
    return {clampToInt(x), clampToInt(y)};
}

void SurfaceView::InvalidateSurfaceRect(const gfx::Rect& r) {
    if (!r.Empty()) {
        update(WidgetRect(r));
    }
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
    // Wraps the surface's rows without copying; lives only for this paint.
    const QImage image(surface_->Data(), surface_->Width(), surface_->Height(),
                       static_cast<qsizetype>(surface_->Width()) * 3, QImage::Format_RGB888);
    const QRect shown(0, 0, surface_->Width() * zoom_, surface_->Height() * zoom_);
    for (const QRect& damaged : region) {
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
        // Anything outside the surface (a widget larger than it) shows the class brush.
        for (const QRect& rest : QRegion(damaged).subtracted(shown)) {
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
