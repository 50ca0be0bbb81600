#include "widgets/OOButton2.h"

std::string OOButton2::_commonClickSound;

std::unique_ptr<OOButton2> OOButton2::create(const std::string& file, int priority, bool breathing) {
    auto b = std::make_unique<OOButton2>(priority);
    if (!b->initWithImage(file)) return nullptr;
    if (breathing && file != "common/btn_close.png") b->startBreathing(0.2f);
    b->setTouchEnabled(true);
    return b;
}

std::unique_ptr<OOButton2> OOButton2::create(const std::string& file, const engine::Rect& rect, int priority) {
    auto b = std::make_unique<OOButton2>(priority);
    if (!b->initWithImage(file, rect)) return nullptr;
    b->setTouchEnabled(true);
    return b;
}

void OOButton2::touchEnded(engine::Touch& touch) {
    if (!touchHits(touch) || !_onClicked) return;
    playClickSound(_clickSound, _commonClickSound);
    // A copy: the call-back often removes the button (and with it this function object).
    auto fn = _onClicked;
    fn();
}
