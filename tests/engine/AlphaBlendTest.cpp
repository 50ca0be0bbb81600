// Our own blending loops give SDL's blitter's pixels exactly: every alpha against every source and
// screen value of a channel, every alpha against every screen alpha, untinted and with tints and
// fades, in strips of odd widths and places, and cut to a clip.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backends/AlphaBlend.h"

namespace engine::test {
namespace {

struct Surfaces {
    SDL_Surface* image = nullptr;
    SDL_Surface* bySdl = nullptr;
    SDL_Surface* byUs = nullptr;
    Surfaces(int w, int h) {
        image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bySdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        byUs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    }
    ~Surfaces() {
        SDL_FreeSurface(image);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    static uint32_t& at(SDL_Surface* s, int x, int y) {
        return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
    void sameScreens() { std::memcpy(byUs->pixels, bySdl->pixels, size_t(bySdl->pitch) * size_t(bySdl->h)); }
    // How many pixels differ, and the first few of them.
    std::string differences(size_t& count) const {
        count = 0;
        std::string first;
        for (int y = 0; y < bySdl->h; ++y)
            for (int x = 0; x < bySdl->w; ++x) {
                const uint32_t want = at(bySdl, x, y), got = at(byUs, x, y);
                if (want == got) continue;
                if (++count <= 3) {
                    char text[96];
                    std::snprintf(text, sizeof text, " (%d,%d) image %08x: SDL %08x, ours %08x", x, y,
                                  at(image, x, y), want, got);
                    first += text;
                }
            }
        return first;
    }
};

void setMod(SDL_Surface* s, SDL_Color mod) {
    SDL_SetSurfaceColorMod(s, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(s, mod.a);
}

const SDL_Color kPlain{255, 255, 255, 255};

struct ModCase {
    const char* name;
    SDL_Color mod;
    int valueStep;  // 1 walks every value; more samples them
};
const ModCase kMods[] = {
    {"untinted and unfaded", kPlain, 1},
    {"faded", {255, 255, 255, 146}, 3},
    {"tinted", {200, 255, 90, 255}, 3},
    {"tinted and faded", {10, 120, 230, 77}, 3},
    {"faded to almost nothing", {255, 255, 255, 1}, 5},
};

// Rows are alpha x screen value, columns the source value; all three colour channels carry the
// value (each in its own arrangement), the screen is opaque.
TEST(AlphaBlend, EveryAlphaSourceAndScreenValueAsSdl) {
    for (const ModCase& c : kMods) {
        SCOPED_TRACE(c.name);
        const int values = (255 + c.valueStep) / c.valueStep;
        Surfaces s(256, 256 * values);
        for (int a = 0; a < 256; ++a)
            for (int k = 0; k < values; ++k) {
                const uint32_t d = uint32_t(std::min(255, k * c.valueStep));
                for (uint32_t v = 0; v < 256; ++v) {
                    const int y = a * values + k;
                    Surfaces::at(s.image, int(v), y) =
                        uint32_t(a) << 24 | v << 16 | (255 - v) << 8 | ((v * 7) & 255);
                    Surfaces::at(s.bySdl, int(v), y) =
                        0xff000000u | d << 16 | (255 - d) << 8 | ((d * 13) & 255);
                }
            }
        s.sameScreens();
        setMod(s.image, c.mod);
        ASSERT_EQ(SDL_BlitSurface(s.image, nullptr, s.bySdl, nullptr), 0);
        const SDL_Rect all{0, 0, s.image->w, s.image->h};
        blendArgbInto(s.image, all, s.byUs, 0, 0, all, c.mod);
        size_t differing = 0;
        const std::string where = s.differences(differing);
        EXPECT_EQ(differing, 0u) << where;
    }
}

// The screen's own alpha drifts below 255 under soft edges; every pair of it and the image's alpha.
TEST(AlphaBlend, EveryAlphaAndScreenAlphaAsSdl) {
    for (const ModCase& c : kMods) {
        SCOPED_TRACE(c.name);
        Surfaces s(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t v = uint32_t(x * 37 + y * 11) & 255, w = uint32_t(x * 5 + y * 101) & 255;
                Surfaces::at(s.image, x, y) = uint32_t(y) << 24 | v << 16 | w << 8 | (v ^ w);
                Surfaces::at(s.bySdl, x, y) = uint32_t(x) << 24 | w << 16 | ((v + 3 * w) & 255) << 8 | v;
            }
        s.sameScreens();
        setMod(s.image, c.mod);
        ASSERT_EQ(SDL_BlitSurface(s.image, nullptr, s.bySdl, nullptr), 0);
        const SDL_Rect all{0, 0, 256, 256};
        blendArgbInto(s.image, all, s.byUs, 0, 0, all, c.mod);
        size_t differing = 0;
        const std::string where = s.differences(differing);
        EXPECT_EQ(differing, 0u) << where;
    }
}

// Parts of every width from 1 to 9 at every offset from 0 to 4 (the loops work four pixels at a
// time and finish one by one), placed partly outside a clip.
TEST(AlphaBlend, PartsOfAnyWidthCutToTheClip) {
    Surfaces s(64, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t a = (x * 29 + y * 7) % 5 == 0   ? 0
                               : (x * 29 + y * 7) % 7 == 0 ? 255
                                                           : uint32_t(x * 9 + y) & 255;
            Surfaces::at(s.image, x, y) = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 6) << 8 | 99;
            Surfaces::at(s.bySdl, x, y) = 0xff000000u | uint32_t(200 - y) << 16 | uint32_t(x) << 8 | 17;
        }
    const SDL_Rect clip{5, 3, 50, 30};
    SDL_SetClipRect(s.bySdl, &clip);
    for (const SDL_Color mod : {kPlain, SDL_Color{255, 255, 255, 100}}) {
        SCOPED_TRACE(int(mod.a));
        for (int w = 1; w <= 9; ++w)
            for (int offset = 0; offset <= 4; ++offset) {
                SCOPED_TRACE("width " + std::to_string(w) + " offset " + std::to_string(offset));
                s.sameScreens();
                setMod(s.image, mod);
                SDL_Rect part{offset, 2, w, 30};
                const int x = 50 + offset, y = 12;  // past the clip's right and bottom edges
                SDL_Rect at{x, y, w, 30};
                ASSERT_EQ(SDL_BlitSurface(s.image, &part, s.bySdl, &at), 0);
                blendArgbInto(s.image, part, s.byUs, x, y, clip, mod);
                size_t differing = 0;
                const std::string where = s.differences(differing);
                EXPECT_EQ(differing, 0u) << where;
            }
    }
}

// The drawing path uses our loops only when this SDL was found to blend as they do; here it must.
TEST(AlphaBlend, ThisSdlBlendsAsOurLoopsDo) {
    EXPECT_TRUE(blendMatchesSdl())
        << "SDL's blitter rounds differently here: shrunk images are blended by SDL";
}

}  // namespace
}  // namespace engine::test
