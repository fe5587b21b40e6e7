// The device context: state, recording and the rasterizer for lines, rectangles, text and
// block copies. The pixel rules are written down once, in device_context.h.
//
// All coordinate arithmetic is done in 64 bits, so that a call with coordinates anywhere in
// the int range neither overflows nor writes outside the clip; lines are clipped along
// their major axis before they are stepped, so a line from far outside costs no more than
// its visible part.
#include "platform/device_context.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace kr::gfx {
namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;

// Pens wider than this are drawn this wide: no layout needs more, and it keeps every
// offset far from overflow.
constexpr int kMaxPenWidth = 1024;
// The dot pattern of a dotted pen of width 1: kDotOn pixels on, then off up to kDotPeriod.
constexpr i64 kDotOn = 3;
constexpr i64 kDotPeriod = 6;

int SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<i64>(
        static_cast<i64>(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int PenWidth(const Pen& pen) {
    return std::clamp(pen.width, 1, kMaxPenWidth);
}
bool DrawsDots(const Pen& pen) {
    return pen.style == PenStyle::Dot && pen.width <= 1;
}

// Writes into a surface, never outside the clip.
struct Raster {
    Surface& surface;
    Rect clip; // inside the surface's bounds

    // Fills x in [l, r), y in [t, b) as far as it lies in the clip.
    void Fill(i64 l, i64 t, i64 r, i64 b, Color c) const {
        l = std::max<i64>(l, clip.left);
        t = std::max<i64>(t, clip.top);
        r = std::min<i64>(r, clip.right);
        b = std::min<i64>(b, clip.bottom);
        if (l >= r || t >= b)
            return;
        surface.Fill(
            {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)},
            c);
    }

    void Plot(i64 x, i64 y, Color c) const {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            surface.SetPixel(static_cast<int>(x), static_cast<int>(y), c);
    }
};

// How a line is painted: pen colour and width, dots, and what fills the gaps.
struct Stroke {
    Color color;
    int width = 1;       // 1..kMaxPenWidth
    bool dotted = false; // only with width 1
    bool paintGaps = false;
    Color gapColor;
    i64 phase = 0; // dot pattern position of the first pixel
};

Stroke StrokeOf(const Pen& pen, Color bk, BkMode mode) {
    Stroke s;
    s.color = pen.color;
    s.width = PenWidth(pen);
    s.dotted = DrawsDots(pen);
    s.paintGaps = mode == BkMode::Opaque;
    s.gapColor = bk;
    return s;
}

// Draws the line from (x1, y1) towards (x2, y2), end point excluded, by the rules in
// device_context.h. Pixel i of the path (i = 0 at the start) lies i steps along the major axis;
// its offset across is round(i * dMinor / dMajor), ties away from the start, kept as an
// exact quotient and remainder so no error term can overflow.
void RasterLine(const Raster& r, i64 x1, i64 y1, i64 x2, i64 y2, const Stroke& s) {
    if (x1 == x2 && y1 == y2)
        return;
    const i64 lo = -(s.width - 1) / 2;
    const i64 hi = s.width / 2;
    if (s.width > 1)
        r.Fill(x1 + lo, y1 + lo, x1 + hi + 1, y1 + hi + 1, s.color); // square start cap

    const bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
    const i64 m1 = xMajor ? x1 : y1;
    const i64 m2 = xMajor ? x2 : y2;
    const i64 n1 = xMajor ? y1 : x1;
    const i64 n2 = xMajor ? y2 : x2;
    const i64 majorStep = m2 > m1 ? 1 : -1;
    const i64 minorStep = n2 >= n1 ? 1 : -1;
    const u64 length = static_cast<u64>(m2 > m1 ? m2 - m1 : m1 - m2); // steps, >= 1
    const u64 rise = static_cast<u64>(n2 >= n1 ? n2 - n1 : n1 - n2);  // <= length

    // The steps whose major coordinate lies inside the clip.
    const i64 clipLo = xMajor ? r.clip.left : r.clip.top;
    const i64 clipHi = xMajor ? r.clip.right : r.clip.bottom; // exclusive
    i64 first = majorStep > 0 ? clipLo - m1 : m1 - clipHi + 1;
    i64 last = majorStep > 0 ? clipHi - m1 : m1 - clipLo + 1; // exclusive
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, static_cast<i64>(length));
    if (first >= last)
        return;

    auto paint = [&](i64 major, i64 minor, Color c) {
        if (s.width == 1) {
            if (xMajor)
                r.Plot(major, minor, c);
            else
                r.Plot(minor, major, c);
        } else if (xMajor) {
            r.Fill(major, minor + lo, major + 1, minor + hi + 1, c);
        } else {
            r.Fill(minor + lo, major, minor + hi + 1, major + 1, c);
        }
    };

    if (rise == 0 && !s.dotted) { // horizontal or vertical: one block
        const i64 a = majorStep > 0 ? m1 + first : m1 - (last - 1);
        const i64 b = majorStep > 0 ? m1 + last : m1 - first + 1;
        if (xMajor)
            r.Fill(a, n1 + lo, b, n1 + hi + 1, s.color);
        else
            r.Fill(n1 + lo, a, n1 + hi + 1, b, s.color);
        return;
    }

    // i * rise < 2^64 as both are below 2^32.
    const u64 product = static_cast<u64>(first) * rise;
    u64 quotient = product / length;
    u64 remainder = product % length;
    for (i64 i = first; i < last; ++i) {
        const u64 offset = quotient + (2 * remainder >= length ? 1 : 0);
        const i64 major = m1 + majorStep * i;
        const i64 minor = n1 + minorStep * static_cast<i64>(offset);
        const bool on = !s.dotted || (i + s.phase) % kDotPeriod < kDotOn;
        if (on)
            paint(major, minor, s.color);
        else if (s.paintGaps)
            paint(major, minor, s.gapColor);
        remainder += rise;
        if (remainder >= length) {
            remainder -= length;
            ++quotient;
        }
    }
}

} // namespace

