/*
 * Turns a QImage into PNG bytes by one of two routes, chosen by whether a pixel lets anything
 * through, and writes them to disk. WritePicturePng encodes before it goes near the path, so a
 * picture that fails to encode leaves no trace there.
 */
#include "hosts/qt/picture_png.h"

#include "core/atomic_file.h"
#include "core/message_text.h"
#include "platform/png_encoder.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>

namespace kr::qt {

gfx::Surface SurfaceOfImage(const QImage& image) {
    if (image.isNull()) {
        return gfx::Surface();
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    gfx::Surface surface(rgb.width(), rgb.height());
    // A row 5 pixels wide is 15 bytes here but 16 in Qt's image, so copying the whole block at
    // once would shift the rows after the first.
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y) {
        // Qt pads its rows to 32 bits; the surface's rows are packed.
        std::memcpy(surface.Data() + static_cast<std::size_t>(y) * rowBytes, rgb.constScanLine(y),
                    rowBytes);
    }
    return surface;
}

bool IsOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return true;
    }
    // ARGB32 stores one QRgb per pixel, so the rows can be read that way whatever format the
    // picture came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

Result<std::vector<std::uint8_t>> EncodePicturePng(const QImage& image) {
    if (image.isNull()) {
        return Status::Failure("the picture is empty");
    }
    if (IsOpaque(image)) {
        // Dropping the alpha loses nothing here, since IsOpaque found it to be 255 throughout.
        return gfx::EncodePng(SurfaceOfImage(image));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return Status::Failure(
            "the picture could not be encoded as PNG");
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Status WritePicturePng(const QImage& image, const std::string& path) {
    const Result<std::vector<std::uint8_t>> png = EncodePicturePng(image);
    if (!png) {
        return Status::Failure("cannot write " + EscapeForMessage(path) + ": " + png.Message());
    }
    return WriteFileAtomically(path, std::span<const std::uint8_t>(png.Value()));
}

} // namespace kr::qt
