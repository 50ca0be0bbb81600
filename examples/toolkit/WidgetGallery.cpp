/*
 * Lays out the widgets at fixed places in a scene: buttons, switches, a scrolling list with its
 * bar, a grey sprite and the popup launchers. The scene takes ownership, while the gallery struct
 * keeps plain pointers to the list and the bar. As the list's delegate, that struct passes each
 * scroll on to the bar. Most pieces are tested for null, so an image that fails to load leaves a
 * gap and the rest is still built.
 */
#include "WidgetGallery.h"

#include "Text.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "widgets/GraySprite.h"
#include "widgets/OOButton.h"
#include "widgets/OOButton2.h"
#include "widgets/OOCheckBox.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OORadio.h"
#include "widgets/OOScrollableMenu.h"
#include "widgets/OOToggle.h"
#include "widgets/ScrollBar.h"

using namespace engine;

namespace {

void caption(Node* parent, const std::string& text, Vec2 at, float size = 15) {
    if (auto l = galleryLabel(text, size, {255, 236, 180})) {
        l->setPosition(at);
        parent->addChild(std::move(l));
    }
}

// A small labelled push button for the popup launchers.
void launcher(Node* parent, const std::string& text, Vec2 at, std::function<void()> fn) {
    auto b = OOButton::create("common/plate_n.png", OOPriorityManager::genPriority(false));
    if (!b) return;
    // Drawn 126 x 44 whatever the plate image's own size.
    const float sx = 126 / b->contentSize().width, sy = 44 / b->contentSize().height;
    b->setPosition(at);
    // Children inherit this uneven scale, so the label below gets the inverse. On a plate 252 wide
    // sx is 0.5 and the label's 2 brings its text back to normal width.
    b->setScale(sx, sy);
    if (auto l = galleryLabel(text, 22, {255, 214, 120})) {
        l->setScale(1 / sx, 1 / sy);
        // The centre is in the button's own unscaled units, as a child's position is scaled along
        // with it.
        l->setPosition(b->contentSize().width / 2, b->contentSize().height / 2);
        b->addChild(std::move(l));
    }
    b->onClicked(std::move(fn));
    parent->addChild(std::move(b));
}

}  // namespace

