// The device context of our window-system layer: drawing objects (pens, brushes), the
// recorder that observes every drawing call, and the context that rasterises lines,
// rectangles, text and block copies into a surface. No toolkit is involved; a host only
// shows the finished pixels.
//
// Pixel rules, fixed once for every caller:
//   - Line-to draws from the current position up to, but not including, its end point; the
//     pixels are those of Bresenham's line (ties rounded away from the start).
//   - A solid pen of width w > 1 is a w-pixel-wide line centred on the path: each pixel of
//     the path is widened across the line's major axis (a vertical run for a mostly
//     horizontal line, a horizontal run otherwise) from offset -(w - 1) / 2 to +w / 2, so for
//     an even w the extra pixel lies below or to the right of the path. The end cap is flat
//     at the end point, so the excluded end stays excluded; the start cap is square (the
//     w x w block around the start point), so the segments of a polyline (move-to and
//     successive line-tos, like the four sides of a frame) join without notches. Only a
//     line shorter than w / 2 can reach its own end point with the start cap.
//   - A dotted pen of width 1 draws 3 pixels on, 3 off along the major axis, starting "on"
//     at the start point of each line-to; with an opaque background mode the gaps are
//     painted in the background color, with a transparent one they are left alone. A
//     dotted pen wider than 1 draws solid. A pen width below 1 counts as 1.
//   - Rectangle(left, top, right, bottom) covers x in [left, right) and y in [top, bottom);
//     its outline is drawn with the pen on the pixels x = left, x = right - 1, y = top and
//     y = bottom - 1, widened like a line for wide pens (so centred on those edges, square
//     corners), and the inside is filled with the brush. Swapped corners are put in order;
//     an empty rectangle draws nothing.
//   - Text cells are opaque in opaque mode: each character cell (advance x cell height) is
//     painted in the background color, its glyph in the text color. The point given is
//     the top-left corner of the first cell.
//   - Every call is clipped to the surface and to the context's clip rectangle;
//     coordinates may lie anywhere in the int range.
#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kr::gfx {

class Font;
struct TextRuns; // TextOut's colors as the rasteriser writes them (device_context.cpp)

enum class PenStyle : std::uint8_t { Solid, Dot };
enum class BkMode : std::uint8_t { Transparent, Opaque };

// Drawing objects are plain values made by the caller and selected into a context.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color{};
    friend constexpr bool operator==(Pen, Pen) = default;
};

struct Brush {
    Color color{};
    friend constexpr bool operator==(Brush, Brush) = default;
};

// The platform's stock objects as they are selected into a fresh context.
inline constexpr Pen kStockBlackPen{PenStyle::Solid, 1, {0, 0, 0}};
inline constexpr Brush kStockWhiteBrush{{255, 255, 255}};
inline constexpr Brush kStockLightGrayBrush{kLightGray};

// One observed drawing call with all its effective parameters. Fields a call does not use
// keep their default values.
//   MoveTo:      p1 = target
//   LineTo:      p1 = start (current position), p2 = end; pen; bkColor, bkMode (they paint
//                the gaps of a dotted pen)
//   Rectangle:   rect = (left, top, right, bottom) as passed; pen, brush
//   TextOut:     p1 = top-left; text (the first count characters passed, unchanged),
//                textColor, bkColor, bkMode
//   BitBlt:      p1 = destination top-left; rect = source rectangle (its size is the size copied)
//   FillRect:    rect; brush (used by the desktop to erase with the class brush)
// clip is the effective clip rectangle of the context (already intersected with the surface).
// ToJson (platform/draw_json.h) writes an entry as one JSON object.
struct DrawEntry {
    enum class Call : std::uint8_t { MoveTo, LineTo, Rectangle, TextOut, BitBlt, FillRect };
    Call call = Call::MoveTo;
    Point p1{};
    Point p2{};
    Rect rect{};
    Pen pen{};
    Brush brush{};
    std::string text;
    Color textColor{};
    Color bkColor{};
    BkMode bkMode = BkMode::Opaque;
    Rect clip{};
};

const char* CallName(DrawEntry::Call call); // "MoveTo", "LineTo", ...

// Receives one entry a drawing call, in order.
class Recorder {
public:
    virtual ~Recorder() = default;
    virtual void Record(const DrawEntry& entry) = 0;
};

// Keeps every entry it receives; what tests and the headless driver use.
class DrawLog final : public Recorder {
public:
    void Record(const DrawEntry& entry) override { entries.push_back(entry); }
    std::vector<DrawEntry> entries;
};

// A device context bound to a surface. Its start state is that of the old platform: black
// solid pen of width 1, white brush, black text, white background, opaque mode, current
// position (0, 0).
class DeviceContext {
public:
    DeviceContext(Surface& surface, Rect clip, Recorder* recorder = nullptr);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Surface& Target() { return *surface_; }
    Rect Clip() const { return clip_; }

