/*
 * Moves, scales, turns, fades, tints, blinks or simply waits, one class for each effect. The
 * constructor only stores the goal and the duration. startWithTarget has to run before update,
 * because that is where values depending on the node are taken. update then receives the progress
 * t, with 1 as the end. MoveBy, ScaleBy, FadeIn and FadeOut change only the start and inherit
 * update from the class they extend.
 */
#pragma once
// Actions that change one property of their node over a duration.
// "To" actions read the start value when they start; "By" actions add to it.

#include <cstdint>
#include <memory>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
  public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : FiniteTimeAction(duration), end_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    // Protected because MoveBy relies on them too. Only end_ is known at construction; the other
    // two depend on where the node is at the start.
    Vec2 start_, end_, delta_;
};

// Has no update of its own. MoveTo::update carries out the move, so startWithTarget must leave the
// inherited fields ready for it.
class MoveBy : public MoveTo {
  public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 by);
    // MoveTo gets an empty goal here, since the end of a relative move is unknown until the node's
    // position is.
    MoveBy(float duration, Vec2 by) : MoveTo(duration, {}), by_(by) {}
    void startWithTarget(Node* target) override;

  private:
    Vec2 by_;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale: a ScaleBy of 2 from 0.5 ends at 1.
class ScaleBy : public ScaleTo {
  public:
    // Both forms of create are needed here, because a create declared in this class hides those of
    // ScaleTo.
    static std::unique_ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
    static std::unique_ptr<ScaleBy> create(float duration, float sx, float sy);
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* target) override;

  private:
    // Kept apart from endX_ and endY_, so the factors remain available when the goal is worked out
    // from the starting scale.
    float byX_, byY_;
};

// Turns the shorter way to an angle (degrees clockwise).
class RotateTo : public FiniteTimeAction {
  public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // The turn depends on the starting angle: from 350 to 10 the shorter way is 20 degrees
    // forward, not 340 back.
    float start_ = 0, end_, delta_ = 0;
};

class RotateBy : public FiniteTimeAction {
  public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), by_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float start_ = 0, by_;
};

class FadeTo : public FiniteTimeAction {
  public:
    static std::unique_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    // Protected so that FadeIn and FadeOut can set the starting opacity themselves.
    uint8_t start_ = 255, end_;
};

// From fully transparent to opaque, whatever the opacity was.
class FadeIn : public FadeTo {
  public:
    static std::unique_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    void startWithTarget(Node* target) override;
};

// From opaque to fully transparent.
class FadeOut : public FadeTo {
  public:
    static std::unique_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    void startWithTarget(Node* target) override;
};

class TintTo : public FiniteTimeAction {
  public:
    static std::unique_ptr<TintTo> create(float duration, Color3B to);
    TintTo(float duration, Color3B to) : FiniteTimeAction(duration), end_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B start_, end_;
};

// Toggles visibility `times` times over the duration; restores the starting visibility at the end.
class Blink : public FiniteTimeAction {
  public:
    static std::unique_ptr<Blink> create(float duration, unsigned times);
    // A count of 0 becomes 1, so times_ can be used as a divisor.
    Blink(float duration, unsigned times) : FiniteTimeAction(duration), times_(times ? times : 1) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    unsigned times_;
    bool wasVisible_ = true;
};

// Leaves the node alone; only its duration matters, for example as a gap between two actions run
// in turn.
class DelayTime : public FiniteTimeAction {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    void update(float) override {}
};

}  // namespace engine
