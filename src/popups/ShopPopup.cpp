/*
 * Shows the shop's tabs and carries a purchase from the tap to the success notice. switchTab
 * builds the header and each page when first needed; _tab and that tab's entry in _selected then
 * decide the preview and what is bought. A tap on the ticked box goes through itemChanged to
 * runShopping. Money packs are paid there and then, while won products leave through HostBridge
 * and come back later through the callbacks set by attachStore. The balances and skill counts stay
 * in Player, so updateInfo has to follow a change to them.
 */
#include "popups/ShopPopup.h"

#include <cstdio>
#include <vector>

#include "engine/AtlasLabel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/G.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/StorePurchase.h"
#include "popups/NoticePopup.h"
#include "popups/PopupsState.h"
#include "popups/QuitQuestion.h"
#include "popups/ShopNotice.h"
#include "widgets/OOButton.h"
#include "widgets/OOCheckBox.h"
#include "widgets/OOPriorityManager.h"

// Index
//   1. Opening, the store's answer
//   2. Building: the popup, the header, the pages
//   3. Tabs and choices
//   4. Buying

using namespace engine;
using namespace ShopCatalogue;

// An alias for the slot in PopupsState::state, so the static store callback finds the open shop
// through it without holding a pointer of its own.
ShopPopup*& ShopPopup::_instShop = PopupsState::state.shop;

namespace {

// Indexed by tab number, so the order must follow the tab constants and kTabRects. switchTab puts
// the chosen picture on the whole bar.
const char* const kTabImages[kTabs] = {"shop/tab_pkg.png", "shop/tab_ruby.png", "shop/tab_money.png",
                                       "shop/tab_skill.png"};
// The goods' pictures by tab, small then enlarged, numbered by their image number.
const char* const kGoodsImages[3][2] = {{"shop/pkg/%d.png", "shop/pkg/%d_e.png"},
                                        {"shop/ruby/%d.png", "shop/ruby/%d_e.png"},
                                        {"shop/money/%d.png", "shop/money/%d_e.png"}};

// Skill number -> the record's count it shows.
int* skillCount(int skill) {
    // Gives the address of the live count, so a later read sees the current number. updateInfo
    // dereferences the result for 1 to kSkills without a check, so a new skill needs a case here.
    switch (skill) {
        case 1:
            return &Player::invalidRound;
        case 2:
            return &Player::doubleBoardMoney;
        case 3:
            return &Player::takeKwangCnt;
        case 4:
            return &Player::takePiCnt;
        case 5:
            return &Player::takeAllCnt;
        default:
            return nullptr;
    }
}

// Where the skill boxes stand on the skill page: the empty cell, then skills 1 to 5.
constexpr Vec2 kSkillCells[kSkills + 1] = {{61, 213}, {180, 213}, {300, 213}, {61, 68}, {180, 68}, {300, 68}};
// Rows 71 apart with y upwards, so item 0 is the lowest. The page stands at (42, 115), which puts
// item 0 at (219, 149) on the panel.
constexpr Vec2 kGoodsCells[kItems] = {{177, 34}, {177, 105}, {177, 176}, {177, 247}};

// Adds the folder and the extension: "button_2" plays "bgm/button_2.ogg". Silent when sound is off
// or there is no director.
void playEffect(const char* name) {
    if (!Prefs::sound) return;
    char path[64];
    std::snprintf(path, sizeof path, "bgm/%s%s", name, ".ogg");
    if (Director* d = Director::get()) d->audio().playEffect(path);
}

// Only for tabs 0 to 2, as kGoodsImages has no row for the skill tab; showPreview sends that one
// to skillImage. On tab 1 an item with image number 7 gives "shop/ruby/7.png", or
// "shop/ruby/7_e.png" when large.
std::string goodsImage(int tab, int item, bool large) {
    char file[64];
    std::snprintf(file, sizeof file, kGoodsImages[tab][large ? 1 : 0], imageNumber(tab, item));
    return file;
}

// Skill 0 is a valid argument too: buildSkillPage uses it for the picture in the empty cell.
std::string skillImage(int skill, bool large) {
    char file[64];
    std::snprintf(file, sizeof file, large ? "shop/skill/%s_e.png" : "shop/skill/%s.png", skillStem(skill));
    return file;
}

// The leading slash is a glyph of the number strip, which buildSkillPage opens with '/' as its
// first character, the one just before '0' in ASCII. A count of 3 reads "/3".
std::string countText(int n) {
    return "/" + std::to_string(n);
}

// The parent owns the label; the pointer returned is for later changes only and is null when the
// label could not be made, so callers test it.
Label* addText(Node* parent, const std::string& text, float size, Size box, Vec2 at, TextHAlign align) {
    auto l = Label::create(text, "Roboto-Medium.ttf", size, box, align, TextVAlign::Center);
    if (!l) return nullptr;
    l->setPosition(at);
    return parent->addChild(std::move(l));
}

// What the success notice says: the product, and whether the record is safe on disk.
std::vector<std::string> successLines(int tab, int item, bool saved) {
    return {productName(tab, item),
            saved ? G::getText("buy success") : "구매했지만 기록을 저장하지 못했습니다."};
}

void showSuccessWithoutShop(int tab, int item, bool saved) {
    // The goods are in the record already; tell the player if anything is on screen to tell it.
    Director* d = Director::get();
    Node* scene = d ? d->runningScene() : nullptr;
    if (!scene) return;
    playEffect("buy_success");
    // There is no shop to refresh or to lead back to, so OK has no action and only closes the
    // notice.
    openShopNotice(scene, "구매 성공", successLines(tab, item, saved), {{"popup/btn_ok.png", nullptr}});
}

}  // namespace

