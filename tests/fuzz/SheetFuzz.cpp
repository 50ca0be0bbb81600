// Arbitrary documents to the property-list reader and the sprite-sheet reader: beyond not
// crashing or hanging, every frame the reader keeps has finite, bounded numbers and no negative
// size, every frame of the sheet is either kept or named as left out, and the picture it names
// stays in the sheet's folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteSheetReader.h"

namespace {

bool bounded(float v) {
    return std::isfinite(v) && std::fabs(v) <= engine::kMaxSheetCoordinate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The rectangle texts alone: any text ends, with four numbers.
    const engine::Rect r = engine::parsePlistRect(text);
    (void)r;
    (void)engine::parsePlistPoint(text);

    auto root = engine::parsePlist(text);
    if (!root) return 0;
    engine::SpriteSheet sheet;
    std::string error;
    if (!engine::readSpriteSheet(*root, sheet, error)) {
        fuzz::check(!error.empty());
        return 0;
    }
    const std::string& picture = sheet.textureName;
    fuzz::check(picture.empty() ||
                (picture[0] != '/' && picture != ".." && picture.rfind("../", 0) != 0 &&
                 picture.find("/../") == std::string::npos &&
                 (picture.size() < 3 || picture.compare(picture.size() - 3, 3, "/..") != 0)));
    const engine::PlistValue* frames = root->find("frames");
    fuzz::check(frames && sheet.frames.size() + sheet.skipped.size() == frames->dict.size());
    for (const engine::SheetFrame& f : sheet.frames) {
        fuzz::check(bounded(f.rect.origin.x) && bounded(f.rect.origin.y) && bounded(f.rect.size.width) &&
                    bounded(f.rect.size.height) && f.rect.size.width >= 0 && f.rect.size.height >= 0);
        fuzz::check(bounded(f.offset.x) && bounded(f.offset.y));
        fuzz::check(bounded(f.originalSize.width) && bounded(f.originalSize.height) &&
                    f.originalSize.width >= 0 && f.originalSize.height >= 0);
        fuzz::check(frames->find(f.name) != nullptr);
    }
    return 0;
}
