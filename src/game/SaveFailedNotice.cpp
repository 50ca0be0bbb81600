/*
 * Takes the pending save-failure text and, if there is one, opens a modal notice over the screen
 * that shows it. The OK button and the back handler both close the notice by removing its node.
 */
#include "game/SaveFailedNotice.h"

#include "player/SaveHealth.h"
#include "popups/NoticePopup.h"
#include "popups/QuitQuestion.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace SaveFailedNotice {

namespace {
// Above the table, its cards and the displays, which the notice must not hide behind.
constexpr int kNoticeZ = 100;
}  // namespace

bool showOnce(Node& screen) {
    const auto why = SaveHealth::takeNotice();
    if (!why) return false;
    NoticePopup* n = screen.addChild(NoticePopup::create(false, false, true), kNoticeZ);
    if (!n) return false;
    n->setBackHandler([n] { n->removeFromParent(); });
    // The text is copied into the callback, so building the panel does not depend on the local
    // `why` still existing.
    n->setOnCreate([n, text = *why](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "안 내", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        addPanelText(panel, "진행 상황을 저장할 수 없습니다.", 24, {400, 40}, {ps.width / 2, ps.height - 90});
        addPanelText(panel, text, 16, {400, 110}, {ps.width / 2, ps.height / 2 - 5});
        // When the button cannot be made the notice still opens, and the back handler set above
        // remains the way to close it.
        if (auto ok = OOButton::create("popup/btn_ok.png", OOPriorityManager::genPriority(false))) {
            ok->setPosition(ps.width / 2, 60);
            ok->onClicked([n] { n->removeFromParent(); });
            panel->addChild(std::move(ok));
        }
    });
    OOPopup::runModalEntrance(n, 1);
    return true;
}

}  // namespace SaveFailedNotice
