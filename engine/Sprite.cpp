/*
 * Draws one rectangle of a texture as a single quad. The factories that get an image build or
 * fetch a SpriteFrame and pass it to setSpriteFrame, which stores it and sets the content size
 * together; draw later works out the quad's place, colour and texture coordinates from that stored
 * frame. Factories that take a file or frame name go through the Director's caches, so they return
 * null while no Director exists.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create() {
    return std::make_unique<Sprite>();
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    Director* d = Director::get();
    if (!d) {
        logWarning("Sprite %s: no director", file.c_str());
        return nullptr;
    }
    return createWithTexture(d->textures().addImage(file));
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    Director* d = Director::get();
    if (!d) return nullptr;
    return createWithTexture(d->textures().addImage(file), rect);
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->setSpriteFrame(SpriteFrame::whole(std::move(texture)));
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    SpriteFrame f;
    f.texture = std::move(texture);
    f.rect = rect;
    f.originalSize = rect.size;
    s->setSpriteFrame(f);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    if (!frame.texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    Director* d = Director::get();
    if (!d) return nullptr;
    const SpriteFrame* f = d->spriteFrames().spriteFrameByName(name);
    if (!f) {
        d->files().recordMissing("sprite frame " + name);
        return nullptr;
    }
    // The frame is copied into the sprite together with its texture reference, so the sprite keeps
    // its picture after the cache is cleared.
    return createWithSpriteFrame(*f);
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        // The content size keeps its last value here; only the picture goes.
        frame_ = {};
        return;
    }
    setSpriteFrame(SpriteFrame::whole(std::move(texture)));
}

void Sprite::setTextureRect(const Rect& rect) {
    frame_.rect = rect;
    // A turn or trim offset left from a sheet frame would misplace the new rectangle, so only the
    // texture is kept.
    frame_.rotated = false;
    frame_.offset = {};
    frame_.originalSize = rect.size;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    setContentSize(frame.originalSize);
}

bool Sprite::isFrameDisplayed(const SpriteFrame& f) const {
    return f.texture == frame_.texture && f.rect == frame_.rect;
}

void Sprite::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    if (!frame_.texture || opacity == 0) return;
    Texture* tex = frame_.texture.get();
    // The raw pointer outlives g because the texture keeps its grey version itself. If none can be
    // made, the coloured one is drawn.
    if (gray_)
        if (auto g = frame_.texture->grayVersion()) tex = g.get();
    const Size cs = contentSize();
    const Rect& r = frame_.rect;
    Vec2 off{flipX_ ? -frame_.offset.x : frame_.offset.x, flipY_ ? -frame_.offset.y : frame_.offset.y};
    // Centres the trimmed rectangle in the content, then shifts it. Content 100x80, rect 60x40 and
    // offset (5,-10) start at x 20+5=25, y 20-10=10.
    Rect local{(cs.width - r.size.width) / 2 + off.x, (cs.height - r.size.height) / 2 + off.y, r.size.width,
               r.size.height};
    Color3B c = color();
    Color4B col{c.r, c.g, c.b, opacity};
    const float tw = float(tex->width()), th = float(tex->height());
    Vertex q[4];
    if (!frame_.rotated) {
        float u0 = r.minX() / tw, u1 = r.maxX() / tw, v0 = r.minY() / th, v1 = r.maxY() / th;
        if (flipX_) std::swap(u0, u1);
        if (flipY_) std::swap(v0, v1);
        makeQuad(q, world, local, col, u0, v0, u1, v1);
    } else {
        // Stored turned clockwise: the sheet holds rect.height x rect.width pixels.
        float left = r.minX() / tw, right = (r.minX() + r.size.height) / tw;
        // A 30x50 rect stored at (10,20) covers x 10 to 60 and y 20 to 50.
        float top = r.minY() / th, bottom = (r.minY() + r.size.width) / th;
        // The picture's horizontal axis runs down the sheet, so the flips trade axes.
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        makeQuad(q, world, local, col, 0, 0, 0, 0);
        q[0].uv = {left, top};
        q[1].uv = {left, bottom};
        q[2].uv = {right, top};
        q[3].uv = {right, bottom};
    }
    ctx.drawQuad(tex, q);
}

}  // namespace engine
