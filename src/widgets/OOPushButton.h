#pragma once
// OOPushButton: the push button both button families share (OOButton on OOButtonBase, OOButton2 on
// OOButtonBase2). Only the family and the pace of the breathing loop differ; everything a button
// does is written once, here.
//
// The click fires on release, only when the finger is still on the button: a finger that slides
// off before lifting clicks nothing. The sound is the button's own, else the class-wide
// Derived::_commonClickSound, and plays only while the sound setting is on.
//
// "common/btn_close.png" makes a close button with a 50 x 50 touch area whatever the image's size,
// and never breathes.
//
// Derived supplies `static std::string _commonClickSound` and `static constexpr float kBreathStep`.

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"

template <class Derived, class Family>
class OOPushButton : public Family {
  public:
    // Null when the image cannot be loaded. breathing: the gentle idle loop of start buttons.
    static std::unique_ptr<Derived> create(const std::string& file, int priority, bool breathing = false) {
        auto b = std::make_unique<Derived>(priority);
        if (!b->initWithImage(file)) return nullptr;
        if (breathing && file != "common/btn_close.png") b->startBreathing(Derived::kBreathStep);
        b->setTouchEnabled(true);
        return b;
    }
    // Shows `rect` of the image (pixels from its top-left); no breathing.
    static std::unique_ptr<Derived> create(const std::string& file, const engine::Rect& rect, int priority) {
        auto b = std::make_unique<Derived>(priority);
        if (!b->initWithImage(file, rect)) return nullptr;
        b->setTouchEnabled(true);
        return b;
    }

    void onClicked(std::function<void()> fn) { _onClicked = std::move(fn); }
    // Empty: none of its own.
    void setClickSound(std::string path) { _clickSound = std::move(path); }
    const std::string& clickSound() const { return _clickSound; }

    void touchEnded(engine::Touch& touch) override {
        if (!this->touchHits(touch) || !_onClicked) return;
        Family::playClickSound(_clickSound, Derived::_commonClickSound);
        // A copy: the call-back often removes the button (and with it this function object).
        auto fn = _onClicked;
        fn();
    }

  protected:
    explicit OOPushButton(int priority) : Family(priority) {}

  private:
    std::function<void()> _onClicked;
    std::string _clickSound;
};
