#pragma once
// Images kept at the size, the way round and the turn they are shown at, for the software
// renderer.
//
// SDL's software renderer draws a linearly filtered image at another size in two passes: it
// stretches the source into a fresh surface of the shown size (bilinear), then blends that surface
// onto the screen. A mirrored image takes a third pass between them. Those passes and their
// allocations are most of the cost of a card on the table, and a resting card needs the same
// pixels every frame. This cache keeps the result of the passes before the blend, made by SDL's
// own stretch, so blending it gives SDL's picture exactly. A turned image is the stretch turned
// smoothly (SmoothTurn), with soft edges where SDL's turn would step.
//
// Entries are keyed on the texture, the part of it drawn and the shown size, so any texture (a
// larger copy of a card chosen for a larger window included) is cached at each size it is shown.
// What was not drawn for a while goes, and the whole stays within a byte budget.

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

class Texture;

struct ScaledImage {
    SDL_Surface* surface = nullptr;  // ARGB8888, exactly the shown size
    SDL_Rect ink{};                  // pixels that are not fully transparent
    SDL_Point offset{};              // where its corner lies from the shown rectangle's (turned images)
    uint64_t lastUsed = 0;
};

class ScaledImageCache {
  public:
    explicit ScaledImageCache(size_t byteBudget = size_t(16) << 20) : budget_(byteBudget) {}
    ~ScaledImageCache();
    ScaledImageCache(const ScaledImageCache&) = delete;
    ScaledImageCache& operator=(const ScaledImageCache&) = delete;

    // The part `src` of `texture` stretched to w x h (copied when it is that size already), then
    // mirrored as `flip` says (SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL, both or none) and turned by
    // `angle` degrees clockwise about `center` (from the shown rectangle's corner); made on first
    // request. A turned image is the box around the turned rectangle, `offset` from its corner.
    // Null when SDL cannot stretch it (the caller then draws the plain way). A turn by a multiple
    // of 90 degrees other than none is not made here.
    const ScaledImage* get(const Texture& texture, const SDL_Rect& src, int w, int h, int flip = 0,
                           double angle = 0, SDL_FPoint center = {});
    // The stretched (unmirrored, unturned) image if it is kept already, without making it.
    const ScaledImage* find(const Texture& texture, const SDL_Rect& src, int w, int h);
    // True the first time this part of a texture is asked about at this size, false when it was
    // asked about earlier in this frame or in the previous one: a size that repeats (a resting
    // card, two cards alike) is worth keeping, one that changes every frame (a growing effect)
    // is not.
    bool firstSight(const Texture& texture, const SDL_Rect& src, int w, int h);
    // Drops every size of a texture that goes away (its address may be reused by another).
    void forget(const Texture& texture);
    // A new frame: entries not drawn in the last `kKeepFrames` frames go, then the least recently
    // drawn ones while the budget is exceeded.
    void nextFrame();
    void clear();

    size_t entries() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // How often an image was found already stretched, and how often it had to be made.
    uint64_t hits() const { return hits_; }
    uint64_t misses() const { return misses_; }
    // How many first sights were stretched for their frame only.
    uint64_t glimpses() const { return glimpses_; }

    static constexpr uint64_t kKeepFrames = 90;

  private:
    struct Key {
        const Texture* texture;
        int x, y, w, h, shownW, shownH, flip;
        double angle;
        float centerX, centerY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void drop(std::unordered_map<Key, ScaledImage, KeyHash>::iterator it);

    std::unordered_map<Key, ScaledImage, KeyHash> entries_;
    std::unordered_map<Key, uint64_t, KeyHash> sighted_;  // frame of the last sight
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t hits_ = 0, misses_ = 0, glimpses_ = 0;
};

}  // namespace engine
