#pragma once
// One finger (or the mouse) on the screen, in design space.

#include "engine/Geometry.h"

namespace engine {

class Touch {
  public:
    Touch(int id, Vec2 at) : id_(id), start_(at), previous_(at), location_(at) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    Vec2 delta() const { return location_ - previous_; }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

  private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace engine
