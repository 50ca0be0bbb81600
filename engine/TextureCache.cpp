#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
// The width and height in a PNG's header (the signature, then the IHDR chunk), or nothing when the
// file does not start as a PNG does.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return std::nullopt;
    uint8_t head[24];
    const bool read = SDL_RWread(f, head, 1, sizeof head) == sizeof head;
    SDL_RWclose(f);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto big = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    const uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair{int(w), int(h)};
}

// A transparent RGBA surface whose pixels the system hands out as zero pages on first touch:
// SDL would clear them itself, writing (and so keeping in memory) every byte of an image that
// nothing draws. The surface owns its pixels as if SDL had allocated them.
SDL_Surface* clearSurface(int w, int h) {
    void* pixels = SDL_calloc(size_t(w) * size_t(h), 4);
    if (!pixels) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    s->flags &= ~Uint32(SDL_PREALLOC);  // SDL_FreeSurface frees them with SDL_free
    return s;
}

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
    SDL_Surface* s = nullptr;
    if (!pixelsNeeded_)
        if (const auto size = pngSize(*path)) s = clearSurface(size->first, size->second);
    if (!s) s = IMG_Load(path->c_str());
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

size_t TextureCache::budgetForOutputScale(float outputScale) {
    // The smallest copy with at least the output's density is the one drawn (the largest copy when
    // none has); at or below one pixel per unit the smaller copies add at most a third.
    if (!(outputScale > 1)) return kDefaultBudgetBytes;
    float factor = 1;
    for (float f : Texture::copyFactors()) {
        if (f <= 1) continue;
        factor = f;
        if (f >= outputScale) break;
    }
    return size_t(double(kDefaultBudgetBytes) * (1.0 + double(factor) * double(factor)));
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
