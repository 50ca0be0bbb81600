#pragma once
// OOLoadingIndicator: a full-screen spinner that takes every touch while a request runs.
//
// It registers at touch priority 0, below every number OOPriorityManager hands out, so it is
// served before any popup or button and swallows every touch until stop(). One at a time: run()
// while one is current stops the old one first.

#include <memory>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}

class OOLoadingIndicator : public engine::Layer {
  public:
    static constexpr int kZOrder = 2147483647;
    static constexpr int kPriority = 0;

    // `image` at the screen centre with `scale`, turning `speed` times a second. Null when the
    // parent is null or the image is missing.
    static OOLoadingIndicator* run(const std::string& image, engine::Node* parent, float scale, float speed);
    // Removes the current indicator; nothing when none runs.
    static void stop();
    static OOLoadingIndicator* current() { return _current; }

    bool touchBegan(engine::Touch& touch) override;
    void onExit() override;
    ~OOLoadingIndicator() override;

    static engine::Sprite*& _indicator;  // in WidgetsState::state

  private:
    static OOLoadingIndicator*& _current;  // in WidgetsState::state
};
