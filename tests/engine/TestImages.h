#pragma once
// Images made in code, so drawing tests need no asset files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine::test {

// A card-like picture: a coloured face with a 3-pixel dark border and a light corner mark, so
// rotation, flipping and cropping all show.
inline std::shared_ptr<Texture> makeCard(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            bool mark = x >= 6 && x < 16 && y >= 6 && y < 16;
            p[0] = border ? 30 : mark ? 250 : r;
            p[1] = border ? 30 : mark ? 250 : g;
            p[2] = border ? 30 : mark ? 250 : b;
            p[3] = 255;
        }
    return Texture::createFromPixels(w, h, px.data(), "card");
}

// Digits 0-9 in cells of 10 x 14: cell k has k+1 white bars, so each digit is distinguishable.
inline std::shared_ptr<Texture> makeDigitAtlas() {
    const int w = 100, h = 14;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int k = 0; k < 10; ++k)
        for (int bar = 0; bar <= k && bar < 5; ++bar)
            for (int y = 2 + bar * 2; y < 3 + bar * 2; ++y)
                for (int x = k * 10 + 1; x < k * 10 + 9; ++x) {
                    uint8_t* p = &px[(size_t(y) * w + size_t(x)) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = 255;
                }
    return Texture::createFromPixels(w, h, px.data(), "digits");
}

// A 30 x 30 panel: 8-pixel yellow frame around a blue centre.
inline std::shared_ptr<Texture> makePanel() {
    const int n = 30;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
            bool frame = x < 8 || y < 8 || x >= n - 8 || y >= n - 8;
            p[0] = frame ? 240 : 40;
            p[1] = frame ? 200 : 80;
            p[2] = frame ? 40 : 200;
            p[3] = 255;
        }
    return Texture::createFromPixels(n, n, px.data(), "panel");
}

inline uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace engine::test
