/*
 * Shows two card images side by side on a panel and hands the position of the tapped one to
 * onAnswer. The buttons lie under one transparent full-screen layer, so hiding that layer uncovers
 * the board while the popup stays open. A card tap goes through answer, which closes the popup.
 */
#include "popups/SelPaePopup.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "popups/InMatchText.h"
#include "widgets/OOButton.h"
#include "widgets/OOButton2.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOWidgetUtil.h"

using namespace engine;

std::unique_ptr<SelPaePopup> SelPaePopup::create(Node* opener, int firstCard, int secondCard) {
    auto p = std::make_unique<SelPaePopup>(opener, firstCard, secondCard);
    if (!p->init()) return nullptr;
    return p;
}

bool SelPaePopup::init() {
    if (!OOPopup::init()) return false;
    const Size win = Director::get()->winSize();
    _backdrop = addChild(ColorLayer::create({0, 0, 0, 0}, win.width, win.height));
    Sprite* panel = _backdrop->addChild(Sprite::create("popup/stone_bg0.png"));
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2);
    const Size s = panel->contentSize();
    const int level = OOPriorityManager::genPriority(false);
    if (auto* t = panel->addChild(InMatchText::title("패를 선택하세요")))
        t->setPosition(s.width / 2, s.height - 30);
    const int cards[2] = {_first, _second};
    const float xs[2] = {135, 310};
    for (int i = 0; i < 2; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "game/pae/l/%d.png", cards[i]);
        if (auto* b = panel->addChild(OOButton2::create(name, level))) {
            b->setScale(0.612f);
            b->setAnchorPoint({0.5f, 1});
            b->setPosition(xs[i], s.height - 60);
            // The index is captured by value, so the answer is the card's place, 0 or 1, and not
            // its card number.
            b->onClicked([this, i] { answer(i); });
        }
    }
    if (auto* view = _backdrop->addChild(OOButton::create("popup/btn_view_board.png", level))) {
        view->setPosition(win.width / 2, 230);
        view->onClicked([this] { OOWidgetUtil::setAllVisible(_backdrop, false, true); });
    }
    return true;
}

bool SelPaePopup::touchBegan(Touch&) {
    // While the layer is hidden, the next touch that reaches the popup brings it back.
    if (_backdrop && !_backdrop->isVisible()) OOWidgetUtil::setAllVisible(_backdrop, true, true);
    return true;
}

// The handler is copied out of the popup at the moment of the answer, so running it needs nothing
// from the popup itself.
void SelPaePopup::answer(int value) {
    answerOnce(
        [fn = onAnswer, value] {
            if (fn) fn(value);
        },
        Leave::Close);
}
