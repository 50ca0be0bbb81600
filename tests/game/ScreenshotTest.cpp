// Pictures of the match screen for people to look at (not compared pixel by pixel): drawn by the
// offscreen backend into build/<preset>/tests/game/shots/ at 480 x 800, and into shots/3x/ at
// 1440 x 2400, drawn as a window three times the design's size shows them (text at that resolution,
// the pictures' sharper copies). Each is taken when the game reaches the moment it shows.

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "GameFixture.h"
#include "engine/Backends.h"
#include "engine/Label.h"
#include "game/InMatchMenu.h"
#include "game/PaeNode.h"
#include "popups/AutoDeadPopup.h"
#include "popups/GoStopPopup.h"
#include "popups/ResultPopup.h"
#include "popups/SelPaePopup.h"
#include "rules/H2Effect.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

struct Shot {
    const char* file;
    std::function<bool(GameRoomScene&)> ready;
    float delay;  // seconds after `ready` first holds
};

// The pictures' scale: 1 (480 x 800) or 3 (1440 x 2400).
class Screenshots : public GameTest, public ::testing::WithParamInterface<float> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The same set-up on a drawing director.
        ASSERT_NO_FATAL_FAILURE(useBackend(engine::createOffscreenBackend({480, 800}, GetParam())));
    }

    std::string shotsDir() const {
        return GetParam() == 1 ? std::string(SHOTS_DIR) : std::string(SHOTS_DIR) + "/3x";
    }

    // Saves the picture drawn now and checks it has the scale's size.
    void shoot(const std::string& file) {
        const engine::Image img = director->capture();
        EXPECT_EQ(img.width, int(480 * GetParam())) << file;
        EXPECT_EQ(img.height, int(800 * GetParam())) << file;
        EXPECT_TRUE(director->saveScreenshot(shotsDir() + "/" + file)) << file;
    }
};

std::string scaleName(const ::testing::TestParamInfo<float>& info) {
    return info.param == 1 ? "480x800" : "1440x2400";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Screenshots, Screenshots, ::testing::Values(1.0f, 3.0f), scaleName);

