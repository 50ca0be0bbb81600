// The cache of images at their shown size: SDL's own stretch of the uploaded pixels, mirrored
// pixel for pixel, kept while drawn and dropped when not drawn for a while, when the texture goes
// or when the budget is exceeded.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestImages.h"
#include "engine/backends/ScaledImageCache.h"

namespace engine::test {
namespace {

// Soft-edged, with every channel different, so a swapped channel or a shifted row shows.
std::shared_ptr<Texture> makeSoftPicture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 7 + y);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t(255 - x * 3);
            p[3] = uint8_t(x < 4 || y < 4 ? 0 : (x * 11 + y * 3) % 256);
        }
    return Texture::createFromPixels(w, h, px.data(), "soft");
}

uint32_t pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

// What SDL's software renderer stretches: the texture converted to ARGB8888, then SDL's stretch.
SDL_Surface* sdlStretch(const Texture& t, SDL_Rect src, int w, int h) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(t.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(SDL_SoftStretchLinear(argb, &src, out, nullptr), 0);
    SDL_FreeSurface(argb);
    return out;
}

TEST(ScaledImageCache, StretchesAsSdlDoesTheUpload) {
    const auto t = makeSoftPicture(61, 90);
    ScaledImageCache cache;
    struct Case {
        const char* name;
        SDL_Rect src;
        int w, h;
    };
    const Case cases[] = {
        {"shrunk", {0, 0, 61, 90}, 20, 29},
        {"grown", {0, 0, 61, 90}, 133, 201},
        {"a part, squeezed", {5, 7, 30, 40}, 41, 13},
        {"to one pixel", {0, 0, 61, 90}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaledImage* got = cache.get(*t, c.src, c.w, c.h);
        ASSERT_NE(got, nullptr);
        SDL_Surface* want = sdlStretch(*t, c.src, c.w, c.h);
        ASSERT_EQ(got->surface->w, c.w);
        ASSERT_EQ(got->surface->h, c.h);
        int differing = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) differing += pixel(got->surface, x, y) != pixel(want, x, y);
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(want);
    }
}

TEST(ScaledImageCache, MirrorsPixelForPixelAndFindsTheInk) {
    const auto t = makeSoftPicture(30, 20);
    ScaledImageCache cache;
    const SDL_Rect all{0, 0, 30, 20};
    const ScaledImage* plain = cache.get(*t, all, 30, 20);
    ASSERT_NE(plain, nullptr);
    // Unstretched it is the upload itself (ARGB of the RGBA pixels).
    const uint8_t* rgba =
        static_cast<const uint8_t*>(t->surface()->pixels) + 9 * t->surface()->pitch + 13 * 4;
    EXPECT_EQ(pixel(plain->surface, 13, 9),
              uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2]);
    // The first four rows and columns are transparent.
    EXPECT_EQ(plain->ink.x, 4);
    EXPECT_EQ(plain->ink.y, 4);
    EXPECT_EQ(plain->ink.w, 26);
    EXPECT_EQ(plain->ink.h, 16);
    struct Case {
        const char* name;
        int flip;
        int dx, dy;  // where pixel (x, y) of the plain image lands
    };
    const Case cases[] = {
        {"left to right", SDL_FLIP_HORIZONTAL, -1, 1},
        {"upside down", SDL_FLIP_VERTICAL, 1, -1},
        {"both ways", SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaledImage* m = cache.get(*t, all, 30, 20, c.flip);
        ASSERT_NE(m, nullptr);
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const int mx = c.dx < 0 ? 29 - x : x, my = c.dy < 0 ? 19 - y : y;
                differing += pixel(m->surface, mx, my) != pixel(plain->surface, x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(m->ink.x, c.dx < 0 ? 0 : 4);
        EXPECT_EQ(m->ink.y, c.dy < 0 ? 0 : 4);
    }
    EXPECT_EQ(cache.entries(), 4u) << "one entry for each way round";
}

TEST(ScaledImageCache, KeepsWhatIsDrawnAndDropsWhatIsNot) {
    const auto card = makeCard(40, 60, 200, 40, 40);
    const auto other = makeCard(40, 60, 20, 40, 200);
    ScaledImageCache cache;
    const SDL_Rect all{0, 0, 40, 60};
    const ScaledImage* first = cache.get(*card, all, 20, 30);
    EXPECT_EQ(cache.get(*card, all, 20, 30), first) << "the same size is found again";
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(cache.misses(), 1u);
    cache.get(*card, all, 21, 30);
    cache.get(*other, all, 20, 30);
    EXPECT_EQ(cache.entries(), 3u) << "another size, another texture: entries of their own";
    cache.forget(*card);
    EXPECT_EQ(cache.entries(), 1u) << "a texture that goes takes its sizes with it";
    // Drawn every frame it stays; left undrawn it goes after a while.
    for (uint64_t f = 0; f < 3 * ScaledImageCache::kKeepFrames; ++f) {
        cache.nextFrame();
        cache.get(*other, all, 20, 30);
        if (f == 0) cache.get(*card, all, 20, 30);
    }
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_EQ(cache.misses(), 4u) << "the drawn one was never made again";
    EXPECT_EQ(cache.bytes(), size_t(20 * 4) * 30);
}

TEST(ScaledImageCache, StaysWithinItsBudget) {
    const auto card = makeCard(40, 60, 200, 40, 40);
    const size_t oneImage = size_t(100 * 4) * 150;
    ScaledImageCache cache(3 * oneImage);
    const SDL_Rect all{0, 0, 40, 60};
    for (int k = 0; k < 6; ++k) {
        cache.get(*card, all, 100, 150 + k);
        cache.nextFrame();
    }
    EXPECT_LE(cache.bytes(), 3 * oneImage);
    EXPECT_GE(cache.entries(), 2u);
    // The newest survive.
    const uint64_t misses = cache.misses();
    cache.get(*card, all, 100, 155);
    EXPECT_EQ(cache.misses(), misses);
}

// A size seen twice in two frames running is worth keeping; one that changes every frame is not.
TEST(ScaledImageCache, TellsASizeSeenInTheFrameBeforeFromANewOne) {
    const auto card = makeCard(40, 60, 200, 40, 40);
    ScaledImageCache cache;
    const SDL_Rect all{0, 0, 40, 60};
    EXPECT_TRUE(cache.firstSight(*card, all, 20, 30));
    EXPECT_FALSE(cache.firstSight(*card, all, 20, 30))
        << "twice in one frame (two cards alike): worth keeping";
    cache.nextFrame();
    EXPECT_FALSE(cache.firstSight(*card, all, 20, 30)) << "again in the next frame";
    EXPECT_TRUE(cache.firstSight(*card, all, 21, 31)) << "another size";
    cache.nextFrame();
    cache.nextFrame();
    EXPECT_TRUE(cache.firstSight(*card, all, 20, 30)) << "a frame without it in between";
    EXPECT_EQ(cache.find(*card, all, 20, 30), nullptr) << "sights make nothing";
    const ScaledImage* made = cache.get(*card, all, 20, 30);
    EXPECT_EQ(cache.find(*card, all, 20, 30), made);
    EXPECT_EQ(cache.glimpses(), 3u);
}

}  // namespace
}  // namespace engine::test
