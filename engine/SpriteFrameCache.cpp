/*
 * Fills a map of named frames from sheet files. load parses the sheet, picks the picture's path,
 * loads the texture and only then stores frames, so a failure leaves the earlier ones untouched.
 * All frames of one load share the same texture.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteSheetReader.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
std::string directoryOf(const std::string& path) {
    // The slash is kept: "ui/cards.plist" gives "ui/".
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

const SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    auto root = loadPlist(files_, plist);
    if (!root) return false;
    SpriteSheet sheet;
    std::string error;
    if (!readSpriteSheet(*root, sheet, error)) {
        logWarning("%s: %s", plist.c_str(), error.c_str());
        return false;
    }
    for (const std::string& name : sheet.skipped)
        logWarning("%s: frame %s has unusable numbers, left out", plist.c_str(), name.c_str());
    std::string texPath;
    // A texture file passed by the caller is used as it stands; only a name read from the sheet
    // gets the sheet's folder in front.
    if (textureFile)
        texPath = *textureFile;
    else if (!sheet.textureName.empty())
        texPath = directoryOf(plist) + sheet.textureName;
    else
        texPath = plist.substr(0, plist.rfind('.')) + ".png";
    auto texture = textures_.addImage(texPath);
    if (!texture) return false;

    for (SheetFrame& f : sheet.frames) {
        SpriteFrame frame;
        frame.texture = texture;
        frame.rect = f.rect;
        frame.rotated = f.rotated;
        frame.offset = f.offset;
        frame.originalSize = f.originalSize;
        // A name already present is overwritten in place, so pointers from spriteFrameByName stay
        // valid but show the new frame.
        frames_[f.name] = std::move(frame);
    }
    return true;
}

}  // namespace engine
