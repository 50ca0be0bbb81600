/*
 * Interpolates node properties over time. startWithTarget reads the node's current value, and
 * update writes a value computed from that start, the end and t, not from the previous frame, so
 * rounding does not build up within a run. The relative variants work out their goal at each
 * start, which is why a repeated one continues from wherever the node then stands.
 */
#include "engine/ActionInterval.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Rounds to the nearest value instead of truncating: halfway from 0 to 255 is 127.5 and gives 128.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(lerp(float(a), float(b), t)));
}
}  // namespace

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_unique<MoveTo>(duration, to);
}
void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->position();
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // The end value is set exactly, not start + delta, so chained moves do not drift.
    target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 by) {
    return std::make_unique<MoveBy>(duration, by);
}
void MoveBy::startWithTarget(Node* target) {
    // Must come before the base call, which derives delta_ from end_. A second run adds by_ to the
    // position reached by the first.
    end_ = target->position() + by_;
    MoveTo::startWithTarget(target);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}
// As in MoveTo, the last update sets the end values directly, free of interpolation error.
void ScaleTo::update(float t) {
    target_->setScale(t >= 1 ? endX_ : lerp(startX_, endX_, t), t >= 1 ? endY_ : lerp(startY_, endY_, t));
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return std::make_unique<ScaleBy>(duration, sx, sy);
}
// The factors multiply the current scale: a node at 2 with factor 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    endX_ = target->scaleX() * byX_;
    endY_ = target->scaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}
void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Drops whole turns, so a node that has spun several times does not unwind them all.
    start_ = std::fmod(target->rotation(), 360.0f);
    delta_ = end_ - start_;
    // Takes the shorter way round: from 350 to 10 the difference of -340 becomes +20. The node
    // then ends at 370, the same angle as 10.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}
// Keeps the full angle without wrapping, so by_ = 720 makes two whole turns.
void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->rotation();
}
void RotateBy::update(float t) {
    target_->setRotation(start_ + by_ * t);
}

std::unique_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->opacity();
}
void FadeTo::update(float t) {
    target_->setOpacity(lerpByte(start_, end_, t));
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_unique<FadeIn>(duration);
}
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base call, which stores the node's current opacity in start_; the fade
    // begins at 0 whatever that was.
    start_ = 0;
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_unique<FadeOut>(duration);
}
void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Also replaces the stored opacity, so a half-transparent node jumps to 255 before fading.
    start_ = 255;
}

std::unique_ptr<TintTo> TintTo::create(float duration, Color3B to) {
    return std::make_unique<TintTo>(duration, to);
}
void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->color();
}
void TintTo::update(float t) {
    target_->setColor(
        {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

std::unique_ptr<Blink> Blink::create(float duration, unsigned times) {
    return std::make_unique<Blink>(duration, times);
}
void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}
// With two blinks a slice is 0.5: t = 0.6 leaves m = 0.1, below 0.25, so the node is hidden; t =
// 0.8 leaves 0.3 and shows it. The end restores the visibility found at the start, so a node that
// was hidden ends hidden.
void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(wasVisible_);
        return;
    }
    // Each of the `times` slices hides the node in its first half and shows it in the second:
    // a blink starts by hiding, as players expect of a blinking marker.
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_unique<DelayTime>(duration);
}

}  // namespace engine
