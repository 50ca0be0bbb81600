#pragma once
// ShopPopup: the four-tab shop. Packages and ruby packs are paid in won through the platform
// store, money packs in rubies, and the skill tab shows the five skills with their price and the
// number the player owns (nothing is sold there). The catalogue is ShopCatalogue.
//
// Layout, on the background "shop/bg2.png" (its own space, y upwards): the tab bar with the ruby
// and money counts above the list, one page per tab (built on its first visit and kept with its
// choice), the enlarged picture of the chosen item under the list, the close button at the top
// right.
//
// Buying: ticking a box chooses its item; tapping the ticked box again buys it. A won product
// asks, then remembers the product id and hands it to the store (HostBridge::purchaseAll); the
// store's answer is credited by StorePurchase for the product confirmed, whatever the shop shows
// by then, and even when no shop is open any more (attachStore). A money pack asks and is paid
// at once in rubies, or sends the player to the ruby tab when rubies are short.
//
// Opening: ShopPopup::open(parent) adds it, runs the entrance and shows the first tab. It goes
// with its close button, the back key, a purchase's success notice or goBeforTab with no tab to
// return to; leaving saves the player record.

#include <array>
#include <memory>
#include <string>

#include "player/ShopCatalogue.h"
#include "widgets/OOPopup.h"

namespace engine {
class AtlasLabel;
class Label;
class Sprite;
}  // namespace engine
class OOCheckBox;

class ShopPopup : public OOPopup {
  public:
    using ITEM_KIND = ShopCatalogue::ITEM_KIND;
    using ROUTE_KIND = ShopCatalogue::ROUTE_KIND;

    static constexpr int kItemTag = 2000;  // + item index (+ skill number on the skill tab)
    // The tabs on the tab bar, in the bar's own space {x, y, width, height}.
    static constexpr float kTabRects[4][4] = {
        {4, 40, 83, 35}, {87, 40, 83, 35}, {170, 40, 83, 35}, {253, 40, 83, 35}};

    // outside: opened outside a match (every opener passes true). Null when an image is missing.
    static std::unique_ptr<ShopPopup> create(bool outside, int beforTab, int route);
    // Adds a shop to `parent`, runs the entrance and shows `tab`. Null when it cannot be built.
    static ShopPopup* open(engine::Node* parent, int tab = ShopCatalogue::ITEM_PACKAGE,
                           int route = ShopCatalogue::ROUTE_NONE);

    // The open shop, if any: the store's answer refreshes it and shows its notice there.
    static ShopPopup*& _instShop;  // in PopupsState::state

    // Sets the host's product question and store answer to the shop's: the product confirmed last,
    // and crediting it (StorePurchase) with a notice on the open shop, or on the running scene when
    // no shop is open. Call after resetHostCallbacks; opening a shop calls it too.
    static void attachStore();

    ShopPopup(bool outside, int beforTab, int route)
        : _outside(outside), _beforTab(beforTab), _route(route) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch& touch) override;

    void beforTab(int tab) { _beforTab = tab; }
    void beforRoute(int route) { _route = route; }
    // Shows `tab` (building its page on the first visit).
    void switchTab(int tab);
    // Back to the tab to return to (once), or closes the shop when there is none.
    void goBeforTab();
    // Buys the chosen item of the current tab (asks first).
    void runShopping();
    // The store credited won product (tab, item): the sound, the counts and the success notice
    // (which says so when the record could not be saved).
    void buySuccess(int tab, int item, bool saved = true);
    // Refreshes the ruby and money counts and the five skill counts.
    void updateInfo();

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    int currentTab() const { return _tab; }
    int beforTabValue() const { return _beforTab; }
    int route() const { return _route; }
    bool outside() const { return _outside; }
    int selection(int tab) const { return validTab(tab) ? _selected[size_t(tab)] : -1; }
    engine::Node* page(int tab) const { return validTab(tab) ? _pages[size_t(tab)] : nullptr; }
    // The box of item `index` (skill number on the skill tab), or null while its page is not built.
    OOCheckBox* itemBox(int tab, int index) const;
    engine::Sprite* background() const { return _bg; }
    engine::Sprite* tabBar() const { return _tabBar; }
    engine::Sprite* preview() const { return _preview; }
    const std::string& previewImage() const { return _previewFile; }
    engine::Label* rubyLabel() const { return _rubyLabel; }
    engine::Label* moneyLabel() const { return _moneyLabel; }
    engine::AtlasLabel* skillCountLabel(int skill) const;
    // The centre of a tab on screen.
    engine::Vec2 tabCentre(int tab) const;

  private:
    static bool validTab(int tab) { return tab >= 0 && tab < ShopCatalogue::kTabs; }
    void buildHeader();
    void buildPage(int tab);
    void buildGoodsPage(int tab, engine::Node* page);
    void buildSkillPage(engine::Node* page);
    void showPage(int tab, bool shown);
    void itemChanged(int tab, OOCheckBox* box, bool on);
    void showPreview();
    void askWon(int tab, int item);
    void askMoney(int item);

    bool _outside;
    int _beforTab;
    int _route;
    int _tab = -1;
    int _level = 0;  // the touch level of the shop's widgets
    std::array<engine::Node*, ShopCatalogue::kTabs> _pages{};
    std::array<int, ShopCatalogue::kTabs> _selected{-1, -1, -1, -1};
    engine::Sprite* _bg = nullptr;
    engine::Sprite* _tabBar = nullptr;
    engine::Sprite* _preview = nullptr;
    std::string _previewFile;
    engine::Label* _rubyLabel = nullptr;
    engine::Label* _moneyLabel = nullptr;
    std::array<engine::AtlasLabel*, ShopCatalogue::kSkills + 1> _skillCounts{};
};