const char* CallName(DrawEntry::Call call) {
    switch (call) {
    case DrawEntry::Call::MoveTo:
        return "MoveTo";
    case DrawEntry::Call::LineTo:
        return "LineTo";
    case DrawEntry::Call::Rectangle:
        return "Rectangle";
    case DrawEntry::Call::TextOut:
        return "TextOut";
    case DrawEntry::Call::BitBlt:
        return "BitBlt";
    case DrawEntry::Call::FillRect:
        return "FillRect";
    }
    return "?";
}

DeviceContext::DeviceContext(Surface& surface, Rect clip, Recorder* recorder)
    : surface_(&surface), clip_(clip.Intersect(surface.Bounds())), recorder_(recorder) {}

Pen DeviceContext::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}
Brush DeviceContext::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}
Color DeviceContext::SetTextColor(Color c) {
    return std::exchange(textColor_, c);
}
Color DeviceContext::SetBkColor(Color c) {
    return std::exchange(bkColor_, c);
}
BkMode DeviceContext::SetBkMode(BkMode mode) {
    return std::exchange(bkMode_, mode);
}

void DeviceContext::Record(DrawEntry entry) {
    if (!recorder_)
        return;
    entry.clip = clip_;
    recorder_->Record(entry);
}

void DeviceContext::MoveTo(int x, int y) {
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::MoveTo;
        e.p1 = {x, y};
        Record(std::move(e));
    }
    position_ = {x, y};
}

