#include "engine/TextureCache.h"

#include <SDL_image.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    auto path = files_.fullPathForFilename(file);
    if (!path) return nullptr;
    SDL_Surface* s = IMG_Load(path->c_str());
    if (!s) {
        logWarning("cannot decode image %s: %s", path->c_str(), IMG_GetError());
        return nullptr;
    }
    auto tex = Texture::createFromSurface(s, file);
    if (tex) textures_[file] = tex;
    return tex;
}

void TextureCache::addTexture(const std::string& key, std::shared_ptr<Texture> texture) {
    if (texture) textures_[key] = std::move(texture);
}

std::shared_ptr<Texture> TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
