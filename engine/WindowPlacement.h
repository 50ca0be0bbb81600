#pragma once
// Where a window goes on a display, worked out from the display's usable area (the screen less its
// panels and docks) so the whole window, title bar included, is on screen on a small laptop as on a
// large monitor.

#include <optional>

#include "engine/Geometry.h"

namespace engine {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Room the window manager's title bar takes above a window's drawing area.
inline constexpr int kTitleBarAllowance = 40;
// A first window grows with the display up to this multiple of the design size, no further.
inline constexpr float kMaxFirstScale = 2.0f;

// The window centred in `usable`: `wanted` (a remembered or asked-for size) when it fits, shrunk to
// fit with its own aspect when it does not; without one, the largest size of the design's aspect
// that fits (up to kMaxFirstScale times the design size). Never smaller than 1 x 1.
WindowRect placeWindow(Size design, WindowRect usable, std::optional<Size> wanted);

}  // namespace engine
