#pragma once
// Sprite: draws a texture rectangle (a whole image, a part of it, or a sheet frame) as one quad.
// Content size is the frame's original size; the anchor defaults to the centre.

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite (a holder for children); draws nothing.
    static std::unique_ptr<Sprite> create();
    // Null when the image cannot be found or decoded (the miss is recorded).
    static std::unique_ptr<Sprite> create(const std::string& file);
    // A part of an image; rect in pixels from the image's top-left.
    static std::unique_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect);
    static std::unique_ptr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);
    // A frame loaded earlier into the director's sprite-frame cache.
    static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();

    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return frame_.texture; }
    // Shows another rectangle of the same texture; the content size follows.
    void setTextureRect(const Rect& rect);
    Rect textureRect() const { return frame_.rect; }
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& spriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame& frame) const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    // Draws the texture's grey version (for locked or unavailable items).
    void setGray(bool gray) { gray_ = gray; }
    bool isGray() const { return gray_; }

    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override;

  private:
    SpriteFrame frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool gray_ = false;
};

}  // namespace engine
