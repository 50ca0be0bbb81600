/*
 * Builds a framed popup around its own panel image; create returns null when the frame cannot be
 * set up.
 */
#include "popups/DetailPopup.h"

std::unique_ptr<DetailPopup> DetailPopup::create(bool reShowOnTouch, bool secondFlag, bool dim) {
    auto p = std::make_unique<DetailPopup>(reShowOnTouch, secondFlag, dim);
    if (!p->init()) return nullptr;
    return p;
}

bool DetailPopup::init() {
    return initFrame("result/popup_detail.png");
}
