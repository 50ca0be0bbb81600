/*
 * Draws a texture as a 3 x 3 grid of quads, so a panel can be resized while its borders keep their
 * size. The constructor fixes the insets, which are the centre rectangle in image pixels, and
 * starts the node at the image's size. draw() cuts the image at the insets, cuts the node's
 * current content size to match, and pairs the cells up.
 */
#include "engine/NineSlice.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/RenderContext.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<NineSlice> NineSlice::create(const std::string& file, const Rect& capInsets) {
    Director* d = Director::get();
    if (!d) return nullptr;
    return createWithTexture(d->textures().addImage(file), capInsets);
}

std::unique_ptr<NineSlice> NineSlice::createWithTexture(std::shared_ptr<Texture> texture,
                                                        const Rect& capInsets) {
    if (!texture) return nullptr;
    return std::make_unique<NineSlice>(std::move(texture), capInsets);
}

NineSlice::NineSlice(std::shared_ptr<Texture> texture, const Rect& capInsets) : texture_(std::move(texture)) {
    const float w = float(texture_->width()), h = float(texture_->height());
    // Insets without a positive width and height fall back to the middle third each way.
    insets_ =
        capInsets.size.width > 0 && capInsets.size.height > 0 ? capInsets : Rect{w / 3, h / 3, w / 3, h / 3};
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({w, h});
}

void NineSlice::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    const float tw = float(texture_->width()), th = float(texture_->height());
    const Size s = contentSize();
    // Source columns and rows in image pixels (y down).
    const float sx[4] = {0, insets_.minX(), insets_.maxX(), tw};
    const float sy[4] = {0, insets_.minY(), insets_.maxY(), th};
    // Destination: borders keep their size unless the node is smaller than both borders together,
    // then they shrink in proportion.
    float left = sx[1], right = tw - sx[2], top = sy[1], bottom = th - sy[2];
    if (left + right > s.width && left + right > 0) {
        // A node 10 wide with two borders of 10 gives k = 0.5, so each border becomes 5 and the
        // middle column vanishes.
        float k = s.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > s.height && top + bottom > 0) {
        float k = s.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // For a 30-pixel image cut in thirds and a node 100 wide this is 0, 10, 90, 100. The max keeps
    // the columns in order if rounding makes the borders overlap.
    const float dx[4] = {0, left, std::max(left, s.width - right), s.width};
    // Destination rows run upwards: row 0 of the image is the top.
    const float dy[4] = {s.height, s.height - top, std::min(s.height - top, bottom), 0};
    Color3B c = color();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Insets that touch an image edge leave an empty row or column, which has nothing to
            // draw.
            if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
            Rect local{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
            if (local.size.width <= 0 || local.size.height <= 0) continue;
            Vertex q[4];
            makeQuad(q, world, local, {c.r, c.g, c.b, opacity}, sx[col] / tw, sy[row] / th, sx[col + 1] / tw,
                     sy[row + 1] / th);
            ctx.drawQuad(texture_.get(), q);
        }
}

}  // namespace engine
