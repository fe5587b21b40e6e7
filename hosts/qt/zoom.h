// The window's zoom: how many device pixels, across and down, show one pixel of the client
// surface. It is always a whole number, so that every surface pixel becomes an equal square
// block and the bitmap font's strokes stay even; nothing is ever scaled by a fraction.
//
// The screen gives a zoom of its own: the largest whole number not above its device pixel
// ratio (a ratio of 1.5 shows the surface at 1, a ratio of 2.5 at 2). `--zoom N` enlarges
// that N times more. Qt's own widgets around the surface (the menu bar, the buttons, the
// dialogs) are scaled to the same whole number, so that the window reads as one picture.
//
// Pure arithmetic, without Qt, so that tests call it with any ratio.
#pragma once

#include <algorithm>
#include <cmath>

namespace kr::qt {

// The largest --zoom: the surface enlarged 1..kMaxZoom times beyond the screen's own zoom.
inline constexpr int kMaxZoom = 8;

// The zoom the command line asks for: 1..kMaxZoom, or 1 when none was asked for (0).
inline int ChooseZoom(int requested) {
    return requested >= 1 ? std::min(requested, kMaxZoom) : 1;
}

// The screen's whole-number zoom for a device pixel ratio: floor(ratio), at least 1 (ratios
// below 1, infinities and NaN give 1) and at most kMaxZoom.
inline int ScreenZoom(double devicePixelRatio) {
    if (!(devicePixelRatio >= 1.0)) { // also false for NaN
        return 1;
    }
    return static_cast<int>(std::floor(std::min(devicePixelRatio, double{kMaxZoom})));
}

// Device pixels per surface pixel: the command line's zoom times the screen's.
inline int DeviceZoom(int requested, double devicePixelRatio) {
    return ChooseZoom(requested) * ScreenZoom(devicePixelRatio);
}

// Whether a device pixel ratio is a whole number, so that every logical pixel is a whole
// block of device pixels and a widget's origin lies on a device pixel.
inline bool WholeRatio(double devicePixelRatio) {
    return std::isfinite(devicePixelRatio) && devicePixelRatio >= 1.0 &&
           std::floor(devicePixelRatio) == devicePixelRatio;
}

// The logical extent (width or height) that holds `devicePixels` device pixels. At a whole
// ratio a widget starts on a device pixel, so ceil(devicePixels / ratio) is enough; at a
// fractional one its origin may fall up to a device pixel short of the next whole one, where
// the surface starts, so one device pixel more is held.
inline int LogicalExtent(int devicePixels, double devicePixelRatio) {
    if (!WholeRatio(devicePixelRatio)) {
        if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio)) {
            return devicePixels;
        }
        return static_cast<int>(std::ceil((devicePixels + 1) / devicePixelRatio));
    }
    const int ratio = static_cast<int>(devicePixelRatio);
    return (devicePixels + ratio - 1) / ratio;
}

// Logical pixels per surface pixel at zoom device pixels per surface pixel: zoom / ratio.
// It is also the factor for the point size of Qt's own fonts in the window, whose sizes Qt
// already multiplies by the ratio, so that text reads at the zoom's whole number. 1 where
// the ratio is not a usable number.
inline double LogicalScale(int zoom, double devicePixelRatio) {
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio)) {
        return 1.0;
    }
    return zoom / devicePixelRatio;
}

} // namespace kr::qt