void DeviceContext::LineTo(int x, int y) {
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::LineTo;
        e.p1 = position_;
        e.p2 = {x, y};
        e.pen = pen_;
        e.bkColor = bkColor_;
        e.bkMode = bkMode_;
        Record(std::move(e));
    }
    const Raster r{*surface_, clip_};
    RasterLine(r, position_.x, position_.y, x, y, StrokeOf(pen_, bkColor_, bkMode_));
    position_ = {x, y};
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::Rectangle;
        e.rect = {left, top, right, bottom};
        e.pen = pen_;
        e.brush = brush_;
        Record(std::move(e));
    }
    i64 l = std::min(left, right), r = std::max(left, right);
    i64 t = std::min(top, bottom), b = std::max(top, bottom);
    if (l == r || t == b)
        return;
    const Raster raster{*surface_, clip_};
    raster.Fill(l, t, r, b, brush_.color);

    const Stroke s = StrokeOf(pen_, bkColor_, bkMode_);
    const i64 xr = r - 1; // the outline's right and bottom pixels
    const i64 yb = b - 1;
    if (s.dotted && l < xr && t < yb) {
        // Around the outline clockwise from the top-left corner, the pattern running on.
        Stroke side = s;
        RasterLine(raster, l, t, xr, t, side);
        side.phase += xr - l;
        RasterLine(raster, xr, t, xr, yb, side);
        side.phase += yb - t;
        RasterLine(raster, xr, yb, l, yb, side);
        side.phase += xr - l;
        RasterLine(raster, l, yb, l, t, side);
        return;
    }
    // Solid outline (a one-pixel-wide or -high rectangle is all outline): four bands
    // centred on the outline pixels, meeting in square corners.
    const i64 lo = -(s.width - 1) / 2;
    const i64 hi = s.width / 2;
    raster.Fill(l + lo, t + lo, xr + hi + 1, t + hi + 1, s.color);
    raster.Fill(l + lo, yb + lo, xr + hi + 1, yb + hi + 1, s.color);
    raster.Fill(l + lo, t + lo, l + hi + 1, yb + hi + 1, s.color);
    raster.Fill(xr + lo, t + lo, xr + hi + 1, yb + hi + 1, s.color);
}

void DeviceContext::TextOut(int x, int y, std::string_view text, int count) {
    const std::string_view drawn =
        text.substr(0, static_cast<std::size_t>(std::clamp<i64>(count, 0, text.size())));
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::TextOut;
        e.p1 = {x, y};
        e.text = std::string(drawn);
        e.textColor = textColor_;
        e.bkColor = bkColor_;
        e.bkMode = bkMode_;
        Record(std::move(e));
    }
    const Raster r{*surface_, clip_};
    const Font& font = Font::System();
    const i64 height = font.CellHeight();
    if (static_cast<i64>(y) + height <= clip_.top || y >= clip_.bottom)
        return;
    i64 cellLeft = x;
    for (char c : drawn) {
        if (cellLeft >= clip_.right)
            break;
        const int advance = font.Advance(c);
        if (cellLeft + advance > clip_.left) {
            if (bkMode_ == BkMode::Opaque)
                r.Fill(cellLeft, y, cellLeft + advance, y + height, bkColor_);
            for (int gy = 0; gy < height; ++gy)
                for (int gx = 0; gx < advance; ++gx)
                    if (font.Ink(c, gx, gy))
                        r.Plot(cellLeft + gx, static_cast<i64>(y) + gy, textColor_);
        }
        cellLeft += advance;
    }
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::BitBlt;
        e.p1 = {x, y};
        e.rect = {sx, sy, SaturatedSum(sx, w), SaturatedSum(sy, h)};
        Record(std::move(e));
    }
    // Destination pixels inside the clip whose source pixel exists; the rest are left alone.
    const i64 dx = static_cast<i64>(sx) - x; // source = destination + (dx, dy)
    const i64 dy = static_cast<i64>(sy) - y;
    const i64 left = std::max<i64>({x, clip_.left, -dx});
    const i64 top = std::max<i64>({y, clip_.top, -dy});
    const i64 right = std::min<i64>({static_cast<i64>(x) + w, clip_.right, source.Width() - dx});
    const i64 bottom = std::min<i64>({static_cast<i64>(y) + h, clip_.bottom, source.Height() - dy});
    for (i64 py = top; py < bottom; ++py)
        for (i64 px = left; px < right; ++px)
            surface_->SetPixel(static_cast<int>(px), static_cast<int>(py),
                               source.Pixel(static_cast<int>(px + dx), static_cast<int>(py + dy)));
}

void DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    if (recorder_) {
        DrawEntry e;
        e.call = DrawEntry::Call::FillRect;
        e.rect = rect;
        e.brush = brush;
        Record(std::move(e));
    }
    surface_->Fill(rect.Intersect(clip_), brush.color);
}

} // namespace kr::gfx
