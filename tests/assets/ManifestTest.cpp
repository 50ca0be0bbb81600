// Every resource the game asks for is in the generated folder, and the manifest tells the truth.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "ResFolder.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

const std::string kRes = MATGO_RES_DIR;

std::map<std::string, Entry>& manifest() {
    static std::map<std::string, Entry> m = readManifest(kRes + "/manifest.txt");
    return m;
}

// The resource names written as string literals in a source text: plain names and printf patterns.
std::vector<std::string> literalNames(const std::string& source) {
    static const std::regex literal(R"re("([A-Za-z0-9_ ().%/-]+\.(png|ogg|plist|ttf|xml))")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

// A printf pattern as a regular expression over manifest paths ("game/pae/l/%d.png").
std::regex patternRegex(const std::string& pattern) {
    std::string re;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            char f = pattern[++i];
            re += f == 'd' ? "[0-9]+" : f == 'c' ? "." : "[^/]+";
        } else if (std::string("().[]{}*+?^$|\\").find(c) != std::string::npos) {
            re += std::string("\\") + c;
        } else {
            re += c;
        }
    }
    return std::regex("(images|fonts|sounds|texts|pref)/" + re);
}

bool generated(const std::string& name) {
    if (name.find('%') == std::string::npos) return !findResource(manifest(), name).empty();
    std::regex re = patternRegex(name);
    for (const auto& [path, entry] : manifest())
        if (std::regex_match(path, re)) return true;
    return false;
}

}  // namespace

TEST(AssetManifest, HoldsEveryNameOfTheResourceTable) {
    std::vector<std::string> names = tableNames();
    ASSERT_GT(names.size(), 3000u);  // the portraits and speech lines alone are thousands
    std::vector<std::string> missing;
    for (const auto& n : names)
        if (!generated(n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(AssetManifest, HoldsEveryResourceNamedInTheGameCode) {
    std::vector<std::string> missing;
    size_t seen = 0;
    for (const char* folder : {"src", "apps"}) {
        fs::path root = fs::path(MATGO_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            std::string ext = file.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const auto& name : literalNames(readAll(file.path().string()))) {
                ++seen;
                if (!generated(name)) missing.push_back(name + " (" + file.path().filename().string() + ")");
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << seen
                                 << " missing, first: " << missing.front();
}

// Sounds and voices are often named bare ("jok", "voice_godori") and completed by the caller with
// "bgm/" + name + ".ogg" or "effect/" + name + "_M" / "_W" + ".ogg"; calls of the game's sound and
// voice helpers with a literal name (or a printf pattern) must find their files too.
TEST(AssetManifest, HoldsEverySoundAndVoiceTheCodePlaysByName) {
    static const std::regex soundCall(R"re(\b(?:play)?[Ss]ound\(\s*(?:fmt\()?"([a-z_0-9%]+)")re");
    static const std::regex voiceCall(R"re(\b(?:play)?[Vv]oice\(\s*(?:fmt\()?"([a-z_0-9%]+)")re");
    std::vector<std::string> missing;
    for (const char* folder : {"src", "apps"}) {
        fs::path root = fs::path(MATGO_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            std::string ext = file.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text = readAll(file.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), soundCall), end; it != end; ++it)
                if (!generated("bgm/" + (*it)[1].str() + ".ogg")) missing.push_back("bgm/" + (*it)[1].str());
            for (std::sregex_iterator it(text.begin(), text.end(), voiceCall), end; it != end; ++it)
                for (const char* who : {"_M", "_W"})
                    if (!generated("effect/" + (*it)[1].str() + who + ".ogg"))
                        missing.push_back("effect/" + (*it)[1].str() + who);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

// The scanner above must see names the way the game writes them, or the previous test proves nothing.
TEST(AssetManifest, CodeScannerFindsLiteralsAndPatterns) {
    struct Case {
        std::string source;
        std::vector<std::string> names;
        bool allGenerated;
    };
    const Case cases[] = {
        {R"(auto* s = Sprite::create("game/pae/l/giri.png");)", {"game/pae/l/giri.png"}, true},
        {R"(sprintf(buf, "game/pae/l/%d.png", n); play("bgm/main_bgm.ogg");)",
         {"game/pae/l/%d.png", "bgm/main_bgm.ogg"},
         true},
        {R"(load("common/light/star2 (%d).png"); font("Roboto-Medium.ttf");)",
         {"common/light/star2 (%d).png", "Roboto-Medium.ttf"},
         true},
        {R"(load("game/no_such_picture.png");)", {"game/no_such_picture.png"}, false},
        {R"(log("bgm/%s%s"); int x = 3;)", {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(literalNames(c.source), c.names) << c.source;
        bool all = true;
        for (const auto& n : c.names) all = all && generated(n);
        EXPECT_EQ(all, c.allGenerated) << c.source;
    }
}

TEST(AssetManifest, DescribesTheFilesOnDiskWithinTheBudget) {
    size_t total = 0;
    for (const auto& [path, entry] : manifest()) {
        fs::path file = fs::path(kRes) / path;
        ASSERT_TRUE(fs::exists(file)) << path;
        EXPECT_EQ(fs::file_size(file), entry.size) << path;
        total += entry.size;
    }
    EXPECT_LT(total, 80u * 1000 * 1000);
    for (const char* review : {"contact-sheet.png", "gallery.html"}) {
        ASSERT_TRUE(manifest().count(review)) << review;
        EXPECT_TRUE(manifest().at(review).review) << review;
    }
    for (const char* licence : {"fonts/LICENSE-Roboto.txt", "fonts/LICENSE-Nanum.txt"})
        EXPECT_TRUE(manifest().count(licence)) << licence;
}
