/*
 * Turns an action's progress into an angle around the vertical axis and sets its cosine as the
 * target's squash.
 */
#include "engine/OrbitCamera.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

std::unique_ptr<OrbitCamera> OrbitCamera::create(float duration, float, float, float angleZ,
                                                 float deltaAngleZ, float, float) {
    return std::make_unique<OrbitCamera>(duration, angleZ, deltaAngleZ);
}

OrbitCamera::OrbitCamera(float duration, float angleZ, float deltaAngleZ)
    : FiniteTimeAction(duration), angle_(angleZ), delta_(deltaAngleZ) {}

void OrbitCamera::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Shows the start angle at once instead of waiting for the first step.
    update(0);
}

void OrbitCamera::update(float t) {
    constexpr float kDeg = 3.14159265358979323846f / 180.0f;
    // From 0 with a delta of 90, t = 0.5 gives cos(45 deg), about 0.71.
    float c = std::cos((angle_ + delta_ * t) * kDeg);
    // cos(90 deg) in floats is about -4e-8: call it edge on.
    if (std::fabs(c) < 1e-6f) c = 0;
    target_->setOrbitSquash(c);
}

}  // namespace engine
