// The general line rasteriser of the device context: it steps any line by the pixel rules of
// device_context.h, whatever its pen, direction and clip. The context draws the common lines
// (a horizontal or vertical line of a solid pen) by shorter paths of its own, each of which
// must give exactly the pixels this one gives; the line tests compare them with it.
#pragma once

#include "platform/device_context.h"
#include "platform/surface.h"

namespace kr::gfx {

// Draws the line from `from` towards `to`, end point excluded, with `pen` (its gaps, for a
// dotted pen of width 1, in `bk` when `mode` is opaque), clipped to `clip` and the surface.
// It moves no current position and records nothing.
void RasterLineGeneral(Surface& surface, Rect clip, Point from, Point to, const Pen& pen,
                       Color bk, BkMode mode);

} // namespace kr::gfx
