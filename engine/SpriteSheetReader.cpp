/*
 * Turns a parsed property list into a list of frames. readSpriteSheet checks the frames
 * dictionary, the format and the picture's name, then passes each entry through readFrame, which
 * hides the differences between layouts. A number that is not finite travels on as NaN until
 * usable rejects the whole frame, so one bad entry costs only itself and not the sheet.
 */
#include "engine/SpriteSheetReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/PropertyList.h"

namespace engine {
namespace {

// A plus sign is missing because from_chars does not accept one; in "+5" it is stepped over and 5
// is read.
bool startsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Every number in the text, in order. A character that starts no number (a lone '-' or '.', a
// brace, a comma) is stepped over, so the scan always moves on.
std::vector<float> numbersIn(const std::string& s) {
    std::vector<float> out;
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end) {
        if (!startsNumber(*p)) {
            ++p;
            continue;
        }
        float v = 0;
        auto [next, ec] = std::from_chars(p, end, v, std::chars_format::general);
        if (next == p) {
            ++p;
            continue;
        }
        // "1e999" is out of range and leaves v at 0, and "-inf" parses as infinity. Both become
        // NaN instead of being dropped, so the numbers after them keep their positions.
        if (ec != std::errc() || !std::isfinite(v)) v = std::numeric_limits<float>::quiet_NaN();
        out.push_back(v);
        p = next;
    }
    return out;
}

bool usable(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxSheetCoordinate;
}

bool usable(const SheetFrame& f) {
    const Rect& r = f.rect;
    return usable(r.origin.x) && usable(r.origin.y) && usable(r.size.width) && usable(r.size.height) &&
           r.size.width >= 0 && r.size.height >= 0 && usable(f.offset.x) && usable(f.offset.y) &&
           usable(f.originalSize.width) && usable(f.originalSize.height) && f.originalSize.width >= 0 &&
           f.originalSize.height >= 0;
}

// A plain number of a format-0 frame; NaN when it is not finite (the frame is then refused).
float number(const PlistValue& frame, const std::string& key) {
    const double v = frame.numberFor(key);
    // The range is tested while the value is still a double, since converting one too large for a
    // float is undefined.
    return std::isfinite(v) && std::fabs(v) <= kMaxSheetCoordinate ? float(v)
                                                                   : std::numeric_limits<float>::quiet_NaN();
}

SheetFrame readFrame(const std::string& name, const PlistValue& f, int format) {
    SheetFrame frame;
    frame.name = name;
    if (format == 0) {
        frame.rect = {number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height")};
        frame.offset = {number(f, "offsetX"), number(f, "offsetY")};
        const float ow = number(f, "originalWidth"), oh = number(f, "originalHeight");
        // A negative original size counts by its magnitude: -64 gives 64. Zero takes the trimmed
        // size, each axis on its own.
        frame.originalSize = {ow != 0 ? std::fabs(ow) : frame.rect.size.width,
                              oh != 0 ? std::fabs(oh) : frame.rect.size.height};
    } else if (format == 3 || f.find("textureRect")) {
        // Formats 1 and 2 also come here when the entry has a textureRect key, so the keys present
        // decide as much as the format number.
        frame.rect = parsePlistRect(f.stringFor("textureRect"));
        frame.rotated = f.boolFor("textureRotated");
        frame.offset = parsePlistPoint(f.stringFor("spriteOffset"));
        const Vec2 s = parsePlistPoint(f.stringFor("spriteSourceSize"));
        frame.originalSize = {s.x, s.y};
    } else {
        frame.rect = parsePlistRect(f.stringFor("frame"));
        frame.rotated = f.boolFor("rotated");
        frame.offset = parsePlistPoint(f.stringFor("offset"));
        const Vec2 s = parsePlistPoint(f.stringFor("sourceSize"));
        frame.originalSize = {s.x, s.y};
    }
    // A source size without numbers parses as 0 by 0; the frame then counts as untrimmed.
    if (frame.originalSize.width == 0) frame.originalSize = frame.rect.size;
    return frame;
}

// The sheet's picture lies in the sheet's own folder or below it: a name may not climb out of it
// or point anywhere else on the machine.
bool staysInFolder(const std::string& name) {
    if (name.empty()) return true;
    if (name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole pieces between slashes are compared, so "a/../b.png" is refused while "a..b.png"
        // passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

Vec2 parsePlistPoint(const std::string& s) {
    auto n = numbersIn(s);
    // Pads with zeros or drops the surplus: "{3}" reads as (3,0).
    n.resize(2, 0);
    return {n[0], n[1]};
}

Rect parsePlistRect(const std::string& s) {
    auto n = numbersIn(s);
    n.resize(4, 0);
    return {n[0], n[1], n[2], n[3]};
}

bool readSpriteSheet(const PlistValue& root, SpriteSheet& sheet, std::string& error) {
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) {
        error = "no frames";
        return false;
    }
    int format = 0;
    if (const PlistValue* meta = root.find("metadata")) {
        // Compared as a number, never converted: a sheet may write any value here.
        const double f = meta->numberFor("format", 0);
        // NaN differs from every number, so it is refused here too, and the cast to int below only
        // meets 0 to 3.
        if (f != 0 && f != 1 && f != 2 && f != 3) {
            error = "unknown sheet format";
            return false;
        }
        format = int(f);
        sheet.textureName = meta->stringFor("textureFileName", meta->stringFor("realTextureFileName"));
        // The name is already stored when this check fails, so a sheet must not be used after a
        // false return.
        if (!staysInFolder(sheet.textureName)) {
            error = "the picture's name leaves the sheet's folder";
            return false;
        }
    }
    for (const auto& [name, f] : frames->dict) {
        SheetFrame frame = readFrame(name, f, format);
        if (usable(frame))
            sheet.frames.push_back(std::move(frame));
        else
            sheet.skipped.push_back(name);
    }
    return true;
}

}  // namespace engine
