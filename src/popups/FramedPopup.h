#pragma once
// FramedPopup: what NoticePopup and DetailPopup share: a backdrop over the whole screen (black at
// alpha 150 when dimmed, clear otherwise) holding a panel image in the middle, which the caller
// fills through the creation call-back.
//
// Touches: every touch is claimed. With re-show on touch, a touch that finds the backdrop hidden
// (a "view the board" button hid it) shows it and everything on it again.
// Closing: the close handler is the modal exit of OOPopup.

#include <functional>

#include "widgets/OOPopup.h"

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

class FramedPopup : public OOPopup {
  public:
    // Stores `fn` and calls it at once with the panel; build the content in panel coordinates
    // (origin at the panel's lower left). Buttons take the current level
    // (OOPriorityManager::genPriority(false)), so they are served before the popup's own layer.
    void setOnCreate(std::function<void(engine::Node*)> fn);

    engine::ColorLayer* backdrop() const { return _backdrop; }
    engine::Sprite* panel() const { return _panel; }
    bool isDim() const { return _dim; }

    bool touchBegan(engine::Touch& touch) override;

  protected:
    FramedPopup(bool reShowOnTouch, bool secondFlag, bool dim)
        : _reShowOnTouch(reShowOnTouch), _secondFlag(secondFlag), _dim(dim) {}
    // Base init, the modal exit, the backdrop and the panel `panelFile`. False when it fails.
    bool initFrame(const char* panelFile);

    engine::ColorLayer* _backdrop = nullptr;
    engine::Sprite* _panel = nullptr;
    bool _reShowOnTouch;
    bool _secondFlag;  // kept as callers pass it; nothing depends on it
    bool _dim;
    std::function<void(engine::Node*)> _onCreate;
};
