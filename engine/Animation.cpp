/*
 * Builds frame lists from names and plays them on a sprite. startWithTarget remembers the sprite's
 * own frame, and update turns progress into a frame index, touching the sprite only when that
 * index changes.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation Animation::fromFrameNames(const std::vector<std::string>& names, float delay) {
    Animation a;
    a.delayPerUnit = delay;
    Director* d = Director::get();
    // Without a director there is no cache to ask, so the result has the delay but no frames, and
    // Animate::create refuses it.
    if (!d) return a;
    for (const auto& n : names) {
        if (const SpriteFrame* f = d->spriteFrames().spriteFrameByName(n))
            a.frames.push_back(*f);
        else
            d->files().recordMissing("sprite frame " + n);
    }
    return a;
}

std::unique_ptr<Animate> Animate::create(Animation animation) {
    if (animation.frames.empty()) {
        logWarning("Animate: no frames");
        return nullptr;
    }
    return std::make_unique<Animate>(std::move(animation));
}

// The base class is initialised first, so the duration is read before the animation is moved from.
Animate::Animate(Animation animation)
    : FiniteTimeAction(animation.duration()), animation_(std::move(animation)) {
    animation_.loops = std::max(1u, animation_.loops);
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->spriteFrame();
    // No index equals -1, so the first update sets a frame even after a restart.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    if (!s) return;
    if (t >= 1 && animation_.restoreOriginalFrame) {
        s->setSpriteFrame(original_);
        return;
    }
    const size_t n = animation_.frames.size();
    // Frame k shows from k * delay on; the last frame stays at the end.
    size_t total = n * animation_.loops;
    // With 3 frames and 2 loops total is 6: t = 0.5 gives k = 3, frame 0 of the second loop. At t
    // = 1 the cap gives k = 5, frame 2. The small addition keeps rounding from showing a frame one
    // update late.
    size_t k = std::min(total - 1, size_t(t * float(total) + 1e-4f));
    int index = int(k % n);
    if (index != shown_) {
        s->setSpriteFrame(animation_.frames[size_t(index)]);
        shown_ = index;
    }
}

}  // namespace engine
