#pragma once
// OOScrollableMenu: a menu inside an OOScrollView that shares its touches with the view.
//
// The menu claims a touch that starts on an item (and inside the view's window: items scrolled
// out of sight do not answer) and forwards everything about that touch to the view, so the list
// scrolls wherever the finger starts. Once the view reports a drag, the release fires no item.
// Give it a fresh touch level (OOPriorityManager::genPriority(true)) after the view's, so it is
// served first.

#include "widgets/OOMenu.h"

class OOScrollView;

class OOScrollableMenu : public OOMenu {
public:
    static std::unique_ptr<OOScrollableMenu> create();
    // The level is given after create (the caller takes a fresh one).
    void setPriority(int priority) { setTouchPriority(priority); }

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

private:
    // The nearest scroll view above the menu (the menu sits in the view's container).
    OOScrollView* scrollView() const;

    bool _claimed = false;
    bool _dragged = false;
};
