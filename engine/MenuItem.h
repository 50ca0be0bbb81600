#pragma once
// Menu items: nodes a Menu can select and activate. An item's hit area is its content rectangle;
// its anchor defaults to the centre.
//
//   MenuItem        base: enabled flag, selected state, click call-back
//   MenuItemSprite  three looks (normal, selected, disabled) as child nodes
//   MenuItemImage   the same from image files
//   MenuItemLabel   a label (or any node) that darkens while pressed
//   MenuItemToggle  cycles through sub-items on every activation

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;
    static std::unique_ptr<MenuItem> create(Callback cb);
    explicit MenuItem(Callback cb);

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the call-back when enabled.
    virtual void activate();
    // Whether a design-space point lies on the item.
    bool hitTest(Vec2 world) const;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
  public:
    // `normal` is required; the others may be null (the normal look is used instead).
    static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Node> normal,
                                                  std::unique_ptr<Node> selected,
                                                  std::unique_ptr<Node> disabled, Callback cb);
    explicit MenuItemSprite(Callback cb) : MenuItem(std::move(cb)) {}
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

  private:
    void updateLook();
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
  public:
    // Null when the normal image is missing; a missing selected/disabled image is recorded and
    // the normal one used instead.
    static std::unique_ptr<MenuItemSprite> create(const std::string& normal, const std::string& selected,
                                                  const std::string& disabled, Callback cb);
    static std::unique_ptr<MenuItemSprite> create(const std::string& normal, const std::string& selected,
                                                  Callback cb) {
        return create(normal, selected, std::string(), std::move(cb));
    }
};

class MenuItemLabel : public MenuItem {
  public:
    static std::unique_ptr<MenuItemLabel> create(std::unique_ptr<Node> label, Callback cb);
    explicit MenuItemLabel(Callback cb) : MenuItem(std::move(cb)) {}
    void selected() override;
    void unselected() override;
    Node* label() const { return label_; }

  private:
    Node* label_ = nullptr;
    Color3B normalColor_;
};

class MenuItemToggle : public MenuItem {
  public:
    // Sub-items are shown one at a time; activation moves to the next, then runs the call-back.
    static std::unique_ptr<MenuItemToggle> create(std::vector<std::unique_ptr<MenuItem>> items, Callback cb);
    explicit MenuItemToggle(Callback cb) : MenuItem(std::move(cb)) {}
    void setSelectedIndex(size_t i);
    size_t selectedIndex() const { return index_; }
    MenuItem* selectedItem() const { return items_.empty() ? nullptr : items_[index_]; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

  private:
    std::vector<MenuItem*> items_;
    size_t index_ = 0;
};

}  // namespace engine