// ---- 1. Opening, the store's answer ---------------------------------------------------------------

std::unique_ptr<ShopPopup> ShopPopup::create(bool outside, int beforTab, int route) {
    // Construction only stores the arguments. init does the building and can fail, in which case
    // the half-built shop is destroyed here.
    auto p = std::make_unique<ShopPopup>(outside, beforTab, route);
    if (!p->init()) return nullptr;
    return p;
}

ShopPopup* ShopPopup::open(Node* parent, int tab, int route) {
    if (!parent) return nullptr;
    // ITEM_NONE means there is no tab to return to, so goBeforTab closes the shop until beforTab
    // sets one.
    ShopPopup* shop = parent->addChild(create(true, ITEM_NONE, route));
    if (!shop) return nullptr;
    OOPopup::runModalEntrance(shop);
    // init has already shown the package tab, so a switch is needed only for another one. An
    // invalid tab is ignored by switchTab and leaves the packages on show.
    if (tab != shop->currentTab()) shop->switchTab(tab);
    return shop;
}

void ShopPopup::attachStore() {
    // Neither callback captures a shop, so both stay valid after the popup that set them is gone.
    hostCallbacks().productID = [] { return StorePurchase::pending(); };
    hostCallbacks().buySuccess = [](const std::string& result) {
        const auto credited = StorePurchase::storeAnswered(result);
        // Nothing was credited for this answer, so there is no sound and no notice.
        if (!credited) return;
        // Looked up when the answer arrives, not when the purchase began: the shop may have been
        // closed, or another opened, in between.
        if (_instShop)
            _instShop->buySuccess(credited->tab, credited->item, credited->saved);
        else
            showSuccessWithoutShop(credited->tab, credited->item, credited->saved);
    };
}

// ---- 2. Building ------------------------------------------------------------------------------------

