// Whether two pictures hold the same RGB pixels, compared row by row as 8-bit RGB (a decoded
// PNG also carries its color space, which QImage's == compares as well); and a window's
// surface as such a picture.
#pragma once

#include "platform/window.h"

#include <QImage>
#include <cstring>

namespace kr::qt::test {

inline bool SamePixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size() || x.isNull()) {
        return false;
    }
    for (int row = 0; row < x.height(); ++row) {
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row),
                        static_cast<std::size_t>(x.width()) * 3) != 0) {
            return false;
        }
    }
    return true;
}

// The window's surface as an RGB image, copied byte for byte.
inline QImage Pixels(const ui::Window& window) {
    const gfx::Surface& s = window.Surface();
    return QImage(s.Data(), s.Width(), s.Height(), static_cast<qsizetype>(s.Width()) * 3,
                  QImage::Format_RGB888)
        .copy();
}

} // namespace kr::qt::test
