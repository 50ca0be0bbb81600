// Pictures of the opponent's seat for people to look at (not compared pixel by pixel), drawn by the
// offscreen backend into build/<preset>/tests/game/shots/seat/ on request: the computer's played
// card leaving its fan and turning over, a bomb and a shake out of the fan, and all five of its
// doubling badges beside the seat with the longest money.

#include <cstdlib>
#include <filesystem>

#include "GameFixture.h"
#include "engine/Backends.h"
#include "game/MatchDisplays.h"
#include "game/OpponentSeat.h"
#include "game/TableView.h"
#include "rules/H2Effect.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

class SeatShots : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useBackend(engine::createOffscreenBackend({480, 800})));
        out = std::string(SHOTS_DIR) + "/seat";
        std::filesystem::create_directories(out);
    }
    GameRoomScene* play(long seed, bool automatic = true) {
        GameRoomScene::Options o;
        o.seed = seed;
        o.autoAnswer = o.autoPlay = automatic;
        o.autoLevel = 1000;
        o.autoPush = false;
        results.clear();
        director->replaceScene(GameRoomScene::scene(o));
        director->step(kFrame);
        return GameRoomScene::current();
    }
    void wait(double seconds) {
        const double at = director->totalTime() + seconds;
        stepUntil([&] { return director->totalTime() >= at; });
    }
    std::string out;
};

// The first seed whose first match has the computer's throw check report `event`, and which of
// the computer's throw checks (counted from 1) it is.
std::pair<long, int> seedWithComputers(int event) {
    struct Seen : FlowObserver {
        int event = 0, checks = 0, at = 0;
        void onReport(const MatchFlow&, const FlowReport& r, int) override {
            if (r.step != FlowStep::CheckThrow || r.player != 1 || at) return;
            ++checks;
            if (r.eventCode == event) at = checks;
        }
    };
    for (long seed = 1; seed < 3000; ++seed) {
        Seen seen;
        seen.event = event;
        HeadlessRunner::Options o;
        o.level0 = 1000;
        o.level1 = AIPlayer::matchLevel();
        o.observer = &seen;
        HeadlessRunner runner(seed, o);
        runner.playMatch();
        if (seen.at) return {seed, seen.at};
    }
    return {0, 0};
}

}  // namespace

TEST_F(SeatShots, CardsLeavingTheFanAndFiveBadges) {
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the pictures";
    // The computer's first played card of seed 7, a few moments after it leaves its back.
    GameRoomScene* screen = play(7);
    ASSERT_TRUE(
        stepUntil([&] { return screen->flow().h.now == 1 && screen->isBusy() && screen->isInMatch(); }, 600));
    for (const auto& [file, after] : {std::pair{"throw_0.03.png", 0.03},
                                      {"throw_0.08.png", 0.05},
                                      {"throw_0.16.png", 0.08},
                                      {"throw_0.30.png", 0.14}}) {
        wait(after);
        EXPECT_TRUE(director->saveScreenshot(out + "/" + file));
    }
    // A bomb and a shake of the computer, as the cards come out of the fan.
    for (const auto& [event, file] : {std::pair{H2E_BOMB, "bomb"}, {H2E_SHAKE, "shake"}}) {
        SCOPED_TRACE(file);
        const auto [seed, check] = seedWithComputers(event);
        ASSERT_NE(seed, 0);
        screen = play(seed);
        int checks = 0;
        bool started = false;
        screen->onStep = [&](FlowStep next) {
            if (next == FlowStep::CheckThrow && screen->flow().h.now == 1) started = ++checks == check;
        };
        ASSERT_TRUE(stepUntil([&] { return started; }, 900));
        screen->onStep = nullptr;
        // (half-way through their turn the cards are seen edge on: the pictures are taken either side)
        for (const auto& [name, after] :
             {std::pair{"_0.03.png", 0.03}, {"_0.08.png", 0.05}, {"_0.20.png", 0.12}}) {
            wait(after);
            EXPECT_TRUE(director->saveScreenshot(out + "/" + file + name));
        }
    }
    // All five of the computer's doubling badges with the longest money.
    screen = play(3, false);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 120));
    H2& h = screen->flow().h;
    h.checkDoubles[1][H2D_GO_FIRST] = 1;
    h.score[0][0] = 7;
    h.checkDoubles[1][H2D_SHAKES] = 2;
    h.checkDoubles[0][H2D_MEONGBAK] = h.checkDoubles[0][H2D_PIBAK] = h.checkDoubles[0][H2D_GWANGBAK] = 2;
    AIPlayer::money = 987654321987654LL;
    screen->displays().updateDoubleInfo();
    screen->displays().updateMoneyView();
    director->step(kFrame);
    EXPECT_TRUE(director->saveScreenshot(out + "/five_badges.png"));
}