bool ShopPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    setBackHandler([this] { close(); });
    attachStore();
    // Taken before any widget is made, because the close button and the boxes of every page,
    // including those built on later visits, use this one level.
    _level = OOPriorityManager::genPriority(false);
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));

    auto bg = Sprite::create("shop/bg2.png");
    if (!bg) return false;
    bg->setPosition(240, 380);
    _bg = addChild(std::move(bg));

    if (auto close = OOButton::create("common/close.png", _level)) {
        const Size s = close->contentSize();
        close->setPosition(390 + s.width / 2, 458 + s.height / 2);
        close->setClickSound(Prefs::sound ? "bgm/button_2.ogg" : "");
        close->onClicked([this] { this->close(); });
        _bg->addChild(std::move(close));
    }
    // Created without a picture; showPreview gives it one. It has to exist before switchTab below,
    // since showPreview does nothing without it.
    if (auto preview = Sprite::create()) {
        preview->setPosition(215, 70);
        _preview = _bg->addChild(std::move(preview));
    }
    OOCheckBox::_commonClickSound = Prefs::sound ? "bgm/button_1.ogg" : "";
    // Comes last because it uses _bg, _level and _preview.
    switchTab(ITEM_PACKAGE);
    // The bar is missing when its picture could not be loaded. The shop then counts as not built,
    // as there would be no tabs to touch.
    return _tabBar != nullptr;
}

void ShopPopup::onEnter() {
    OOPopup::onEnter();
    _instShop = this;
}

void ShopPopup::onExit() {
    // From here on a store answer is shown over the running scene. The test keeps the entry of
    // another shop that has entered since.
    if (_instShop == this) _instShop = nullptr;
    if (!Player::save()) logWarning("shop: the player record could not be saved");
    OOPopup::onExit();
}

void ShopPopup::buildHeader() {
    // Starts with the picture of tab 0. The first switchTab call does not change it, so that call
    // has to be for the package tab, as it is in init.
    auto bar = Sprite::create(kTabImages[0]);
    if (!bar) return;
    bar->setAnchorPoint({0, 0});
    // Centred on the panel, as the goods below it are.
    bar->setPosition((_bg->contentSize().width - bar->contentSize().width) / 2, 398);
    _tabBar = _bg->addChild(std::move(bar));
    _rubyLabel = addText(_tabBar, "", 20, {85, 20}, {43, 19}, TextHAlign::Right);
    _moneyLabel =
        addText(_tabBar, "", 18, {148, 20}, {182, 18}, TextHAlign::Right);  // inset from the strip end
    // With the anchor at the left middle, the x given above becomes the left edge: rubies fill 43
    // to 128 and money 182 to 330. Right alignment keeps the last digits in place.
    for (Label* l : {_rubyLabel, _moneyLabel})
        if (l) l->setAnchorPoint({0, 0.5f});
    updateInfo();
}

void ShopPopup::buildPage(int tab) {
    auto page = Node::create();
    page->setPosition(42, 115);
    Node* p = _bg->addChild(std::move(page));
    _pages[size_t(tab)] = p;
    // Must match the box created ticked: item 1 on a goods page, skill 1 on the skill page.
    _selected[size_t(tab)] = 1;
    if (tab == ITEM_SKILL)
        buildSkillPage(p);
    else
        buildGoodsPage(tab, p);
}

void ShopPopup::buildGoodsPage(int tab, Node* page) {
    for (int item = 0; item < kItems; ++item) {
        auto box =
            OOCheckBox::create("shop/item_big_bg.png", "shop/wide_check.png", item == 1, {160, 33}, _level);
        if (!box) continue;
        box->setPosition(kGoodsCells[item]);
        // The tab is captured because the box's tag holds only the item index, and the tags repeat
        // from page to page.
        box->onChanged([this, tab](bool on, OOCheckBox* b) { itemChanged(tab, b, on); });
        const Size bs = box->contentSize();
        const Vec2 centre{bs.width / 2, bs.height / 2};
        if (auto picture = Sprite::create(goodsImage(tab, item, false))) {
            picture->setPosition(centre.x - 80, centre.y);
            box->addChild(std::move(picture));
        }
        // Shows the currency: money packs cost rubies, packages and ruby packs cost won. The price
        // below makes the same choice, so the two must change together.
        if (auto icon = Sprite::create(tab == ITEM_MONEY ? "shop/icon_ruby.png" : "shop/icon_w.png")) {
            icon->setPosition(centre.x + 60, centre.y);
            box->addChild(std::move(icon));
        }
        const int32_t price = tab == ITEM_MONEY ? moneyPriceRuby(item) : priceWon(tab, item);
        if (Label* l = addText(box.get(), OddUtil::getK3Price(price, true), 18, {80, 25},
                               {centre.x + 115, centre.y}, TextHAlign::Center))
            l->enableStroke(colors::white, 1);
        if (item == 1)
            if (auto hot = Sprite::create("shop/hot.png")) {
                // On the page above every box: it reaches over the corner of the row above.
                const Vec2 at = kGoodsCells[item];
                // In page space, 10 beyond the box's upper left corner. For a box 300 by 66 in
                // cell (177, 105) that is (17, 148). Being a child of the page, the picture is
                // hidden with it by showPage.
                hot->setPosition(at.x - bs.width / 2 - 10, at.y + bs.height / 2 + 10);
                page->addChild(std::move(hot), 1);
            }
        // The tag is how itemBox and itemChanged get from box to item and back: item 2 has tag
        // 2002.
        page->addChild(std::move(box), 0, kItemTag + item);
    }
}