TEST_P(Screenshots, DealMidMatchEffectQuestionTip) {
    // Drawing every frame in software is slow; the pictures are made on request.
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the pictures";
    std::filesystem::create_directories(shotsDir());
    const Shot shots[] = {
        {"deal.png",
         [](GameRoomScene& r) { return r.table().boardPot().size() == 8 && r.table().handPot().size() == 5; },
         0.1f},
        {"mid_match.png",
         [](GameRoomScene& r) { return r.flow().h.throwCnt >= 5 && !r.effectLayer()->isPlaying(); }, 0.2f},
        {"effect.png",
         [](GameRoomScene& r) {
             const int e = r.effectLayer()->lastEffect();
             return r.effectLayer()->isPlaying() && (e == H2E_GO || e == H2E_BBUK || e == H2E_KWANG3);
         },
         0.35f},
        {"go_stop.png",
         [](GameRoomScene& r) { return dynamic_cast<GoStopPopup*>(r.openDialog()) != nullptr; }, 0.3f},
    };
    GameRoomScene::Options opt;
    opt.seed = 7;
    opt.autoAnswer = opt.autoPlay = true;
    GameRoomScene* screen = open(opt);
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        ASSERT_TRUE(stepUntil([&] { return s.ready(*screen); }, 3000)) << "never reached";
        const double at = director->totalTime() + s.delay;
        stepUntil([&] { return director->totalTime() >= at; });
        shoot(s.file);
    }
    // The tip over the human's fullest pile, opened by a tap while the human chooses a card.
    Player::autoOnOff = 0;
    GameRoomScene::Options manual;
    manual.seed = 7;
    manual.autoAnswer = true;
    results.clear();
    director->replaceScene(GameRoomScene::scene(manual));
    director->step(kFrame);
    screen = GameRoomScene::current();
    ASSERT_NE(screen, nullptr);
    int piles = 0;
    ASSERT_TRUE(stepUntil([&] {
        if (!screen->isWaitingForCard() || screen->isBusy()) return false;
        if (screen->table().eatPot(0, 3).size() >= 5) return true;
        if (PaeNode* hint = screen->table().hintHandNode()) director->postTap(hint->position());
        return false;
    }));
    const OORect r = screen->table().eatRect(0, 3);
    director->postTap({r.x + r.width / 2, r.y - r.height / 2});
    stepUntil([&] { return ++piles > 20; });
    shoot("tip.png");

    // The pause menu's quit question over the table (any touch closes the tip first).
    director->postTap({470, 20});
    director->step(kFrame);
    InMatchMenu::menuChoice(*screen, 2);
    double shown = director->totalTime() + 0.4;
    stepUntil([&] { return director->totalTime() >= shown; });
    shoot("quit_question.png");

    // The notice of an instant payment: the first seed whose first match pays for a bbuk.
    HeadlessRunner::Options ro;
    ro.level0 = 1000;
    ro.level1 = AIPlayer::matchLevel();
    long paid = 0;
    for (long seed = 1; seed < 5000 && !paid; ++seed) {
        HeadlessRunner runner(seed, ro);
        const MatchOutcome o = runner.playMatch();
        if (o.bbuk > 0 && (o.instantStake[0] != 0 || o.instantStake[1] != 0)) paid = seed;
    }
    ASSERT_NE(paid, 0);
    GameRoomScene::Options fast;
    fast.seed = paid;
    fast.autoAnswer = fast.autoPlay = true;
    fast.autoLevel = 1000;
    director->replaceScene(GameRoomScene::scene(fast));
    director->step(kFrame);
    screen = GameRoomScene::current();
    auto notice = [&] {
        for (size_t i = 0; i < screen->childCount(); ++i)
            if (dynamic_cast<AutoDeadPopup*>(screen->childAt(i))) return true;
        return false;
    };
    ASSERT_TRUE(stepUntil(notice, 600));
    double at = director->totalTime() + 0.5;
    stepUntil([&] { return director->totalTime() >= at; });
    shoot("bbuk_notice.png");

    // The choice between two board cards, asked of the human.
    long chooses = 0;
    for (long seed = 1; seed < 5000 && !chooses; ++seed) {
        struct Asked : FlowObserver {
            bool yes = false;
            void onReport(const MatchFlow&, const FlowReport& r, int) override {
                yes |= r.question == Question::SamePae;
            }
        } asked;
        HeadlessRunner::Options o = ro;
        o.observer = &asked;
        HeadlessRunner runner(seed, o);
        runner.playMatch();
        if (asked.yes) chooses = seed;
    }
    ASSERT_NE(chooses, 0);
    fast.seed = chooses;
    director->replaceScene(GameRoomScene::scene(fast));
    director->step(kFrame);
    screen = GameRoomScene::current();
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<SelPaePopup*>(screen->openDialog()) != nullptr; }, 600));
    at = director->totalTime() + 0.3;
    stepUntil([&] { return director->totalTime() >= at; });
    shoot("card_choice.png");
    EXPECT_TRUE(director->files().missingResources().empty());
}

