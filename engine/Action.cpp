#include "engine/Action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Step sums carry float error; finishing within a microsecond of the end counts as finished.
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    if (duration_ > 0 && elapsed_ + 1e-6 >= duration_) t = 1.0f;
    update(t);
    if (t >= 1.0f) done_ = true;
}

}  // namespace engine
