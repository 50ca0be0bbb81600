// A match played with the keyboard alone: the keys reach the same calls as clicks, so the hand's
// cards are played by their number or by Enter (the hinted card), and a key that names no card of
// the hand does nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "engine/Director.h"
#include "player/Player.h"

namespace game_test {
namespace {

using KeyboardPlay = GameTest;

TEST_F(KeyboardPlay, AWholeMatchIsPlayedByKeys) {
    struct Case {
        const char* what;
        const char* (*key)(int turn, int handSize);
    };
    const Case cases[] = {
        {"Enter, the hinted card", [](int, int) { return "enter"; }},
        {"the last card by its number",
         [](int, int hand) {
             static const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
             return digits[std::min(hand, 9) - 1];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        GameRoomScene::Options o;
        o.seed = 21;
        o.autoAnswer = true;  // the questions; the cards come from the keys
        open(o);
        int turns = 0, ignored = 0;
        const bool ended = stepUntil(
            [&] {
                if (!results.empty()) return true;
                if (room->humanMayAct() && !Player::autoOnOff) {
                    const H2& h = room->flow().h;
                    const int hand = 10 - h.throwCnt;
                    // A number past the hand is no card: nothing happens, the turn waits.
                    if (hand < 9) {
                        director->postKey(std::to_string(hand + 1));
                        director->step(kFrame);
                        if (room->humanMayAct()) ++ignored;
                    }
                    director->postKey(c.key(turns, hand));
                    ++turns;
                }
                return false;
            },
            3000);
        ASSERT_TRUE(ended) << "the match did not end after " << turns << " keys";
        EXPECT_GE(turns, 5);
        EXPECT_GT(ignored, 0);
        EXPECT_EQ(Player::autoOnOff, 0) << "no key switched auto play on";
    }
}

TEST_F(KeyboardPlay, ATurnsAutoPlayOnAndOff) {
    GameRoomScene::Options o;
    o.seed = 21;
    open(o);
    ASSERT_TRUE(stepUntil([&] { return room->humanMayAct(); }, 60));
    director->postKey("a");
    director->step(kFrame);
    EXPECT_EQ(Player::autoOnOff, 1);
    for (int i = 0; i < 30; ++i) director->step(kFrame);
    director->postKey("a");
    director->step(kFrame);
    EXPECT_EQ(Player::autoOnOff, 0);
}

}  // namespace
}  // namespace game_test
