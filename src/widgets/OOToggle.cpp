/*
 * Runs an on/off switch with two images: a release inside the widget flips _state, runs the
 * call-back, then shows the matching image.
 */
#include "widgets/OOToggle.h"

std::unique_ptr<OOToggle> OOToggle::create(const std::string& onImage, const std::string& offImage,
                                           bool state, int priority) {
    auto t = std::make_unique<OOToggle>(onImage, offImage, priority);
    if (!t->initWithImage(offImage) || !t->initWithImage(onImage)) return nullptr;
    t->setToggle(state);
    t->setTouchEnabled(true);
    return t;
}

void OOToggle::setToggle(bool on) {
    _state = on;
    swapImage(on ? _onImage : _offImage);
}

void OOToggle::touchEnded(engine::Touch& touch) {
    if (!isVisible()) return;
    if (touchHits(touch)) {
        bool next = !_state;
        // Set before the call-back, so state() read inside it already gives the new value.
        _state = next;
        if (auto fn = _onChanged) fn(next);  // a copy: the call-back may replace itself
        setToggle(next);
    }
    scaleTo(1);
}
