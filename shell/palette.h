// The colors the views draw with (24-bit RGB), and what each is used for.
#pragma once

#include "platform/surface.h"

namespace kr {

using gfx::kLightGray; // background, text background, erasing (platform/surface.h)
inline constexpr gfx::Color kRed{255, 0, 0};       // chart frames, highlight rectangles
inline constexpr gfx::Color kMagenta{255, 0, 255}; // frames and dotted guide lines
inline constexpr gfx::Color kDarkGreen{0, 127, 0}; // chart axes
inline constexpr gfx::Color kDarkBlue{0, 0, 127};  // scale labels and captions
inline constexpr gfx::Color kDarkRed{127, 0, 0};   // span captions and labels
inline constexpr gfx::Color kPurple{127, 0, 127};  // bars and ticks
inline constexpr gfx::Color kYellow{255, 255, 0};  // number labels and highlights
inline constexpr gfx::Color kBlue{0, 0, 255};      // texts and headers
inline constexpr gfx::Color kGreen{0, 255, 0};
inline constexpr gfx::Color kCyan{0, 255, 255};
inline constexpr gfx::Color kOrange{255, 127, 0};
inline constexpr gfx::Color kViolet{127, 0, 255};
inline constexpr gfx::Color kGray{127, 127, 127};
inline constexpr gfx::Color kBlack{0, 0, 0};

} // namespace kr
