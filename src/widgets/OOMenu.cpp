/*
 * Runs a tap across a menu of image items. touchBegan picks an item and starts tracking,
 * touchMoved changes the pick, and touchEnded or touchCancelled finishes. _tracking marks a touch
 * in progress, while _selected may be null during it, when the finger is between items.
 */
#include "widgets/OOMenu.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

using namespace engine;

std::unique_ptr<OOMenuItem> OOMenuItem::create(const std::string& image, const std::string& selectedImage,
                                               std::function<void(OOMenuItem*)> fn) {
    Director* d = Director::get();
    if (!d) return nullptr;
    auto normal = d->textures().addImage(image);
    if (!normal) return nullptr;
    std::shared_ptr<Texture> pressed;
    // An empty name leaves the pressed image null, which selected() takes as the cue to darken; a
    // named image that fails to load fails the whole item.
    if (!selectedImage.empty() && !(pressed = d->textures().addImage(selectedImage))) return nullptr;
    auto item = std::make_unique<OOMenuItem>();
    item->setTexture(normal);
    item->_normal = std::move(normal);
    item->_pressed = std::move(pressed);
    item->_fn = std::move(fn);
    return item;
}

void OOMenuItem::selected() {
    _selected = true;
    if (_pressed)
        setTexture(_pressed);
    else
        setColor({180, 180, 180});
}

void OOMenuItem::unselected() {
    _selected = false;
    // Undoes both looks, so it need not know which one selected() used.
    setTexture(_normal);
    setColor(colors::white);
}

void OOMenuItem::activate() {
    // Checked again here because an item can be disabled while the finger rests on it.
    if (!_enabled || !_fn) return;
    auto fn = _fn;  // the call-back may remove the item
    fn(this);
}

bool OOMenuItem::hits(Vec2 world) const {
    Size s = contentSize();
    // Measured in the item's own space: a 40 x 20 item is tested against (0, 0) to (40, 20)
    // wherever it stands.
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

std::unique_ptr<OOMenu> OOMenu::create(int priority) {
    auto m = std::make_unique<OOMenu>();
    m->setTouchPriority(priority);
    m->setTouchEnabled(true);
    return m;
}

OOMenu::OOMenu() { setSwallowsTouches(true); }

OOMenuItem* OOMenu::addItem(std::unique_ptr<OOMenuItem> item) { return addChild(std::move(item)); }

bool OOMenu::shownAllTheWayUp() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

OOMenuItem* OOMenu::itemAt(Vec2 world) const {
    // Front-most first: later children draw on top.
    for (size_t i = childCount(); i-- > 0;) {
        // Children that are not menu items are skipped, so they never block an item behind them.
        auto* item = dynamic_cast<OOMenuItem*>(childAt(i));
        if (item && item->isVisible() && item->isEnabled() && item->hits(world)) return item;
    }
    return nullptr;
}

bool OOMenu::touchBegan(Touch& touch) {
    // While one touch is tracked a second finger is refused, so it cannot take over the selection.
    if (_tracking || !shownAllTheWayUp()) return false;
    _selected = itemAt(touch.location());
    if (!_selected) return false;
    _selected->selected();
    _tracking = true;
    return true;
}

void OOMenu::touchMoved(Touch& touch) {
    if (!_tracking) return;
    OOMenuItem* now = itemAt(touch.location());
    // Also covers a finger still off every item, where both are null.
    if (now == _selected) return;
    if (_selected) _selected->unselected();
    _selected = now;
    if (_selected) _selected->selected();
}

void OOMenu::touchEnded(Touch&) {
    if (!_tracking) return;
    // All state is cleared before activate(), as the call-back may remove the menu; no member is
    // touched afterwards.
    _tracking = false;
    OOMenuItem* item = _selected;
    _selected = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void OOMenu::touchCancelled(Touch&) {
    if (!_tracking) return;
    _tracking = false;
    if (_selected) _selected->unselected();
    _selected = nullptr;
}

void OOMenu::onExit() {
    // Without this reset a menu that left mid-touch would refuse every new touch when shown again.
    _tracking = false;
    _selected = nullptr;
    Layer::onExit();
}