void buildWidgetGallery(WidgetGallery& g, Scene* scene, const GalleryActions& actions) {
    // One number shared by the fixed buttons and switches. The launchers each ask for their own.
    const int level = OOPriorityManager::genPriority(false);
    if (auto bg = Sprite::create("game/bg_0.png")) {
        bg->setPosition(240, 400);
        scene->addChild(std::move(bg), -10);
    }
    caption(scene, "UI toolkit", {240, 765}, 28);

    // Buttons: with a press bounce, without one (breathing), and a close button.
    if (auto b = OOButton::create("popup/btn_ok.png", level)) {
        b->setPosition(95, 690);
        b->onClicked([] { logInfo("gallery: OOButton clicked"); });
        scene->addChild(std::move(b));
    }
    if (auto b = OOButton2::create("popup/btn_yes.png", level, true)) {
        b->setPosition(255, 690);
        b->onClicked([] { logInfo("gallery: OOButton2 clicked"); });
        scene->addChild(std::move(b));
    }
    if (auto b = OOButton::create("common/btn_close.png", level)) {
        b->setPosition(405, 690);
        b->onClicked([] { logInfo("gallery: close button clicked"); });
        scene->addChild(std::move(b));
    }
    caption(scene, "OOButton", {95, 648});
    caption(scene, "OOButton2", {255, 648});
    caption(scene, "close (50x50)", {405, 648});

    // Switches: two brother radios, a toggle and a check box.
    auto* a = scene->addChild(OORadio::create("setting/on.png", "setting/off.png", true, level));
    auto* b = scene->addChild(OORadio::create("setting/on.png", "setting/off.png", false, level));
    // The two are placed and linked only when both exist. Each is given the other, so the link
    // works from either side.
    if (a && b) {
        a->setPosition(60, 590);
        b->setPosition(160, 590);
        a->addBrother(b);
        b->addBrother(a);
    }
    if (auto* t = scene->addChild(OOToggle::create("setting/on.png", "setting/off.png", false, level)))
        t->setPosition(285, 590);
    if (auto* c = scene->addChild(
            OOCheckBox::create("sel_avatar/normal.png", "sel_avatar/check.png", true, {84, 84}, level))) {
        c->setPosition(405, 590);
        c->setScale(0.55f);
    }
    caption(scene, "OORadio x 2", {110, 550});
    caption(scene, "OOToggle", {285, 550});
    caption(scene, "OOCheckBox", {405, 550});

    // A scrolling list with its bar.
    auto view = ScrollView::create({210, 220});
    view->setDirection(ScrollDirection::Vertical);
    // The view asks for its number before the menu inside it does. Both pass true where the fixed
    // buttons pass false.
    view->setTouchPriority(OOPriorityManager::genPriority(true));
    view->setPosition(20, 290);
    ScrollView* v = scene->addChild(std::move(view));
    g.list = v;
    const int items = 10;
    const float itemHeight = 46;
    // 10 rows of 46 make 460, taller than the 220 high view, so there is something to scroll.
    v->setContentSize({210, items * itemHeight});
    auto* menu = v->container()->addChild(OOScrollableMenu::create());
    menu->setTouchPriority(OOPriorityManager::genPriority(true));
    for (int i = 0; i < items; ++i) {
        auto item = MenuItemImage::create("common/plate_n.png", "common/plate_h.png",
                                          [i](MenuItem*) { logInfo("gallery: list item %d", i + 1); });
        // Positions come from i, so a skipped item leaves its row empty and the others stay in
        // place.
        if (!item) continue;
        const float sx = 190 / item->contentSize().width, sy = 40 / item->contentSize().height;
        item->setScale(sx, sy);
        // Rows run downwards from the top of the content: item 0 is centred at 460 - 23 = 437 and
        // item 9 at 23. Drawn 40 high, they leave 6 between plates.
        item->setPosition(100, items * itemHeight - itemHeight / 2 - float(i) * itemHeight);
        if (auto l = galleryLabel("목록 " + std::to_string(i + 1), 19)) {
            l->setScale(1 / sx, 1 / sy);
            l->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
            item->addChild(std::move(l));
        }
        menu->addItem(std::move(item));
    }
    // 220 - 460 = -240 shows the first row at the top.
    v->setContentOffset({0, 220 - items * itemHeight});
    // Made once the list has its content size and starting offset, and before the delegate is set,
    // so the first scroll reported to the gallery finds the bar in place.
    g.bar = ScrollBar::creatScrollbar(v, 1);
    v->setDelegate(&g);
    caption(scene, "OOScrollableMenu + ScrollBar", {125, 270});

    // The grey sprite beside its original.
    if (auto* colour = scene->addChild(Sprite::create("shop/skill/take_pi.png")))
        colour->setPosition(300, 420);
    // Loads the same image as the sprite on its left, so only the grey treatment differs.
    if (auto* grey = scene->addChild(GraySprite::create("shop/skill/take_pi.png")))
        grey->setPosition(410, 420);
    caption(scene, "Sprite", {300, 360});
    caption(scene, "GraySprite", {410, 360});

    // What opens the popups and the host's menu.
    launcher(scene, "알림", {95, 200}, actions.notice);
    launcher(scene, "상세", {240, 200}, actions.detail);
    launcher(scene, "두 겹", {385, 200}, actions.stack);
    launcher(scene, "로딩", {165, 130}, actions.loading);
    launcher(scene, "메뉴", {315, 130}, actions.hostMenu);
    caption(scene, "popups · loading indicator · host menu", {240, 70});
}

void WidgetGallery::scrollViewDidScroll(ScrollView* view) {
    // The bar is null until the gallery is built, and a scroll is then ignored.
    if (bar) bar->setBarRefresh(view);
}
