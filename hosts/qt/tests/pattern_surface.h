// A surface whose every pixel has a colour of its own, so that a copy that is shifted, scaled
// by a fraction or smoothed cannot match it pixel for pixel.
#pragma once

#include "platform/surface.h"

#include <cstdint>

namespace kr::qt::test {

inline gfx::Surface Pattern(int width, int height) {
    gfx::Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s.SetPixel(x, y,
                       gfx::Color{static_cast<std::uint8_t>(40 * x + 1),
                                  static_cast<std::uint8_t>(50 * y + 2),
                                  static_cast<std::uint8_t>((x * 7 + y * 13) % 256)});
        }
    }
    return s;
}

} // namespace kr::qt::test
