#include "widgets/OORadio.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

std::unique_ptr<OORadio> OORadio::create(const std::string& onImage, const std::string& offImage, bool state,
                                         int priority) {
    auto r = std::make_unique<OORadio>(onImage, offImage, priority);
    // Both images up front, so a missing one fails here and not at the first tap.
    if (!r->initWithImage(offImage) || !r->initWithImage(onImage)) return nullptr;
    r->setToggle(state);
    r->setTouchEnabled(true);
    return r;
}

void OORadio::setToggle(bool on) {
    _state = on;
    swapImage(on ? _onImage : _offImage);
    if (!on) return;
    for (OORadio* b : _brothers)
        if (b && b != this) b->setToggle(false);
}

void OORadio::touchEnded(engine::Touch& touch) {
    if (!touchHits(touch)) return;
    bool next = !_state;
    _state = next;
    if (auto fn = _onChanged) fn(next);  // a copy: the call-back may replace itself
    setToggle(next);
}
