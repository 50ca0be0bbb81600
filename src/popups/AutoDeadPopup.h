#pragma once
#include <functional>
#include <memory>

#include "widgets/OOPopup.h"

// A notice that closes itself after its lifetime (the bbuk and ddadak payments, the result's notes).
// Optionally a tap closes it early; optionally the board behind it is dimmed.
class AutoDeadPopup : public OOPopup {
  public:
    static std::unique_ptr<AutoDeadPopup> create(float lifetime, bool tapToClose, bool dim);

    // Fills the popup; called at once with the popup itself.
    void setOnCreate(std::function<void(engine::Node*)> fn);
    // Runs when the popup goes, by timeout or by tap. The match screen always sets it.
    std::function<void()> onClose;

    // Closes it now (the timer's call-back); the time step is ignored.
    void die(float dt);

    AutoDeadPopup(float lifetime, bool tapToClose, bool dim)
        : _lifetime(lifetime), _tapToClose(tapToClose), _dim(dim) {}
    bool init() override;
    bool touchBegan(engine::Touch& touch) override;
    void onEnter() override;

  private:
    float _lifetime;
    bool _tapToClose;
    bool _dim;
    bool _dead = false;
};
