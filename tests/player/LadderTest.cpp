/*
 * Drives the ladder's steps between matches: moving to the next opponent, offering and taking a
 * push, reviving a ruined player, starting over and opening the girl. Each test writes the static
 * fields of Player and AIPlayer, calls one step and reads the same fields back. Pushes and the
 * revival on the result screen undo a settlement, so those tests call MatchMoney::calculateMoney
 * first.
 */
#include "RecordsFixture.h"
#include "player/CharacData.h"
#include "player/Ladder.h"
#include "player/MatchMoney.h"

namespace {

using LadderStep = RecordsTest;

TEST_F(LadderStep, ARuinedOpponentBringsTheNextOne) {
    Player::clearLevel = Player::passedCnt = 4;
    Player::pushCount = AIPlayer::pushCount = 2;
    Player::everMeet = 2;
    AIPlayer::init(4, false);
    AIPlayer::money = 0;
    Ladder::processAIBreak(7);
    EXPECT_EQ(Player::passedCnt, 5);
    EXPECT_EQ(Player::clearLevel, 5);
    EXPECT_EQ(Player::winner, 1);
    EXPECT_EQ(Player::everMeet, 1);
    EXPECT_EQ(AIPlayer::id, 5);
    EXPECT_EQ(AIPlayer::money, 385000);
    EXPECT_EQ(Player::boardMoney, 700);
    EXPECT_EQ(Player::pushCount + AIPlayer::pushCount, 0);
    // Saved before the stake changes: the files already hold the new opponent.
    EXPECT_EQ(unscrambled("opp_boy", AIPlayer::confuseKey), "5,385000");
    // The argument decides the winner left for the next match: 7 gave 1 above, 10 gives 0.
    Ladder::processAIBreak(10);
    EXPECT_EQ(Player::winner, 0);
}

TEST_F(LadderStep, TheEndOfThePassesAndTheEndlessPasses) {
    struct Case {
        int passedCnt, gameMode, clearLevel;
        int passedAfter, modeAfter;
        int64_t bankroll, stake;
    };
    // While the mode stays 0, the bankroll comes from the table. From the step to 375 on, bankroll
    // and stake are fixed, and the mode goes to 1, then to 2, where it stays.
    const Case cases[] = {
        {373, 0, 373, 374, 0, CharacData::moneys[374], 99000000},
        {374, 0, 374, 375, 1, 500000000000, 100000000},  // the 375th: endless begins, count stays
        {375, 1, 375, 0, 2, 500000000000, 100000000},    // the next one: count starts again
        {10, 2, 386, 11, 2, 500000000000, 100000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passedCnt);
        Player::passedCnt = c.passedCnt;
        Player::gameMode = c.gameMode;
        Player::clearLevel = c.clearLevel;
        Ladder::processAIBreak(0);
        EXPECT_EQ(Player::passedCnt, c.passedAfter);
        EXPECT_EQ(Player::gameMode, c.modeAfter);
        // clearLevel does not restart with passedCnt: in the third row the count falls from 375 to
        // 0 while clearLevel rises to 376.
        EXPECT_EQ(Player::clearLevel, c.clearLevel + 1);
        EXPECT_EQ(AIPlayer::money, c.bankroll);
        EXPECT_EQ(Player::boardMoney, c.stake);
    }
}

TEST_F(LadderStep, PushOffersDoubleUntilFivePushes) {
    struct Case {
        int player, ai, winner, badge, countsAfter;
    };
    // The badge doubles with the pushes of both sides together: none gives 2, one gives 4, 2 + 2
    // gives 32. A refusal after a loss keeps the counts; only the fifth push clears them.
    const Case cases[] = {
        {0, 0, 0, 2, 0},  {1, 0, 0, 4, 1},
        {2, 2, 0, 32, 4}, {1, 1, 1, 0, 2},  // no offer to the human after a loss
        {3, 2, 0, 0, 0},                    // five pushes: none, and the counting starts again
    };
    for (const auto& c : cases) {
        Player::pushCount = c.player;
        AIPlayer::pushCount = c.ai;
        EXPECT_EQ(Ladder::pushOffer(c.winner), c.badge);
        EXPECT_EQ(Player::pushCount + AIPlayer::pushCount, c.countsAfter);
    }
}

TEST_F(LadderStep, APushUndoesTheTransfer) {
    Player::clearLevel = 3;
    Player::boardMoney = 400;
    Player::money = 30000;
    AIPlayer::money = 5000;
    // 100 points at stake 400 make 40000, but the opponent has only 5000, so 5000 moves. The push
    // must return that amount, not the full 40000.
    MatchMoney::calculateMoney(0, 100);
    EXPECT_EQ(AIPlayer::money, 0);
    Ladder::pushByPlayer();
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(AIPlayer::money, 5000);
    EXPECT_EQ(Player::pushCount, 1);

    // This time 2 x 400 = 800 leaves the human, who drops to 29200 until the computer's push
    // brings back 30000.
    MatchMoney::calculateMoney(1, 2);
    Ladder::pushByComputer();
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(AIPlayer::pushCount, 1);
    EXPECT_EQ(Player::pushCount, 1) << "a push keeps the run of pushes going";
}

TEST_F(LadderStep, ResultRevivalAddsFiftyThousandAndRestoresTheOpponent) {
    Player::useCharac = 1;
    Player::money = 20000;
    AIPlayer::money = 90000;
    Player::boardMoney = 1000;
    // The loss of 100000 is capped at 20000, leaving the girl 0 and the opponent 110000. The
    // revival takes the 20000 back from the opponent, but the girl gets a flat 50000 rather than
    // 70000.
    MatchMoney::calculateMoney(1, 100);
    ASSERT_EQ(Player::girl.isBroke, 1);
    Ladder::reviveOnResult();
    EXPECT_EQ(Player::money, 50000);
    EXPECT_EQ(AIPlayer::money, 90000);
    EXPECT_EQ(Player::girl.isBroke, 0);
    EXPECT_EQ(Player::girl.moneyBeforeBreak, 0);
}

TEST_F(LadderStep, SelectionRevivalGivesBackTheMoneyBeforeTheRuin) {
    struct Case {
        int charac;
        int64_t before;
        int ruby;
        bool revived;
        int64_t money;
        int rubyAfter;
    };
    // A revival costs 300 rubies and gives the larger of 30000 and the money before the ruin:
    // 10000 is raised to 30000, 2000000 is given back whole.
    const Case cases[] = {
        {0, 0, 1000, true, 30000, 700},       // a broke boy gets the minimum
        {1, 2000000, 300, true, 2000000, 0},  // a broke girl gets her 2 000 000 back
        {1, 10000, 400, true, 30000, 100},    // never below 30 000
        {1, 2000000, 299, false, 0, 299},     // too few rubies: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Player::resetDefaults();
        Player::useCharac = c.charac;
        Player::money = 0;
        Player::ruby = c.ruby;
        // The last two values are the money before the ruin and the broke mark, which is 1 for the
        // girl only.
        Player::current() = {0, 0, 0, 0, 2, c.before, c.charac};
        EXPECT_EQ(Ladder::reviveOnSelection(), c.revived);
        EXPECT_EQ(Player::money, c.money);
        EXPECT_EQ(Player::ruby, c.rubyAfter);
        if (c.revived) {
            // The character's own record must agree with the live balance, or the two would
            // disagree about the same purse.
            EXPECT_EQ(Player::current().money, c.money);
            EXPECT_EQ(Player::current().isBroke, 0);
            EXPECT_EQ(Player::current().moneyBeforeBreak, 0);
        }
    }
}

TEST_F(LadderStep, StartingOverAndOpeningTheGirl) {
    Player::clearLevel = 30;
    Player::gameMode = 1;
    Player::money = 0;
    Ladder::startOver();
    EXPECT_EQ(Player::money, 30000);
    // Starting over resets the money and the opponent but keeps the highest level reached.
    EXPECT_EQ(Player::clearLevel, 30);
    EXPECT_EQ(AIPlayer::id, 0);
    EXPECT_EQ(AIPlayer::money, 50000);

    // The price is 500 rubies. At 499 the call is refused and canUseGirl keeps 444; at 500 it
    // becomes 333 and the girl comes into play with her own 1000000.
    Player::ruby = 499;
    EXPECT_FALSE(Ladder::openGirl());
    EXPECT_EQ(Player::canUseGirl, 444);
    Player::ruby = 500;
    ASSERT_TRUE(Ladder::openGirl());
    EXPECT_EQ(Player::ruby, 0);
    EXPECT_EQ(Player::pansu, 130);
    EXPECT_EQ(Player::canUseGirl, 333);
    EXPECT_EQ(Player::useCharac, 1);
    EXPECT_EQ(Player::money, 1000000);
}

}  // namespace
