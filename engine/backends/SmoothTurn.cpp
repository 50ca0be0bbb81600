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
    auto pixelAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= sw || y >= sh
                   ? 0u
                   : *reinterpret_cast<const uint32_t*>(base + y * from->pitch + x * 4);
    };
    // 2. Each pixel's centre turned back into the image, less half a pixel: the position among the
    //    image's pixel centres, in 16.16 fixed point. The turn back is linear, so it steps by
    //    (c, -s) along a row; over a row of a few hundred pixels the steps' rounding adds up to a
    //    few thousandths of a pixel.
    constexpr double kOne = 65536.0;
    const int stepU = int(std::lround(c * kOne)), stepV = int(std::lround(-s * kOne));
    const int endU = sw << 16, endV = sh << 16;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
        const double dy = y0 + y + 0.5 - cy, dx0 = x0 + 0.5 - cx;
        int u = int(std::lround((c * dx0 + s * dy + cx - 0.5) * kOne));
        int v = int(std::lround((-s * dx0 + c * dy + cy - 0.5) * kOne));
        for (int x = 0; x < w; ++x, u += stepU, v += stepV) {
            if (u <= -65536 || v <= -65536 || u >= endU || v >= endV) continue;  // beyond the border
            // 3. The four neighbours (a missing one is clear), weighted by 12-bit fractions.
            const int px = u >> 16, py = v >> 16;
            const uint32_t ex = uint32_t(u & 0xffff) >> 4, ey = uint32_t(v & 0xffff) >> 4;
            const uint32_t q[4] = {pixelAt(px, py), pixelAt(px + 1, py), pixelAt(px, py + 1),
                                   pixelAt(px + 1, py + 1)};
            const uint64_t weights[4] = {(4096 - ex) * (4096 - ey), ex * (4096 - ey), (4096 - ex) * ey,
                                         ex * ey};  // they add up to 1 << 24
            if ((q[0] & q[1] & q[2] & q[3]) >> 24 == 255) {
                // All four opaque (the inside of a card): a plain mix of the colours.
                uint32_t mixed = 0xff000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    uint64_t sum = 1u << 23;
                    for (int k = 0; k < 4; ++k) sum += weights[k] * ((q[k] >> shift) & 0xff);
                    mixed |= uint32_t(sum >> 24) << shift;
                }
                out[x] = mixed;
                continue;
            }
            // Colours weighted by their alpha, so a clear neighbour lends no colour of its own.
            uint64_t alphaSum = 0, sums[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint64_t wa = weights[k] * (q[k] >> 24);
                alphaSum += wa;
                for (int ch = 0; ch < 3; ++ch) sums[ch] += wa * ((q[k] >> (ch * 8)) & 0xff);
            }
            const uint32_t alpha = uint32_t((alphaSum + (1u << 23)) >> 24);
            if (alpha == 0) continue;
            uint32_t mixed = alpha << 24;
            for (int ch = 0; ch < 3; ++ch)
                mixed |= uint32_t(std::min<uint64_t>(255, (sums[ch] + alphaSum / 2) / alphaSum)) << (ch * 8);
            out[x] = mixed;
        }
    }
    return to;
}

}  // namespace engine
