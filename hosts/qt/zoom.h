// The range of the window's zoom: the client surface is shown 1..kMaxZoom times enlarged,
// chosen from the screen or given with --zoom.
#pragma once

namespace kr::qt {

inline constexpr int kMaxZoom = 8;

} // namespace kr::qt
