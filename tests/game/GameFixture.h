#pragma once
// The match screen on a headless director over the generated resources, with fresh records in a
// temporary data folder, for tests that step time, tap and compare with the headless runner.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "game/EffectLayer.h"
#include "game/GameRoomScene.h"
#include "game/MatchSummary.h"
#include "platform/HostBridge.h"
#include "platform/ProcessState.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPriorityManager.h"

namespace game_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/matgo-game-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        resetProcessState();
        Prefs::setDataPath(dir);
        ASSERT_NO_FATAL_FAILURE(useBackend(engine::createNullBackend()));
        Startup::loadRecords();
        // Rich enough that nobody is ruined: the ladder would change the opponent between matches.
        Player::money = AIPlayer::money = 1'000'000'000'000LL;
    }
    // The director over the generated resources and the scratch folder, on `backend`: the null one
    // for play, an offscreen one for the tests that draw.
    void useBackend(std::unique_ptr<engine::Backend> backend) {
        director.reset();
        director = engine::Director::create(std::move(backend));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        director->files().setWritablePath(dir);
    }
    void TearDown() override {
        director.reset();
        Prefs::setDataPath("");
        std::filesystem::remove_all(dir);
    }

    // Opens the match screen; results are collected in `results`.
    GameRoomScene* open(GameRoomScene::Options o) {
        o.nextMatchDelay = 0.2f;
        if (o.speedOverride < 0) o.speedOverride = 2;
        o.onMatchEnd = [this](const MatchSummary& s) { results.push_back(s); };
        auto scene = GameRoomScene::scene(o);
        room = static_cast<GameRoomScene*>(scene->childAt(0));
        director->runWithScene(std::move(scene));
        return room;
    }

    // Steps until `done` holds or the game clock has run `limit` more seconds; true when done.
    template <class F>
    bool stepUntil(F done, float limit = 2000) {
        const double end = director->totalTime() + limit;
        while (!done()) {
            if (director->totalTime() > end) return false;
            director->step(kFrame);
        }
        return true;
    }

    std::string dir;
    std::unique_ptr<engine::Director> director;
    GameRoomScene* room = nullptr;
    std::vector<MatchSummary> results;
};

}  // namespace game_test
