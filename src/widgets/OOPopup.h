#pragma once
// OOPopup: the base of every modal window.
//
// A popup is a full-screen layer that
//   - takes a fresh touch level when it is initialised and registers as a swallowing consumer, so
//     a tap that none of its own widgets takes is claimed by the popup and reaches nothing below;
//   - is pushed on OOPopupManager's stack, so the back key reaches it only while it is on top;
//   - sits at z-order 1048576, above everything else of the scene.
// It draws nothing itself: derived popups build their backdrop and content in their init().
//
// Making one: a derived create() constructs, calls init() (which runs OOPopup::init() first and
// gives up when that fails) and returns null on failure. Add it to the running scene (or to the
// popup that opens it) at once, then run the entrance: OOPopup::runModalEntrance(p).
// It goes away through close(), its close handler, or by being removed from its parent; when it
// leaves the scene it leaves the stack and touch dispatch, and its destruction prunes the texture
// cache of images nobody uses any more.

#include <functional>

#include "engine/Layer.h"

class OOPopup : public engine::Layer {
  public:
    static constexpr int kZOrder = 1048576;

    ~OOPopup() override;

    virtual bool init();

    // What the back key does while this popup is on top. Without one the key is swallowed.
    void setBackHandler(std::function<void()> fn) { _backHandler = std::move(fn); }
    // How close() takes the popup away. Without one close() removes it at once.
    void setCloseHandler(std::function<void()> fn) { _closeHandler = std::move(fn); }
    bool hasBackHandler() const { return bool(_backHandler); }

    virtual void close();

    // ---- Answering a dialog --------------------------------------------------------------------
    // How an answered dialog goes: through close() (its close handler, an exit animation), or
    // removed at once.
    enum class Leave { Close, Remove };
    // The dialog's answer: the first one counts and every later one (a second button in the same
    // frame, an auto answer after a tap) is dropped. The dialog leaves first and `then` runs after,
    // so whatever `then` opens is never taken away with it.
    void answerOnce(std::function<void()> then, Leave leave = Leave::Remove);
    bool isAnswered() const { return _answered; }

    // Makes the parent run one update step of 0.5 s (the play-count shop redraws its figures).
    void reEnter();

    bool touchBegan(engine::Touch& touch) override;
    void keyBackClicked() override;
    void onExit() override;

    // ---- Modal animations ----------------------------------------------------------------------
    // 0 none, 1 scale pop, 2 slide in from the left. The popups that follow the setting read it
    // when they open and close.
    static int& modalMode;  // in WidgetsState::state
    // The entrance, run by whoever opens the popup, on the popup node.
    static void runModalEntrance(engine::Node* popup, int mode = modalMode);
    // The exit: the animation of `mode`, then removal (at once for mode 0). A second call while
    // the exit runs does nothing.
    void runModalExit(int mode);
    // Makes the close handler the modal exit of the setting at the time of closing.
    void useModalExit();

  private:
    std::function<void()> _backHandler;
    std::function<void()> _closeHandler;
    bool _leaving = false;
    bool _answered = false;
};
