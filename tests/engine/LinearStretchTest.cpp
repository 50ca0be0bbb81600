// Our bilinear stretch gives SDL's stretched pixels exactly, for sizes up and down, parts of an
// image, and any window of the result; red and blue trade places when asked.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/LinearStretch.h"

namespace engine::test {
namespace {

// Compares stretchLinear with SDL_SoftStretchLinear pixel by pixel on a generated picture. SDL
// stretches the chosen part to its full size, our function produces just the requested window of
// that result, and the test looks up each window pixel at its offset in SDL's picture. Both take
// their input from the same surface, which the caller of makeSource must free. Parts one pixel
// wide or high have to be refused instead.
SDL_Surface* makeSource(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each channel follows its own formula, so a swapped channel or shifted row changes the
    // values. Pixel (3, 2) gets alpha 193, red 27, green 26 and blue 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                uint32_t((x * 53 + y * 17) & 255) << 24 | uint32_t((x * 9) & 255) << 16 |
                uint32_t((y * 13) & 255) << 8 | uint32_t((x ^ y) & 255);
    return s;
}

uint32_t at(const SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and a pixel has four, so it is divided by 4 to step in whole pixels.
    return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

TEST(LinearStretch, GivesSdlsPixelsForAnySizePartAndWindow) {
    SDL_Surface* source = makeSource(128, 90);
    struct Case {
        const char* name;
        SDL_Rect part;
        int w, h;
        // Measured in the stretched result, not in the source.
        SDL_Rect window;
    };
    // Several windows touch the far edges, where sampling is most delicate: 413 + 481 is the full
    // width of 894, and (699, 499) is the last pixel of 700 x 500.
    const Case cases[] = {
        {"a card shrunk to a third", {0, 0, 128, 90}, 43, 30, {0, 0, 43, 30}},
        {"an effect grown sevenfold", {0, 0, 128, 90}, 894, 630, {0, 0, 894, 630}},
        {"only the part on the screen", {0, 0, 128, 90}, 894, 630, {413, 170, 481, 460}},
        {"one corner pixel", {0, 0, 128, 90}, 700, 500, {699, 499, 1, 1}},
        {"a part of a sheet", {17, 9, 40, 33}, 61, 20, {5, 3, 50, 17}},
        {"squeezed one way, stretched the other", {0, 0, 128, 90}, 9, 400, {0, 0, 9, 400}},
        {"two by two grown", {10, 10, 2, 2}, 37, 29, {0, 0, 37, 29}},
        {"the same size", {0, 0, 128, 90}, 128, 90, {0, 0, 128, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect part = c.part;
        // A null target rectangle means the whole surface, so SDL makes the full picture even when
        // the window is small.
        ASSERT_EQ(SDL_SoftStretchLinear(source, &part, bySdl, nullptr), 0);
        for (const bool swap : {false, true}) {
            SCOPED_TRACE(swap ? "red and blue swapped" : "as stored");
            // The filler makes a pixel that was left unwritten show up as a difference.
            std::vector<uint32_t> ours(size_t(c.window.w) * size_t(c.window.h), 0xdeadbeef);
            // The full target size sets the scale, while the buffer holds just the window, with
            // rows of window width times 4 bytes.
            ASSERT_TRUE(stretchLinear(static_cast<const uint8_t*>(source->pixels), source->pitch, c.part, c.w,
                                      c.h, c.window, reinterpret_cast<uint8_t*>(ours.data()), c.window.w * 4,
                                      swap));
            int differing = 0;
            std::string first;
            for (int y = 0; y < c.window.h; ++y)
                for (int x = 0; x < c.window.w; ++x) {
                    uint32_t want = at(bySdl, c.window.x + x, c.window.y + y);
                    // Alpha and green stay and the other two bytes change places: 0x11223344
                    // becomes 0x11443322.
                    if (swap) want = (want & 0xff00ff00u) | (want >> 16 & 0xffu) | (want & 0xffu) << 16;
                    const uint32_t got = ours[size_t(y) * size_t(c.window.w) + size_t(x)];
                    // Differences are all counted but just the first is described, which keeps a
                    // failure message short even for 894 x 630 pixels.
                    if (got != want && ++differing == 1)
                        first = std::to_string(x) + "," + std::to_string(y) + ": SDL " +
                                std::to_string(want) + ", ours " + std::to_string(got);
                }
            EXPECT_EQ(differing, 0) << first;
        }
        SDL_FreeSurface(bySdl);
    }
    SDL_FreeSurface(source);
}

TEST(LinearStretch, RefusesPartsNarrowerThanTwoPixels) {
    SDL_Surface* source = makeSource(8, 8);
    uint32_t out[4] = {};
    // Bilinear blending needs two neighbouring pixels in each direction. This part has one column,
    // the next has one row; the 2 x 2 part in the test above is the smallest accepted there.
    EXPECT_FALSE(stretchLinear(static_cast<const uint8_t*>(source->pixels), source->pitch, {0, 0, 1, 8}, 2, 2,
                               {0, 0, 2, 2}, reinterpret_cast<uint8_t*>(out), 8, false));
    EXPECT_FALSE(stretchLinear(static_cast<const uint8_t*>(source->pixels), source->pitch, {0, 0, 8, 1}, 2, 2,
                               {0, 0, 2, 2}, reinterpret_cast<uint8_t*>(out), 8, false));
    SDL_FreeSurface(source);
}

TEST(LinearStretch, ThisSdlStretchesAsOurLoopDoes) {
    // The answer depends on the SDL in use, so a different SDL can turn it false without any
    // change to our loop.
    EXPECT_TRUE(stretchMatchesSdl()) << "SDL's stretch rounds differently here: images are stretched by SDL";
}

}  // namespace
}  // namespace engine::test
