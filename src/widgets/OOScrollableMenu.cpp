/*
 * Lets a menu and the scroll view around it work on the same touch. Both follow a claimed touch
 * until the view reports a drag; from then on only the view does. _claimed and _dragged describe
 * the current touch and are cleared when it ends or is cancelled.
 */
#include "widgets/OOScrollableMenu.h"

#include "engine/ScrollView.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

std::unique_ptr<OOScrollableMenu> OOScrollableMenu::create() {
    auto m = std::make_unique<OOScrollableMenu>();
    m->setPosition(0, 0);
    // The engine's menus default to a level above every popup; a list belongs to its screen.
    m->setTouchPriority(OOPriorityManager::genPriority(false));
    return m;
}

ScrollView* OOScrollableMenu::scrollView() const {
    // Searched again for every event, so no pointer to the view is kept.
    for (Node* n = parent(); n; n = n->parent())
        if (auto* v = dynamic_cast<ScrollView*>(n)) return v;
    return nullptr;
}

bool OOScrollableMenu::touchBegan(Touch& touch) {
    ScrollView* view = scrollView();
    if (view) {
        Size s = view->viewSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(view->convertToNodeSpace(touch.location())))
            return false;
    }
    _claimed = Menu::touchBegan(touch);
    _dragged = false;
    // The view gets the start only of a touch the menu claimed; the later calls to it are guarded
    // by _claimed to match.
    if (_claimed && view) view->touchBegan(touch);
    return _claimed;
}

void OOScrollableMenu::touchMoved(Touch& touch) {
    if (!_dragged) Menu::touchMoved(touch);
    if (!_claimed) return;
    if (ScrollView* view = scrollView()) {
        view->touchMoved(touch);
        if (view->isDragging() && !_dragged) {
            // The list moves under the finger now: the item lets go, and the release fires nothing.
            _dragged = true;
            Menu::touchCancelled(touch);
        }
    }
}

void OOScrollableMenu::touchEnded(Touch& touch) {
    // After a drag the menu has already had its cancel in touchMoved, so it gets no end as well.
    if (!_dragged) Menu::touchEnded(touch);
    if (_claimed)
        if (ScrollView* view = scrollView()) view->touchEnded(touch);
    _claimed = _dragged = false;
}

void OOScrollableMenu::touchCancelled(Touch& touch) {
    if (!_dragged) Menu::touchCancelled(touch);
    if (_claimed)
        if (ScrollView* view = scrollView()) view->touchCancelled(touch);
    _claimed = _dragged = false;
}
