#pragma once
// A nine-slice sprite: the image is cut by an inner rectangle into corners that keep their size,
// edges that stretch one way and a centre that stretches both ways, so a panel or a scroll bar can
// take any size without blurring its border.

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class NineSlice : public Node {
  public:
    // capInsets: the stretchable centre, in image pixels from the top-left. An empty rectangle
    // means the middle third each way. Null when the image is missing.
    static std::unique_ptr<NineSlice> create(const std::string& file, const Rect& capInsets = {});
    static std::unique_ptr<NineSlice> createWithTexture(std::shared_ptr<Texture> texture,
                                                        const Rect& capInsets = {});
    NineSlice(std::shared_ptr<Texture> texture, const Rect& capInsets);

    // The drawn size; the same as the content size.
    void setPreferredSize(Size s) { setContentSize(s); }
    Size preferredSize() const { return contentSize(); }
    Size originalSize() const { return {float(texture_->width()), float(texture_->height())}; }

    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect insets_;
};

}  // namespace engine
