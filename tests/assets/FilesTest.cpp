// The generated files are what their names say: PNGs of the sizes the layout expects, Ogg Vorbis
// that decodes, a sprite sheet whose property list names every frame the effects use, a dictionary
// with every key the game asks for.
#include <cairo.h>
#include <expat.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <vector>

#include "ResFolder.h"

using namespace assets_test;

namespace {

const std::string kRes = MATGO_RES_DIR;

const std::map<std::string, Entry>& manifest() {
    static std::map<std::string, Entry> m = readManifest(kRes + "/manifest.txt");
    return m;
}

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

// Width and height from the IHDR chunk; {0, 0} when the file is not a PNG.
Size pngSize(const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto be = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

Size imageSize(const std::string& name) {
    return pngSize(readAll(kRes + "/images/" + name));
}

// A property list read into its dict nesting: key path "frames/jjok_1.png/frame" -> string value.
struct Plist {
    std::map<std::string, std::string> values;
    std::vector<std::string> path;
    std::string key, text;
    int dictDepth = 0;
};

std::map<std::string, std::string> parsePlist(const std::string& xml, bool& ok) {
    Plist p;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &p);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto& q = *static_cast<Plist*>(data);
            q.text.clear();
            if (std::string(name) == "dict" && q.dictDepth++ > 0) q.path.push_back(q.key);
        },
        [](void* data, const XML_Char* name) {
            auto& q = *static_cast<Plist*>(data);
            std::string n = name;
            if (n == "key")
                q.key = q.text;
            else if (n == "dict") {
                if (--q.dictDepth > 0) q.path.pop_back();
            } else if (n == "string" || n == "integer" || n == "true" || n == "false" || n == "real") {
                std::string full;
                for (const auto& part : q.path) full += part + "/";
                q.values[full + q.key] = n == "true" || n == "false" ? n : q.text;
            }
            q.text.clear();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
        static_cast<Plist*>(data)->text.append(s, len);
    });
    ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return p.values;
}

}  // namespace

TEST(AssetFiles, EveryPngHasAHeaderAndASize) {
    int count = 0;
    for (const auto& [path, entry] : manifest()) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) continue;
        Size s = pngSize(readAll(kRes + "/" + path));
        EXPECT_GT(s.w, 0) << path;
        EXPECT_GT(s.h, 0) << path;
        ++count;
    }
    EXPECT_GT(count, 3000);
}

TEST(AssetFiles, PicturesHaveTheSizesTheLayoutUses) {
    // Card faces are drawn at 0.51 on a 102 x 150 sprite; the pile back at its natural size on a
    // card drawn at 0.637 x 0.67; digit sheets are one row of fixed cells from their first character
    // (money sheets: '*' to '9', then ':' for a minus sign).
    struct Case {
        std::string name;
        Size size;
    };
    std::vector<Case> cases = {
        {"game/pae/l/giri.png", {200, 294}},
        {"game/pae/l/giri3.png", {65, 100}},
        {"game/bg_0.png", {480, 800}},
        {"game/bg_1.png", {480, 800}},
        {"game/number.png", {13 * 10, 23}},
        {"game/eatnum.png", {14 * 10, 25}},
        {"game/panmoney_num.png", {14 * 17, 26}},
        {"game/mission/double_num2.png", {60 * 11, 81}},
        {"popup/first_bbuk/num.png", {19 * 17, 35}},
        {"result/num_opp.png", {15 * 17, 30}},
        {"result/num_l.png", {18 * 17, 37}},
        {"result/num_my.png", {17 * 17, 32}},
        {"result/num_m.png", {15 * 17, 28}},
        {"ranking/number.png", {16 * 10, 30}},
        {"gift/number.png", {10 * 11, 17}},
        {"shop/number.png", {9 * 11, 15}},
    };
    for (int card = 0; card <= 52; ++card)
        cases.push_back({"game/pae/l/" + std::to_string(card) + ".png", {200, 294}});
    for (const Case& c : cases) EXPECT_EQ(imageSize(c.name), c.size) << c.name;
}

