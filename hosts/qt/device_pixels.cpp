#include "hosts/qt/device_pixels.h"

#include <QPainter>
#include <QPointF>
#include <cmath>

namespace kr::qt {

double FirstWholeDevicePixel(double deviceCoordinate) {
    return std::ceil(deviceCoordinate - 1e-6);
}

QTransform PaintInDevicePixels(QPainter& painter) {
    // Qt's own transform (the widget's offset in the window times the ratio) is the
    // authority: it is what a grab or the window's backing store paints with.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner = toDevice.map(QPointF(0.0, 0.0));
    const QPointF origin(FirstWholeDevicePixel(corner.x()), FirstWholeDevicePixel(corner.y()));
    painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) *
                              toDevice.inverted());
    return toDevice * QTransform::fromTranslate(-origin.x(), -origin.y());
}

} // namespace kr::qt
