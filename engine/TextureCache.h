#pragma once
// Loaded images by name, kept within a byte budget.
//
// Sprites hold their texture; the cache holds one more reference. An image no sprite uses stays
// cached while the cache is within its budget, so a popup or an effect that shows again (every
// turn, every match) does not decode its PNG again; trimToBudget() frees the images unused for the
// longest time until the cache is back within the budget (images in use are never freed, and count
// towards it). removeUnusedTextures() frees every unused image at once, whatever the budget.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Texture.h"

namespace engine {

class FileUtils;

class TextureCache {
  public:
    // Enough for a match screen with all of its popups and effects, and the scenes around it.
    static constexpr size_t kDefaultBudgetBytes = size_t(64) << 20;

    explicit TextureCache(FileUtils& files) : files_(files) {}

    // The image file as a texture, loaded once. Null (and recorded as missing) when the file
    // cannot be found; null with a warning when it cannot be decoded.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // Registers a texture made in code (a generated image, a test pattern) under a name that
    // addImage() then finds first.
    void addTexture(const std::string& key, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> textureForKey(const std::string& key);

    void trimToBudget();
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key) { textures_.erase(key); }
    void removeAllTextures() { textures_.clear(); }
    size_t size() const { return textures_.size(); }

    // Without a drawing backend nothing reads an image's pixels, only its size: a PNG's size is
    // then read from its header and the texture holds transparent pixels (which cost no memory
    // until written). A file whose header is not a PNG's is decoded as usual. On by default.
    void setPixelsNeeded(bool needed) { pixelsNeeded_ = needed; }
    bool pixelsNeeded() const { return pixelsNeeded_; }

    // The default budget for a picture of `outputScale` pixels per design unit: an image drawn at
    // that scale also holds the copy that fits it (twice its pixels each way above one), and that
    // copy counts, so the budget keeps room for as many images as at the design's own size.
    static size_t budgetForOutputScale(float outputScale);
    void setBudgetBytes(size_t bytes) { budget_ = bytes; }
    size_t budgetBytes() const { return budget_; }
    // Pixels held by the cached textures (grey versions included).
    size_t bytes() const;
    // How many times each image file was decoded (or its size read) since the cache was made
    // (files decoded once more after being freed show a count above one).
    const std::map<std::string, int>& decodes() const { return decodes_; }
    uint64_t decodeCount() const { return decodeTotal_; }

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        uint64_t lastUse = 0;
    };
    std::shared_ptr<Texture> touch(Entry& e) {
        e.lastUse = ++clock_;
        return e.texture;
    }

    FileUtils& files_;
    std::map<std::string, Entry> textures_;
    std::map<std::string, int> decodes_;
    uint64_t decodeTotal_ = 0;
    uint64_t clock_ = 0;
    size_t budget_ = kDefaultBudgetBytes;
    bool pixelsNeeded_ = true;
};

}  // namespace engine
