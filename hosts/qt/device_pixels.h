// Painting in whole device pixels from a widget's paint event, whatever the device pixel
// ratio. Qt paints a widget in logical pixels, which at a fractional ratio (1.5) are not
// whole device pixels, and its widget origin may fall inside a device pixel; a picture of
// our pixels drawn that way is enlarged by the fraction. Drawn after this call, a rectangle
// of whole coordinates covers exactly those device pixels.
#pragma once

#include <QTransform>

class QPainter;

namespace kr::qt {

// The first whole device pixel at or after a device coordinate (a coordinate that is whole
// but for rounding, 28.999999999, stays on its own pixel).
double FirstWholeDevicePixel(double deviceCoordinate);

// Sets the world transform of painter (begun on a widget, its world transform not yet
// changed) so that coordinates are device pixels with the origin on the first whole device
// pixel at or after the widget's origin. Returns the transform from the widget's logical
// pixels to these coordinates. At a whole ratio with the widget on a device pixel, the
// origin is the widget's own.
QTransform PaintInDevicePixels(QPainter& painter);

} // namespace kr::qt
