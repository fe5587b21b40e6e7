#include "platform/png_encoder.h"

#include <png.h>

namespace kr::gfx {

Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface) {
    if (surface.Width() == 0 || surface.Height() == 0) {
        return Status::Failure("the surface is empty");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    // The largest encoding libpng can produce for this image, so one pass always fits.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, surface.Data(),
                                   surface.Width() * 3, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        return Status::Failure(reason);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace kr::gfx
