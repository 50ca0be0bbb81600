// The sprite-sheet reader on sheets from outside: rectangle texts of every odd shape end (never
// loop), unusable numbers leave out only their frame, and an unknown layout is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/PropertyList.h"
#include "engine/SpriteSheetReader.h"

namespace engine::test {
namespace {

// Checks which slot each number lands in: x, y, width, height in reading order. Text that is no
// number takes up no slot, so later numbers move forward, while a number that cannot be used keeps
// its slot as NaN. Slots left unfilled stay 0, and a fifth number onwards is ignored.
TEST(SpriteSheet, RectangleTextsOfEveryShapeAreRead) {
    struct Case {
        const char* text;
        Rect want;  // NaN where the number is unusable
    };
    const float nan = std::nanf("");
    // In "{{-,0},{1,1}}" the '-' yields nothing, so 0 becomes x, the two ones become y and width,
    // and height stays 0.
    const std::vector<Case> cases = {
        {"{{1,2},{3,4}}", {1, 2, 3, 4}},
        {"{{-1.5,.5},{30,40}}", {-1.5f, 0.5f, 30, 40}},
        {"{{-,0},{1,1}}", {0, 1, 1, 0}},    // a lone '-' is no number: the scan steps over it
        {"{{.,0},{1,1}}", {0, 1, 1, 0}},    // so is a lone '.'
        {"{{-.,-},{.-,2}}", {2, 0, 0, 0}},  // and any run of them
        {"---...---", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"{{1,2}", {1, 2, 0, 0}},
        {"{{1,2},{3,4},{5,6}}", {1, 2, 3, 4}},
        {"{{1e3,2E-1},{3,4}}", {1000, 0.2f, 3, 4}},
        {"{{1e99,0},{1,1}}", {nan, 0, 1, 1}},  // beyond a float
        {"{{-inf,-nan},{1,1}}", {nan, nan, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Rect r = parsePlistRect(c.text);
        // Both rectangles are flattened in the same order, so the index printed on failure names
        // the field: 0 is x, 1 y, 2 width, 3 height.
        const float got[] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
        const float want[] = {c.want.origin.x, c.want.origin.y, c.want.size.width, c.want.size.height};
        for (int i = 0; i < 4; ++i) {
            // NaN compares unequal even to itself, so an expected NaN needs its own check; the
            // float comparison below could never pass for it.
            if (std::isnan(want[i]))
                EXPECT_TRUE(std::isnan(got[i])) << i;
            else
                EXPECT_FLOAT_EQ(got[i], want[i]) << i;
        }
    }
}

// The format arrives as a whole XML element, so a test can choose its type as well as its value.
// Nothing is escaped: frames must be well-formed key and dict pairs, and picture plain text.
std::string sheet(const std::string& format, const std::string& frames,
                  const std::string& picture = "sheet.png") {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict><key>format</key>" + format +
           "<key>textureFileName</key><string>" + picture + "</string></dict></dict></plist>";
}

// A frame for format 2, with its rectangle as one text. Offset and source size are fixed and
// valid, so only the rectangle decides whether the frame is kept.
std::string frame2(const std::string& name, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></"
           "dict>";
}

// A frame for format 0, with each number in its own element. x and width are passed as text so
// that values like "nan" and "1e300" reach the reader unchanged; y and height stay valid.
std::string frame0(const std::string& name, const std::string& x, const std::string& width) {
    return "<key>" + name + "</key><dict><key>x</key><real>" + x + "</real><key>y</key><integer>0</integer>" +
           "<key>width</key><real>" + width + "</real><key>height</key><integer>4</integer></dict>";
}

// One bad frame must not cost the sheet its good ones: reading still succeeds, and the names of
// the dropped frames are gathered in skipped.
TEST(SpriteSheet, FramesWithUnusableNumbersAreLeftOutAlone) {
    struct Case {
        const char* name;
        std::string document;
        std::vector<std::string> kept, skipped;
    };
    // In format 2, b is kept because its text reads as 0, 1, 1, 0 and a height of zero is
    // accepted. The others fail on a negative width (c), an x beyond a float (d) and a width of
    // 70000 (e).
    const std::vector<Case> cases = {
        {"format 2",
         sheet("<integer>2</integer>", frame2("a", "{{0,0},{8,8}}") + frame2("b", "{{-,0},{1,1}}") +
                                           frame2("c", "{{0,0},{-8,8}}") + frame2("d", "{{1e99,0},{8,8}}") +
                                           frame2("e", "{{0,0},{70000,8}}")),
         {"a", "b"},
         {"c", "d", "e"}},
        {"format 0",
         sheet("<integer>0</integer>", frame0("a", "1", "4") + frame0("b", "nan", "4") +
                                           frame0("c", "1", "-inf") + frame0("d", "1e300", "4")),
         {"a"},
         {"b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = parsePlist(c.document);
        ASSERT_TRUE(root.has_value());
        SpriteSheet s;
        std::string error;
        ASSERT_TRUE(readSpriteSheet(*root, s, error)) << error;
        std::vector<std::string> kept;
        for (const auto& f : s.frames) kept.push_back(f.name);
        // Comparing vectors also compares order, so the kept and skipped names must come out in
        // the order the document lists them.
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(s.skipped, c.skipped);
        EXPECT_EQ(s.textureName, "sheet.png");
    }
}

// The single frame is valid, so only the format can cause the refusal. 2.5 must not be rounded
// into the known format 2, and nan and 1e300 have no integer value at all.
TEST(SpriteSheet, ALayoutItDoesNotKnowIsRefused) {
    for (const char* format : {"<integer>4</integer>", "<real>nan</real>", "<real>1e300</real>",
                               "<real>2.5</real>", "<integer>-1</integer>"}) {
        SCOPED_TRACE(format);
        auto root = parsePlist(sheet(format, frame2("a", "{{0,0},{8,8}}")));
        ASSERT_TRUE(root.has_value());
        SpriteSheet s;
        std::string error;
        EXPECT_FALSE(readSpriteSheet(*root, s, error));
        EXPECT_EQ(error, "unknown sheet format");
    }
    // Here the key exists but holds a string instead of a dict. The metadata is absent too, yet
    // the error reported is the one about frames.
    auto noFrames = parsePlist("<plist><dict><key>frames</key><string>x</string></dict></plist>");
    ASSERT_TRUE(noFrames.has_value());
    SpriteSheet s;
    std::string error;
    EXPECT_FALSE(readSpriteSheet(*noFrames, s, error));
    EXPECT_EQ(error, "no frames");
}

// A subfolder is fine, and "..sheet.png" is only a name that starts with two dots. An absolute
// path is refused, and so is any ".." step, even in "sub/..", which would not climb above the
// sheet's folder.
TEST(SpriteSheet, ThePictureLiesInTheSheetsFolder) {
    struct Case {
        const char* picture;
        bool read;
    };
    const std::vector<Case> cases = {
        {"sheet.png", true},     {"sub/sheet.png", true},    {"..sheet.png", true}, {"/dev/zero", false},
        {"../sheet.png", false}, {"sub/../../x.png", false}, {"sub/..", false},     {"..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        auto root = parsePlist(sheet("<integer>2</integer>", frame2("a", "{{0,0},{8,8}}"), c.picture));
        ASSERT_TRUE(root.has_value());
        SpriteSheet s;
        std::string error;
        EXPECT_EQ(readSpriteSheet(*root, s, error), c.read) << error;
    }
}

TEST(PropertyList, NestingDeeperThanAnySheetIsRefused) {
    // Every array opened is closed again, so the document is well formed at any depth and only the
    // nesting can make it fail.
    auto nested = [](int depth) {
        std::string doc = "<plist>";
        for (int i = 0; i < depth; ++i) doc += "<array>";
        for (int i = 0; i < depth; ++i) doc += "</array>";
        return doc + "</plist>";
    };
    EXPECT_TRUE(parsePlist(nested(200)).has_value());
    // The refusal must come back as an empty result; a parser that recursed this far without a
    // limit could run out of stack instead.
    EXPECT_FALSE(parsePlist(nested(100000)).has_value());
}

}  // namespace
}  // namespace engine::test
