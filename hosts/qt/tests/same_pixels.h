// Whether two pictures hold the same RGB pixels, compared row by row as 8-bit RGB (a decoded
// PNG also carries its color space, which QImage's == compares as well).
#pragma once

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

} // namespace kr::qt::test
