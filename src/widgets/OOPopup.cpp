#include "widgets/OOPopup.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/WidgetsState.h"

using namespace engine;

int& OOPopup::modalMode = WidgetsState::state.modalMode;

OOPopup::~OOPopup() {
    // A popup destroyed without ever leaving a scene (built, never shown) must not stay stacked.
    OOPopupManager::remove(this);
    _backHandler = nullptr;
    _closeHandler = nullptr;
    // Children go first, so their images are unused by the time the cache is trimmed; images
    // within the budget stay, so the next popup of the same kind does not decode them again.
    while (childCount() > 0) childAt(0)->detachFromParent().reset();
    if (Director* d = Director::get()) d->textures().trimToBudget();
}

bool OOPopup::init() {
    setTouchPriority(OOPriorityManager::genPriority(true));
    setSwallowsTouches(true);
    // Registered now, before the popup has a parent, so the widgets its derived init() builds
    // register after it and are served before its swallowing layer.
    registerWithTouchDispatcher();
    setTouchEnabled(true);
    setZOrder(kZOrder);
    OOPopupManager::push(this);
    return true;
}

void OOPopup::close() {
    if (auto fn = _closeHandler)
        fn();
    else
        removeFromParent();
}

void OOPopup::answerOnce(std::function<void()> then, Leave leave) {
    if (_answered) return;
    _answered = true;
    // Held here: `then` often lives in a button of this popup, which leaving may destroy.
    auto fn = std::move(then);
    if (leave == Leave::Close)
        close();
    else
        removeFromParent();
    if (fn) fn();
}

void OOPopup::reEnter() {
    if (Node* p = parent()) p->update(0.5f);
}

bool OOPopup::touchBegan(Touch&) {
    return true;
}

void OOPopup::keyBackClicked() {
    if (!OOPopupManager::isTop(this) || !_backHandler) return;
    auto fn = _backHandler;  // a copy: handlers often replace themselves or close the popup
    fn();
}

void OOPopup::onExit() {
    // Popups close in the reverse order of opening; one that leaves from below the top only
    // takes its own entry, so the popups above it keep the back key.
    if (OOPopupManager::isTop(this))
        OOPopupManager::pop();
    else
        OOPopupManager::remove(this);
    Layer::onExit();
}

void OOPopup::runModalEntrance(Node* popup, int mode) {
    if (!popup) return;
    if (mode == 1) {
        popup->setScale(0.1f);
        popup->runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0.1f, 1.1f),
                                          ScaleTo::create(0.08f, 0.95f), ScaleTo::create(0.08f, 1.0f)));
    } else if (mode == 2) {
        float y = popup->position().y;
        popup->setVisible(false);
        popup->runAction(Sequence::create(DelayTime::create(0), Show::create(), Place::create({-480, y}),
                                          MoveTo::create(0.2f, {0, y})));
    }
}

void OOPopup::runModalExit(int mode) {
    if (_leaving) return;
    _leaving = true;
    if (mode == 1) {
        runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0.1f, 0.95f),
                                   ScaleTo::create(0.08f, 1.1f), ScaleTo::create(0.08f, 1.0f),
                                   RemoveSelf::create()));
    } else if (mode == 2) {
        runAction(Sequence::create(DelayTime::create(0), MoveTo::create(0.2f, {-480, position().y}),
                                   RemoveSelf::create()));
    } else {
        removeFromParent();
    }
}

void OOPopup::useModalExit() {
    setCloseHandler([this] { runModalExit(modalMode); });
}
