#include "platform/png_encoder.h"

#include "core/message_text.h"

#include <array>
#include <optional>
#include <png.h>
#include <string_view>

namespace kr::gfx {
namespace {

// A palette of at most 256 colors and every pixel's index into it.
struct Indexed {
    std::vector<std::uint8_t> colormap; // R, G, B a color, in order of first use
    std::vector<std::uint8_t> indices;  // one a pixel, rows top to bottom
};

// The surface as a palette image, or nothing when it has more than 256 colors. The
// program's pictures change color seldom along a row, so the last color found is tried
// first and the palette is searched only where the color changes.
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

// The encoding is chosen for the program's pictures: few colors and large flat areas. As a
// palette image (libpng packs the indices into 4 bits for up to 16 colors) at libpng's
// default compression, the Regression Analyzer's picture is 6,417 bytes written in 1.8 ms,
// where as RGB it was 9,367 bytes in 8.0 ms; libpng's fast setting would halve the time
// again but make the files 15 to 30 % larger. A surface of more than 256 colors is written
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

namespace {

// The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320), over the chunk's
// type and data.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

bool KeywordAllowed(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ' ||
        keyword.find("  ") != std::string_view::npos) {
        return false;
    }
    for (const char c : keyword) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || (b > 0x7E && b < 0xA1)) {
            return false;
        }
    }
    return true;
}

// Whether `text` needs an iTXt chunk (a byte outside ASCII); nothing when it holds a control
// character other than '\n' and fits no chunk.
std::optional<bool> NeedsInternational(std::string_view text) {
    bool international = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\n') || b == 0x7F) {
            return std::nullopt;
        }
        international = international || b > 0x7F;
    }
    return international;
}

// One whole chunk: length, type, data, CRC.
void AppendChunk(std::vector<std::uint8_t>& out, std::string_view type,
                 std::span<const std::uint8_t> data) {
    PutUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutUint32(out, Crc32(std::span<const std::uint8_t>(out).subspan(typeAt)));
}

// The chunk of one text: tEXt is keyword, 0, text; iTXt is keyword, 0, compression flag 0,
// method 0, an empty language tag and an empty translated keyword (each ended by 0), text.
Status AppendText(std::vector<std::uint8_t>& out, const PngText& text) {
    const std::optional<bool> international = NeedsInternational(text.text);
    if (!KeywordAllowed(text.keyword) || !international) {
        return Status::Failure("the PNG text " + QuoteForMessage(text.keyword) +
                               " is not allowed: a keyword is 1..79 printable characters "
                               "without leading, trailing or double spaces, a text has no "
                               "control characters but line feeds");
    }
    std::vector<std::uint8_t> data(text.keyword.begin(), text.keyword.end());
    data.push_back(0);
    if (*international) {
        data.insert(data.end(), {0, 0, 0, 0});
    }
    data.insert(data.end(), text.text.begin(), text.text.end());
    AppendChunk(out, *international ? "iTXt" : "tEXt", data);
    return {};
}

} // namespace

Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface,
                                            std::span<const PngText> texts) {
    Result<std::vector<std::uint8_t>> plain = EncodePng(surface);
    if (!plain) {
        return plain;
    }
    // The signature (8 bytes) and IHDR (length, type, 13 bytes of data, CRC) open every PNG.
    constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
    const std::vector<std::uint8_t>& bytes = plain.Value();
    if (bytes.size() < kAfterHeader) {
        return Status::Failure("the PNG encoding is too short");
    }
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + kAfterHeader);
    for (const PngText& text : texts) {
        if (Status added = AppendText(out, text); !added) {
            return added;
        }
    }
    out.insert(out.end(), bytes.begin() + kAfterHeader, bytes.end());
    return out;
}

} // namespace kr::gfx
