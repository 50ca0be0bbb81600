/*
 * Turns a font name and pixel size into an ordered list of open SDL_ttf fonts. chain() asks
 * locate() for a path and then open() for a handle, first for the named font and then for each
 * fallback. Both steps keep their answers, failures included, for the life of the cache, so a font
 * file that appears later is not noticed. The cache owns the handles; callers borrow them and must
 * not close them.
 */
#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
// The Debian font packages the game depends on (fonts-roboto, fonts-nanum).
const char* const kSystemFontDirs[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/",
    "/usr/share/fonts/truetype/roboto/hinted/",
    "/usr/share/fonts/truetype/roboto/unhinted/",
    "/usr/share/fonts/truetype/nanum/",
    "/usr/share/fonts/truetype/",
};
}  // namespace

FontCache::FontCache(FileUtils& files) : files_(files), fallbacks_{"NanumGothic.ttf"} {}

FontCache::~FontCache() {
    // The director destroys this cache before it shuts SDL_ttf down, so the fonts are still valid.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

std::string FontCache::locate(const std::string& name) {
    if (auto it = located_.find(name); it != located_.end()) return it->second;
    std::string path;
    if (auto found = files_.findFile(name)) {
        path = *found;
    } else {
        std::error_code ec;
        for (const char* dir : kSystemFontDirs)
            if (std::filesystem::is_regular_file(std::string(dir) + name, ec)) {
                path = std::string(dir) + name;
                break;
            }
    }
    located_[name] = path;
    return path;
}

// The outline is part of the key because SDL_ttf stores it in the font itself: one shared handle
// would put the stroke on plain text too. A failed open is kept as null, so its warning is logged
// once per key.
TTF_Font* FontCache::open(const std::string& path, int pixelSize, int outline) {
    auto key = std::make_tuple(path, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        logWarning("cannot open font %s: %s", path.c_str(), TTF_GetError());
        fonts_[key] = nullptr;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

std::vector<TTF_Font*> FontCache::chain(const std::string& fontName, int pixelSize, int outline) {
    std::vector<TTF_Font*> out;
    if (pixelSize <= 0) pixelSize = 1;
    std::string primary = locate(fontName);
    if (primary.empty()) {
        // Not even a system copy: record it, and still draw with the fallbacks.
        files_.recordMissing(fontName);
        primary = locate("Roboto-Regular.ttf");
    }
    if (!primary.empty())
        if (TTF_Font* f = open(primary, pixelSize, outline)) out.push_back(f);
    for (const auto& fb : fallbacks_) {
        std::string p = locate(fb);
        // When the named font is itself a fallback, such as "NanumGothic.ttf", it is not listed a
        // second time.
        if (p.empty() || p == primary) continue;
        if (TTF_Font* f = open(p, pixelSize, outline)) out.push_back(f);
    }
    return out;
}

}  // namespace engine
