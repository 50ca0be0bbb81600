#pragma once
// Loaded images by name. Sprites hold their texture; the cache holds one more reference, so
// removeUnusedTextures() frees exactly the images no sprite uses any more (a closed popup's).

#include <map>
#include <memory>
#include <string>

#include "engine/Texture.h"

namespace engine {

class FileUtils;

class TextureCache {
  public:
    explicit TextureCache(FileUtils& files) : files_(files) {}

    // The image file as a texture, loaded once. Null (and recorded as missing) when the file
    // cannot be found; null with a warning when it cannot be decoded.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // Registers a texture made in code (a generated image, a test pattern) under a name that
    // addImage() then finds first.
    void addTexture(const std::string& key, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> textureForKey(const std::string& key) const;

    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key) { textures_.erase(key); }
    void removeAllTextures() { textures_.clear(); }
    size_t size() const { return textures_.size(); }

  private:
    FileUtils& files_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
