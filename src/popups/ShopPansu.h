#pragma once
// ShopPansu: the play-count shop: one page of five packs of plays, paid in rubies. When rubies
// run short it opens the shop on its ruby tab, over itself.
//
// Layout on "shop/pansu/pansu_bg.png" (its own space, y upwards): the ruby count at the top, the
// five packs below, the close button at the top right. Ticking a pack chooses it; tapping the
// ticked pack again buys it (after a question).
//
// While it is open OOPopupManager::onPansuPopup is set, so a popup closing above it makes it
// refresh its ruby count (rubies bought in the shop show at once). The flag is cleared before it
// leaves; leaving saves the player record.

#include <memory>

#include "player/ShopCatalogue.h"
#include "widgets/OOPopup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class OOButton;
class OOCheckBox;

class ShopPansu : public OOPopup {
  public:
    static constexpr int kItemTag = 2000;  // + pack index

    static std::unique_ptr<ShopPansu> create(bool outside, int beforTab);
    // Adds one to `parent` and runs the entrance. Null when it cannot be built.
    static ShopPansu* open(engine::Node* parent);

    // The open play-count shop, if any.
    static ShopPansu*& _instPansu;  // in PopupsState::state

    ShopPansu(bool outside, int beforTab) : _outside(outside), _beforTab(beforTab) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // A popup above closed (see OOPopup::reEnter): the ruby count may have changed.
    void update(float dt) override;

    void beforTab(int page) { _beforTab = page; }
    // Shows `page` (only page 0 exists); nothing when it is already shown.
    void switchTab(int page);
    // Back to the page to return to, or closes the popup when there is none.
    void goBeforTab();
    // Buys the chosen pack (asks first), or leads to the ruby shop when rubies are short.
    void runShopping();
    void updateInfo();

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    int currentPage() const { return _page; }
    int selection() const { return _selected; }
    OOCheckBox* packBox(int pack) const;
    engine::Sprite* background() const { return _bg; }
    OOButton* closeButton() const { return _close; }
    engine::Label* rubyLabel() const { return _rubyLabel; }

  private:
    void packChanged(OOCheckBox* box, bool on);

    bool _outside;
    int _beforTab;
    int _page = -1;
    int _selected = -1;
    engine::Node* _pageNode = nullptr;
    engine::Sprite* _bg = nullptr;
    OOButton* _close = nullptr;
    engine::Label* _rubyLabel = nullptr;
};
