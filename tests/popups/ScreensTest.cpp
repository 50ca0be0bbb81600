// Pictures of the result screen, its detail popup, the settings and a help page, drawn offscreen
// into build/<preset>/screens/ for people to look at. The test only checks that they were drawn
// with every image found.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "popups/HelpPopup.h"
#include "popups/ResultPopup.h"
#include "popups/SettingPopup.h"
#include "rules/H2.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPriorityManager.h"

namespace fs = std::filesystem;
using namespace engine;

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("matgo-screens-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::create_directories(MATGO_SCREENS_DIR);
        Startup::resetAllRecords();
        Prefs::setDataPath(dir.string());
        director = Director::create(createOffscreenBackend({480, 800}));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
        OOPriorityManager::init();
        OOPopup::modalMode = 0;
        auto s = Scene::create();
        scene = s.get();
        if (auto bg = Sprite::create("game/bg_0.png")) {
            bg->setPosition(240, 400);
            scene->addChild(std::move(bg));
        }
        director->runWithScene(std::move(s));
    }
    void TearDown() override {
        director.reset();
        Prefs::setDataPath("");
        fs::remove_all(dir);
    }
    void shoot(const char* name, int frames = 90) {
        for (int i = 0; i < frames; ++i) director->step(1.0f / 60);
        const fs::path file = fs::path(MATGO_SCREENS_DIR) / name;
        ASSERT_TRUE(director->saveScreenshot(file.string())) << file;
        EXPECT_TRUE(fs::exists(file));
        EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
    }
    fs::path dir;
    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

TEST_F(Screens, ResultAndDetail) {
    H2 h;
    h.winner = 0;
    h.score[0][0] = 9;
    h.goCount[0] = 3;
    h.doubles[0] = 8;
    h.eachScore[0][0] = 3;
    h.eachScore[0][7] = 4;
    h.eachScore[0][1] = 5;
    h.checkDoubles[0][0] = 1;
    h.checkDoubles[0][3] = 2;
    Player::money = 182000;
    Player::boardMoney = 100;
    AIPlayer::money = 38000;
    MatchMoney::playerOldMoney = 86000;
    auto* r = scene->addChild(ResultPopup::create(h, {}));
    ASSERT_NE(r, nullptr);
    shoot("result.png", 150);
    r->showDetail();
    shoot("result-detail.png");
}

TEST_F(Screens, SettingsAndHelp) {
    auto* s = scene->addChild(SettingPopup::create(true));
    ASSERT_NE(s, nullptr);
    shoot("settings.png");
    s->removeFromParent();
    auto* help = scene->addChild(HelpPopup::create());
    ASSERT_NE(help, nullptr);
    help->updateHelp(3);
    shoot("help-contact.png");
}
