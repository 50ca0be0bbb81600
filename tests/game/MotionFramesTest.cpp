// Frame sequences of real play, for people to look at the table moving (not compared pixel by
// pixel): the offscreen backend draws every frame of an auto-played match and keeps the ones asked
// for, into build/<preset>/tests/game/frames/seed<S>/. scripts/contact-sheet lays them out.
//
//   MATGO_FRAMES="7:0:12:0.05;238:18:21:0.1" build/dev/bin/game_tests --gtest_filter='MotionFrames*'
//
// Each entry is SEED:FROM:TO:EVERY in seconds of the game's clock from the opening of the match
// screen; MATGO_FRAMES_SPEED (0, 1, 2; default 1, the normal setting) sets the card speed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Backends.h"

using namespace game_test;

namespace {

struct Range {
    long seed = 0;
    double from = 0, to = 0, every = 0.1;
};

std::vector<Range> parseRanges(const std::string& text) {
    std::vector<Range> out;
    std::stringstream all(text);
    std::string entry;
    while (std::getline(all, entry, ';')) {
        Range r;
        if (std::sscanf(entry.c_str(), "%ld:%lf:%lf:%lf", &r.seed, &r.from, &r.to, &r.every) == 4 &&
            r.every > 0 && r.to >= r.from)
            out.push_back(r);
        else
            ADD_FAILURE() << "MATGO_FRAMES entry \"" << entry << "\" is not SEED:FROM:TO:EVERY";
    }
    return out;
}

class MotionFrames : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useBackend(engine::createOffscreenBackend({480, 800})));
    }
};

}  // namespace

TEST_F(MotionFrames, OfAutoPlayedMatches) {
    const char* ranges = std::getenv("MATGO_FRAMES");
    if (!ranges) GTEST_SKIP() << "set MATGO_FRAMES=SEED:FROM:TO:EVERY[;...] to draw frame sequences";
    const char* speedText = std::getenv("MATGO_FRAMES_SPEED");
    const int speed = speedText ? std::atoi(speedText) : 1;
    for (const Range& r : parseRanges(ranges)) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        const std::string out = std::string(SHOTS_DIR) + "/../frames/seed" + std::to_string(r.seed);
        std::filesystem::create_directories(out);
        GameRoomScene::Options opt;
        opt.seed = r.seed;
        opt.autoAnswer = opt.autoPlay = true;
        opt.speedOverride = speed;
        results.clear();
        const double start = director->totalTime();
        if (room)
            director->replaceScene(GameRoomScene::scene(opt));
        else
            open(opt);
        for (double t = r.from; t <= r.to + 1e-9; t += r.every) {
            stepUntil([&] { return director->totalTime() - start + 1e-6 >= t; });
            char name[64];
            std::snprintf(name, sizeof name, "/t%07.2f.png", t);
            EXPECT_TRUE(director->saveScreenshot(out + name));
        }
        room = nullptr;
    }
}

// Where to look: the game-clock time at which each effect of the first match of seeds 1..N starts
// (MATGO_FRAMES_FIND=N), on the headless director, so a frame range can be chosen around it.
TEST_F(GameTest, MotionFramesFindEvents) {
    const char* find = std::getenv("MATGO_FRAMES_FIND");
    if (!find) GTEST_SKIP() << "set MATGO_FRAMES_FIND=N to list the effects of seeds 1..N";
    const long last = std::atol(find);
    for (long seed = 1; seed <= last; ++seed) {
        GameRoomScene::Options opt;
        opt.seed = seed;
        opt.autoAnswer = opt.autoPlay = true;
        opt.speedOverride = 1;
        results.clear();
        director.reset();
        director = engine::Director::create(engine::createNullBackend());
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        director->files().setWritablePath(dir);
        GameRoomScene* screen = open(opt);
        std::string line = "seed " + std::to_string(seed) + ":";
        bool was = false;
        stepUntil(
            [&] {
                const bool playing = screen->effectLayer()->isPlaying();
                if (playing && !was) {
                    char at[48];
                    std::snprintf(at, sizeof at, " %d@%.2f", screen->effectLayer()->lastEffect(),
                                  director->totalTime());
                    line += at;
                }
                was = playing;
                return !results.empty();
            },
            600);
        std::printf("%s\n", line.c_str());
    }
}
