/*
 * Bends the progress of a wrapped action: easeValue turns linear t into curved t, and Ease hands
 * the result to its inner action's update. The inner action's own step is not used here, so the
 * wrapper alone keeps the time while the inner action only sees progress values.
 */
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float easeValue(EaseKind kind, float t, float rate) {
    // Every curve pins both ends, so an eased action starts and ends exactly where its inner does.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case EaseKind::In:
            return std::pow(t, rate);
        case EaseKind::Out:
            return std::pow(t, 1 / rate);
        case EaseKind::InOut:
            // Doubling t gives each half its own unit stretch; with rate 2, t = 0.25 yields 0.125
            // and t = 0.75 yields 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2 - t, rate);
        case EaseKind::ExponentialIn:
            return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case EaseKind::ExponentialOut:
            return 1 - std::pow(2.0f, -10 * t);
        case EaseKind::ExponentialInOut:
            t *= 2;
            return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case EaseKind::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::BounceIn:
            return 1 - bounceTime(1 - t);
        case EaseKind::BounceOut:
            return bounceTime(t);
        case EaseKind::BounceInOut:
            return t < 0.5f ? (1 - bounceTime(1 - 2 * t)) * 0.5f : bounceTime(2 * t - 1) * 0.5f + 0.5f;
        case EaseKind::BackIn: {
            const float s = 1.70158f;
            // Dips below 0 before rising: t = 0.5 gives about -0.088, so an inner action can
            // receive progress outside [0, 1].
            return t * t * ((s + 1) * t - s);
        }
        case EaseKind::BackOut: {
            const float s = 1.70158f;
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        }
        case EaseKind::ElasticOut: {
            const float period = 0.3f;
            // The quarter-period shift starts the sine at -1, so the curve leaves from 0.
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * kPi * 2 / period) + 1;
        }
    }
    return t;
}

std::unique_ptr<Ease> Ease::create(EaseKind kind, std::unique_ptr<FiniteTimeAction> inner, float rate) {
    if (!inner) {
        logWarning("Ease: missing inner action");
        return nullptr;
    }
    return std::make_unique<Ease>(kind, std::move(inner), rate);
}

// inner must not be null: its duration is read before the pointer moves into inner_.
Ease::Ease(EaseKind kind, std::unique_ptr<FiniteTimeAction> inner, float rate)
    : FiniteTimeAction(inner->duration()), kind_(kind), inner_(std::move(inner)), rate_(rate) {}

void Ease::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::update(float t) {
    inner_->update(easeValue(kind_, t, rate_));
}

}  // namespace engine
