#pragma once
// The frames of a property-list sprite sheet, read without touching any file or texture: the
// sheet packers' layouts (format 0 with plain numbers, formats 1-3 with "{{x,y},{w,h}}" strings).
// Sheets come from outside the program, so every number is checked: a frame whose rectangle is
// not finite, negative in size or beyond kMaxSheetCoordinate is left out (and named in `skipped`).

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct PlistValue;

// Larger than any texture a renderer accepts, small enough that sums of coordinates stay exact.
inline constexpr float kMaxSheetCoordinate = 65536;

struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct SpriteSheet {
    std::string textureName;  // as the sheet names it (may be empty)
    std::vector<SheetFrame> frames;
    std::vector<std::string> skipped;  // names of frames with unusable numbers
};

// False (with `error` set) when the value is not a sheet at all (no "frames" dictionary, a
// format the reader does not know, a picture named outside the sheet's folder).
bool readSpriteSheet(const PlistValue& root, SpriteSheet& sheet, std::string& error);

// "{a,b}" -> two numbers; "{{a,b},{c,d}}" -> four. Missing numbers read as 0; a number that is
// not finite reads as NaN, which the sheet reader refuses.
Vec2 parsePlistPoint(const std::string& s);
Rect parsePlistRect(const std::string& s);

}  // namespace engine
