#pragma once
// The orbit camera, as card flips use it: the camera swings around the node's vertical axis.
// Without a 3D view it is drawn as a horizontal squash by cos(angle): 1 facing the viewer, 0 edge
// on (at 90 and 270 degrees), negative (mirrored) from behind. The radius and the x angle do not
// change the picture and are kept only so calls read like the familiar signature.

#include <memory>

#include "engine/Action.h"

namespace engine {

class OrbitCamera : public FiniteTimeAction {
  public:
    static std::unique_ptr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
                                               float deltaAngleZ, float angleX, float deltaAngleX);
    OrbitCamera(float duration, float angleZ, float deltaAngleZ);
    void update(float t) override;
    void startWithTarget(Node* target) override;

  private:
    float angle_, delta_;
};

}  // namespace engine
