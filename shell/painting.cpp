// The drawing primitives of the views over the device context.
#include "shell/painting.h"

#include "core/text_format.h"
#include "shell/palette.h"

#include <string>

namespace kr {

// Distance between the two characters of a vertical label.
constexpr int kVerticalLabelStep = 13;

void DrawLine(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, gfx::PenStyle penStyle,
              int width, gfx::Color color) {
    const gfx::PenSelection pen(dc, gfx::Pen{penStyle, width, color});
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void DrawFilledBox(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width,
                   gfx::Color color) {
    const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, width, color});
    const gfx::BrushSelection brush(dc, gfx::Brush{kLightGray});
    dc.Rectangle(left, top, right, bottom);
}

void DrawFrame(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width,
               gfx::Color color) {
    const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, width, color});
    dc.MoveTo(left, top);
    dc.LineTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    dc.LineTo(left, top);
}

void DrawConstantText(gfx::DeviceContext& dc, int x, int y, std::string_view text) {
    dc.TextOut(x, y, text, static_cast<int>(text.size()));
}

void DrawNumber(gfx::DeviceContext& dc, int x, int y, long long value, int width) {
    // Drawn with the length of the formatted text, which is the field width unless the
    // number is wider; a count of the field width alone would cut such a number.
    const std::string text = ToTextBuffer(FormatNumber(value, width));
    dc.TextOut(x, y, text, static_cast<int>(text.size()));
}

void DrawComposedText(gfx::DeviceContext& dc, int x, int y, std::string_view text) {
    const std::string drawn = ToTextBuffer(LimitText(std::string(text)));
    dc.TextOut(x, y, drawn, static_cast<int>(drawn.size()));
}

void DrawVerticalLabel(gfx::DeviceContext& dc, int x, int y, int n) {
    const std::array<char, 2> label = VerticalLabel(n);
    dc.TextOut(x, y, std::string_view(&label[0], 1), 1);
    dc.TextOut(x, y + kVerticalLabelStep, std::string_view(&label[1], 1), 1);
}

void DrawBitmap(gfx::DeviceContext& dc, int x, int y, const gfx::Bitmap& bitmap) {
    gfx::MemoryDC memory;
    const gfx::BitmapSelection selected(memory, bitmap);
    dc.BitBlt(x, y, bitmap.Width(), bitmap.Height(), memory.Selected()->pixels, 0, 0);
}

} // namespace kr
