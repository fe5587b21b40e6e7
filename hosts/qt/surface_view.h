// A widget that shows one of our surfaces pixel for pixel at a whole-number zoom, and turns
// left-button presses back into the surface's own coordinates.
//
// Zoom is in device pixels (hosts/qt/zoom.h): a surface pixel is a square of zoom x zoom
// device pixels, never smoothed, at any device pixel ratio. The view paints in device pixels
// itself: at a fractional ratio (QT_SCALE_FACTOR=1.5, say) Qt would otherwise enlarge its
// logical pixels by 1.5 and make some surface pixels one device pixel wider than others.
// There, the surface starts on the first whole device pixel at or after the widget's origin,
// and the widget is up to a device pixel larger than the surface, shown in the class brush.
#pragma once

#include "hosts/qt/zoom.h"
#include "platform/surface.h"

#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kr::qt {

class SurfaceView : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceView(QWidget* parent = nullptr);

    // The surface shown; not owned. It must stay alive while set: the widget wraps its
    // pixels without copying only for the duration of one paint event.
    void SetSurface(const gfx::Surface* surface);
    const gfx::Surface* Surface() const { return surface_; }

    // Device pixels per surface pixel, clamped to 1..kMaxZoom times the screen's zoom;
    // resizes the widget to hold the surface at that zoom.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // Called with the surface pixel under a left-button press inside the surface.
    void SetPressHandler(std::function<void(gfx::Point)> handler) { onPress_ = std::move(handler); }

    // Asked for the words at the surface pixel under the resting mouse (Qt's tooltip event);
    // an empty text shows none.
    // The view tracks the mouse for it and asks after the mouse has rested 700 ms.
    void SetHoverHandler(std::function<QString(gfx::Point)> handler);

    // Called at the end of every paint event (the start-up benchmark waits for the first).
    void SetPaintedHandler(std::function<void()> handler) { onPainted_ = std::move(handler); }

    // Repaints the widget area that shows the surface rectangle r (surface pixels).
    void InvalidateSurfaceRect(const gfx::Rect& r);

    // The widget rectangle (logical pixels) that shows surface rectangle r; at a fractional
    // device pixel ratio, the smallest one that covers it.
    QRect WidgetRect(const gfx::Rect& r) const;
    // The surface pixel shown at widget position p (logical pixels), truncated toward the
    // top-left; may lie outside the surface.
    gfx::Point SurfacePoint(QPointF p) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PaintSurface(QPainter& painter, const QRegion& region);
    // How far (device pixels, 0 <= d < 1) the surface's first pixel lies right of and below
    // the widget's origin in its window: the fraction a fractional ratio leaves.
    QPointF DeviceShift() const;

    const gfx::Surface* surface_ = nullptr;
    int zoom_ = 1;
    std::function<void(gfx::Point)> onPress_;
    std::function<void()> onPainted_;
    std::function<QString(gfx::Point)> onHover_;
    // The mouse's rest, seen by the view itself: Qt sends its tooltip event only to an
    // active window, which a window manager may not make of ours.
    QTimer* rest_ = nullptr;
    QPoint restAt_;
};

} // namespace kr::qt
