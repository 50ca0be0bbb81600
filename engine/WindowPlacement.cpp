/*
 * Sizes a window to fit the usable area below the title bar allowance, keeping its proportions,
 * and centres it there.
 */
#include "engine/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowRect placeWindow(Size design, WindowRect usable, std::optional<Size> wanted) {
    const float roomW = float(std::max(1, usable.width));
    const float roomH = float(std::max(1, usable.height - kTitleBarAllowance));
    float w = 0, h = 0;
    if (wanted && wanted->width >= 1 && wanted->height >= 1) {
        // The 1.0 means a wanted size is never enlarged: 2000 x 1000 in a 1000 x 1000 room shrinks
        // by 0.5 to 1000 x 500.
        const float shrink = std::min({1.0f, roomW / wanted->width, roomH / wanted->height});
        w = wanted->width * shrink;
        h = wanted->height * shrink;
    } else {
        const float scale = std::min({kMaxFirstScale, roomW / design.width, roomH / design.height});
        w = design.width * scale;
        h = design.height * scale;
    }
    WindowRect r;
    // Rounding down keeps the window within the room; the minimum of 1 keeps it from vanishing.
    r.width = std::max(1, int(std::floor(w)));
    r.height = std::max(1, int(std::floor(h)));
    r.x = usable.x + (usable.width - r.width) / 2;
    r.y = usable.y + kTitleBarAllowance + (std::max(1, usable.height - kTitleBarAllowance) - r.height) / 2;
    return r;
}

}  // namespace engine
