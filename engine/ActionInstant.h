#pragma once
// Actions that happen at once: when they are reached in a sequence, or on the first step when
// run alone.

#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class InstantAction : public FiniteTimeAction {
  public:
    InstantAction() : FiniteTimeAction(0) {}
    void update(float t) override {
        if (t >= 1) execute();
    }
    virtual void execute() = 0;
};

class Show : public InstantAction {
  public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    void execute() override;
};

class Hide : public InstantAction {
  public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    void execute() override;
};

class ToggleVisibility : public InstantAction {
  public:
    static std::unique_ptr<ToggleVisibility> create() { return std::make_unique<ToggleVisibility>(); }
    void execute() override;
};

class Place : public InstantAction {
  public:
    static std::unique_ptr<Place> create(Vec2 p) { return std::make_unique<Place>(p); }
    explicit Place(Vec2 p) : pos_(p) {}
    void execute() override;

  private:
    Vec2 pos_;
};

// Mirrors a sprite (no effect on other nodes).
class FlipX : public InstantAction {
  public:
    static std::unique_ptr<FlipX> create(bool flipped) { return std::make_unique<FlipX>(flipped); }
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    void execute() override;

  private:
    bool flipped_;
};

class FlipY : public InstantAction {
  public:
    static std::unique_ptr<FlipY> create(bool flipped) { return std::make_unique<FlipY>(flipped); }
    explicit FlipY(bool flipped) : flipped_(flipped) {}
    void execute() override;

  private:
    bool flipped_;
};

// Calls a function; the function may run actions, remove nodes or stop this very action.
class CallFunc : public InstantAction {
  public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_unique<CallFunc>(std::move(fn));
    }
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

  private:
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public InstantAction {
  public:
    static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> fn) {
        return std::make_unique<CallFuncN>(std::move(fn));
    }
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;

  private:
    std::function<void(Node*)> fn_;
};

// Removes its node from the parent (with cleanup); the node is destroyed at the end of the step.
class RemoveSelf : public InstantAction {
  public:
    static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
    void execute() override;
};

}  // namespace engine
