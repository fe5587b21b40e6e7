// A widget that shows one of our surfaces pixel for pixel at a whole-number zoom, and turns
// left-button presses back into the surface's own coordinates.
//
// Zoom is in the widget's logical pixels. The host sets Qt's high-DPI rounding policy so the
// screen's device pixel ratio is a whole number too; a surface pixel is then always a
// square of (ratio x zoom) device pixels and is never smoothed.
#pragma once

#include "platform/surface.h"

#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kr::qt {

// The zoom to use: the one asked for on the command line (1..8), or 1 when none was asked
// for, because the screen's device pixel ratio already enlarges by whole numbers.
int ChooseZoom(int requested);

class SurfaceView : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceView(QWidget* parent = nullptr);

    // The surface shown; not owned. It must stay alive while set: the widget wraps its
    // pixels without copying only for the duration of one paint event.
    void SetSurface(const gfx::Surface* surface);
    const gfx::Surface* Surface() const { return surface_; }

    void SetZoom(int zoom); // clamped to 1..8; resizes the widget to the surface times zoom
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

    // The widget rectangle that shows surface rectangle r.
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
