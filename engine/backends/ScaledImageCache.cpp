/*
 * Builds images ready to blend and keeps them in a map until they go unused, exceed the budget or
 * lose their texture. get looks a key up and on a miss runs stretch, mirror, the turn and inkOf in
 * that order. The map owns the surfaces, so each removal has to free one and take its size off
 * bytes_. frame_ is the clock for both maps: nextFrame moves it on and does the evicting, and
 * firstSight judges repeats by it.
 */
#include "engine/backends/ScaledImageCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "engine/backends/LinearStretch.h"
#include "engine/backends/SmoothTurn.h"

namespace engine {
namespace {

// The smallest rectangle holding every pixel of a 32-bit image that is not fully transparent
// (alpha is the fourth byte in RGBA and little-endian ARGB alike).
SDL_Rect inkOf(const SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    // An image with no visible pixel leaves x1 at -1 and gives an empty rectangle.
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Mirrors a 32-bit image in place, pixel for pixel (SDL's mirroring resamples nothing either).
void mirror(SDL_Surface* s, int flip) {
    auto* base = static_cast<uint8_t*>(s->pixels);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    // Rows are swapped from the outside in, so the middle row of an odd height stays put. With
    // both flags set the image ends up turned by 180 degrees.
    if (flip & SDL_FLIP_VERTICAL)
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(base + top * s->pitch, base + top * s->pitch + s->w * 4,
                             base + bottom * s->pitch);
}

// `src` of an RGBA texture stretched bilinearly into a new ARGB8888 surface of w x h (or copied,
// at its own size), by our own stretch when it matches SDL's, else by SDL's. SDL's stretch mixes
// each byte of a pixel on its own, so stretching the RGBA bytes and swapping red and blue gives
// what stretching the converted ARGB8888 upload would, without converting the whole (possibly
// large) texture first.
SDL_Surface* stretch(const Texture& texture, const SDL_Rect& src, int w, int h) {
    // The texture keeps this surface; the one created next belongs to the caller, or is freed here
    // when stretching fails.
    SDL_Surface* pixels = texture.surface();
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!to) return nullptr;
    if (src.w == w && src.h == h) {
        for (int y = 0; y < h; ++y) {
            const auto* from =
                static_cast<const uint8_t*>(pixels->pixels) + (src.y + y) * pixels->pitch + src.x * 4;
            auto* row = static_cast<uint8_t*>(to->pixels) + y * to->pitch;
            for (int x = 0; x < w; ++x, from += 4, row += 4) {
                row[0] = from[2];
                row[1] = from[1];
                row[2] = from[0];
                row[3] = from[3];
            }
        }
        return to;
    }
    if (stretchMatchesSdl() &&
        stretchLinear(static_cast<const uint8_t*>(pixels->pixels), pixels->pitch, src, w, h, {0, 0, w, h},
                      static_cast<uint8_t*>(to->pixels), to->pitch, true))
        return to;
    // A header over the texture's own pixels, labelled ARGB8888 though the bytes are RGBA, so that
    // SDL sees matching formats. Freeing it leaves the pixels alone.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32,
                                                           pixels->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect part = src;
    const bool stretched = from && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
    SDL_FreeSurface(from);
    if (!stretched) {
        SDL_FreeSurface(to);
        return nullptr;
    }
    // Puts red and blue in ARGB order, which stretchLinear has already done on the path above.
    for (int y = 0; y < h; ++y) {
        auto* p = static_cast<uint8_t*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < w; ++x, p += 4) std::swap(p[0], p[2]);
    }
    return to;
}

}  // namespace

size_t ScaledImageCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.shownW, k.shownH, k.flip})
        h = h * 0x100000001b3ull ^ size_t(uint32_t(v));
    h = h * 0x100000001b3ull ^ std::hash<double>{}(k.angle);
    // Shifting the second hash keeps equal centre coordinates from cancelling each other out in
    // the exclusive or.
    return h * 0x100000001b3ull ^ std::hash<float>{}(k.centerX) ^ (std::hash<float>{}(k.centerY) << 1);
}

ScaledImageCache::~ScaledImageCache() {
    clear();
}

