#pragma once
// Eases: reshape the progress of an inner action. The end value is always the inner action's own
// end value, since every ease maps 1 to 1.

#include <functional>
#include <memory>

#include "engine/Action.h"

namespace engine {

enum class EaseKind {
    In,     // t^rate
    Out,    // t^(1/rate)
    InOut,  // t^rate on each half
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    ElasticOut,
};

// The easing curve alone, for callers that ease their own values.
float easeValue(EaseKind kind, float t, float rate = 2.0f);

class Ease : public FiniteTimeAction {
  public:
    static std::unique_ptr<Ease> create(EaseKind kind, std::unique_ptr<FiniteTimeAction> inner,
                                        float rate = 2.0f);
    Ease(EaseKind kind, std::unique_ptr<FiniteTimeAction> inner, float rate);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    EaseKind kind_;
    std::unique_ptr<FiniteTimeAction> inner_;
    float rate_;
};

// The names game code reads best with.
inline std::unique_ptr<Ease> EaseIn(std::unique_ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::In, std::move(a), rate);
}
inline std::unique_ptr<Ease> EaseOut(std::unique_ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::Out, std::move(a), rate);
}
inline std::unique_ptr<Ease> EaseInOut(std::unique_ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::InOut, std::move(a), rate);
}
inline std::unique_ptr<Ease> EaseExponentialIn(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::ExponentialIn, std::move(a));
}
inline std::unique_ptr<Ease> EaseExponentialOut(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::ExponentialOut, std::move(a));
}
inline std::unique_ptr<Ease> EaseExponentialInOut(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::ExponentialInOut, std::move(a));
}
inline std::unique_ptr<Ease> EaseBounceIn(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::BounceIn, std::move(a));
}
inline std::unique_ptr<Ease> EaseBounceOut(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::BounceOut, std::move(a));
}
inline std::unique_ptr<Ease> EaseBounceInOut(std::unique_ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::BounceInOut, std::move(a));
}

}  // namespace engine
