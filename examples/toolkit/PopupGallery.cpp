/*
 * Opens the two sample popups and the timed loading indicator. Each popup is added to the parent
 * first, then gets its back handler and a callback that fills its panel, and last runs its
 * entrance. Buttons and the back key share one handler that asks the popup manager for the top
 * popup, so nothing here keeps a pointer to a popup that may be gone.
 */
#include "PopupGallery.h"

#include "Text.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "popups/DetailPopup.h"
#include "popups/NoticePopup.h"
#include "widgets/OOButton.h"
#include "widgets/OOLoadingIndicator.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

// Looks up the top popup when called, not when the handler is set. With no popup open it does
// nothing.
void closeTop() {
    if (OOPopup* p = OOPopupManager::top()) p->close();
}

void button(Node* panel, const char* image, Vec2 at) {
    auto b = OOButton::create(image, OOPriorityManager::genPriority(false));
    if (!b) return;
    b->setPosition(at);
    b->setClickSound("bgm/button_2.ogg");
    b->onClicked(closeTop);
    panel->addChild(std::move(b));
}

void text(Node* panel, const std::string& s, float size, Vec2 at) {
    if (auto l = galleryLabel(s, size)) {
        l->setPosition(at);
        panel->addChild(std::move(l));
    }
}

}  // namespace

// Returns null if the popup can't be made. The parent owns the result.
NoticePopup* openNotice(Node* parent, const char* title, const char* body) {
    auto* n = parent->addChild(NoticePopup::create(false, false, true));
    if (!n) return nullptr;
    n->setBackHandler(closeTop);
    // Captures title and body by reference, so this callback must not run after the function has
    // returned.
    n->setOnCreate([&](Node* panel) {
        Size s = panel->contentSize();
        text(panel, title, 26, {s.width / 2, s.height - 30});
        text(panel, body, 20, {s.width / 2, s.height / 2 + 20});
        button(panel, "popup/btn_yes.png", {132, 60});
        button(panel, "popup/btn_no.png", {310, 60});
    });
    OOPopup::runModalEntrance(n, 1);
    return n;
}

DetailPopup* openDetail(Node* parent, bool dim) {
    auto* d = parent->addChild(DetailPopup::create(false, false, dim));
    if (!d) return nullptr;
    d->setBackHandler(closeTop);
    d->setOnCreate([](Node* panel) {
        Size s = panel->contentSize();
        text(panel, "점수 내역", 26, {s.width / 2, s.height - 32});
        const char* lines[] = {"광  3점", "열끗  1점",           "띠  2점",
                               "피  3점", "고  1번 · 흔들기 ×2", "합계  18점"};
        float y = s.height - 90;
        for (const char* line : lines) {
            text(panel, line, 21, {s.width / 2, y});
            y -= 44;
        }
        button(panel, "popup/btn_ok.png", {s.width / 2, 50});
    });
    OOPopup::runModalEntrance(d, 1);
    return d;
}

void runLoading(Node* parent, float seconds) {
    // If the indicator did not start, no stop is scheduled. The delay runs as an action on the
    // parent, not on the indicator.
    if (!OOLoadingIndicator::run("common/indicator1.png", parent, 1, 1)) return;
    parent->runAction(
        Sequence::create(DelayTime::create(seconds), CallFunc::create([] { OOLoadingIndicator::stop(); })));
}