const ScaledImage* ScaledImageCache::get(const Texture& texture, const SDL_Rect& src, int w, int h, int flip,
                                         double angle, SDL_FPoint center) {
    // 180 / 90 is exactly 2 and returns null, while 45 / 90 = 0.5 differs from its whole part and
    // goes on.
    if (angle != 0 && int(angle / 90) == angle / 90) return nullptr;  // SDL copies quarter turns
    // The centre means nothing without a turn. Clearing it lets one entry serve all centres and
    // match the key find builds.
    if (angle == 0) center = {};
    const Key key{&texture, src.x, src.y, src.w, src.h, w, h, flip, angle, center.x, center.y};
    if (auto it = entries_.find(key); it != entries_.end()) {
        ++hits_;
        it->second.lastUsed = frame_;
        return &it->second;
    }
    ++misses_;
    ScaledImage image;
    image.surface = stretch(texture, src, w, h);
    if (!image.surface) return nullptr;
    // Mirrored first, then turned: the order SDL's flip-and-turn copy has.
    mirror(image.surface, flip);
    if (angle != 0) {
        SDL_Surface* turned = turnSmoothly(image.surface, angle, center, image.offset);
        // The stretched surface is done with whether or not the turn worked, so it is freed before
        // the check.
        SDL_FreeSurface(image.surface);
        if (!turned) return nullptr;
        image.surface = turned;
    }
    image.ink = inkOf(image.surface);
    image.lastUsed = frame_;
    bytes_ += size_t(image.surface->pitch) * size_t(image.surface->h);
    // Elements of an unordered_map stay in place when others are added, so the pointer holds until
    // drop or clear removes this entry.
    return &entries_.emplace(key, image).first->second;
}

const ScaledImage* ScaledImageCache::find(const Texture& texture, const SDL_Rect& src, int w, int h) {
    const Key key{&texture, src.x, src.y, src.w, src.h, w, h, 0, 0, 0, 0};
    auto it = entries_.find(key);
    // Does not touch lastUsed or the counters, so finding an image this way does not keep it from
    // ageing out.
    return it == entries_.end() ? nullptr : &it->second;
}

bool ScaledImageCache::firstSight(const Texture& texture, const SDL_Rect& src, int w, int h) {
    const Key key{&texture, src.x, src.y, src.w, src.h, w, h, 0, 0, 0, 0};
    auto [it, added] = sighted_.try_emplace(key, frame_);
    // First asked about in frame 10, a size gives true; asked again in frame 10 or 11 it gives
    // false. Each sight renews the frame, so a size drawn in every frame stays known.
    const bool seenJustBefore = !added && frame_ - it->second <= 1;
    it->second = frame_;
    if (!seenJustBefore) ++glimpses_;
    return !seenJustBefore;
}

void ScaledImageCache::drop(std::unordered_map<Key, ScaledImage, KeyHash>::iterator it) {
    // The size is read from the surface, so it must come off bytes_ before the surface is freed.
    bytes_ -= size_t(it->second.surface->pitch) * size_t(it->second.surface->h);
    SDL_FreeSurface(it->second.surface);
    entries_.erase(it);
}

void ScaledImageCache::forget(const Texture& texture) {
    std::erase_if(sighted_, [&](const auto& kv) { return kv.first.texture == &texture; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing invalidates the iterator to the erased entry, so the next one is taken first.
        auto next = std::next(it);
        if (it->first.texture == &texture) drop(it);
        it = next;
    }
}

void ScaledImageCache::nextFrame() {
    ++frame_;
    std::erase_if(sighted_, [&](const auto& kv) { return frame_ - kv.second > 1; });
    if (entries_.empty()) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        // An image last used in frame 10 survives frame 100 and goes in frame 101.
        if (frame_ - it->second.lastUsed > kKeepFrames) drop(it);
        it = next;
    }
    // The budget is enforced here and not in get, so bytes_ may pass it during a frame, but images
    // handed out in that frame are not evicted under the caller.
    while (bytes_ > budget_ && !entries_.empty()) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        drop(oldest);
    }
}

// The frame number and the hit, miss and glimpse counts carry on.
void ScaledImageCache::clear() {
    for (auto& [key, image] : entries_) SDL_FreeSurface(image.surface);
    entries_.clear();
    sighted_.clear();
    bytes_ = 0;
}

}  // namespace engine
