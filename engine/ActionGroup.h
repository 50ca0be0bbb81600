#pragma once
// Actions made of actions: one after another, all at once, a number of times, forever.

#include <memory>
#include <vector>

#include "engine/Action.h"

namespace engine {

namespace detail {
template <class... A>
FiniteActionList makeList(std::unique_ptr<A>... actions) {
    FiniteActionList list;
    (list.push_back(std::move(actions)), ...);
    return list;
}
}  // namespace detail

// Runs its actions one after the other. Time left over at the end of one action flows into the
// next, and instant actions fire as soon as they are reached.
class Sequence : public FiniteTimeAction {
  public:
    // Null when the list is empty or holds a null (an action whose create failed).
    static std::unique_ptr<Sequence> create(FiniteActionList actions);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
        return create(detail::makeList(std::move(actions)...));
    }
    explicit Sequence(FiniteActionList actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    FiniteActionList actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
  public:
    static std::unique_ptr<Spawn> create(FiniteActionList actions);
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
        return create(detail::makeList(std::move(actions)...));
    }
    explicit Spawn(FiniteActionList actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    FiniteActionList actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
  public:
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> action, unsigned times);
    Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::unique_ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned finished_ = 0;
};

// Runs an action again and again until it is stopped (by tag, or with its node).
class RepeatForever : public Action {
  public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> action);
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    bool isEndless() const override { return true; }

  private:
    std::unique_ptr<FiniteTimeAction> inner_;
    double elapsed_ = 0;
};

}  // namespace engine
