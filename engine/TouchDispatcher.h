#pragma once
// Targeted touch dispatch with priorities and swallowing.
//
// The rules the game's popups and buttons are built on:
//   1. a new touch is offered to delegates in ascending order of their priority number;
//   2. among equal numbers, the most recent registration is offered first (a new registration goes
//      in front of every delegate whose number is not lower than its own);
//   3. a delegate that answers true to touchBegan claims the touch and receives its moves and its
//      end (or cancel); when it registered as swallowing, no later delegate is offered the touch.
// A non-swallowing claim lets the offer continue, and every claimer then gets the moves and end,
// in dispatch order.
//
// Registering or removing a delegate while a touch is being dispatched is deferred: a removed
// delegate gets nothing more at once, and a new one joins after the current dispatch, so it is
// never offered the touch that created it.
//
// A delegate removes itself when destroyed, so a dangling delegate can never be called.

#include <cstdint>
#include <vector>

#include "engine/Touch.h"

namespace engine {

class TouchDispatcher;

class TouchDelegate {
  public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    // True claims the touch.
    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch& /*touch*/) {}
    virtual void touchEnded(Touch& /*touch*/) {}
    virtual void touchCancelled(Touch& /*touch*/) {}

  private:
    friend class TouchDispatcher;
    TouchDispatcher* dispatcher_ = nullptr;
};

class TouchDispatcher {
  public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A delegate that is already registered keeps its place (and its number).
    void addDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    // Changes the number and re-files the delegate as if it registered now.
    void setPriority(TouchDelegate* delegate, int priority);

    // Off: new touches are offered to nobody (during a scene transition).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void touchBegan(int id, Vec2 at);
    void touchMoved(int id, Vec2 at);
    void touchEnded(int id, Vec2 at);
    void touchCancelled(int id, Vec2 at);
    // Ends every live touch with a cancel (the app went to the background).
    void cancelAll();

  private:
    struct Entry {
        TouchDelegate* delegate = nullptr;  // null once removed
        int priority = 0;
        bool swallows = false;
        std::vector<int> claimed;  // touch ids this delegate claimed
    };
    struct Pending {
        bool add = false;
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
    };
    void insert(TouchDelegate* delegate, int priority, bool swallows);
    void erase(TouchDelegate* delegate);
    void applyPending();
    Touch* findTouch(int id);
    void finish(int id, Vec2 at, bool cancelled);

    std::vector<Entry> entries_;
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
