// Pictures Qt makes (the grab of a window or a dialog) written as PNG. A picture whose every
// pixel is opaque, as a window's always is, goes through the program's own encoder
// (platform/png_encoder.h: a palette image when it has at most 256 colors, else RGB), like
// every picture of a view; one with transparency keeps Qt's writer, which has an alpha
// channel.
#pragma once

#include "core/status.h"
#include "platform/surface.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace kr::qt {

// The picture's pixels as 8-bit RGB (any alpha dropped); an empty surface for a null image.
gfx::Surface SurfaceOfImage(const QImage& image);

// Whether every pixel of the picture is fully opaque (always so for a format without alpha).
bool IsOpaque(const QImage& image);

// The picture as the bytes of a PNG file, as described above. A failure: a null image, or
// one neither encoder takes, with the reason.
Result<std::vector<std::uint8_t>> EncodePicturePng(const QImage& image);

// EncodePicturePng written to path with WriteFileAtomically (core/atomic_file.h). A failure
// names the path and the reason; whatever was at path is left as it was.
Status WritePicturePng(const QImage& image, const std::string& path);

} // namespace kr::qt
