/*
 * Each picture is a small function that turns a pixel position into four RGBA bytes. The painter
 * runs it over a whole buffer, makes a texture from the result and adds that to the Director's
 * cache under its key. The examples then ask for these pictures by key alone, so
 * registerExampleArt has to run before the first sprite, frame or atlas label that uses one.
 */
#pragma once
// Pictures drawn in code for the examples, registered in the texture cache under file-like
// names, so the examples need no asset files.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"

namespace examples {

using namespace engine;

inline constexpr const char* kFont = "Roboto-Medium.ttf";

// The buffer is row by row, four bytes a pixel, and starts zeroed, so a byte that fn leaves alone
// stays 0. In a picture 60 wide, pixel (2, 1) starts at byte (1 * 60 + 2) * 4 = 248.
inline std::shared_ptr<Texture> paint(int w, int h, const std::string& key,
                                      const std::function<void(int x, int y, uint8_t* rgba)>& fn) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fn(x, y, &px[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    auto t = Texture::createFromPixels(w, h, px.data(), key);
    Director::get()->textures().addTexture(key, t);
    return t;
}

// "card.png" (a red face with a white corner mark), "back.png", "panel.png" (a rounded frame for
// nine-slicing), "digits.png" (0-9 in 16 x 24 cells), "dot.png".
inline void registerExampleArt() {
    paint(60, 96, "card.png", [](int x, int y, uint8_t* p) {
        bool border = x < 3 || y < 3 || x >= 57 || y >= 93;
        bool mark = x >= 8 && x < 22 && y >= 8 && y < 22;
        bool moon = std::hypot(x - 30.0, y - 58.0) < 16;
        p[0] = border ? 40 : mark ? 250 : moon ? 250 : 200;
        p[1] = border ? 20 : mark ? 250 : moon ? 220 : 30;
        p[2] = border ? 20 : mark ? 250 : moon ? 80 : 40;
        p[3] = 255;
    });
    paint(60, 96, "back.png", [](int x, int y, uint8_t* p) {
        // Diagonal bands 6 pixels wide: x + y from 0 to 5 is light, 6 to 11 dark, then it repeats.
        bool stripe = ((x + y) / 6) % 2 == 0;
        p[0] = stripe ? 150 : 120;
        p[1] = stripe ? 30 : 20;
        p[2] = stripe ? 30 : 20;
        p[3] = 255;
    });
    paint(48, 48, "panel.png", [](int x, int y, uint8_t* p) {
        // A frame with rounded corners: transparent outside the radius.
        double dx = std::max(0.0, std::max(12.0 - x, x - 35.0)),
               dy = std::max(0.0, std::max(12.0 - y, y - 35.0));
        // Distance from the inner square 12 to 35. At (0, 24) it is exactly 12 and still opaque;
        // at the corner (0, 0) it is about 17 and clear.
        double d = std::hypot(dx, dy);
        bool inside = d <= 12;
        bool frame = d > 7 || x < 5 || y < 5 || x > 42 || y > 42;
        p[0] = frame ? 240 : 30;
        p[1] = frame ? 200 : 60;
        p[2] = frame ? 60 : 110;
        p[3] = inside ? 255 : 0;
    });
    paint(16, 16, "dot.png", [](int x, int y, uint8_t* p) {
        bool in = std::hypot(x - 7.5, y - 7.5) < 7.5;
        p[0] = p[1] = p[2] = 255;
        p[3] = in ? 255 : 0;
    });
    // Seven-segment digits, so the atlas needs no font.
    static const uint8_t segs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    paint(160, 24, "digits.png", [](int x, int y, uint8_t* p) {
        // Pixel x = 37 falls in cell 2, column 5. The width of 160 keeps d within 0 to 9, the size
        // of segs; a wider picture would index past its end.
        int d = x / 16, cx = x % 16;
        uint8_t s = segs[d];
        bool on = false;
        bool h = cx >= 4 && cx <= 11, vl = cx >= 2 && cx <= 4, vr = cx >= 11 && cx <= 13;
        on |= (s & 0x01) && h && y >= 2 && y <= 4;
        on |= (s & 0x02) && vr && y >= 3 && y <= 11;
        on |= (s & 0x04) && vr && y >= 12 && y <= 20;
        on |= (s & 0x08) && h && y >= 19 && y <= 21;
        on |= (s & 0x10) && vl && y >= 12 && y <= 20;
        on |= (s & 0x20) && vl && y >= 3 && y <= 11;
        on |= (s & 0x40) && h && y >= 10 && y <= 12;
        p[0] = 255;
        p[1] = 230;
        p[2] = 90;
        p[3] = on ? 255 : 0;
    });
}

// Returns what addChild gave back, which may be null; the position is set only when it is not.
inline Label* addCaption(Node* parent, const std::string& text, Vec2 at, float size = 18) {
    auto* l = parent->addChild(Label::create(text, kFont, size));
    if (l) l->setPosition(at);
    return l;
}

}  // namespace examples
