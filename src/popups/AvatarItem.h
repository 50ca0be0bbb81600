#pragma once
// AvatarItem: one avatar of the choice grid, a two-state item: plain (state 0, the frame
// "sel_avatar/normal.png") or chosen (state 1, "sel_avatar/selected.png" with the tick in its
// bottom-right corner). Tapping it flips the state, then tells the call-back.

#include <memory>
#include <string>

#include "engine/MenuItem.h"

class AvatarItem : public engine::MenuItem {
  public:
    static constexpr int kTag = 30000;  // + avatar number

    // Null when an image is missing.
    static std::unique_ptr<AvatarItem> create(const std::string& image, bool chosen, int tag, Callback cb);

    void activate() override;
    void setState(int state);
    int state() const { return _state; }

    explicit AvatarItem(Callback cb) : engine::MenuItem(std::move(cb)) {}

  private:
    engine::Node* _plain = nullptr;
    engine::Node* _chosen = nullptr;
    int _state = 0;
};
