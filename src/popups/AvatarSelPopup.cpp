/*
 * Lets the player pick an avatar from a scrolling grid, holding the pick in _chosen until it is
 * confirmed. Each grid item flips its own tick first and then reports here, where the other items
 * are unticked to keep at most one tick. Only confirm writes the pick to Player; closing leaves
 * Player untouched. The scroll view reports its movement back to this popup, which passes it to
 * the bar.
 */
#include "popups/AvatarSelPopup.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "player/Player.h"
#include "popups/AvatarItem.h"
#include "popups/OnlineParts.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOScrollableMenu.h"
#include "widgets/ScrollBar.h"

using namespace engine;

namespace {
constexpr Size kViewSize{356, 354};
}

std::unique_ptr<AvatarSelPopup> AvatarSelPopup::create() {
    auto p = std::make_unique<AvatarSelPopup>();
    if (!p->init()) return nullptr;
    return p;
}

bool AvatarSelPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    setBackHandler([this] { close(); });
    const int level = OOPriorityManager::genPriority(false);
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    // An id outside the grid ticks nothing, and confirming without a tap writes that same id back.
    _chosen = Player::avatarID;
    // 1. The backdrop, the panel and its title.
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));
    auto panel = Sprite::create("common/panel.png");
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2 - 30);
    _panel = addChild(std::move(panel));
    const Size ps = _panel->contentSize();
    if (auto title = Sprite::create("sel_avatar/title.png")) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(ps.width / 2, ps.height - 35);
        _panel->addChild(std::move(title));
    }
    // 3. The scroll view, at the popup's level; its grid gets a fresh one, so it is served first.
    auto view = ScrollView::create(kViewSize);
    if (!view) return false;
    view->setDirection(ScrollDirection::Vertical);
    view->setTouchPriority(level);
    view->setPosition(46, 48);
    _scrollView = _panel->addChild(std::move(view));
    _scrollView->setContentSize(kGridSize);
    // 2. The grid: three a row, avatars 0 to 2 on top, 18 and 19 at the bottom.
    _grid = _scrollView->container()->addChild(OOScrollableMenu::create());
    _grid->setTouchPriority(OOPriorityManager::genPriority(true));
    for (int i = 0; i < OnlineParts::kAvatarCount; ++i) {
        auto item = AvatarItem::create(OnlineParts::avatarImage(i), i == _chosen, AvatarItem::kTag + i,
                                       [this](MenuItem* it) { onSelectAvatar(it); });
        if (!item) return false;
        item->setAnchorPoint({0, 0});
        // Integer division fills the rows from the top: avatars 0 to 2 give (20 - i) / 3 = 6, so y
        // = 708, and 18 and 19 give 0. The top row ends at 708 + 118 = 826, the height in
        // kGridSize, so a change of pitch or count must change that constant too.
        item->setPosition(116.0f * static_cast<float>(i % 3), 118.0f * static_cast<float>((20 - i) / 3));
        _grid->addItem(std::move(item), 0, AvatarItem::kTag + i);
    }
    // 354 - 826 = -472 moves the container down until the grid's top row meets the top of the
    // view.
    _scrollView->setContentOffset({0, kViewSize.height - kGridSize.height});
    _scrollBar = ScrollBar::creatScrollbar(_scrollView, 1);
    if (_scrollBar) _scrollBar->setCanFadeBar(false);
    // Set last, when the offset and the bar are already in place.
    _scrollView->setDelegate(this);
    // 4. Closing without a change.
    if (auto close = OOButton::create("common/close.png", OOPriorityManager::genPriority(true))) {
        const Size s = close->contentSize();
        close->setPosition(390 + s.width / 2, 420 + s.height / 2);
        close->setClickSound(OnlineParts::closeSound());
        close->onClicked([this] { this->close(); });
        _closeButton = _panel->addChild(std::move(close));
    }
    // 5. Confirming, under the panel.
    if (auto ok = OOButton::create("common/confirm.png", level)) {
        ok->setPosition(win.width / 2, 102);  // over the editor's own, clear of the panel
        ok->onClicked([this] { confirm(); });
        _confirm = addChild(std::move(ok));
    }
    return true;
}

AvatarItem* AvatarSelPopup::item(int avatar) const {
    return _grid ? dynamic_cast<AvatarItem*>(_grid->getChildByTag(AvatarItem::kTag + avatar)) : nullptr;
}

void AvatarSelPopup::onSelectAvatar(MenuItem* tapped) {
    auto* a = dynamic_cast<AvatarItem*>(tapped);
    if (!a || a->state() != 1) return;  // unticked: the choice stays
    _chosen = a->tag() - AvatarItem::kTag;
    // setState does not run the call-back, so unticking the others cannot lead back into this
    // method.
    for (int i = 0; i < OnlineParts::kAvatarCount; ++i)
        if (AvatarItem* other = item(i); other && other != a) other->setState(0);
}

void AvatarSelPopup::confirm() {
    Player::avatarID = _chosen;
    // The call-back is moved out and cleared before it runs, so it cannot run twice. It must leave
    // this popup alive, because close() follows.
    if (auto done = std::move(_onConfirm)) {
        _onConfirm = nullptr;
        done();
    }
    close();
}

void AvatarSelPopup::scrollViewDidScroll(ScrollView* view) {
    if (_scrollBar) _scrollBar->setBarRefresh(view);
}
