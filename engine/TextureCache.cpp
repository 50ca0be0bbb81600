#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
size_t pixelBytes(const Texture& t) {
    return t.pixelBytes();
}

// A sharper or smaller copy of an image, looked for beside it when a drawing wants one; its absence
// is no missing resource.
std::shared_ptr<Texture> loadCopy(const FileUtils& files, const std::string& name) {
    auto path = files.findFile(name);
    if (!path) return nullptr;
    SDL_Surface* s = IMG_Load(path->c_str());
    if (!s) logWarning("cannot decode image %s: %s", path->c_str(), IMG_GetError());
    return Texture::createFromSurface(s, name);
}
}  // namespace

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return touch(it->second);
    auto path = files_.fullPathForFilename(file);
    if (!path) return nullptr;
    ++decodes_[file];
    ++decodeTotal_;
    SDL_Surface* s = IMG_Load(path->c_str());
    if (!s) {
        logWarning("cannot decode image %s: %s", path->c_str(), IMG_GetError());
        return nullptr;
    }
    auto tex = Texture::createFromSurface(s, file);
    if (!tex) return nullptr;
    tex->setCopySource(file, [&files = files_](const std::string& name) { return loadCopy(files, name); });
    touch(textures_[file] = Entry{tex, 0});
    return tex;
}

void TextureCache::addTexture(const std::string& key, std::shared_ptr<Texture> texture) {
    if (texture) touch(textures_[key] = Entry{std::move(texture), 0});
}

std::shared_ptr<Texture> TextureCache::textureForKey(const std::string& key) {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : touch(it->second);
}

size_t TextureCache::bytes() const {
    size_t sum = 0;
    for (const auto& [key, e] : textures_) sum += pixelBytes(*e.texture);
    return sum;
}

void TextureCache::trimToBudget() {
    size_t held = bytes();
    if (held <= budget_) return;
    std::vector<std::map<std::string, Entry>::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.texture.use_count() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (auto it : unused) {
        if (held <= budget_) break;
        held -= pixelBytes(*it->second.texture);
        textures_.erase(it);
    }
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& kv) { return kv.second.texture.use_count() == 1; });
}

}  // namespace engine
