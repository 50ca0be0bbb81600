#pragma once
// NoticePopup: the general confirmation frame: the stone panel "popup/stone_bg0.png" (440 x 300)
// in the middle of the screen, filled by its creator (see FramedPopup).
//
// The usual opening:
//     auto* n = scene->addChild(NoticePopup::create(false, false, true));
//     n->setBackHandler([] { if (auto* p = OOPopupManager::top()) p->close(); });
//     n->setOnCreate([](engine::Node* panel) { ... title at (W/2, H-30), body near (W/2, H/2+20),
//                                               yes at (132, 60) and no at (310, 60) ... });
//     OOPopup::runModalEntrance(n);

#include <memory>

#include "popups/FramedPopup.h"

class NoticePopup : public FramedPopup {
  public:
    // reShowOnTouch: see FramedPopup. secondFlag: kept for callers; nothing depends on it.
    // dim: black at alpha 150 behind the panel, else the board stays fully visible.
    static std::unique_ptr<NoticePopup> create(bool reShowOnTouch, bool secondFlag, bool dim);

    bool init() override;

    NoticePopup(bool reShowOnTouch, bool secondFlag, bool dim)
        : FramedPopup(reShowOnTouch, secondFlag, dim) {}
};