// Each effect drawn over the table at its fullest moment, for people to judge its look.
TEST_P(Screenshots, EffectsAtTheirPeak) {
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the pictures";
    std::filesystem::create_directories(shotsDir());
    struct Peak {
        const char* file;
        int effect, arg;
        float at;  // seconds after the effect starts
    };
    const Peak peaks[] = {
        {"fx_hongdan.png", H2E_HONGDAN, 0, 0.6f},     {"fx_chongdan.png", H2E_CHONGDAN, 0, 0.6f},
        {"fx_chodan.png", H2E_CHODAN, 0, 0.6f},       {"fx_go.png", H2E_GO, 1, 0.15f},
        {"fx_stop.png", H2E_STOP, 0, 0.12f},          {"fx_nagari.png", H2E_NAGARI, -1, 0.35f},
        {"fx_bbuk.png", H2E_BBUK, 0, 0.4f},           {"fx_ddadak.png", H2E_DDADAK, 1, 0.14f},
        {"fx_jjok.png", H2E_JJOK, 0, 0.2f},           {"fx_bomb.png", H2E_BOMB, 0, 0.35f},
        {"fx_alert.png", H2E_ALERT_HONGDAN, 0, 0.4f}, {"fx_kwang.png", H2E_KWANG3, 0, 0.45f},
    };
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    for (const Peak& p : peaks) {
        SCOPED_TRACE(p.file);
        bool done = false;
        screen->effectLayer()->run(
            p.effect, [&] { done = true; }, p.arg);
        const double at = director->totalTime() + p.at;
        stepUntil([&] { return director->totalTime() >= at; });
        shoot(p.file);
        ASSERT_TRUE(stepUntil([&] { return done; }, 5));
    }
}

// The result screen at the end of a played match, once its counting is over, and its detail popup.
TEST_P(Screenshots, ResultScreenAndItsDetail) {
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the pictures";
    std::filesystem::create_directories(shotsDir());
    GameRoomScene::Options opt;
    opt.seed = 7;
    opt.autoAnswer = opt.autoPlay = true;
    GameRoomScene* screen = open(opt);
    ResultPopup* result = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            for (size_t i = 0; i < screen->childCount() && !result; ++i)
                result = dynamic_cast<ResultPopup*>(screen->childAt(i));
            return result && !result->busy();
        },
        3000))
        << "no result screen";
    // Held on the picture: auto play would confirm it and deal the next match.
    result->unschedule("auto");
    const double at = director->totalTime() + 0.5;
    stepUntil([&] { return director->totalTime() >= at; });
    shoot("result.png");
    ASSERT_NE(result->showDetail(), nullptr);
    const double shown = director->totalTime() + 0.6;
    stepUntil([&] { return director->totalTime() >= shown; });
    shoot("result_detail.png");
    EXPECT_TRUE(director->files().missingResources().empty());
}

// Always run (one frame is enough): the match screen drawn into a three-times surface is a 1440 x
// 2400 picture whose text has three times the pixels of its design size.
TEST(ScreenshotSize, AThreeTimesPictureIs1440By2400WithTextAtThatResolution) {
    char pattern[] = "/tmp/matgo-shot-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    resetProcessState();
    Prefs::setDataPath(dir);
    {
        auto director = engine::Director::create(engine::createOffscreenBackend({480, 800}, 3));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        director->files().setWritablePath(dir);
        Startup::loadRecords();
        GameRoomScene::Options opt;
        opt.seed = 7;
        director->runWithScene(GameRoomScene::scene(opt));
        director->step(kFrame);
        const std::string file = dir + "/match.png";
        ASSERT_TRUE(director->saveScreenshot(file));
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->w, 1440);
        EXPECT_EQ(png->h, 2400);
        SDL_FreeSurface(png);
        // Every label on the screen was drawn at three times its design size.
        int labels = 0;
        std::function<void(engine::Node&)> visit = [&](engine::Node& n) {
            if (auto* l = dynamic_cast<engine::Label*>(&n); l && l->texture()) {
                ++labels;
                EXPECT_EQ(l->drawnScale(), 3) << l->string();
                EXPECT_EQ(l->texture()->pixelWidth(), 3 * l->texture()->width()) << l->string();
            }
            for (size_t i = 0; i < n.childCount(); ++i) visit(*n.childAt(i));
        };
        visit(*director->runningScene());
        EXPECT_GE(labels, 3);
        EXPECT_TRUE(director->files().missingResources().empty());
    }
    Prefs::setDataPath("");
    std::filesystem::remove_all(dir);
}
