#include "engine/backends/SmoothTurn.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

SDL_Surface* turnSmoothly(const SDL_Surface* from, double angle, SDL_FPoint center, SDL_Point& offset) {
    const double radians = angle * (3.14159265358979323846 / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    const double cx = center.x, cy = center.y;
    // 1. The box around the turned image's corners, one pixel wider on every side for the soft
    //    edge the transparent border gives.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const double x : {0.0, double(from->w)})
        for (const double y : {0.0, double(from->h)}) {
            const double dx = x - cx, dy = y - cy;
            const double tx = c * dx - s * dy + cx, ty = s * dx + c * dy + cy;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    const int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    const int w = int(std::ceil(maxX)) + 1 - x0, h = int(std::ceil(maxY)) + 1 - y0;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!to) return nullptr;
    offset = {x0, y0};
    const int sw = from->w, sh = from->h;
    const auto* base = static_cast<const uint8_t*>(from->pixels);
    // 2. Each pixel's centre turned back into the image, less half a pixel: the position among the
    //    image's pixel centres. The turn back is linear, so it steps by (c, -s) along a row.
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
        const double dy = y0 + y + 0.5 - cy, dx0 = x0 + 0.5 - cx;
        double u = c * dx0 + s * dy + cx - 0.5, v = -s * dx0 + c * dy + cy - 0.5;
        for (int x = 0; x < w; ++x, u += c, v -= s) {
            if (u <= -1 || v <= -1 || u >= sw || v >= sh) continue;  // beyond the border: clear
            const double fu = std::floor(u), fv = std::floor(v);
            const int px = int(fu), py = int(fv);
            const double ex = u - fu, ey = v - fv;
            // 3. The four neighbours (a missing one is transparent), colours weighted by alpha.
            double sum[4] = {0, 0, 0, 0};  // B, G, R premultiplied, then alpha
            const double weights[4] = {(1 - ex) * (1 - ey), ex * (1 - ey), (1 - ex) * ey, ex * ey};
            for (int k = 0; k < 4; ++k) {
                const int qx = px + (k & 1), qy = py + (k >> 1);
                if (qx < 0 || qy < 0 || qx >= sw || qy >= sh) continue;
                const uint8_t* q = base + qy * from->pitch + qx * 4;  // B, G, R, A in memory
                const double wa = weights[k] * q[3];
                sum[0] += wa * q[0];
                sum[1] += wa * q[1];
                sum[2] += wa * q[2];
                sum[3] += wa;
            }
            const int alpha = int(sum[3] + 0.5);
            if (alpha == 0) continue;
            auto channel = [&](int k) { return uint32_t(std::min(255.0, sum[k] / sum[3] + 0.5)); };
            out[x] = uint32_t(alpha) << 24 | channel(2) << 16 | channel(1) << 8 | channel(0);
        }
    }
    return to;
}

}  // namespace engine
