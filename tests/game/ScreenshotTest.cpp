// Pictures of the match screen for people to look at (not compared pixel by pixel): drawn by the
// offscreen backend into build/<preset>/tests/game/shots/. Each is taken when the game reaches the
// moment it shows.

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "GameFixture.h"
#include "engine/Backends.h"
#include "game/InMatchMenu.h"
#include "game/PaeNode.h"
#include "popups/AutoDeadPopup.h"
#include "popups/GoStopPopup.h"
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

class Screenshots : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The same set-up on a drawing director.
        director.reset();
        director = engine::Director::create(engine::createOffscreenBackend({480, 800}));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        director->files().setWritablePath(dir);
    }
};

}  // namespace

TEST_F(Screenshots, DealMidMatchEffectQuestionTip) {
    // Drawing every frame in software is slow; the pictures are made on request.
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the pictures";
    const std::string out = SHOTS_DIR;
    std::filesystem::create_directories(out);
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
        EXPECT_TRUE(director->saveScreenshot(out + "/" + s.file));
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
    EXPECT_TRUE(director->saveScreenshot(out + "/tip.png"));

    // The pause menu's quit question over the table (any touch closes the tip first).
    director->postTap({470, 20});
    director->step(kFrame);
    InMatchMenu::menuChoice(*screen, 2);
    double shown = director->totalTime() + 0.4;
    stepUntil([&] { return director->totalTime() >= shown; });
    EXPECT_TRUE(director->saveScreenshot(out + "/quit_question.png"));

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
    EXPECT_TRUE(director->saveScreenshot(out + "/bbuk_notice.png"));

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
    EXPECT_TRUE(director->saveScreenshot(out + "/card_choice.png"));
    EXPECT_TRUE(director->files().missingResources().empty());
}
