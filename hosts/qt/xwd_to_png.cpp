// kr_xwd_to_png IN.xwd OUT.png: converts an X window dump, as written by xwd(1), into a PNG.
// Used by the Xvfb smoke script, where no image converter is installed. Reads version-7
// dumps in ZPixmap format: true-color pixels of 16, 24 or 32 bits (any byte order, color
// masks as given in the header) and 8-bit pixels through the dump's color map. The file is
// untrusted: every size is checked against the bytes actually present. The picture goes
// through the program's own PNG encoder (a palette image when it has at most 256 colors),
// written into place atomically.
#include "platform/surface.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Header {
    std::uint32_t headerSize, fileVersion, format, depth, width, height, xoffset, byteOrder,
        bitmapUnit, bitOrder, bitmapPad, bitsPerPixel, bytesPerLine, visualClass, redMask,
        greenMask, blueMask, bitsPerRgb, colormapEntries, ncolors;
};
constexpr std::size_t kHeaderWords = 25; // the fixed part of a version-7 header

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The component selected by mask, scaled to 0..255.
std::uint8_t Component(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255u + max / 2) / max);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "kr_xwd_to_png: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kr_xwd_to_png IN.xwd OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        return Fail(std::string("cannot open '") + argv[1] + "'");
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (data.size() < kHeaderWords * 4) {
        return Fail("file too short for an xwd header");
    }
    std::uint32_t w[kHeaderWords];
    for (std::size_t i = 0; i < kHeaderWords; ++i) {
        w[i] = BigEndian32(&data[i * 4]);
    }
    const Header h{w[0],  w[1],  w[2],  w[3],  w[4],  w[5],  w[6],  w[7],  w[8],  w[9],
                   w[10], w[11], w[12], w[13], w[14], w[15], w[16], w[17], w[18], w[19]};
    if (h.fileVersion != 7 || h.format != 2) {
        return Fail("not a version-7 ZPixmap dump");
    }
    if (h.width == 0 || h.height == 0 || h.width > 32768 || h.height > 32768) {
        return Fail("unreasonable image size");
    }
    const std::uint32_t bpp = h.bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return Fail("unsupported bits per pixel: " + std::to_string(bpp));
    }
    const std::uint64_t colormapBytes = std::uint64_t{h.ncolors} * 12;
    const std::uint64_t pixelsAt = std::uint64_t{h.headerSize} + colormapBytes;
    const std::uint64_t rowBytes = std::uint64_t{h.width} * (bpp / 8);
    if (h.headerSize < kHeaderWords * 4 || h.bytesPerLine < rowBytes ||
        pixelsAt + std::uint64_t{h.bytesPerLine} * h.height > data.size()) {
        return Fail("sizes in the header do not match the file");
    }
    // Color map entries: pixel (4), red, green, blue (2 each, big-endian), flags, pad.
    std::vector<kr::gfx::Color> colormap(256, kr::gfx::Color{0, 0, 0});
    for (std::uint32_t i = 0; i < h.ncolors; ++i) {
        const unsigned char* e = &data[h.headerSize + std::size_t{i} * 12];
        const std::uint32_t pixel = BigEndian32(e);
        if (pixel < colormap.size()) {
            colormap[pixel] = {e[4], e[6], e[8]}; // high bytes of the 16-bit values
        }
    }

    kr::gfx::Surface image(static_cast<int>(h.width), static_cast<int>(h.height));
    const std::size_t bytes = bpp / 8;
    for (std::uint32_t y = 0; y < h.height; ++y) {
        const unsigned char* row = &data[pixelsAt + std::uint64_t{y} * h.bytesPerLine];
        for (std::uint32_t x = 0; x < h.width; ++x) {
            const unsigned char* p = row + std::size_t{x} * bytes;
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < bytes; ++b) {
                const std::size_t at = h.byteOrder == 0 ? bytes - 1 - b : b; // 0: LSB first
                pixel = (pixel << 8) | p[at];
            }
            const kr::gfx::Color color =
                bpp == 8 ? colormap[pixel & 0xFF]
                         : kr::gfx::Color{Component(pixel, h.redMask), Component(pixel, h.greenMask),
                                          Component(pixel, h.blueMask)};
            image.SetPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
    if (const kr::Status written = image.WritePng(argv[2]); !written) {
        return Fail(written.Message());
    }
    return 0;
}
