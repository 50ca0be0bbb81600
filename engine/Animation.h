#pragma once
// Frame animation: a list of sprite frames shown one after another on a sprite.

#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

struct Animation {
    std::vector<SpriteFrame> frames;
    float delayPerUnit = 0.1f;          // seconds each frame stays
    bool restoreOriginalFrame = false;  // show the sprite's own frame again at the end
    unsigned loops = 1;

    float duration() const { return delayPerUnit * float(frames.size()) * float(loops); }
    // Frames by name from the director's sprite-frame cache; names not found are skipped and
    // recorded as missing.
    static Animation fromFrameNames(const std::vector<std::string>& names, float delay);
};

class Animate : public FiniteTimeAction {
  public:
    // Null for an animation without frames.
    static std::unique_ptr<Animate> create(Animation animation);
    explicit Animate(Animation animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Animation animation_;
    SpriteFrame original_;
    int shown_ = -1;
};

}  // namespace engine
