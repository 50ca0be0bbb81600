/*
 * Adds a button to a notice whose tap passes the caller's next step to the notice's answerOnce.
 */
#include "popups/DialogAnswer.h"

#include "widgets/OOButton.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPriorityManager.h"

OOButton* addAnswerButton(OOPopup* dialog, engine::Node* panel, const std::string& image, engine::Vec2 at,
                          std::function<void()> then) {
    OOButton* b = panel->addChild(OOButton::create(image, OOPriorityManager::genPriority(false)));
    if (!b) return nullptr;
    b->setPosition(at);
    // The handler keeps a bare pointer, so `dialog` must live as long as the button can be tapped.
    b->onClicked([dialog, then = std::move(then)] { dialog->answerOnce(then); });
    return b;
}
