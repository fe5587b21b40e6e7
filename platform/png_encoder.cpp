#include "platform/png_encoder.h"

#include <array>
#include <optional>
#include <png.h>

namespace kr::gfx {
namespace {

// A palette of at most 256 colours and every pixel's index into it.
struct Indexed {
    std::vector<std::uint8_t> colormap; // R, G, B a colour, in order of first use
    std::vector<std::uint8_t> indices;  // one a pixel, rows top to bottom
};

// The surface as a palette image, or nothing when it has more than 256 colours. The
// program's pictures change colour seldom along a row, so the last colour found is tried
// first and the palette is searched only where the colour changes.
std::optional<Indexed> ToPalette(const Surface& surface) {
    constexpr std::size_t kMaxColors = 256;
    const std::size_t pixels = static_cast<std::size_t>(surface.Width()) * surface.Height();
    Indexed out;
    out.indices.resize(pixels);
    out.colormap.reserve(kMaxColors * 3);
    const std::uint8_t* p = surface.Data();
    std::array<std::uint8_t, 3> last{};
    std::uint8_t lastIndex = 0;
    bool any = false;
    for (std::size_t i = 0; i < pixels; ++i, p += 3) {
        if (!any || p[0] != last[0] || p[1] != last[1] || p[2] != last[2]) {
            std::size_t k = 0;
            const std::size_t colors = out.colormap.size() / 3;
            while (k < colors && (out.colormap[3 * k] != p[0] || out.colormap[3 * k + 1] != p[1] ||
                                  out.colormap[3 * k + 2] != p[2]))
                ++k;
            if (k == colors) {
                if (colors == kMaxColors)
                    return std::nullopt;
                out.colormap.insert(out.colormap.end(), p, p + 3);
            }
            last = {p[0], p[1], p[2]};
            lastIndex = static_cast<std::uint8_t>(k);
            any = true;
        }
        out.indices[i] = lastIndex;
    }
    return out;
}

} // namespace

// The encoding is chosen for the program's pictures: few colours and large flat areas. As a
// palette image (libpng packs the indices into 4 bits for up to 16 colours) at libpng's
// default compression, the Regression Analyzer's picture is 6,417 bytes written in 1.8 ms,
// where as RGB it was 9,367 bytes in 8.0 ms; libpng's fast setting would halve the time
// again but make the files 15 to 30 % larger. A surface of more than 256 colours is written
// as RGB. Either way the file decodes to exactly the surface's pixels.
Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface) {
    if (surface.Width() == 0 || surface.Height() == 0) {
        return Status::Failure("the surface is empty");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    const std::optional<Indexed> indexed = ToPalette(surface);
    const void* rows = surface.Data();
    png_int_32 rowStride = surface.Width() * 3;
    const void* colormap = nullptr;
    if (indexed) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(indexed->colormap.size() / 3);
        rows = indexed->indices.data();
        rowStride = surface.Width();
        colormap = indexed->colormap.data();
    } else {
        image.format = PNG_FORMAT_RGB;
    }
    // The largest encoding libpng can produce for this image, so one pass always fits.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, rowStride, colormap)) {
        const std::string reason = image.message;
        png_image_free(&image);
        return Status::Failure(reason);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace kr::gfx
