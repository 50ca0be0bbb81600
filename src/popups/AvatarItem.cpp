/*
 * Builds a selectable avatar from two complete pictures laid over each other, both attached to the
 * item from the start. Changing the state only swaps which of them is visible, so no image is
 * loaded after creation. A tap enters through activate, which changes the state and then hands
 * over to the base class.
 */
#include "popups/AvatarItem.h"

#include "engine/Sprite.h"

using namespace engine;

namespace {

// A frame with the avatar in its middle (and the tick when chosen).
std::unique_ptr<Sprite> look(const char* frameFile, const std::string& image, bool tick) {
    auto frame = Sprite::create(frameFile);
    auto avatar = Sprite::create(image);
    if (!frame || !avatar) return nullptr;
    const Size fs = frame->contentSize();
    // Anchored at its lower left, so the plain and the chosen look share the item's origin.
    frame->setAnchorPoint({0, 0});
    avatar->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(std::move(avatar));
    if (tick) {
        auto check = Sprite::create("sel_avatar/check.png");
        if (!check) return nullptr;
        check->setAnchorPoint({1, 0});
        check->setPosition(fs.width - 2, 2);
        frame->addChild(std::move(check));
    }
    return frame;
}

}  // namespace

std::unique_ptr<AvatarItem> AvatarItem::create(const std::string& image, bool chosen, int tag, Callback cb) {
    auto item = std::make_unique<AvatarItem>(std::move(cb));
    auto plain = look("sel_avatar/normal.png", image, false);
    auto picked = look("sel_avatar/selected.png", image, true);
    if (!plain || !picked) return nullptr;
    item->setContentSize(plain->contentSize());
    item->_plain = item->addChild(std::move(plain));
    item->_chosen = item->addChild(std::move(picked));
    item->setTag(tag);
    item->setState(chosen ? 1 : 0);
    return item;
}

void AvatarItem::setState(int state) {
    // Anything but 1 counts as 0.
    _state = state == 1 ? 1 : 0;
    if (_plain) _plain->setVisible(_state == 0);
    if (_chosen) _chosen->setVisible(_state == 1);
}

void AvatarItem::activate() {
    if (!isEnabled()) return;
    // The flip comes before the base call, so the call-back already reads the new state.
    setState(1 - _state);
    MenuItem::activate();
}
