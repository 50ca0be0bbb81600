#pragma once
// Menu: a layer of menu items that takes touches. A touch that starts on an enabled, visible item
// is claimed (and swallowed); the item under the finger is selected as it moves, and the item
// still selected when the finger lifts is activated. A touch that starts elsewhere passes on.
// The handlers are public so a menu inside a scroll view can share its touches with the view.

#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

inline constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
  public:
    // Null when any item is null. The menu sits at the centre of the design area; its items'
    // positions are relative to it.
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<MenuItem>> items = {});
    template <class... I>
    static std::unique_ptr<Menu> createWith(std::unique_ptr<I>... items) {
        std::vector<std::unique_ptr<MenuItem>> list;
        (list.push_back(std::move(items)), ...);
        return create(std::move(list));
    }
    Menu();

    MenuItem* addItem(std::unique_ptr<MenuItem> item, int zOrder = 0, int tag = kNoTag);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    MenuItem* selectedItem() const { return selected_; }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

  private:
    MenuItem* itemAt(Vec2 world) const;
    bool ownsItem(const MenuItem* item) const;
    MenuItem* selected_ = nullptr;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace engine
