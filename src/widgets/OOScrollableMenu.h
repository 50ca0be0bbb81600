#pragma once
// OOScrollableMenu: a menu inside an engine::ScrollView that shares its touches with the view.
//
// The menu claims a touch that starts on an item (and inside the view's window: items scrolled out
// of sight do not answer) and hands everything about that touch on to the view, so the list
// scrolls wherever the finger starts. Once the view reports a drag, the item lets go and the
// release fires nothing; the drag distance is the view's own.
//
// Put it in the view's container and give it a fresh touch level after the view's
// (OOPriorityManager::genPriority(true)), so it is served before the view; it swallows what it
// claims, so the view then sees those touches only through the menu.

#include "engine/Menu.h"

namespace engine {
class ScrollView;
}

class OOScrollableMenu : public engine::Menu {
  public:
    // Empty, at the current touch level, with its origin at its parent's origin.
    static std::unique_ptr<OOScrollableMenu> create();

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

  private:
    // The nearest scroll view above the menu.
    engine::ScrollView* scrollView() const;

    bool _claimed = false;
    bool _dragged = false;
};
