/*
 * Draws text by cutting one cell per character out of an atlas image. The factories check the
 * atlas and cell sizes, setString fixes the content size, and draw works out the cells anew each
 * time.
 */
#include "engine/AtlasLabel.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<AtlasLabel> AtlasLabel::create(const std::string& text, const std::string& charMapFile,
                                               int cellWidth, int cellHeight, char firstChar) {
    Director* d = Director::get();
    if (!d) return nullptr;
    // A missing image needs no check here, because createWithTexture refuses a null atlas.
    return createWithTexture(text, d->textures().addImage(charMapFile), cellWidth, cellHeight, firstChar);
}

std::unique_ptr<AtlasLabel> AtlasLabel::createWithTexture(const std::string& text,
                                                          std::shared_ptr<Texture> atlas, int cellWidth,
                                                          int cellHeight, char firstChar) {
    // draw divides by both cell sizes, so zero must not get through.
    if (!atlas || cellWidth <= 0 || cellHeight <= 0) return nullptr;
    auto l = std::make_unique<AtlasLabel>(std::move(atlas), cellWidth, cellHeight, firstChar);
    l->setString(text);
    return l;
}

AtlasLabel::AtlasLabel(std::shared_ptr<Texture> atlas, int cellWidth, int cellHeight, char firstChar)
    : atlas_(std::move(atlas)), cellW_(cellWidth), cellH_(cellHeight), first_(firstChar) {}

void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    // One cell is counted for each byte of the text, the same step that draw uses.
    setContentSize({float(cellW_) * float(text.size()), float(cellH_)});
}

void AtlasLabel::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    if (opacity == 0 || text_.empty()) return;
    const int cols = std::max(1, atlas_->width() / cellW_);
    const int rows = std::max(1, atlas_->height() / cellH_);
    const float tw = float(atlas_->width()), th = float(atlas_->height());
    Color3B c = color();
    for (size_t i = 0; i < text_.size(); ++i) {
        // The casts keep codes above 127 positive where char is signed. With first_ '0', the
        // character '7' gives index 7; in an atlas of 5 columns that is column 2, row 1.
        int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(first_);
        // A character the atlas does not hold leaves its cell empty.
        if (index < 0 || index >= cols * rows) continue;
        float u0 = float((index % cols) * cellW_) / tw, v0 = float((index / cols) * cellH_) / th;
        float u1 = u0 + float(cellW_) / tw, v1 = v0 + float(cellH_) / th;
        Vertex q[4];
        // The position uses i, not the number of quads drawn, so characters after a skipped one
        // keep their place.
        makeQuad(q, world, {float(i) * float(cellW_), 0, float(cellW_), float(cellH_)},
                 {c.r, c.g, c.b, opacity}, u0, v0, u1, v1);
        ctx.drawQuad(atlas_.get(), q);
    }
}

}  // namespace engine
