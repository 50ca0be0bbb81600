#include "popups/ShopNotice.h"

#include "engine/Label.h"
#include "popups/NoticePopup.h"
#include "popups/QuitQuestion.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

// Marks the labels of the notice's text, so they can be read back in order.
constexpr int kTextTag = 7301;

void collectTexts(const Node* node, std::vector<std::string>& out) {
    for (size_t i = 0; i < node->childCount(); ++i) {
        const Node* child = node->childAt(i);
        if (child->tag() == kTextTag)
            if (auto* l = dynamic_cast<const Label*>(child)) out.push_back(l->string());
        collectTexts(child, out);
    }
}

}  // namespace

NoticePopup* openShopNotice(Node* parent, const std::string& title, const std::vector<std::string>& lines,
                            std::vector<ShopNoticeButton> buttons, bool strokeTitle) {
    if (!parent) return nullptr;
    NoticePopup* n = parent->addChild(NoticePopup::create(false, false, true));
    if (!n) return nullptr;
    // Each button closes the notice, then acts: the action may open the next notice or close
    // what lies below, and must find this one already on its way out. The notice answers once.
    auto press = [n](const std::function<void()>& action) {
        return [n, action] { n->answerOnce(action, OOPopup::Leave::Close); };
    };
    if (!buttons.empty()) n->setBackHandler(press(buttons.back().action));
    n->setOnCreate([&](Node* panel) {
        const Size ps = panel->contentSize();
        if (Label* t = addPanelText(panel, title, 26, {400, 40}, {ps.width / 2, ps.height - 45})) {
            if (strokeTitle) t->enableStroke(colors::white, 1);
            t->setTag(kTextTag);
        }
        // The lines stand 44 points apart, centred between the title and the buttons.
        const float middle = (ps.height - 95 + 110) / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float y = middle + 22 * float(lines.size() - 1) - 44 * float(i);
            if (Label* l = addPanelText(panel, lines[i], 22, {400, 32}, {ps.width / 2, y}))
                l->setTag(kTextTag);
        }
        const int level = OOPriorityManager::genPriority(false);
        const float xs1[] = {ps.width / 2}, xs2[] = {132, 310};
        const float* xs = buttons.size() == 1 ? xs1 : xs2;
        for (size_t i = 0; i < buttons.size() && i < 2; ++i) {
            if (auto b = OOButton::create(buttons[i].image, level)) {
                b->setPosition(xs[i], 55);
                b->onClicked(press(buttons[i].action));
                panel->addChild(std::move(b));
            }
        }
    });
    OOPopup::runModalEntrance(n);
    return n;
}

std::vector<std::string> shopNoticeTexts(const NoticePopup* notice) {
    std::vector<std::string> out;
    if (notice) collectTexts(notice, out);
    return out;
}