    // Selecting returns the previously selected object, so a caller can select it back.
    // (Defined here so that a selection and its guard compile to a few moves.)
    Pen SelectPen(const Pen& pen) {
        const Pen previous = pen_;
        pen_.style = pen.style; // member by member: no wide copy of a pen built byte by byte
        pen_.width = pen.width;
        pen_.color = pen.color;
        return previous;
    }
    Brush SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
    Color SetTextColor(Color c) { return std::exchange(textColor_, c); }
    Color SetBkColor(Color c) { return std::exchange(bkColor_, c); }
    BkMode SetBkMode(BkMode mode) { return std::exchange(bkMode_, mode); }

    Pen CurrentPen() const { return pen_; }
    Brush CurrentBrush() const { return brush_; }
    Color TextColor() const { return textColor_; }
    Color BkColor() const { return bkColor_; }
    Point CurrentPosition() const { return position_; }

    void MoveTo(int x, int y) { // inline: the first half of every line the views draw
        if (recorder_)
            RecordMoveTo(x, y);
        position_ = {x, y};
    }
    void LineTo(int x, int y);
    // LineTo(p.x, p.y) for each point in turn: the same pixels and, when recording, the same
    // entries, one a point. Unrecorded, a wide pen's set-up (its width, color and the clip) is
    // made once for all the points, so a long walk of short steps costs little a point.
    void LinesTo(std::span<const Point> points);
    void Rectangle(int left, int top, int right, int bottom);
    // Draws the first count characters of text (count is clamped to the text's length).
    void TextOut(int x, int y, std::string_view text, int count);
    void TextOut(int x, int y, std::string_view text) {
        TextOut(x, y, text, static_cast<int>(text.size()));
    }
    // Plain source copy of source's rectangle (sx, sy, w, h) to (x, y).
    void BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy);
    void FillRect(const Rect& r, const Brush& brush);

private:
    void RecordMoveTo(int x, int y);
    [[gnu::noinline]] void RecordedLineTo(int x, int y); // records the call, then draws it
    void StrokeTo(int x, int y);       // draws a line-to without recording it
    // The lines StrokeTo does not write in place: straight ones of a wider pen, the square
    // start cap of the current pen at (x, y), a wider pen's line one pixel across, and the
    // others.
    [[gnu::noinline]] void WideStraightLineTo(int x1, int y1, int x2, int y2);
    [[gnu::noinline]] void StartCapAt(int x, int y);
    [[gnu::noinline]] void OneAcrossLineTo(int x1, int y1, int x2, int y2);
    [[gnu::noinline]] void SteppedLineTo(int x1, int y1, int x2, int y2);

    Surface* surface_;
    Rect clip_;
    Recorder* recorder_;
    const Font* font_; // Font::System(), looked up once
    // The text and background colors of the last opaque TextOut as runs, made again only
    // when they change (the views draw many texts in few colors).
    std::unique_ptr<TextRuns> textRuns_;
    Pen pen_ = kStockBlackPen;
    Brush brush_ = kStockWhiteBrush;
    Color textColor_{0, 0, 0};
    Color bkColor_{255, 255, 255};
    BkMode bkMode_ = BkMode::Opaque;
    Point position_{};
};

// A memory context that holds a bitmap, the source of a block copy.
class MemoryDC {
public:
    const Bitmap* SelectBitmap(const Bitmap* bitmap) {
        const Bitmap* old = bitmap_;
        bitmap_ = bitmap;
        return old;
    }
    const Bitmap* Selected() const { return bitmap_; }

private:
    const Bitmap* bitmap_ = nullptr;
};

// Selects a pen into a context for the guard's lifetime and selects the previous one back.
class PenSelection {
public:
    PenSelection(DeviceContext& dc, const Pen& pen) : dc_(dc), previous_(dc.SelectPen(pen)) {}
    ~PenSelection() { dc_.SelectPen(previous_); }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

private:
    DeviceContext& dc_;
    Pen previous_;
};

// Selects a brush into a context for the guard's lifetime and selects the previous one back.
class BrushSelection {
public:
    BrushSelection(DeviceContext& dc, const Brush& brush)
        : dc_(dc), previous_(dc.SelectBrush(brush)) {}
    ~BrushSelection() { dc_.SelectBrush(previous_); }
    BrushSelection(const BrushSelection&) = delete;
    BrushSelection& operator=(const BrushSelection&) = delete;

private:
    DeviceContext& dc_;
    Brush previous_;
};

// Selects a bitmap into a memory context for the guard's lifetime and selects the previous
// one back.
class BitmapSelection {
public:
    BitmapSelection(MemoryDC& memory, const Bitmap& bitmap)
        : memory_(memory), previous_(memory.SelectBitmap(&bitmap)) {}
    ~BitmapSelection() { memory_.SelectBitmap(previous_); }
    BitmapSelection(const BitmapSelection&) = delete;
    BitmapSelection& operator=(const BitmapSelection&) = delete;

private:
    MemoryDC& memory_;
    const Bitmap* previous_;
};

} // namespace kr::gfx
