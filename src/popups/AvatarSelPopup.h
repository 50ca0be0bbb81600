#pragma once
// AvatarSelPopup: the 20 avatars in a scrolling grid of three a row, the current one ticked. A tap
// ticks an avatar (and unticks the others); tapping the ticked one unticks it but keeps it as the
// choice. The confirm button under the panel makes the choice the player's avatar; the close button
// leaves without a change.

#include <functional>
#include <memory>

#include "engine/ScrollView.h"
#include "widgets/OOPopup.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine
class AvatarItem;
class OOButton;
class ScrollBar;

class AvatarSelPopup : public OOPopup, public engine::ScrollViewDelegate {
  public:
    static constexpr engine::Size kGridSize{354, 826};

    static std::unique_ptr<AvatarSelPopup> create();

    bool init() override;

    void onSelectAvatar(engine::MenuItem* item);
    void confirm();
    // Runs after confirming, once the player's avatar is set.
    void setOnConfirm(std::function<void()> fn) { _onConfirm = std::move(fn); }

    void scrollViewDidScroll(engine::ScrollView* view) override;

    // ---- What the grid shows (checks and tests) ----------------------------------------------------
    int chosen() const { return _chosen; }
    AvatarItem* item(int avatar) const;
    engine::ScrollView* scrollView() const { return _scrollView; }
    ScrollBar* scrollBar() const { return _scrollBar; }
    OOButton* closeButton() const { return _closeButton; }
    OOButton* confirmButton() const { return _confirm; }

    AvatarSelPopup() = default;

  private:
    int _chosen = -1;
    engine::Sprite* _panel = nullptr;
    engine::Menu* _grid = nullptr;
    engine::ScrollView* _scrollView = nullptr;
    ScrollBar* _scrollBar = nullptr;
    OOButton* _closeButton = nullptr;
    OOButton* _confirm = nullptr;
    std::function<void()> _onConfirm;
};
