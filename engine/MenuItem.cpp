/*
 * Items keep an enabled flag and a pressed state, and the richer kinds show these through child
 * nodes that the tree owns and they hold by plain pointer. A menu calls selected() on press, then
 * unselected() and activate() on release, and activate() runs the call-back if the item is
 * enabled. Overrides of selected, unselected and setEnabled call the base first, so the flags are
 * up to date when the look is refreshed. Factories that need a node or image return null without
 * it.
 */
#include "engine/MenuItem.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace engine {

std::unique_ptr<MenuItem> MenuItem::create(Callback cb) {
    return std::make_unique<MenuItem>(std::move(cb));
}

MenuItem::MenuItem(Callback cb) : callback_(std::move(cb)) {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_) return;
    // A copy: the call-back may replace itself or remove the menu.
    Callback cb = callback_;
    if (cb) cb(this);
}

bool MenuItem::hitTest(Vec2 world) const {
    // Working in the item's own space lets the test use a plain rectangle from 0, 0, whatever
    // transform places the item.
    Vec2 p = convertToNodeSpace(world);
    Size s = contentSize();
    return Rect{0, 0, s.width, s.height}.containsPoint(p);
}

// ---- MenuItemSprite ----------------------------------------------------------------------------

std::unique_ptr<MenuItemSprite> MenuItemSprite::create(std::unique_ptr<Node> normal,
                                                       std::unique_ptr<Node> selected,
                                                       std::unique_ptr<Node> disabled, Callback cb) {
    if (!normal) return nullptr;
    auto item = std::make_unique<MenuItemSprite>(std::move(cb));
    item->setContentSize(normal->contentSize());
    // Must run before the moves below, which leave the unique_ptrs null. Corner anchors at 0, 0
    // line up all the looks with the item's origin.
    for (Node* n : {normal.get(), selected.get(), disabled.get()})
        if (n) {
            n->setAnchorPoint({0, 0});
            n->setPosition(0, 0);
        }
    item->normal_ = item->addChild(std::move(normal));
    if (selected) item->selected_ = item->addChild(std::move(selected));
    if (disabled) item->disabled_ = item->addChild(std::move(disabled));
    item->updateLook();
    return item;
}

// Exactly one look is visible. A disabled item without a disabled look shows the normal one, even
// while selected, and so does a selected item without a selected look.
void MenuItemSprite::updateLook() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* n : {normal_, selected_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateLook();
}

std::unique_ptr<MenuItemSprite> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                      const std::string& disabled, Callback cb) {
    auto n = Sprite::create(normal);
    if (!n) return nullptr;
    // An empty name means no such look, so no load is tried; a failed load also gives null and the
    // normal look stands in.
    std::unique_ptr<Sprite> s = selected.empty() ? nullptr : Sprite::create(selected);
    std::unique_ptr<Sprite> d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return MenuItemSprite::create(std::move(n), std::move(s), std::move(d), std::move(cb));
}

// ---- MenuItemLabel -----------------------------------------------------------------------------

std::unique_ptr<MenuItemLabel> MenuItemLabel::create(std::unique_ptr<Node> label, Callback cb) {
    if (!label) return nullptr;
    auto item = std::make_unique<MenuItemLabel>(std::move(cb));
    item->setContentSize(label->contentSize());
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    // Read once, here, so that unselected() can undo the dimming.
    item->normalColor_ = label->color();
    item->label_ = item->addChild(std::move(label));
    return item;
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Pressed items dim their node (a sprite tints; a label re-renders its text colour).
    Color3B c = normalColor_;
    // Three quarters of each channel, rounded down: 200 becomes 150, 255 becomes 191.
    label_->setColor({uint8_t(c.r * 3 / 4), uint8_t(c.g * 3 / 4), uint8_t(c.b * 3 / 4)});
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    label_->setColor(normalColor_);
}

// ---- MenuItemToggle ----------------------------------------------------------------------------

std::unique_ptr<MenuItemToggle> MenuItemToggle::create(std::vector<std::unique_ptr<MenuItem>> items,
                                                       Callback cb) {
    if (items.empty() || std::any_of(items.begin(), items.end(), [](const auto& i) { return !i; }))
        return nullptr;
    auto t = std::make_unique<MenuItemToggle>(std::move(cb));
    for (auto& i : items) {
        Size s = i->contentSize();
        // Centred at half its own size, the shown sub-item fills the toggle's rectangle from 0, 0.
        i->setAnchorPoint({0.5f, 0.5f});
        i->setPosition(s.width / 2, s.height / 2);
        t->items_.push_back(t->addChild(std::move(i)));
    }
    t->setSelectedIndex(0);
    return t;
}

void MenuItemToggle::setSelectedIndex(size_t i) {
    if (items_.empty()) return;
    // Wraps past the end: with three items, index 3 gives 0.
    index_ = i % items_.size();
    for (size_t k = 0; k < items_.size(); ++k) items_[k]->setVisible(k == index_);
    setContentSize(items_[index_]->contentSize());
}

void MenuItemToggle::activate() {
    // Checked here as well as in the base, or a disabled toggle would still step on. Stepping
    // before the base call lets the call-back see the new index.
    if (!isEnabled()) return;
    setSelectedIndex(index_ + 1);
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    for (MenuItem* i : items_) i->setEnabled(on);
}

}  // namespace engine
