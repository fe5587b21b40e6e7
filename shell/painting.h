// The drawing primitives every view paints with: lines, outlined and filled boxes, frames and
// the text helpers. Each primitive makes its pen or brush for the one call and selects the
// previous one back before it returns, so no call changes the context's selection. The
// texts are prepared by core/text_format.h; the pixel rules are those of platform/device_context.h.
#pragma once

#include "platform/device_context.h"

#include <string_view>

namespace kr {

// A line from (x1, y1) to (x2, y2), the end point excluded, with a pen of the given style,
// width and color. The current position is left at (x2, y2).
void DrawLine(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, gfx::PenStyle penStyle,
              int width, gfx::Color color);

// The rectangle (left, top)-(right, bottom), right and bottom exclusive, filled light gray and
// outlined with a solid pen of the given width and color centred on its edges. With light
// gray and width 1 it erases the rectangle.
void DrawFilledBox(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width,
                   gfx::Color color);

// The outline of (left, top)-(right, bottom) as four solid lines: to (right, top), to (right,
// bottom), to (left, bottom), back to (left, top). The inside is left untouched.
void DrawFrame(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width,
               gfx::Color color);

// A constant text, drawn with its exact length (leading and trailing spaces included), its
// top-left corner at (x, y).
void DrawConstantText(gfx::DeviceContext& dc, int x, int y, std::string_view text);

// value right-aligned in a field of at least width characters with leading spaces; a number
// wider than its field is drawn in full.
void DrawNumber(gfx::DeviceContext& dc, int x, int y, long long value, int width);

// A composed text: cut to the 255 characters of the composing string, then to the 79 that
// the drawing buffer passes, and drawn with that length.
void DrawComposedText(gfx::DeviceContext& dc, int x, int y, std::string_view text);

// The two-character label of n drawn vertically: its first character at (x, y), its second
// at (x, y + 13). For 1..9 the first character is a space.
void DrawVerticalLabel(gfx::DeviceContext& dc, int x, int y, int n);

// Copies the whole bitmap with its top-left corner at (x, y) at natural size, through a
// memory context that holds it for the one copy.
void DrawBitmap(gfx::DeviceContext& dc, int x, int y, const gfx::Bitmap& bitmap);

} // namespace kr
