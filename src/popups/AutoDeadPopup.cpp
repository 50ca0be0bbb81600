/*
 * Shows a popup that closes by itself after its lifetime or, if allowed, at a tap. Both ways share
 * the _dead flag, so whichever comes first runs onClose and the other does nothing.
 */
#include "popups/AutoDeadPopup.h"

#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

std::unique_ptr<AutoDeadPopup> AutoDeadPopup::create(float lifetime, bool tapToClose, bool dim) {
    auto p = std::make_unique<AutoDeadPopup>(lifetime, tapToClose, dim);
    if (!p->init()) return nullptr;
    return p;
}

bool AutoDeadPopup::init() {
    if (!OOPopup::init()) return false;
    const Size win = Director::get()->winSize();
    addChild(ColorLayer::create({0, 0, 0, uint8_t(_dim ? 150 : 0)}, win.width, win.height), -1);
    return true;
}

void AutoDeadPopup::onEnter() {
    OOPopup::onEnter();
    // Scheduled once it is in the scene, so its clock runs with the scene's.
    schedule(
        "die", [this](float dt) { die(dt); }, _lifetime, 1);
}

void AutoDeadPopup::setOnCreate(std::function<void(Node*)> fn) {
    // Runs fn at once and does not keep it, so it sees the popup as it is now.
    if (fn) fn(this);
}

void AutoDeadPopup::die(float) {
    if (_dead) return;
    _dead = true;
    unschedule("die");
    // Copied because the removal may destroy this popup, and its onClose with it, before the call.
    auto fn = onClose;
    removeFromParent();
    if (fn) fn();
}

bool AutoDeadPopup::touchBegan(Touch&) {
    if (_tapToClose && !_dead) {
        _dead = true;
        auto fn = onClose;
        if (fn) fn();
        close();
    }
    return true;
}
