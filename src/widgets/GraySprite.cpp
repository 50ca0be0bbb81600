/*
 * Builds sprites that start grey, and hides the tint from the base class while a grey one draws.
 */
#include "widgets/GraySprite.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

using namespace engine;

std::unique_ptr<GraySprite> GraySprite::create(const std::string& file) {
    Director* d = Director::get();
    // A failed load arrives as a null texture, which createWithTexture turns into a null sprite.
    return d ? createWithTexture(d->textures().addImage(file)) : nullptr;
}

std::unique_ptr<GraySprite> GraySprite::createWithTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto s = std::make_unique<GraySprite>();
    s->setSpriteFrame(SpriteFrame::whole(std::move(texture)));
    s->setGray(true);
    return s;
}

void GraySprite::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    if (!isGray()) {
        Sprite::draw(ctx, world, opacity);
        return;
    }
    // Put back after drawing, so color() still reports the tint and it shows again once grey is
    // off.
    Color3B tint = color();
    setColor(colors::white);
    Sprite::draw(ctx, world, opacity);
    setColor(tint);
}
