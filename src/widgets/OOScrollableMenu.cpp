#include "widgets/OOScrollableMenu.h"

#include "widgets/OOScrollView.h"

using namespace engine;

std::unique_ptr<OOScrollableMenu> OOScrollableMenu::create() {
    auto m = std::make_unique<OOScrollableMenu>();
    m->setTouchEnabled(true);
    return m;
}

OOScrollView* OOScrollableMenu::scrollView() const {
    for (Node* n = parent(); n; n = n->parent())
        if (auto* v = dynamic_cast<OOScrollView*>(n)) return v;
    return nullptr;
}

bool OOScrollableMenu::touchBegan(Touch& touch) {
    OOScrollView* view = scrollView();
    if (view) {
        Size s = view->contentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(view->convertToNodeSpace(touch.location()))) return false;
    }
    _claimed = OOMenu::touchBegan(touch);
    _dragged = false;
    if (_claimed && view) view->touchBegan(touch);
    return _claimed;
}

void OOScrollableMenu::touchMoved(Touch& touch) {
    OOMenu::touchMoved(touch);
    if (!_claimed) return;
    if (OOScrollView* view = scrollView()) {
        view->touchMoved(touch);
        if (view->isDragging() && !_dragged) {
            // The list moves under the finger now: the item lets go, and the release fires nothing.
            _dragged = true;
            OOMenu::touchCancelled(touch);
        }
    }
}

void OOScrollableMenu::touchEnded(Touch& touch) {
    if (_dragged)
        OOMenu::touchCancelled(touch);
    else
        OOMenu::touchEnded(touch);
    if (_claimed)
        if (OOScrollView* view = scrollView()) view->touchEnded(touch);
    _claimed = false;
}

void OOScrollableMenu::touchCancelled(Touch& touch) {
    OOMenu::touchCancelled(touch);
    if (_claimed)
        if (OOScrollView* view = scrollView()) view->touchCancelled(touch);
    _claimed = false;
}
