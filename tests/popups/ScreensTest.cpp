// Pictures of the result screen, its detail popup, the settings and a help page, drawn offscreen
// into build/<preset>/screens/ for people to look at. The test only checks that they were drawn
// with every image found.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AtlasLabel.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "platform/ProcessState.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "popups/GukjinQuestion.h"
#include "popups/HelpPopup.h"
#include "popups/NoticePopup.h"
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
        resetProcessState();
        Prefs::setDataPath(dir.string());
        director = Director::create(createOffscreenBackend({480, 800}));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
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
        EXPECT_TRUE(director->files().missingResources().empty())
            << director->files().missingResources().front();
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
    MatchMoney::lastTransfer = 9600;  // (9 + 3) x 8 x 100, paid in full
    auto* r = scene->addChild(ResultPopup::create(h, {}));
    ASSERT_NE(r, nullptr);
    shoot("result.png", 150);
    r->showDetail();
    shoot("result-detail.png");
}

// The question a push asks, with its badge between the words of its title.
TEST_F(Screens, PushQuestion) {
    H2 h;
    h.winner = 0;
    h.score[0][0] = 7;
    h.doubles[0] = 1;
    Player::money = 182000;
    Player::boardMoney = 100;
    AIPlayer::money = 38000;
    MatchMoney::playerOldMoney = 181300;
    MatchMoney::lastTransfer = 700;
    auto* r = scene->addChild(ResultPopup::create(h, {}));
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 150; ++i) director->step(1.0f / 60);  // the result's animation
    ASSERT_FALSE(r->busy());
    r->pushPressed();
    shoot("result-push.png");
}

// The opponent ruined by a win it could not pay in full: the screen shows the 38 000 that moved, the
// ruin image ends in its corner, and the detail popup opens over it.
TEST_F(Screens, OpponentsRuinAndDetail) {
    H2 h;
    h.winner = 0;
    h.score[0][0] = 12;
    h.goCount[0] = 1;
    h.doubles[0] = 4;
    h.eachScore[0][0] = 4;
    h.eachScore[0][7] = 8;
    h.checkDoubles[0][0] = 1;
    h.checkDoubles[0][2] = 2;
    Player::money = 124000;
    Player::boardMoney = 1000;
    AIPlayer::money = 38000;
    ASSERT_EQ(MatchMoney::calculateMoney(0, 52), 38000);
    auto* r = scene->addChild(ResultPopup::create(h, {}));
    ASSERT_NE(r, nullptr);
    shoot("result-ruin.png", 240);
    r->showDetail();
    shoot("result-ruin-detail.png");
}

// Money on every digit sheet, a debt among it: the minus sign is a sign, never the 조 cell.
TEST_F(Screens, MoneyOnTheDigitSheets) {
    struct Sheet {
        const char* file;
        int w, h;
    };
    const Sheet sheets[] = {{"game/panmoney_num.png", 14, 26}, {"result/num_l.png", 18, 37},
                            {"result/num_my.png", 17, 32},     {"result/num_opp.png", 15, 30},
                            {"result/num_m.png", 15, 28},      {"popup/first_bbuk/num.png", 19, 35}};
    const int64_t amounts[] = {-5000, -123456789, 5000000000000};
    float y = 780;
    for (const Sheet& sh : sheets)
        for (const int64_t a : amounts) {
            auto l = AtlasLabel::create(OddUtil::getKMoney(a, true, false), sh.file, sh.w, sh.h, '*');
            ASSERT_NE(l, nullptr) << sh.file;
            l->setAnchorPoint({0, 0.5f});
            l->setPosition(10, y);
            l->setScale(0.8f);
            scene->addChild(std::move(l), 2000000);
            y -= 42;
        }
    shoot("money-digits.png", 2);
}

// The card-32 question as the match shows it.
TEST_F(Screens, GukjinQuestion) {
    auto* n = scene->addChild(NoticePopup::create(true, false, false));
    ASSERT_NE(n, nullptr);
    n->setOnCreate([](engine::Node* panel) {
        GukjinQuestion::fill(
            panel, [](int) {}, nullptr);
    });
    shoot("gukjin.png");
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