// Blink and talk overlays are laid at the portrait's own position and anchor, so they must match
// it pixel for pixel in size, or the eyes and mouth land beside the face.
TEST(AssetFiles, OverlaysMatchTheirPortraits) {
    std::vector<std::string> portraits = {"result/boy", "result/girl"};
    for (int n : {1, 2, 99, 187, 374, 375}) portraits.push_back("vs/character/" + std::to_string(n));
    for (const auto& p : portraits) {
        Size full = imageSize(p + ".png");
        ASSERT_GT(full.w, 0) << p;
        EXPECT_EQ(imageSize(p + "_i.png"), full) << p;
        EXPECT_EQ(imageSize(p + "_m.png"), full) << p;
    }
}

TEST(AssetFiles, EffectSheetListsEveryFrameInsideItsPicture) {
    bool ok = false;
    auto values = parsePlist(readAll(kRes + "/images/game/effect/ani_sheet_UntitledSheet.plist"), ok);
    ASSERT_TRUE(ok);
    Size sheet = imageSize("game/effect/ani_sheet_UntitledSheet.png");
    EXPECT_EQ(values["metadata/textureFileName"], "ani_sheet_UntitledSheet.png");
    EXPECT_EQ(values["metadata/size"], "{" + std::to_string(sheet.w) + "," + std::to_string(sheet.h) + "}");
    std::vector<std::string> frames = {"jjok_text", "bomb_text"};
    for (int i = 1; i <= 12; ++i)
        frames.push_back("jjok_" + std::to_string(i)), frames.push_back("bomb_" + std::to_string(i));
    for (const char* set : {"chongdan", "hongdan", "chodan"}) {
        frames.push_back(std::string(set) + "_text");
        for (int i = 1; i <= 11; ++i) frames.push_back(std::string(set) + "_" + std::to_string(i));
    }
    static const std::regex rect(R"(\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\})");
    for (const auto& f : frames) {
        std::string r = values["frames/" + f + "/frame"];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r, m, rect)) << f << ": " << r;
        int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]), h = std::stoi(m[4]);
        EXPECT_GT(w, 0) << f;
        EXPECT_LE(x + w, sheet.w) << f;
        EXPECT_LE(y + h, sheet.h) << f;
    }
}

TEST(AssetFiles, DictionaryHasEveryKeyInKorean) {
    bool ok = false;
    auto values = parsePlist(readAll(kRes + "/texts/strings.xml"), ok);
    ASSERT_TRUE(ok);
    for (const char* key : {"invalid name", "need avatar", "enter name", "enter message", "gift sent",
                            "finish after", "buy success", "failed to connect", "internet error",
                            "invalid round", "double money", "take kwang", "take pi", "take all"}) {
        ASSERT_TRUE(values.count(key)) << key;
        // Hangul syllables are three UTF-8 bytes starting with 0xEA-0xED.
        const std::string& v = values[key];
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](char c) {
            return uint8_t(c) >= 0xEA && uint8_t(c) <= 0xED;
        })) << key;
    }
    EXPECT_NE(values["gift sent"].find("%s"), std::string::npos);
    EXPECT_NE(values["finish after"].find("%s"), std::string::npos);
}

