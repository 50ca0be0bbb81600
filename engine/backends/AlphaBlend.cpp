/*
 * Blends a clipped part of one ARGB surface onto another row by row, and measures whether the
 * result equals SDL's. blendArgbInto works out the visible rectangle, then blendRow picks one of
 * two formulas by the tint and fade. Each formula exists as a one-pixel function and, with SSE2,
 * as a loop over four pixels that leaves the end of the row to the scalar code. Both forms must
 * round alike, or a pixel's value would depend on its place in the row.
 */
#include "engine/backends/AlphaBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    // Both ends need their own case because the formula below divides by 256: at alpha 255 a
    // channel of 255 would come out as 255 x 255 / 256 = 254, and at alpha 0 the screen would lose
    // one in the same way.
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    // Red and blue share one product, green and alpha another (alpha's weight is 255, not a).
    const uint32_t rb =
        ((((s & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu) + ((((d & 0x00ff00ffu) * na) >> 8) & 0x00ff00ffu);
    const uint32_t g = ((((s >> 8) & 0xffu) * a) >> 8) + ((((d >> 8) & 0xffu) * na) >> 8);
    // Both quotients round down, so an opaque screen pixel does not stay at 255: with a = 128 it
    // gets 127 + 126 = 253.
    const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * na) >> 8);
    return alpha << 24 | rb | g << 8;
}

// x / 255 rounded down, exact for every x below 65 536.
inline uint32_t div255(uint32_t x) {
    // 0x8081 / 2^23 is a hair above 1 / 255: 65 025 gives 255 and 65 024 gives 254. The product
    // for 65 535 still fits in 32 bits.
    return (x * 0x8081u) >> 23;
}

inline uint32_t blendModulated(uint32_t s, uint32_t d, SDL_Color mod) {
    const uint32_t a = div255((s >> 24) * mod.a);
    if (a == 0) return d;  // adds nothing and keeps 255/255 of the screen
    uint32_t r = div255(((s >> 16) & 0xffu) * mod.r), g = div255(((s >> 8) & 0xffu) * mod.g),
             b = div255((s & 0xffu) * mod.b);
    if (a == 255) return 0xff000000u | r << 16 | g << 8 | b;
    // The tinted colour was already rounded down and is rounded again here: 200 tinted by 90 is
    // 70, which at alpha 128 becomes 35. One joint division could round differently.
    r = div255(r * a);
    g = div255(g * a);
    b = div255(b * a);
    const uint32_t na = 255 - a;
    r += div255(na * ((d >> 16) & 0xffu));
    g += div255(na * ((d >> 8) & 0xffu));
    b += div255(na * (d & 0xffu));
    // An opaque screen stays opaque here: a + (255 - a) x 255 / 255 = 255. Each colour is at most
    // a before the screen's share of at most 255 - a is added, so the sums fit their bytes.
    const uint32_t alpha = a + div255(na * (d >> 24));
    return alpha << 24 | r << 16 | g << 8 | b;
}

void blendRowScalar(const uint32_t* s, uint32_t* d, int n, SDL_Color mod) {
    if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255)
        for (int i = 0; i < n; ++i) d[i] = blendPixel(s[i], d[i]);
    else
        for (int i = 0; i < n; ++i) d[i] = blendModulated(s[i], d[i], mod);
}

#if defined(__SSE2__)
// Four pixels at a time, two to a register of 16-bit channels (blue, green, red, alpha each).
// The same arithmetic as the scalar versions above, every product below 65 536.

// x / 255 rounded down in each 16-bit channel, exact for x up to 255 x 255.
inline __m128i div255x8(__m128i x) {
    // Adding 1 and x / 256 turns the shift by 8 into a division by 255: 65 025 + 1 + 254 = 65 280
    // gives 255, while 65 024 + 1 + 254 = 65 279 gives 254. Neither sum wraps a 16-bit lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha channel in all four of its channels.
inline __m128i spreadAlpha(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff);
}

// _mm_set_epi16 takes the highest lane first, so the set lanes are 7 and 3, where the alphas of
// the two pixels sit.
const __m128i kAlphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);

inline __m128i plainHalf(__m128i s, __m128i d) {
    const __m128i a = spreadAlpha(s);
    const __m128i sourceWeight =
        _mm_or_si128(_mm_andnot_si128(kAlphaLanes, a), _mm_and_si128(kAlphaLanes, _mm_set1_epi16(255)));
    const __m128i screenWeight = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The low 16 bits hold the whole product, at most 65 025. The shift has to be the logical one,
    // since products from 32 768 up would count as negative in an arithmetic shift.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, screenWeight), 8));
}

void blendRowPlain(const uint32_t* src, uint32_t* dst, int n) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), solid = _mm_cmpeq_epi32(alpha, full);
        const int clearMask = _mm_movemask_epi8(clear), solidMask = _mm_movemask_epi8(solid);
        if (clearMask == 0xffff) continue;  // nothing of these four shows
        if (solidMask == 0xffff) {          // all four cover the screen
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i mixed =
            _mm_packus_epi16(plainHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             plainHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // The mix can be one too low at alpha 0 and 255, so those pixels are taken from d and s by
        // mask.
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)),
                                         _mm_andnot_si128(_mm_or_si128(clear, solid), mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    // The last 0 to 3 pixels, or the whole row when n is below 4; the 255s make the scalar code
    // choose blendPixel.
    blendRowScalar(src + i, dst + i, n - i, {255, 255, 255, 255});
}

