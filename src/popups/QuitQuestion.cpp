#include "popups/QuitQuestion.h"

#include "popups/NoticePopup.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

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
    n->setBackHandler([n] { n->removeFromParent(); });
    n->setOnCreate([n, onYes = std::move(onYes)](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "안 내", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        addPanelText(panel, "게임을 종료하시겠습니까?", 24, {400, 300}, {ps.width / 2, ps.height / 2 + 20});
        const int level = OOPriorityManager::genPriority(false);
        if (auto yes = OOButton::create("popup/btn_yes.png", level)) {
            yes->setPosition(132, 60);
            yes->onClicked([n, onYes] {
                n->removeFromParent();
                if (onYes) onYes();
            });
            panel->addChild(std::move(yes));
        }
        if (auto no = OOButton::create("popup/btn_no.png", level)) {
            no->setPosition(310, 60);
            no->onClicked([n] { n->removeFromParent(); });
            panel->addChild(std::move(no));
        }
    });
    OOPopup::runModalEntrance(n, 1);
    return n;
}
