/*
 * Supplies the stone picture to the shared frame code; create() gives null when that setup fails.
 */
#include "popups/NoticePopup.h"

std::unique_ptr<NoticePopup> NoticePopup::create(bool reShowOnTouch, bool secondFlag, bool dim) {
    auto p = std::make_unique<NoticePopup>(reShowOnTouch, secondFlag, dim);
    if (!p->init()) return nullptr;
    return p;
}

bool NoticePopup::init() {
    return initFrame("popup/stone_bg0.png");
}
