/*
 * Stretches an image part bilinearly in integer arithmetic and checks the result against SDL's
 * byte for byte. samples turns each axis into a list of source positions and weights for the
 * wanted window. stretchLinear then mixes two source rows into a buffer of 16-bit channels and
 * mixes neighbouring columns of that buffer into each output pixel. Nothing is rounded between the
 * two passes; the one division comes at the end, and the SSE2 and plain loops both keep to that.
 */
#include "engine/backends/LinearStretch.h"

#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Where each destination pixel along one axis samples: the first of two source pixels and the
// weight of the second (0..128). Edge pixels take one source pixel whole.
struct Sample {
    int index;
    int weight;
};

void samples(int sourceCount, int destCount, int from, int to, std::vector<Sample>& out, bool rows) {
    // Positions are 16.16 fixed point. Stretching 2 pixels to 4 gives a step of 32 768 and a start
    // of -16 384, so the samples lie at -16 384, 16 384, 49 152 and 81 920: the first pixel whole,
    // weights 32 and 96 between the two, then the last pixel whole.
    const int step = int((uint32_t(sourceCount) << 16) / uint32_t(destCount));
    const int64_t half = 1 << 15;
    const int start = int(int64_t(step) * 0 + ((int64_t(step) * half + 0x8000) >> 16)) - int(half);
    // How many pixels fall before the first source pixel, and past the last pair.
    int before = 0, after = 0;
    // Counts over the whole destination even when a small window is wanted, because the right edge
    // is found by counting back from destCount.
    for (int i = 0, fp = start; i < destCount; ++i, fp += step) {
        if (fp < 0)
            ++before;
        else if (int(uint32_t(fp) >> 16) > sourceCount - 2)
            ++after;
    }
    out.clear();
    for (int i = from; i < to; ++i) {
        if (i < before) {
            out.push_back({0, 0});
        } else if (i > destCount - 1 - after) {
            // Rows keep the last row whole; columns take the last pair with all the weight on
            // its second pixel: the same pixel either way.
            out.push_back(rows ? Sample{sourceCount - 1, 0} : Sample{sourceCount - 2, 128});
        } else {
            // Reckoned from the start of the full stretch, not of the window, so a window gets the
            // same pixels as the full image would have there.
            const int fp = start + i * step;
            // The weight is the top 7 of the 16 fraction bits, so 0 to 127; 128 arises just at the
            // far edge of columns.
            out.push_back({int(uint32_t(fp) >> 16), int((uint32_t(fp) >> 9) & 127)});
        }
    }
}

}  // namespace

bool stretchLinear(const uint8_t* pixels, int pitch, const SDL_Rect& part, int w, int h,
                   const SDL_Rect& window, uint8_t* out, int outPitch, bool swapRedBlue) {
    // The column edge case uses the pair starting at sourceCount - 2, which would be -1 for a part
    // one pixel wide.
    if (part.w < 2 || part.h < 2 || w <= 0 || h <= 0 || window.w <= 0 || window.h <= 0) return false;
    std::vector<Sample> columns, rows;
    samples(part.w, w, window.x, window.x + window.w, columns, false);
    samples(part.h, h, window.y, window.y + window.h, rows, true);
    // Sample positions never go backwards, so the first and last entries bound the source columns
    // to mix; the 1 adds the second pixel of the last pair.
    const int firstColumn = columns.front().index, lastColumn = columns.back().index + 1;
    // One source row pair mixed vertically: four 16-bit channels a pixel.
    std::vector<int16_t> mixed(size_t(lastColumn - firstColumn + 1) * 4 + 8);
    const uint8_t* base = pixels + part.y * pitch + part.x * 4;
    for (int r = 0; r < window.h; ++r) {
        const Sample row = rows[size_t(r)];
        const uint8_t* top = base + row.index * pitch;
        // At weight 0 the row below is not touched. The last source row is sampled this way, and
        // there may be no row after it.
        const uint8_t* bottom = row.weight ? top + pitch : top;
        const int wb = row.weight, wt = 128 - row.weight;
        int c = firstColumn;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), topWeight = _mm_set1_epi16(int16_t(wt)),
                      bottomWeight = _mm_set1_epi16(int16_t(wb));
        for (; c + 2 <= lastColumn + 1; c += 2) {
            const __m128i t =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c * 4)), zero);
            const __m128i b =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c * 4)), zero);
            // The weights add up to 128, so a channel is at most 255 x 128 = 32 640 and stays
            // positive as a signed 16-bit number, which _mm_madd_epi16 below relies on.
            const __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, topWeight), _mm_mullo_epi16(b, bottomWeight));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&mixed[size_t(c - firstColumn) * 4]), v);
        }
