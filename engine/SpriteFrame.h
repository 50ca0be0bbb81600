#pragma once
// A sprite frame: a rectangle of a texture, possibly trimmed and stored turned by 90 degrees in
// the sheet, with the size of the original image it stands for.

#include <memory>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;             // in the texture, pixels from the top-left; as drawn (before turning)
    bool rotated = false;  // stored turned 90 degrees clockwise in the sheet
    Vec2 offset;           // centre of the trimmed rect relative to the centre of the original, y up
    Size originalSize;     // the untrimmed image size: the sprite's content size

    static SpriteFrame whole(std::shared_ptr<Texture> t) {
        SpriteFrame f;
        f.rect = {0, 0, float(t->width()), float(t->height())};
        f.originalSize = f.rect.size;
        f.texture = std::move(t);
        return f;
    }
};

}  // namespace engine
