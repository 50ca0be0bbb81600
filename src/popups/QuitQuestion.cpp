/*
 * Builds the yes/no question about ending the game, and the text helper that other notices use for
 * their panels.
 */
#include "popups/QuitQuestion.h"

#include "popups/DialogAnswer.h"
#include "popups/NoticePopup.h"

using namespace engine;

Label* addPanelText(Node* panel, const std::string& text, float size, Size box, Vec2 at, Color3B color,
                    TextHAlign align) {
    auto l = Label::create(text, "Roboto-Medium.ttf", size, box, align, TextVAlign::Center);
    if (!l) return nullptr;
    l->setColor(color);
    l->setPosition(at);
    return panel->addChild(std::move(l));
}

NoticePopup* openQuitQuestion(Node* parent, int zOrder, std::function<void()> onYes) {
    NoticePopup* n = parent->addChild(NoticePopup::create(false, false, false), zOrder);
    if (!n) return nullptr;
    // The back key just removes the notice, so onYes does not run.
    n->setBackHandler([n] { n->removeFromParent(); });
    // onYes is moved into the handler, because the panel is filled when the notice calls it,
    // possibly after this function has returned.
    n->setOnCreate([n, onYes = std::move(onYes)](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "안 내", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        addPanelText(panel, "게임을 종료하시겠습니까?", 24, {400, 300}, {ps.width / 2, ps.height / 2 + 20});
        addAnswerButton(n, panel, "popup/btn_yes.png", {132, 60}, onYes);
        // No action is passed here, unlike for the yes button.
        addAnswerButton(n, panel, "popup/btn_no.png", {310, 60});
    });
    OOPopup::runModalEntrance(n, 1);
    return n;
}
