#pragma once
// OOMenu and OOMenuItem: a layer of image items that fire when a tap starts and ends on them.
//
// The menu claims a touch that begins on an enabled, visible item (while the menu and all its
// ancestors are visible) and selects that item; the selection follows the finger among the items;
// the release fires the selected item, a cancel fires nothing. Items are positioned in the menu's
// space (origin at its lower left).

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>

class OOMenuItem : public engine::Sprite {
public:
    // selectedImage may be empty: the item then darkens while selected. Null when an image is
    // missing.
    static std::unique_ptr<OOMenuItem> create(const std::string& image, const std::string& selectedImage,
                                              std::function<void(OOMenuItem*)> fn);

    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    virtual void selected();
    virtual void unselected();
    virtual void activate();
    bool hits(engine::Vec2 world) const;

private:
    std::shared_ptr<engine::Texture> _normal, _pressed;
    std::function<void(OOMenuItem*)> _fn;
    bool _enabled = true;
    bool _selected = false;
};

class OOMenu : public engine::Layer {
public:
    static std::unique_ptr<OOMenu> create(int priority);

    OOMenuItem* addItem(std::unique_ptr<OOMenuItem> item);
    OOMenuItem* selectedItem() const { return _selected; }

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;
    void onExit() override;

    OOMenu();

protected:
    OOMenuItem* itemAt(engine::Vec2 world) const;
    bool shownAllTheWayUp() const;

    OOMenuItem* _selected = nullptr;
    bool _tracking = false;
};