void ShopPopup::buildSkillPage(Node* page) {
    // A plain picture, not a check box, so the empty cell cannot be chosen.
    if (auto blank = Sprite::create(skillImage(0, false))) {
        blank->setPosition(kSkillCells[0]);
        page->addChild(std::move(blank));
    }
    // Skills count from 1, so their tags run from 2001 and entry 0 of _skillCounts stays null.
    for (int skill = 1; skill <= kSkills; ++skill) {
        auto box = OOCheckBox::create("shop/item_small_bg.png", "shop/narrow_check.png", skill == 1, {56, 66},
                                      _level);
        if (!box) continue;
        box->setPosition(kSkillCells[skill]);
        box->onChanged([this](bool on, OOCheckBox* b) { itemChanged(ITEM_SKILL, b, on); });
        const Size bs = box->contentSize();
        if (auto picture = Sprite::create(skillImage(skill, false))) {
            picture->setPosition(bs.width / 2, bs.height - 50);
            box->addChild(std::move(picture));
        }
        if (auto icon = Sprite::create("shop/icon_ruby.png")) {
            icon->setScale(0.7f);
            icon->setPosition(16, 18);
            box->addChild(std::move(icon));
        }
        addText(box.get(), std::to_string(skillPrice(skill)), 18, {40, 22}, {46, 18}, TextHAlign::Center);
        int* count = skillCount(skill);
        if (auto n = AtlasLabel::create(countText(count ? *count : 0), "shop/number.png", 9, 15, '/')) {
            // Anchored at the right middle, so a longer count grows to the left from 8 inside the
            // box's right edge.
            n->setAnchorPoint({1, 0.5f});
            n->setPosition(bs.width - 8, 18);
            // Kept so that updateInfo can change the number without rebuilding the page. An entry
            // is null until the skill page is built.
            _skillCounts[size_t(skill)] = box->addChild(std::move(n));
        }
        page->addChild(std::move(box), 0, kItemTag + skill);
    }
}

// ---- 3. Tabs and choices ----------------------------------------------------------------------------

void ShopPopup::switchTab(int tab) {
    // An unknown tab changes nothing; the shop stays on the one it shows.
    if (!validTab(tab)) return;
    if (!_tabBar) {
        buildHeader();
        if (!_tabBar) return;
    } else if (auto t = Director::get()->textures().addImage(kTabImages[tab])) {
        // When the new picture cannot be loaded the bar keeps the old one, and the switch still
        // goes ahead.
        _tabBar->setTexture(t);
    }
    if (!_pages[size_t(tab)]) buildPage(tab);
    // _tab is -1 on the first call, so there is nothing to hide then. Choosing the tab already on
    // show skips this and only refreshes it.
    if (validTab(_tab) && _tab != tab) showPage(_tab, false);
    showPage(tab, true);
    // Set before showPreview, which reads _tab to find the choice to enlarge.
    _tab = tab;
    showPreview();
}

