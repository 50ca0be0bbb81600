/*
 * Asks the player to go on or stop and shows what stopping would earn now. Both answer buttons
 * lead to answer, which closes the popup and passes the choice to onAnswer. A third button hides
 * the backdrop with everything on it to reveal the board, and the next touch that reaches the
 * popup brings it back.
 */
#include "popups/GoStopPopup.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "popups/InMatchText.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOWidgetUtil.h"

using namespace engine;

std::unique_ptr<GoStopPopup> GoStopPopup::create(int points, int goNumber, int64_t doubles) {
    auto p = std::make_unique<GoStopPopup>(points, goNumber, doubles);
    if (!p->init()) return nullptr;
    return p;
}

int64_t GoStopPopup::stopMoney(int points, int64_t boardMoney, int64_t doubles) {
    // `doubles` is a plain factor, not an exponent: 7 points at a board money of 100 with a factor
    // of 4 make 2800.
    return static_cast<int64_t>(points) * boardMoney * doubles;
}

bool GoStopPopup::init() {
    if (!OOPopup::init()) return false;
    const Size win = Director::get()->winSize();
    // Fully clear, yet needed as the common parent: hiding this one node takes away the panel and
    // the view button together.
    _backdrop = addChild(ColorLayer::create({0, 0, 0, 0}, win.width, win.height));
    Sprite* panel = _backdrop->addChild(Sprite::create("popup/stone_bg0.png"));
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2);
    const Size s = panel->contentSize();
    const int level = OOPriorityManager::genPriority(false);

    if (auto* go = panel->addChild(OOButton::create("popup/go/btn_go.png", level))) {
        go->setPosition(132, 60);
        go->onClicked([this] { answer(GoStopAnswer::Go); });
    }
    if (auto* stop = panel->addChild(OOButton::create("popup/go/btn_stop.png", level))) {
        stop->setPosition(310, 60);
        stop->onClicked([this] { answer(GoStopAnswer::Stop); });
    }
    if (auto* view = _backdrop->addChild(OOButton::create("popup/btn_view_board.png", level))) {
        view->setPosition(win.width / 2, 230);
        // This button disappears as well, so touchBegan is the way back.
        view->onClicked([this] { OOWidgetUtil::setAllVisible(_backdrop, false, true); });
    }
    if (auto* t = panel->addChild(InMatchText::title("고 하시겠습니까?")))
        t->setPosition(s.width / 2 + 20, s.height - 30);
    // An int takes at most 11 characters and the closing zero, so 16 is enough.
    char n[16];
    std::snprintf(n, sizeof n, "%d", _goNumber);
    if (auto* t = panel->addChild(InMatchText::title(n, {255, 243, 43})))
        t->setPosition(s.width / 2 - 100, s.height - 30);
    // Worked out once from the board money at creation; a later change does not alter the text
    // shown.
    const std::string money =
        OddUtil::getKMoney(stopMoney(_points, Player::boardMoney, _doubles), false, false);
    if (auto* b = panel->addChild(InMatchText::body("스톱시 획득금액\n" + money)))
        b->setPosition(s.width / 2, s.height / 2 + 20);
    return true;
}

bool GoStopPopup::isBoardView() const {
    return _backdrop && !_backdrop->isVisible();
}

// Every touch is claimed, including the one that only brings the question back.
bool GoStopPopup::touchBegan(Touch&) {
    if (isBoardView()) OOWidgetUtil::setAllVisible(_backdrop, true, true);
    return true;
}

// onAnswer is read when a button is tapped, so it can be set after create. When it is empty the
// popup just closes.
void GoStopPopup::answer(GoStopAnswer value) {
    // The call-back may outlive this popup: it is taken before closing.
    answerOnce(
        [fn = onAnswer, value] {
            if (fn) fn(value);
        },
        Leave::Close);
}
