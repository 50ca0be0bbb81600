/*
 * Turns one touch at a time into the selection and activation of a child item. touchBegan claims a
 * touch only if it lands on a usable item, and sets tracking_; the handlers that follow do nothing
 * without that flag. touchMoved shifts selected_ to whatever item is under the finger, possibly
 * none, then touchEnded activates it or touchCancelled just releases it. selected_ is a plain
 * pointer to a child, so these handlers check that it is still a child before calling it.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace engine {

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<MenuItem>> items) {
    auto m = std::make_unique<Menu>();
    for (auto& i : items)
        if (!m->addItem(std::move(i))) return nullptr;
    return m;
}

Menu::Menu() {
    Size s = contentSize();
    // Items are placed relative to the menu's origin, which moves to the middle here: 240, 400 for
    // a 480 x 800 area.
    setPosition(s.width / 2, s.height / 2);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item, int zOrder, int tag) {
    return addChild(std::move(item), zOrder, tag);
}

// Stacks the children downwards, centred on the origin. Two items 40 high with padding 5 total 85,
// so they are placed at y 22.5 and -22.5.
void Menu::alignItemsVertically(float padding) {
    float total = -padding;
    for (size_t i = 0; i < childCount(); ++i)
        total += childAt(i)->contentSize().height * childAt(i)->scaleY() + padding;
    float y = total / 2;
    for (size_t i = 0; i < childCount(); ++i) {
        Node* c = childAt(i);
        float h = c->contentSize().height * c->scaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (size_t i = 0; i < childCount(); ++i)
        total += childAt(i)->contentSize().width * childAt(i)->scaleX() + padding;
    float x = -total / 2;
    for (size_t i = 0; i < childCount(); ++i) {
        Node* c = childAt(i);
        float w = c->contentSize().width * c->scaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Top-most first: later children draw over earlier ones.
    for (size_t i = childCount(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(childAt(i));
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    if (!enabled_ || tracking_ || !isRunning()) return false;
    // A hidden ancestor hides the menu too, so it must not claim touches.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    selected_ = itemAt(touch.location());
    if (!selected_) return false;
    selected_->selected();
    tracking_ = true;
    return true;
}

bool Menu::ownsItem(const MenuItem* item) const {
    // The selected item may have been removed while the finger was down.
    for (size_t i = 0; i < childCount(); ++i)
        if (childAt(i) == item) return true;
    return false;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracking_) return;
    if (selected_ && !ownsItem(selected_)) selected_ = nullptr;
    MenuItem* now = itemAt(touch.location());
    if (now == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
}

void Menu::touchEnded(Touch&) {
    if (!tracking_) return;
    // State is cleared before the call-back runs, and no member is used after activate(), because
    // the call-back may remove the menu.
    tracking_ = false;
    MenuItem* item = selected_ && ownsItem(selected_) ? selected_ : nullptr;
    selected_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    if (selected_ && ownsItem(selected_)) selected_->unselected();
    selected_ = nullptr;
}

void Menu::onExit() {
    if (tracking_ && selected_) selected_->unselected();
    tracking_ = false;
    selected_ = nullptr;
    Layer::onExit();
}

}  // namespace engine
