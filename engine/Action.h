#pragma once
// Actions: changes of a node over time.
//
// The node owns its actions; the director steps them once per step after the timers. A finite
// action maps its elapsed time to a progress t in [0, 1] and calls update(t); composites
// (sequence, spawn, repeat, eases) drive their parts through update(t) too, so a sequence of
// 0.1 + 0.08 + 0.08 s ends after exactly 0.26 s of steps, whatever the step size.
//
// Time starts when the action is run: an action run before or during a step's timers receives
// that step's dt; one run from inside another action's call-back starts on the next step.

#include <memory>
#include <vector>

namespace engine {

class Node;

class Action {
  public:
    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to its node and resets it, so a repeat can start it again.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of real step time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Runs until stopped, as the idle animations of a screen waiting for the player do (a pulsing
    // hint, a turning light): the window may draw those at a lower frame rate.
    virtual bool isEndless() const { return false; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set by the node when the action finished or was stopped; the node drops it afterwards.
    void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = -1;
    bool stopped_ = false;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
  public:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    float duration() const { return duration_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // t in [0, 1]: 0 is the state at start, 1 the end state. Called with 1 exactly once at the end.
    virtual void update(float t) = 0;

  protected:
    float duration_;

  private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Gives an action a tag on the way into runAction: node->runAction(tagged(MoveTo::create(...), 7)).
template <class T>
std::unique_ptr<T> tagged(std::unique_ptr<T> action, int tag) {
    if (action) action->setTag(tag);
    return action;
}

using FiniteActionList = std::vector<std::unique_ptr<FiniteTimeAction>>;

}  // namespace engine
