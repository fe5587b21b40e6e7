// Rect arithmetic and the RGB surface with its PNG export.
#include "platform/surface.h"

#include "core/atomic_file.h"
#include "core/message_text.h"
#include "platform/png_encoder.h"

#include <algorithm>
#include <cstring>

namespace kr::gfx {

// Takes the larger left and top and the smaller right and bottom. Rectangles that do not meet come
// out reversed: x 0..10 against 20..30 gives left 20, right 10. That becomes the all-zero Rect, so
// every empty result compares equal.
Rect Rect::Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    if (r.Empty())
        return {};
    return r;
}

Rect Rect::Union(const Rect& o) const {
    if (Empty())
        return o.Empty() ? Rect{} : o;
    if (o.Empty())
        return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
    // Going through Fill also records the whole surface as known to hold this colour.
    Fill(Bounds(), fill);
}

Color Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

void Surface::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // One write drops the whole record, even if c is the filled colour; an ignored out-of-range
    // write keeps it.
    filled_ = {};
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

void Surface::Fill(const Rect& r, Color c) {
    const Rect f = r.Intersect(Bounds());
    // Nothing was written, so the record of the previous fill still holds.
    if (f.Empty())
        return;
    // The first row pixel by pixel, the others copied from it.
    const std::size_t rowBytes = static_cast<std::size_t>(f.Width()) * 3;
    // Widening y before multiplying keeps the offset from overflowing int on large surfaces.
    std::uint8_t* first = &pixels_[(static_cast<std::size_t>(f.top) * width_ + f.left) * 3];
    for (std::uint8_t* p = first; p != first + rowBytes; p += 3) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    for (int y = f.top + 1; y < f.bottom; ++y)
        std::memcpy(&pixels_[(static_cast<std::size_t>(y) * width_ + f.left) * 3], first, rowBytes);
    // Replaces the earlier record instead of joining it: after a full fill and then a small box,
    // only the box counts as known.
    filled_ = f;
    filledColor_ = c;
}

Status Surface::WritePng(const std::string& path) const {
    // Encoding comes first, so a surface that cannot be encoded, such as an empty one, fails
    // before the file is touched.
    Result<std::vector<std::uint8_t>> png = EncodePng(*this);
    if (!png) {
        return Status::Failure("cannot write " + EscapeForMessage(path) + ": " + png.Message());
    }
    return WriteFileAtomically(path, std::span<const std::uint8_t>(png.Value()));
}

} // namespace kr::gfx
