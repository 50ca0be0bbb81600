#include "engine/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
std::vector<float> numbersIn(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

Vec2 parsePlistPoint(const std::string& s) {
    auto n = numbersIn(s);
    n.resize(2, 0);
    return {n[0], n[1]};
}

Rect parsePlistRect(const std::string& s) {
    auto n = numbersIn(s);
    n.resize(4, 0);
    return {n[0], n[1], n[2], n[3]};
}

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
    const PlistValue* frames = root->find("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) {
        logWarning("%s: no frames", plist.c_str());
        return false;
    }
    int format = 0;
    std::string texName;
    if (const PlistValue* meta = root->find("metadata")) {
        format = int(meta->numberFor("format", 0));
        texName = meta->stringFor("textureFileName", meta->stringFor("realTextureFileName"));
    }
    std::string texPath;
    if (textureFile)
        texPath = *textureFile;
    else if (!texName.empty())
        texPath = directoryOf(plist) + texName;
    else
        texPath = plist.substr(0, plist.rfind('.')) + ".png";
    auto texture = textures_.addImage(texPath);
    if (!texture) return false;

    for (const auto& [name, f] : frames->dict) {
        SpriteFrame frame;
        frame.texture = texture;
        if (format == 0) {
            frame.rect = {float(f.numberFor("x")), float(f.numberFor("y")), float(f.numberFor("width")),
                          float(f.numberFor("height"))};
            frame.offset = {float(f.numberFor("offsetX")), float(f.numberFor("offsetY"))};
            float ow = float(f.numberFor("originalWidth")), oh = float(f.numberFor("originalHeight"));
            frame.originalSize = {ow != 0 ? std::abs(ow) : frame.rect.size.width,
                                  oh != 0 ? std::abs(oh) : frame.rect.size.height};
        } else if (format == 3 || f.find("textureRect")) {
            frame.rect = parsePlistRect(f.stringFor("textureRect"));
            frame.rotated = f.boolFor("textureRotated");
            frame.offset = parsePlistPoint(f.stringFor("spriteOffset"));
            Vec2 s = parsePlistPoint(f.stringFor("spriteSourceSize"));
            frame.originalSize = {s.x, s.y};
        } else {
            frame.rect = parsePlistRect(f.stringFor("frame"));
            frame.rotated = f.boolFor("rotated");
            frame.offset = parsePlistPoint(f.stringFor("offset"));
            Vec2 s = parsePlistPoint(f.stringFor("sourceSize"));
            frame.originalSize = {s.x, s.y};
        }
        if (frame.originalSize.width == 0) frame.originalSize = frame.rect.size;
        frames_[name] = std::move(frame);
    }
    return true;
}

}  // namespace engine
