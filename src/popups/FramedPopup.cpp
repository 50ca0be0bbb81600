/*
 * Sets up a backdrop with a centred panel and lets the caller fill that panel. initFrame must
 * succeed before setOnCreate is called, since the call-back receives the panel made there.
 */
#include "popups/FramedPopup.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "widgets/OOWidgetUtil.h"

using namespace engine;

bool FramedPopup::initFrame(const char* panelFile) {
    if (!OOPopup::init()) return false;
    useModalExit();
    Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    // The layer is made even when it is clear, because the panel hangs on it and is hidden and
    // shown with it.
    auto backdrop = ColorLayer::create({0, 0, 0, uint8_t(_dim ? 150 : 0)}, win.width, win.height);
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    _backdrop = addChild(std::move(backdrop));
    auto panel = Sprite::create(panelFile);
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2);
    _panel = _backdrop->addChild(std::move(panel));
    return true;
}

void FramedPopup::setOnCreate(std::function<void(Node*)> fn) {
    _onCreate = std::move(fn);
    if (_onCreate)
        _onCreate(_panel);
    else
        logWarning("popup creation call-back is empty: the panel stays empty");
}

bool FramedPopup::touchBegan(Touch&) {
    if (_reShowOnTouch && _backdrop && !_backdrop->isVisible())
        OOWidgetUtil::setAllVisible(_backdrop, true, true);
    // Claimed in either case, so the touch does not go on to what lies below.
    return true;
}
