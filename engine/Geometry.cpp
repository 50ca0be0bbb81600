/*
 * Maps a rectangle's four corners through the transform and spans their extremes, since rotation
 * or mirroring can make any corner the outermost.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

Rect transformRect(const Affine& t, const Rect& r) {
    Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}), t.apply({r.minX(), r.maxY()}),
                 t.apply({r.maxX(), r.maxY()})};
    // Starting from a corner, not zero, keeps the origin out of the box.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
