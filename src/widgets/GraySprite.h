#pragma once
// GraySprite: a sprite drawn in grey (locked or unavailable items).
//
// Grey is the NTSC luminance 0.299 R + 0.587 G + 0.114 B of each texel, with the texel's alpha;
// the sprite's tint is not applied while grey (a grey item stays neutral whatever colour it was
// given), its opacity still is, so it can fade like any sprite.

#include <memory>
#include <string>

#include "engine/Sprite.h"

class GraySprite : public engine::Sprite {
  public:
    // Grey from the start. Null when the image cannot be loaded.
    static std::unique_ptr<GraySprite> create(const std::string& file);
    static std::unique_ptr<GraySprite> createWithTexture(std::shared_ptr<engine::Texture> texture);

    void setGray(bool gray) { Sprite::setGray(gray); }

    void draw(engine::RenderContext& ctx, const engine::Affine& world, uint8_t opacity) override;
};
