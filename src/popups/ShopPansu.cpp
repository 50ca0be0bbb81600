/*
 * Sells packs of plays for rubies from a popup with a single page of tick boxes. init builds the
 * panel and calls switchTab, which makes the ruby count and the page. From then on the boxes drive
 * it through packChanged: a new tick moves _selected, and unticking the chosen box starts
 * runShopping. That compares the price with Player::ruby and opens a notice, whose yes action does
 * the buying. The balance lives in Player, and updateInfo has to run after a change for the label
 * to show it.
 */
#include "popups/ShopPansu.h"

#include <cstdio>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/StorePurchase.h"
#include "popups/PopupsState.h"
#include "popups/ShopNotice.h"
#include "popups/ShopPopup.h"
#include "widgets/OOButton.h"
#include "widgets/OOCheckBox.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;
using namespace ShopCatalogue;

// An alias, not a copy: assigning _instPansu writes the pointer held in PopupsState::state.
ShopPansu*& ShopPansu::_instPansu = PopupsState::state.pansu;

namespace {

// Heights on the page node, 71 apart. With y upwards pack 0 is the lowest row: the node stands at
// 115, so it lands at 82 on the panel.
constexpr float kPackY[kPansuPacks] = {-33, 38, 109, 180, 251};

// Takes the bare name: "buy_success" plays "bgm/buy_success.ogg".
void playEffect(const char* name) {
    if (!Prefs::sound) return;
    char path[64];
    std::snprintf(path, sizeof path, "bgm/%s%s", name, ".ogg");
    if (Director* d = Director::get()) d->audio().playEffect(path);
}

}  // namespace

std::unique_ptr<ShopPansu> ShopPansu::create(bool outside, int beforTab) {
    auto p = std::make_unique<ShopPansu>(outside, beforTab);
    if (!p->init()) return nullptr;
    return p;
}

ShopPansu* ShopPansu::open(Node* parent) {
    if (!parent) return nullptr;
    ShopPansu* p = parent->addChild(create(true, PANSU_NONE));
    if (p) OOPopup::runModalEntrance(p);
    return p;
}

bool ShopPansu::init() {
    if (!OOPopup::init()) return false;
    // Set before the panel is built, so the failure path below has to clear it by hand; a popup
    // that never enters gets no onExit to do it.
    OOPopupManager::onPansuPopup = true;
    useModalExit();
    setBackHandler([this] { close(); });
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));
    auto bg = Sprite::create("shop/pansu/pansu_bg.png");
    if (!bg) {
        OOPopupManager::onPansuPopup = false;
        return false;
    }
    bg->setPosition(240, 380);
    _bg = addChild(std::move(bg));
    const int level = OOPriorityManager::genPriority(false);
    if (auto close = OOButton::create("common/close.png", level)) {
        // In the panel's upper right corner, as the shop's is, whatever the panel's height.
        const Size b = _bg->contentSize();
        close->setPosition(b.width - 30, b.height - 22);
        close->setClickSound(Prefs::sound ? "bgm/button_2.ogg" : "");
        close->onClicked([this] { this->close(); });
        _close = _bg->addChild(std::move(close));
    }
    // A static of OOCheckBox, not a setting of these boxes: the last popup to write it decides its
    // value.
    OOCheckBox::_commonClickSound = Prefs::sound ? "bgm/button_1.ogg" : "";
    // Needs _bg, which the header and the page are attached to. _page is still -1 here, so the
    // call passes the guard against showing the same page twice.
    switchTab(PANSU_PAGE);
    return _pageNode != nullptr;
}

void ShopPansu::onEnter() {
    OOPopup::onEnter();
    _instPansu = this;
    updateInfo();
}

void ShopPansu::onExit() {
    // Cleared first: the popup stack would otherwise ask this popup's parent to redraw for a
    // play-count shop that is already going.
    OOPopupManager::onPansuPopup = false;
    // Cleared only when it still points here, so another play-count shop that has entered since
    // keeps its place.
    if (_instPansu == this) _instPansu = nullptr;
    if (!Player::save()) logWarning("play-count shop: the player record could not be saved");
    OOPopup::onExit();
}

void ShopPansu::update(float) {
    updateInfo();
}

