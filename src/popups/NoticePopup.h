#pragma once
// NoticePopup: the general confirmation frame. A backdrop over the whole screen (dimmed or clear)
// holding a stone panel in the middle; the caller fills the panel.
//
// The usual opening:
//     auto* n = scene->addChild(NoticePopup::create(false, false, true));
//     n->setBackHandler([] { if (auto* p = OOPopupManager::top()) p->close(); });
//     n->setOnCreate([](engine::Node* panel) { ... title, body, yes/no buttons ... });
//     OOPopup::runModalEntrance(n);
// Panel coordinates have their origin at the panel's lower left. Buttons take the current level
// (OOPriorityManager::genPriority(false)), so they are served before the popup's own layer.

#include "widgets/OOPopup.h"

#include <functional>
#include <memory>

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

class NoticePopup : public OOPopup {
public:
    // reShowOnTouch: a touch that finds the backdrop hidden (a "view the board" button hid it)
    // shows it again. secondFlag is kept for callers that pass it; nothing depends on it.
    // dim: black at alpha 150 behind the panel, else the board stays fully visible.
    static std::unique_ptr<NoticePopup> create(bool reShowOnTouch, bool secondFlag, bool dim);

    // Stores `fn` and calls it at once with the panel.
    void setOnCreate(std::function<void(engine::Node*)> fn);

    engine::ColorLayer* backdrop() const { return _backdrop; }
    engine::Sprite* panel() const { return _panel; }

    bool init() override;
    bool touchBegan(engine::Touch& touch) override;

    NoticePopup(bool reShowOnTouch, bool secondFlag, bool dim)
        : _reShowOnTouch(reShowOnTouch), _secondFlag(secondFlag), _dim(dim) {}

protected:
    // The frame shared with DetailPopup: backdrop plus the panel image `panelFile`.
    bool initFrame(const char* panelFile);

    engine::ColorLayer* _backdrop = nullptr;
    engine::Sprite* _panel = nullptr;
    bool _reShowOnTouch;
    bool _secondFlag;
    bool _dim;
    std::function<void(engine::Node*)> _onCreate;
};
