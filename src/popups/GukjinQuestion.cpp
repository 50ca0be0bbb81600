#include "popups/GukjinQuestion.h"

#include "engine/Sprite.h"
#include "popups/InMatchText.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace GukjinQuestion {

namespace {

// The answers stand wholly inside the panel, their lower edges a frame's width above its own, as the
// go/stop question's do; the card stands between them and the title.
constexpr float kAnswerY = 60;
constexpr float kAnswerX[2] = {132, 310};
constexpr float kCardScale = 0.42f;
constexpr float kCardGap = 8;  // between the answers' upper edges and the card

}  // namespace

Parts fill(Node* panel, std::function<void(int)> pick, std::function<void()> viewBoard) {
    Parts parts;
    if (!panel) return parts;
    const Size s = panel->contentSize();
    const int level = OOPriorityManager::genPriority(false);
    parts.title = panel->addChild(InMatchText::title("국진은 무엇으로 쓸까요?"));
    if (parts.title) parts.title->setPosition(s.width / 2, s.height - 30);
    float answersTop = kAnswerY;
    parts.yol = panel->addChild(OOButton::create("popup/gukjin/btn_yol.png", level));
    if (parts.yol) {
        parts.yol->setPosition(kAnswerX[0], kAnswerY);
        parts.yol->onClicked([pick] { pick(0); });
        answersTop = kAnswerY + parts.yol->contentSize().height / 2;
    }
    parts.ssangpi = panel->addChild(OOButton::create("popup/gukjin/btn_ssangpi.png", level));
    if (parts.ssangpi) {
        parts.ssangpi->setPosition(kAnswerX[1], kAnswerY);
        parts.ssangpi->onClicked([pick] { pick(1); });
    }
    parts.card = panel->addChild(Sprite::create("game/pae/l/32.png"));
    if (parts.card) {
        parts.card->setScale(kCardScale);
        parts.card->setAnchorPoint({0.5f, 0});
        parts.card->setPosition(s.width / 2, answersTop + kCardGap);
    }
    parts.viewBoard = panel->addChild(OOButton::create("popup/btn_view_board.png", level));
    if (parts.viewBoard) {
        parts.viewBoard->setAnchorPoint({0.5f, 1});
        parts.viewBoard->setPosition(s.width / 2, -20);
        parts.viewBoard->onClicked([viewBoard] {
            if (viewBoard) viewBoard();
        });
    }
    return parts;
}

}  // namespace GukjinQuestion