#endif
        // Takes the odd pixel left by the loop above, or all of them without SSE2.
        for (; c <= lastColumn; ++c)
            for (int k = 0; k < 4; ++k)
                mixed[size_t(c - firstColumn) * 4 + size_t(k)] =
                    int16_t(top[c * 4 + k] * wt + bottom[c * 4 + k] * wb);
        auto* dst = reinterpret_cast<uint32_t*>(out + r * outPitch);
        for (int x = 0; x < window.w; ++x) {
            const Sample col = columns[size_t(x)];
            const int16_t* p = &mixed[size_t(col.index - firstColumn) * 4];
#if defined(__SSE2__)
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i weights =
                _mm_set_epi16(int16_t(col.weight), int16_t(128 - col.weight), int16_t(col.weight),
                              int16_t(128 - col.weight), int16_t(col.weight), int16_t(128 - col.weight),
                              int16_t(col.weight), int16_t(128 - col.weight));
            // Each channel of the left pixel is laid beside the same channel of the right one, so
            // madd yields one weighted sum per channel. The shift by 14 undoes both weights of
            // 128: 32 640 x 128 / 16 384 = 255.
            __m128i sum = _mm_srli_epi32(
                _mm_madd_epi16(_mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8)), weights), 14);
            if (swapRedBlue) sum = _mm_shuffle_epi32(sum, _MM_SHUFFLE(3, 0, 1, 2));
            const __m128i packed = _mm_packs_epi32(sum, sum);
            dst[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
#else
            uint8_t px[4];
            for (int k = 0; k < 4; ++k)
                px[k] = uint8_t((p[k] * (128 - col.weight) + p[4 + k] * col.weight) >> 14);
            if (swapRedBlue) std::swap(px[0], px[2]);
            std::memcpy(&dst[x], px, 4);
#endif
        }
    }
    return true;
}

bool stretchMatchesSdl() {
#if !defined(__SSE2__)
    return false;  // SDL's plain C stretch rounds between its two passes; ours follows the SSE2 one
#else
    static const bool matches = [] {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!from) return false;
        for (int y = 0; y < from->h; ++y)
            for (int x = 0; x < from->w; ++x)
                static_cast<uint32_t*>(from->pixels)[y * from->pitch / 4 + x] =
                    uint32_t((x * 97 + y * 31) & 255) << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 |
                    uint32_t((x * y) & 255);
        bool same = true;
        const SDL_Rect parts[] = {{0, 0, 61, 47}, {3, 5, 20, 30}, {0, 0, 2, 2}};
        const int sizes[][2] = {{20, 15}, {61, 47}, {133, 201}, {1, 1}, {7, 300}, {250, 3}};
        for (const SDL_Rect& part : parts)
            for (const auto& size : sizes) {
                SDL_Surface* bySdl =
                    SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_ARGB8888);
                std::vector<uint32_t> byUs(static_cast<size_t>(size[0] * size[1]));
                SDL_Rect p = part;
                // The chain stops at the first failure, so a null surface is never stretched into
                // or compared.
                same = same && bySdl && SDL_SoftStretchLinear(from, &p, bySdl, nullptr) == 0 &&
                       stretchLinear(static_cast<const uint8_t*>(from->pixels), from->pitch, part, size[0],
                                     size[1], {0, 0, size[0], size[1]},
                                     reinterpret_cast<uint8_t*>(byUs.data()), size[0] * 4, false);
                // Compared row by row because SDL's surface has its own pitch, while byUs is
                // packed.
                for (int y = 0; same && y < size[1]; ++y)
                    same = std::memcmp(static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch,
                                       &byUs[size_t(y) * size_t(size[0])], size_t(size[0]) * 4) == 0;
                SDL_FreeSurface(bySdl);
            }
        SDL_FreeSurface(from);
        return same;
    }();
    return matches;
#endif
}

}  // namespace engine