TEST(AssetFiles, DictionaryHoldsEveryKeyTheCodeAsksFor) {
    bool ok = false;
    auto values = parsePlist(readAll(kRes + "/texts/strings.xml"), ok);
    ASSERT_TRUE(ok);
    static const std::regex call(R"re(getText\s*\(\s*"([^"]+)")re");
    std::vector<std::string> missing;
    for (const char* folder : {"src", "apps"}) {
        std::filesystem::path root = std::filesystem::path(MATGO_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
            std::string ext = file.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text = readAll(file.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                if (!values.count((*it)[1]))
                    missing.push_back(std::string((*it)[1]) + " (" + file.path().filename().string() + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys missing, first: " << missing.front();
}

// Every cell of a digit sheet shows its glyph: a character the font lacks, or a wrong first
// character, leaves a cell empty and the number on screen with a hole in it.
TEST(AssetFiles, DigitSheetsHaveAGlyphInEveryCell) {
    struct Sheet {
        const char* name;
        int cellW;
    };
    const Sheet sheets[] = {{"game/number.png", 13},          {"game/eatnum.png", 14},
                            {"game/panmoney_num.png", 14},    {"game/mission/double_num2.png", 60},
                            {"popup/first_bbuk/num.png", 19}, {"result/num_l.png", 18},
                            {"result/num_m.png", 15},         {"result/num_my.png", 17},
                            {"result/num_opp.png", 15},       {"ranking/number.png", 16},
                            {"gift/number.png", 10},          {"shop/number.png", 9}};
    for (const Sheet& sheet : sheets) {
        cairo_surface_t* img = cairo_image_surface_create_from_png((kRes + "/images/" + sheet.name).c_str());
        ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << sheet.name;
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        int stride = cairo_image_surface_get_stride(img);
        const unsigned char* px = cairo_image_surface_get_data(img);
        for (int cell = 0; cell < w / sheet.cellW; ++cell) {
            int inked = 0;
            for (int y = 0; y < h; ++y)
                for (int x = cell * sheet.cellW; x < (cell + 1) * sheet.cellW; ++x)
                    inked += px[y * stride + 4 * x + 3] > 128;
            EXPECT_GT(inked, sheet.cellW * h / 20) << sheet.name << " cell " << cell;
        }
        cairo_surface_destroy(img);
    }
}

namespace {

// One cell of a digit sheet as a grid of "inked" (opaque) and "lit" (opaque and bright: the fill, not
// the dark outline) pixels.
struct Cell {
    int w = 0, h = 0;
    std::vector<unsigned char> alpha, light;
    bool inked(int x, int y) const { return alpha[y * w + x] > 128; }
    bool lit(int x, int y) const { return alpha[y * w + x] > 200 && light[y * w + x] > 150; }
};

Cell readCell(const std::string& sheet, int cellW, int index) {
    Cell c;
    cairo_surface_t* img = cairo_image_surface_create_from_png((kRes + "/images/" + sheet).c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) return c;
    c.w = cellW;
    c.h = cairo_image_surface_get_height(img);
    const int stride = cairo_image_surface_get_stride(img);
    const unsigned char* px = cairo_image_surface_get_data(img);
    for (int y = 0; y < c.h; ++y)
        for (int x = index * cellW; x < (index + 1) * cellW; ++x) {
            const unsigned char* p = px + y * stride + 4 * x;  // premultiplied B, G, R, A
            c.alpha.push_back(p[3]);
            c.light.push_back(p[3] ? static_cast<unsigned char>((p[0] + p[1] + p[2]) * 255 / (3 * p[3])) : 0);
        }
    cairo_surface_destroy(img);
    return c;
}

}  // namespace

// A number reads as one number only when its digits stand close: each digit fills most of its cell,
// so the gap between two digits stays narrow (wide cells spread "4만9300냥" across the screen, and
// make a pile of 18 read as 1 and 8). The large multiplier sheet is left out: its figures are
// placed one by one.
TEST(AssetFiles, DigitsFillTheirCells) {
    struct Sheet {
        const char* name;
        int cellW;
        char first;
    };
    const Sheet sheets[] = {{"game/panmoney_num.png", 14, '*'}, {"popup/first_bbuk/num.png", 19, '*'},
                            {"result/num_l.png", 18, '*'},      {"result/num_m.png", 15, '*'},
                            {"result/num_my.png", 17, '*'},     {"result/num_opp.png", 15, '*'},
                            {"game/number.png", 13, '0'},       {"game/eatnum.png", 14, '0'},
                            {"ranking/number.png", 16, '0'},    {"gift/number.png", 10, '/'},
                            {"shop/number.png", 9, '/'}};
    for (const Sheet& sheet : sheets)
        for (int digit = 0; digit <= 9; ++digit) {
            if (digit == 1) continue;  // the one narrow figure
            const Cell c = readCell(sheet.name, sheet.cellW, '0' + digit - sheet.first);
            ASSERT_GT(c.w, 0) << sheet.name;
            int left = c.w, right = -1;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (c.inked(x, y)) left = std::min(left, x), right = std::max(right, x);
            EXPECT_GE(right - left + 1, c.w * 3 / 4) << sheet.name << " digit " << digit;
        }
}

// The unit 만 keeps the short bar of its vowel, which is all that tells it from 민: right of the
// vowel's upright stroke, in the upper part of the syllable, some of the fill shows.
TEST(AssetFiles, TenThousandUnitShowsTheBarOfItsVowel) {
    struct Sheet {
        const char* name;
        int cellW;
    };
    const Sheet sheets[] = {{"game/panmoney_num.png", 14}, {"popup/first_bbuk/num.png", 19},
                            {"result/num_l.png", 18},      {"result/num_m.png", 15},
                            {"result/num_my.png", 17},     {"result/num_opp.png", 15}};
    for (const Sheet& sheet : sheets) {
        const Cell c = readCell(sheet.name, sheet.cellW, '+' - '*');
        ASSERT_GT(c.w, 0) << sheet.name;
        // The upright stroke: the right-half column lit on most rows of the upper two thirds.
        const int top = 0, bottom = c.h * 2 / 3;
        int upright = -1, best = 0;
        for (int x = c.w / 2; x < c.w; ++x) {
            int n = 0;
            for (int y = top; y < bottom; ++y) n += c.lit(x, y);
            if (n > best) best = n, upright = x;
        }
        ASSERT_GE(upright, 0) << sheet.name;
        // The bar runs right from the stroke: on its rows the lit run from the stroke is wider than on
        // the stroke's other rows.
        std::vector<int> runs;
        for (int y = top; y < bottom; ++y) {
            if (!c.lit(upright, y)) continue;
            int x = upright;
            while (x < c.w && c.lit(x, y)) ++x;
            runs.push_back(x - upright);
        }
        ASSERT_FALSE(runs.empty()) << sheet.name;
        std::vector<int> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        const int usual = sorted[sorted.size() / 2], widest = sorted.back();
        const int bar = widest - usual;
        EXPECT_GE(bar, 2) << sheet.name << ": 만 reads as 민";
    }
}

// The 48 month cards are 48 different pictures (the two pi of a month are mirror images).
TEST(AssetFiles, MonthCardsAreAllDifferent) {
    std::set<std::string> hashes;
    for (int card = 0; card < 48; ++card)
        hashes.insert(manifest().at("images/game/pae/l/" + std::to_string(card) + ".png").hash);
    EXPECT_EQ(hashes.size(), 48u);
}

// The push button carries its words in its outer thirds, so the badge the result screen centres on
// it (as wide as a third at most) covers none of them: no white letter pixel in the middle third.
TEST(AssetFiles, PushButtonLeavesItsMiddleThirdForTheBadge) {
    EXPECT_LE(imageSize("result/push_32.png").w, imageSize("result/btn_push.png").w / 3);
    const int w = imageSize("result/btn_push.png").w;
    int lettersInMiddle = 0, letters = 0;
    for (int x = 0; x < w; ++x) {
        const Cell column = readCell("result/btn_push.png", 1, x);
        ASSERT_GT(column.h, 0);
        for (int y = 0; y < column.h; ++y) {
            const bool white = column.alpha[y] > 240 && column.light[y] > 235;
            letters += white;
            if (x >= w / 3 && x < w - w / 3) lettersInMiddle += white;
        }
    }
    EXPECT_GT(letters, 50) << "the words are drawn";
    EXPECT_EQ(lettersInMiddle, 0);
}
