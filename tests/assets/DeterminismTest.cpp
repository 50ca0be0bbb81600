// The generator makes the same bytes on every run, whatever the number of threads: a second run of a
// sample of every kind of file, on one thread, must hash exactly as the build's run recorded.
//
// The second run writes into a folder made for it alone (mkdtemp), with the build's espeak-ng. A
// folder named after the process id can be shared by two suites running at once (a sandbox numbers
// its processes afresh, and ids wrap), and one run would then compare a voice the other one is still
// writing, or has just removed. The voices themselves repeat exactly: espeak-ng draws its noise from
// an unseeded rand(), the same sequence in every process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ResFolder.h"

namespace fs = std::filesystem;
using namespace assets_test;

TEST(AssetGenerator, RepeatsItsBytesExactly) {
    const std::vector<std::string> sample = {"images/game/pae/l/",
                                             "images/game/effect/ani_sheet",
                                             "images/game/number.png",
                                             "images/vs/character/17",
                                             "images/vs/talk/opp/5.png",
                                             "images/result/panel.png",
                                             "sounds/bgm/jok.ogg",
                                             "sounds/bgm/talk_bgm.ogg",
                                             "sounds/effect/voice_stop_M.ogg",
                                             "sounds/effect/voice_godori_W.ogg",
                                             "texts/strings.xml"};
    std::string folder = (fs::temp_directory_path() / "matgo-assets-repeat-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr) << folder;
    const fs::path out = folder;
    std::string only;
    for (const auto& s : sample) only += (only.empty() ? "" : ",") + s;
    std::string cmd = std::string("\"") + MATGO_ASSETS_TOOL + "\" --tables \"" + MATGO_ASSET_TABLES +
                      "\" --out \"" + out.string() + "\" --espeak \"" + MATGO_ESPEAK +
                      "\" --threads 1 --only \"" + only + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    auto manifest = readManifest(std::string(MATGO_RES_DIR) + "/manifest.txt");
    int compared = 0;
    for (const auto& file : fs::recursive_directory_iterator(out)) {
        if (!file.is_regular_file()) continue;
        std::string path = fs::relative(file.path(), out).string();
        ASSERT_TRUE(manifest.count(path)) << path;
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, fnv1a(readAll(file.path().string())));
        EXPECT_EQ(hash, manifest[path].hash) << path;
        ++compared;
    }
    EXPECT_GT(compared, 60);
    for (const auto& s : sample) {
        bool found = false;
        for (const auto& [path, entry] : manifest) found = found || path.rfind(s, 0) == 0;
        EXPECT_TRUE(found) << s;
    }
    fs::remove_all(out);
}
