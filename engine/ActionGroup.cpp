/*
 * Drives child actions from one parent clock. Sequence, Spawn and Repeat turn their progress t
 * back into seconds and give each child its own share through update, while RepeatForever has no
 * total duration and counts seconds in step. Children are started by their parent, and starting
 * one again is what readies it for another run. Bookkeeping of finished children makes sure that a
 * large time step still delivers the final update(1) to those it passes over.
 */
#include "engine/ActionGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {
// Runs before construction because the constructors read the duration of each entry and would
// dereference a null one.
bool validList(const FiniteActionList& list, const char* what) {
    if (list.empty() || std::any_of(list.begin(), list.end(), [](const auto& a) { return !a; })) {
        logWarning("%s: empty list or a missing action", what);
        return false;
    }
    return true;
}

float totalDuration(const FiniteActionList& list) {
    float d = 0;
    for (const auto& a : list) d += a->duration();
    return d;
}

float longestDuration(const FiniteActionList& list) {
    float d = 0;
    for (const auto& a : list) d = std::max(d, a->duration());
    return d;
}
}  // namespace

// ---- Sequence ------------------------------------------------------------------------------

std::unique_ptr<Sequence> Sequence::create(FiniteActionList actions) {
    if (!validList(actions, "Sequence")) return nullptr;
    return std::make_unique<Sequence>(std::move(actions));
}

// The base initializer reads the durations before the list is moved away. Parts of 0.1, 0.08 and
// 0.08 s get starts 0, 0.1 and 0.18, and a duration of 0.26.
Sequence::Sequence(FiniteActionList actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {
    float s = 0;
    starts_.reserve(actions_.size());
    for (const auto& a : actions_) {
        starts_.push_back(s);
        s += a->duration();
    }
    // The sum above is the exact duration used for t, so t = 1 reaches the end of the last part.
    duration_ = s;
}

// Children are not started here but in update, when their turn comes, so each one reads the node
// state its predecessor left behind.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Finishes every part the time has passed, then gives the part in progress its local share. With
// parts of 0.1, 0.08 and 0.08 s and now = 0.15, the first gets 1 and the second (0.15 - 0.1) /
// 0.08 = 0.625.
void Sequence::update(float t) {
    const float now = t >= 1 ? duration_ : t * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction& a = *actions_[current_];
        if (!currentStarted_) {
            a.startWithTarget(target_);
            currentStarted_ = true;
        }
        const float end = starts_[current_] + a.duration();
        // At t = 1 the remaining parts all finish regardless of rounding in their ends; before
        // that, a microsecond of slack absorbs float error.
        if (t >= 1 || now + 1e-6f >= end) {
            a.update(1);
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a.update(a.duration() > 0 ? (now - starts_[current_]) / a.duration() : 1);
        break;
    }
}

// ---- Spawn ---------------------------------------------------------------------------------

std::unique_ptr<Spawn> Spawn::create(FiniteActionList actions) {
    if (!validList(actions, "Spawn")) return nullptr;
    return std::make_unique<Spawn>(std::move(actions));
}

Spawn::Spawn(FiniteActionList actions)
    : FiniteTimeAction(longestDuration(actions)), actions_(std::move(actions)) {}

// All parts start from the same node state, unlike those of a Sequence.
void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

// A part that ends early gets update(1) once and is then skipped. With parts of 0.2 and 0.5 s and
// t = 0.6, now is 0.3: the first gets 1, the second 0.6.
void Spawn::update(float t) {
    const float now = t >= 1 ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& a = *actions_[i];
        if (t >= 1 || now + 1e-6f >= a.duration()) {
            a.update(1);
            finished_[i] = true;
        } else {
            a.update(now / a.duration());
        }
    }
}

// ---- Repeat --------------------------------------------------------------------------------

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> action, unsigned times) {
    if (!action || times == 0) {
        logWarning("Repeat: missing action or zero times");
        return nullptr;
    }
    return std::make_unique<Repeat>(std::move(action), times);
}

Repeat::Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(action->duration() * float(times)), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_ = 0;
    inner_->startWithTarget(target);
}

// With d = 0.5, four runs and t = 0.6, 1.2 s have passed: two runs are completed and the third
// gets (1.2 - 1.0) / 0.5 = 0.4. An inner action without duration fires all its runs in the first
// update.
void Repeat::update(float t) {
    const float d = inner_->duration();
    // How many whole runs the time covers; the run in progress gets the remainder.
    unsigned reached = t >= 1 ? times_ : (d > 0 ? unsigned(std::floor(t * duration_ / d)) : times_);
    reached = std::min(reached, times_);
    while (finished_ < reached) {
        inner_->update(1);
        ++finished_;
        // The restart lets the inner action read its start values afresh; after the last run there
        // is nothing left to start.
        if (finished_ < times_) inner_->startWithTarget(target_);
    }
    if (finished_ < times_ && d > 0) inner_->update((t * duration_ - float(finished_) * d) / d);
}

// ---- RepeatForever -------------------------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> action) {
    if (!action) {
        logWarning("RepeatForever: missing action");
        return nullptr;
    }
    return std::make_unique<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const double d = inner_->duration();
    if (d <= 0) {
        // An instant action repeated forever would spin; it fires once per step instead.
        inner_->update(1);
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    // Loops because one long step may cover several rounds; the leftover carries over, so no time
    // is lost between rounds.
    while (elapsed_ + 1e-6 >= d) {
        inner_->update(1);
        elapsed_ -= d;
        // The slack above can end a round slightly early, which would leave a tiny negative time.
        if (elapsed_ < 0) elapsed_ = 0;
        inner_->startWithTarget(target_);
        // A call-back inside the inner action may have stopped this one, so no further update may
        // reach the node.
        if (isStopped()) return;
    }
    inner_->update(float(elapsed_ / d));
}

}  // namespace engine