void ShopPopup::showPage(int tab, bool shown) {
    Node* p = _pages[size_t(tab)];
    if (!p) return;
    // The boxes test only their own visibility, so a hidden page hides them one by one; their
    // marks keep their state for the next visit.
    p->setVisible(shown);
    for (size_t i = 0; i < p->childCount(); ++i) p->childAt(i)->setVisible(shown);
}

// page() checks the tab, so a bad tab, a page not built yet and an index without a box all give
// null.
OOCheckBox* ShopPopup::itemBox(int tab, int index) const {
    Node* p = page(tab);
    return p ? dynamic_cast<OOCheckBox*>(p->getChildByTag(kItemTag + index)) : nullptr;
}

AtlasLabel* ShopPopup::skillCountLabel(int skill) const {
    return skill >= 1 && skill <= kSkills ? _skillCounts[size_t(skill)] : nullptr;
}

Vec2 ShopPopup::tabCentre(int tab) const {
    if (!_tabBar || !validTab(tab)) return {};
    const float* r = kTabRects[tab];
    // Uses the same rectangles as touchBegan, so the point lies inside the tab it names. Tab 0,
    // {4, 40, 83, 35}, gives (45.5, 57.5) on the bar before the conversion to the screen.
    return _tabBar->nodeToWorldTransform().apply({r[0] + r[2] / 2, r[1] + r[3] / 2});
}

// runShopping goes by _tab, not by the tab passed here. The two agree because only the boxes of
// the page on show are visible.
void ShopPopup::itemChanged(int tab, OOCheckBox* box, bool on) {
    const int index = box->tag() - kItemTag;
    if (!on) {
        // The ticked item tapped again: that is the purchase. Its mark stays off until an item
        // is chosen again.
        runShopping();
        return;
    }
    Node* p = _pages[size_t(tab)];
    // One choice per page; other tabs keep theirs. The cast skips the hot picture, which is a
    // child too. If setCheck reported to onChanged, each untick would come back here and start a
    // purchase.
    for (size_t i = 0; p && i < p->childCount(); ++i)
        if (auto* other = dynamic_cast<OOCheckBox*>(p->childAt(i)); other && other != box)
            other->setCheck(false);
    _selected[size_t(tab)] = index;
    showPreview();
}

void ShopPopup::showPreview() {
    if (!_preview || !validTab(_tab)) return;
    const int sel = _selected[size_t(_tab)];
    // Recorded before the picture is loaded, so previewImage names the file wanted even when
    // loading fails and the old picture stays.
    _previewFile = _tab == ITEM_SKILL ? skillImage(sel, true) : goodsImage(_tab, sel, true);
    if (auto t = Director::get()->textures().addImage(_previewFile)) _preview->setTexture(t);
}

// Lets a player short of rubies go on: askMoney notes the money tab, the success notice of the
// ruby purchase calls this and shows that tab, and the next call closes the shop.
void ShopPopup::goBeforTab() {
    if (_beforTab == ITEM_NONE) {
        close();
        return;
    }
    const int tab = _beforTab;
    _beforTab = ITEM_NONE;  // a return happens once
    switchTab(tab);
}

bool ShopPopup::touchBegan(Touch& touch) {
    // The shop takes every touch that reaches it; on the tab bar a touch picks a tab.
    if (_tabBar && _tabBar->isVisible()) {
        // Brought into the bar's own space, so kTabRects holds wherever the bar stands on the
        // panel.
        const Vec2 at = _tabBar->convertToNodeSpace(touch.location());
        for (int t = 0; t < kTabs; ++t) {
            const float* r = kTabRects[t];
            // The left and lower edges count, the right and upper ones do not, so neighbours never
            // both match: x 87 ends tab 0 (4 + 83) and belongs to tab 1.
            if (at.x >= r[0] && at.x < r[0] + r[2] && at.y >= r[1] && at.y < r[1] + r[3]) {
                playEffect("button_2");
                switchTab(t);
                break;
            }
        }
    }
    return true;
}

