#pragma once
// GiftPopup: the gift box. It fetches the gifts the server holds for this device 0.5 s after it
// opens, lists them (one row per known gift: its picture, how many the player owns, who sent
// what), accepts one gift when its row is tapped and all of them with the button under the panel.
//
// An accepted gift is applied only once the server says it was handed over ("result" true), and
// the player record is saved at once (GiftBox::acceptGifts). While a request runs the popup does
// not close, so an answer always finds the list it belongs to.
//
// Opening: GiftPopup::open(parent) adds it with the entrance animation.

#include <memory>
#include <vector>

#include "engine/ScrollView.h"
#include "widgets/OOPopup.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine
class OOButton;
class ScrollBar;

class GiftPopup : public OOPopup, public engine::ScrollViewDelegate {
  public:
    static constexpr int kRowTag = 10000;  // + the gift's place in Prefs::gifts
    static constexpr float kRowPitch = 71;

    static std::unique_ptr<GiftPopup> create();
    static GiftPopup* open(engine::Node* parent);

    bool init() override;
    void onEnter() override;
    // Closes only while no request runs.
    void close() override;

    void fetchGifts();
    void updateGifts();
    void onSelectGift(engine::MenuItem* item);
    void acceptAll();

    void scrollViewDidScroll(engine::ScrollView* view) override;

    // The place in Prefs::gifts of the gift being accepted.
    static int& _acceptingPosition;  // in PopupsState::state

    // ---- What the popup shows (checks and tests) -------------------------------------------------
    engine::Sprite* panel() const { return _panel; }
    engine::ScrollView* scrollView() const { return _scrollView; }
    ScrollBar* scrollBar() const { return _scrollBar; }
    OOButton* closeButton() const { return _closeButton; }
    OOButton* acceptAllButton() const { return _acceptAll; }
    // The list's rows, top first.
    std::vector<engine::MenuItem*> rows() const;

    GiftPopup() = default;

  private:
    int _level = 0;
    engine::Sprite* _panel = nullptr;
    engine::ScrollView* _scrollView = nullptr;
    ScrollBar* _scrollBar = nullptr;
    OOButton* _closeButton = nullptr;
    OOButton* _acceptAll = nullptr;
    std::vector<engine::MenuItem*> _rows;
};
