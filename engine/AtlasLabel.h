#pragma once
// A label drawn from a character atlas: an image of equal cells, read row by row, the first cell
// holding `firstChar` and each next cell the next character code. Used for the digit images
// ("0123456789" plus the unit signs). Content size is (characters x cell width, cell height).

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class AtlasLabel : public Node {
  public:
    // Null when the atlas image is missing (the miss is recorded).
    static std::unique_ptr<AtlasLabel> create(const std::string& text, const std::string& charMapFile,
                                              int cellWidth, int cellHeight, char firstChar);
    static std::unique_ptr<AtlasLabel> createWithTexture(const std::string& text,
                                                         std::shared_ptr<Texture> atlas, int cellWidth,
                                                         int cellHeight, char firstChar);
    AtlasLabel(std::shared_ptr<Texture> atlas, int cellWidth, int cellHeight, char firstChar);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }

    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override;

  private:
    std::shared_ptr<Texture> atlas_;
    int cellW_, cellH_;
    char first_;
    std::string text_;
};

}  // namespace engine