void ShopPansu::switchTab(int page) {
    if (page != PANSU_PAGE || page == _page) return;
    if (!_rubyLabel) {
        auto l = Label::create("", "Roboto-Medium.ttf", 20, {85, 20}, TextHAlign::Right, TextVAlign::Center);
        if (l) {
            // Anchored at its left middle, the 85 wide box runs from x 48 to 133; right alignment
            // holds the last digit near 133 as the count grows.
            l->setAnchorPoint({0, 0.5f});
            l->setPosition(48, 430);
            _rubyLabel = _bg->addChild(std::move(l));
        }
        if (auto icon = Sprite::create("shop/icon_ruby.png")) {
            icon->setScale(0.8f);
            icon->setPosition(34, 430);
            _bg->addChild(std::move(icon));
        }
        updateInfo();
    }
    // Has to match the box created ticked below (pack == 1): runShopping buys _selected and does
    // not look at the marks.
    _selected = 1;
    if (!_pageNode) {
        auto node = Node::create();
        // The boxes stand at x 177 inside this node, which cancels the 177 taken off here. On a
        // panel 400 wide the node is at 23 and the boxes at 200.
        node->setPosition(_bg->contentSize().width / 2 - 177, 115);  // the packs centred on the panel
        _pageNode = _bg->addChild(std::move(node));
        const int level = OOPriorityManager::genPriority(false);
        for (int pack = 0; pack < kPansuPacks; ++pack) {
            auto box = OOCheckBox::create("shop/item_big_bg.png", "shop/wide_check.png", pack == 1, {160, 33},
                                          level);
            if (!box) continue;
            box->setPosition(177, kPackY[pack]);
            box->onChanged([this](bool on, OOCheckBox* b) { packChanged(b, on); });
            const Size bs = box->contentSize();
            char file[64];
            // Named by the number of plays, not by the pack index, so a changed pansuPlays value
            // needs a picture with the new number.
            std::snprintf(file, sizeof file, "shop/pansu/pansu_%d.png", pansuPlays(pack));
            if (auto picture = Sprite::create(file)) {
                const Size ps = picture->contentSize();
                picture->setAnchorPoint({0.5f, 0});
                // The top of the picture meets the top of the box, and its left edge sticks out 40
                // to the left. A picture 60 high on a box 66 high starts at y 6.
                picture->setPosition(ps.width / 2 - 40, bs.height - ps.height);
                box->addChild(std::move(picture));
            }
            if (auto icon = Sprite::create("shop/icon_ruby.png")) {
                icon->setPosition(bs.width / 2 + 60, bs.height / 2);
                box->addChild(std::move(icon));
            }
            auto price = Label::create(OddUtil::getK3Price(pansuPrice(pack), true), "Roboto-Medium.ttf", 18,
                                       {80, 25}, TextHAlign::Center, TextVAlign::Center);
            if (price) {
                price->enableStroke(colors::white, 1);
                price->setPosition(bs.width / 2 + 115, bs.height / 2);
                box->addChild(std::move(price));
            }
            // The tag carries the pack index (2000 to 2004); packBox and packChanged work it out
            // again from there.
            _pageNode->addChild(std::move(box), 0, kItemTag + pack);
        }
    }
    _pageNode->setVisible(true);
    _page = page;
}

void ShopPansu::goBeforTab() {
    if (_beforTab == PANSU_NONE) {
        close();
        return;
    }
    const int page = _beforTab;
    // Forgotten before the switch, so the next call closes the popup.
    _beforTab = PANSU_NONE;
    switchTab(page);
}

OOCheckBox* ShopPansu::packBox(int pack) const {
    return _pageNode ? dynamic_cast<OOCheckBox*>(_pageNode->getChildByTag(kItemTag + pack)) : nullptr;
}

void ShopPansu::packChanged(OOCheckBox* box, bool on) {
    if (!on) {
        runShopping();  // the ticked pack tapped again; its mark stays off until a pack is chosen
        return;
    }
    // Unticks the rest by hand to keep one choice. If setCheck reported its change to onChanged,
    // each untick would come back here as a purchase.
    for (size_t i = 0; i < _pageNode->childCount(); ++i)
        if (auto* other = dynamic_cast<OOCheckBox*>(_pageNode->childAt(i)); other && other != box)
            other->setCheck(false);
    _selected = box->tag() - kItemTag;
}

void ShopPansu::runShopping() {
    if (_page != PANSU_PAGE) return;
    // Copied into the yes action, so the pack bought is the one named in the question, whatever
    // _selected is by then.
    const int pack = _selected;
    const int32_t price = pansuPrice(pack);
    if (price <= 0) return;
    // A balance equal to the price is enough: 100 rubies buy a pack that costs 100.
    if (Player::ruby < price) {
        openShopNotice(this, "안 내", {"루비가 부족합니다."},
                       {{"popup/btn_ok.png", [this] { ShopPopup::open(this, ITEM_RUBY, ROUTE_PANSU); }}});
        return;
    }
    openShopNotice(this, "구매하시겠습니까?", {pansuName(pack), "루비 " + OddUtil::getK3Price(price, true)},
                   {{"popup/btn_yes.png",
                     [this, pack] {
                         // When the purchase is refused nothing more happens: no sound, no save
                         // and no success notice.
                         if (!StorePurchase::buyPansuPack(pack)) return;
                         playEffect("buy_success");
                         updateInfo();
                         // Saved at once instead of waiting for onExit. A failed save is only
                         // logged, and the success notice still opens.
                         if (!Player::save())
                             logWarning("play-count shop: the player record could not be saved");
                         openShopNotice(this, "구매 성공", {"구매에 성공하였습니다."},
                                        {{"popup/btn_ok.png", [this] { close(); }}});
                     }},
                    {"popup/btn_no.png", nullptr}},
                   true);
}

void ShopPansu::updateInfo() {
    if (_rubyLabel) _rubyLabel->setString(OddUtil::getK3Price(Player::ruby, true));
}
