// Reading back the PNG files the program writes, with libpng's own reader (which checks
// every chunk's CRC): the decoded pixels as a surface, and the text chunks.
#pragma once

#include "platform/surface.h"

#include <cstring>
#include <optional>
#include <png.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kr::testing {

// The pixels of a PNG as 8-bit RGB, whatever its color type; nothing when libpng refuses it.
inline std::optional<gfx::Surface> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    gfx::Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, surface.Data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return surface;
}

inline std::optional<gfx::Surface> DecodePng(const std::string& bytes) {
    return DecodePng(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Every tEXt, zTXt and iTXt text in file order as (keyword, text); nothing when libpng
// reports an error (a damaged chunk among them).
inline std::optional<std::vector<std::pair<std::string, std::string>>>
PngTexts(const std::string& bytes) {
    struct Reader {
        const std::string* bytes;
        std::size_t at = 0;
    } reader{&bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::optional<std::vector<std::pair<std::string, std::string>>> texts;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
            auto* r = static_cast<Reader*>(png_get_io_ptr(p));
            if (r->at + n > r->bytes->size()) {
                png_error(p, "read past the end");
            }
            std::memcpy(out, r->bytes->data() + r->at, n);
            r->at += n;
        });
        // An ancillary chunk with a bad CRC is an error here, not a warning to skip it.
        png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        png_read_info(png, info);
        png_textp text = nullptr;
        int count = 0;
        png_get_text(png, info, &text, &count);
        texts.emplace();
        for (int i = 0; i < count; ++i) {
            texts->emplace_back(text[i].key, std::string(text[i].text, text[i].compression > 0
                                                                           ? text[i].itxt_length
                                                                           : text[i].text_length));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return texts;
}

} // namespace kr::testing
