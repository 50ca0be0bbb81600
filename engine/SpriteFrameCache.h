#pragma once
// Sprite-sheet frames by name, read from property-list frame sheets (the layouts that sheet
// packers write: format 0 with plain numbers, formats 1-3 with "{{x,y},{w,h}}" strings).

#include <map>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"
#include "engine/SpriteSheetReader.h"

namespace engine {

class FileUtils;
class TextureCache;

class SpriteFrameCache {
  public:
    SpriteFrameCache(FileUtils& files, TextureCache& textures) : files_(files), textures_(textures) {}

    // Loads every frame of a sheet. The texture is the one the sheet names (next to the sheet),
    // else the sheet's name with ".png". False when the sheet or its image is missing or unreadable.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(const std::string& name, const SpriteFrame& frame) { frames_[name] = frame; }
    // Null when unknown.
    const SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrames() { frames_.clear(); }
    size_t size() const { return frames_.size(); }

  private:
    bool load(const std::string& plist, const std::string* textureFile);

    FileUtils& files_;
    TextureCache& textures_;
    std::map<std::string, SpriteFrame> frames_;
};

}  // namespace engine