// Tinted and faded: no case needs setting apart (alpha 0 keeps 255/255 of the screen, alpha 255
// keeps none of it, and the colour times 255 / 255 is the colour).
inline __m128i modulatedHalf(__m128i s, __m128i d, __m128i mod) {
    const __m128i tinted = div255x8(_mm_mullo_epi16(s, mod));
    const __m128i a = spreadAlpha(tinted);
    // Alpha lanes keep the faded alpha as it is; multiplying them by a as well would square it.
    const __m128i premultiplied =
        _mm_or_si128(_mm_andnot_si128(kAlphaLanes, div255x8(_mm_mullo_epi16(tinted, a))),
                     _mm_and_si128(kAlphaLanes, tinted));
    return _mm_add_epi16(premultiplied, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

void blendRowModulated(const uint32_t* src, uint32_t* dst, int n, SDL_Color c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // This tests the alpha before the fade. A fade of 0 goes through the arithmetic and writes
        // the screen's own values back.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i out =
            _mm_packus_epi16(modulatedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod),
                             modulatedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    blendRowScalar(src + i, dst + i, n - i, c);
}
#endif

void blendRow(const uint32_t* s, uint32_t* d, int n, SDL_Color mod) {
#if defined(__SSE2__)
    if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255)
        blendRowPlain(s, d, n);
    else
        blendRowModulated(s, d, n, mod);
#else
    blendRowScalar(s, d, n, mod);
#endif
}

}  // namespace

void blendArgbInto(const SDL_Surface* image, SDL_Rect part, SDL_Surface* screen, int x, int y,
                   const SDL_Rect& clip, SDL_Color mod) {
    SDL_Rect to{x, y, part.w, part.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &clip, &shown)) return;
    // What the clip cuts off at the left or top is skipped in the image too: part.x = 10 drawn at
    // x = -3 with a clip from 0 starts at column 13. Nothing here cuts part to the image, so the
    // caller must keep it inside.
    const int sx = part.x + shown.x - x, sy = part.y + shown.y - y;
    for (int row = 0; row < shown.h; ++row) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                          (sy + row) * image->pitch) +
                        sx;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                              (shown.y + row) * screen->pitch) +
                  shown.x;
        blendRow(s, d, shown.w, mod);
    }
}

bool blendMatchesSdl() {
    static const bool matches = [] {
        // Rows: every alpha; columns: every screen alpha; colours spread over the channels.
        constexpr int kSize = 256;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        bool same = image && bySdl && byUs;
        if (same) {
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const uint32_t v = uint32_t(x * 37 + y * 11), w = uint32_t(x * 5 + y * 101);
                    static_cast<uint32_t*>(image->pixels)[y * image->pitch / 4 + x] =
                        uint32_t(y) << 24 | (v & 0xff) << 16 | (w & 0xff) << 8 | ((v ^ w) & 0xff);
                    static_cast<uint32_t*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] =
                        uint32_t(x) << 24 | (w & 0xff) << 16 | ((v + 3 * w) & 0xff) << 8 | (v & 0xff);
                }
            // Blending overwrites both targets, so the starting screen is kept to refill them
            // before each tint.
            const std::vector<uint8_t> screen(
                static_cast<uint8_t*>(bySdl->pixels),
                static_cast<uint8_t*>(bySdl->pixels) + size_t(bySdl->pitch) * kSize);
            SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
            const SDL_Rect all{0, 0, kSize, kSize};
            const SDL_Color mods[] = {
                {255, 255, 255, 255}, {255, 255, 255, 146}, {200, 255, 90, 255}, {10, 120, 230, 77}};
            for (const SDL_Color mod : mods) {
                std::memcpy(bySdl->pixels, screen.data(), screen.size());
                std::memcpy(byUs->pixels, screen.data(), screen.size());
                SDL_SetSurfaceColorMod(image, mod.r, mod.g, mod.b);
                SDL_SetSurfaceAlphaMod(image, mod.a);
                // In strips of every width from 1 up, so SDL's paths for odd ends and alignments run.
                for (int x = 0, w = 1; x < kSize && same; x += w, ++w) {
                    // Strips start at 0, 1, 3, 6 and so on; the one at 253 would be 23 wide and is
                    // cut to 3.
                    SDL_Rect part{x, 0, std::min(w, kSize - x), kSize};
                    // SDL writes the clipped rectangle back into its target argument, so it gets a
                    // copy and part stays as it was.
                    SDL_Rect at = part;
                    same = SDL_BlitSurface(image, &part, bySdl, &at) == 0;
                    blendArgbInto(image, part, byUs, part.x, 0, all, mod);
                }
                same = same && std::memcmp(byUs->pixels, bySdl->pixels, screen.size()) == 0;
            }
        }
        SDL_FreeSurface(image);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
        return same;
    }();
    return matches;
}

}  // namespace engine