void ShopPopup::updateInfo() {
    if (_rubyLabel) _rubyLabel->setString(OddUtil::getK3Price(Player::ruby, true));
    if (_moneyLabel) _moneyLabel->setString(OddUtil::getKMoney(Player::money, false, false));
    // Before the skill page is built these entries are null and are skipped; the page reads the
    // current counts when it is made.
    for (int skill = 1; skill <= kSkills; ++skill)
        if (AtlasLabel* l = _skillCounts[size_t(skill)]) l->setString(countText(*skillCount(skill)));
}

// ---- 4. Buying --------------------------------------------------------------------------------------

void ShopPopup::runShopping() {
    if (!validTab(_tab)) return;
    const int item = _selected[size_t(_tab)];
    switch (_tab) {
        case ITEM_PACKAGE:
        // Both are priced in won, so they share the path through the platform store.
        case ITEM_RUBY:
            askWon(_tab, item);
            break;
        case ITEM_MONEY:
            askMoney(item);
            break;
        default:
            break;  // the skill tab only shows the skills
    }
}

void ShopPopup::askWon(int tab, int item) {
    const std::string id = productId(tab, item);
    // No product id means there is nothing to hand to the store, so no question is asked.
    if (id.empty()) return;
    const std::string price = OddUtil::getK3Price(priceWon(tab, item), true) + "원";
    openShopNotice(this, "구매하시겠습니까?", {productName(tab, item), price},
                   {{"popup/btn_yes.png",
                     [id] {
                         // The product is fixed now: whatever the shop shows when the store
                         // answers, this is what the player pays for.
                         StorePurchase::confirm(id);
                         // Has to follow confirm: the productID callback answers with
                         // StorePurchase::pending, which must already be this product when the
                         // host asks.
                         HostBridge::purchaseAll();
                     }},
                    {"popup/btn_no.png", nullptr}},
                   true);
}

void ShopPopup::askMoney(int item) {
    const int32_t price = moneyPriceRuby(item);
    if (price <= 0) return;
    // Having exactly the price is enough: 50 rubies pay for a pack that costs 50.
    if (Player::ruby < price) {
        openShopNotice(this, "안 내", {"루비가 부족합니다."}, {{"popup/btn_ok.png", [this] {
                                                                    switchTab(ITEM_RUBY);
                                                                    // Remembers where the player came from, so a ruby
                                                                    // purchase leads back to the money packs.
                                                                    beforTab(ITEM_MONEY);
                                                                }}});
        return;
    }
    openShopNotice(this, "구매하시겠습니까?",
                   {productName(ITEM_MONEY, item), "루비 " + OddUtil::getK3Price(price, true)},
                   {{"popup/btn_yes.png",
                     [this, item] {
                         // A refused purchase ends here without sound or notice. The item was
                         // captured with the question, so a later choice cannot change what is
                         // bought.
                         if (!StorePurchase::buyMoneyPack(item)) return;
                         playEffect("buy_success");
                         updateInfo();
                         // The rubies are spent by now, so the record is written before the
                         // success notice and not left to onExit. A failure is only logged.
                         if (!Player::save()) logWarning("shop: the player record could not be saved");
                         // OK closes the whole shop here, unlike a won purchase, whose notice goes
                         // through goBeforTab.
                         openShopNotice(this, "구매 성공", {"구매에 성공하였습니다."},
                                        {{"popup/btn_ok.png", [this] { close(); }}});
                     }},
                    {"popup/btn_no.png", nullptr}},
                   true);
}

// Credits nothing itself: attachStore calls it after StorePurchase has done that, so it only plays
// the sound, redraws the counts and opens the notice.
void ShopPopup::buySuccess(int tab, int item, bool saved) {
    playEffect("buy_success");
    updateInfo();
    // The product is named: it is the one confirmed, which need not be what the shop shows now.
    openShopNotice(this, "구매 성공", successLines(tab, item, saved),
                   {{"popup/btn_ok.png", [this] { goBeforTab(); }}});
}
