/*
 * Checks how a match result becomes money: first the arithmetic from score to points, then the
 * transfer between Player::money and AIPlayer::money. The score test needs no records, while the
 * settlement tests use the fixture because some payments write files. A settlement at the end of a
 * match is capped by what the loser has, whereas an instant payment may push a balance below zero.
 */
#include <limits>

#include "RecordsFixture.h"
#include "player/MatchMoney.h"

namespace {

// Products too large for 64 bits are held at this value, since signed overflow is undefined.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(MatchMoney, TotalScoreAddsGoCallsPresidentAndSaturates) {
    struct Case {
        MatchMoney::WinnerScore s;
        int64_t points, total;
    };
    // The total is (points + go calls) x doubles, with 7 more points for a president end: (7 + 2)
    // x 4 = 36 and (3 + 7) x 2 = 20. finalPoints leaves the go calls out, so the second row still
    // shows 7. The last row would be 2 to the power 80 and saturates.
    const Case cases[] = {
        {{7, 0, 1, false}, 7, 7},
        {{7, 2, 4, false}, 7, 36},
        {{3, 0, 2, true}, 10, 20},  // a president end adds 7 on top of the score
        {{0, 0, 1, true}, 7, 7},
        {{60, 10, 1LL << 40, false}, 60, 70LL << 40},  // past 32 bits
        {{1LL << 40, 0, 1LL << 40, false}, 1LL << 40, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchMoney::finalPoints(c.s), c.points);
        EXPECT_EQ(MatchMoney::totalScore(c.s), c.total) << c.s.points << " x " << c.s.doubles;
    }
    EXPECT_EQ(MatchMoney::bbukWinPoints(2, 3), 21);
    EXPECT_EQ(MatchMoney::bbukWinPoints(30, 4), 7);
    EXPECT_EQ(MatchMoney::bbukWinPoints(12, 2), 12);
}

using Settlement = RecordsTest;

TEST_F(Settlement, TheLoserPaysAtMostWhatItHas) {
    struct Case {
        const char* what;
        int winner;
        int64_t score, stake, player, ai;
        int64_t playerAfter, aiAfter, moved;
    };
    // The transfer is the smaller of score x stake and the loser's money: 1000 x 100 = 100000 is
    // cut to 50000. With a debt of 500 nothing moves, yet the loser is raised to 0, so the two
    // balances together grow by 500.
    const Case cases[] = {
        {"human wins within the bankroll", 0, 10, 100, 30000, 50000, 31000, 49000, 1000},
        {"human wins more than the opponent owns", 0, 1000, 100, 30000, 50000, 80000, 0, 50000},
        {"computer wins within the balance", 1, 10, 100, 30000, 50000, 29000, 51000, 1000},
        {"computer wins more than the human owns", 1, 1000, 100, 30000, 50000, 0, 80000, 30000},
        {"exactly everything", 1, 300, 100, 30000, 50000, 0, 80000, 30000},
        {"a loser already in debt pays nothing and is floored", 0, 10, 100, 30000, -500, 30000, 0, 0},
        {"a saturated product", 0, kMax, 100000000, 5, 419760000000, 419760000005, 0, 419760000000},
        {"a drawn match moves nothing", -1, 10, 100, 30000, 50000, 30000, 50000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player::boardMoney = c.stake;
        Player::money = c.player;
        AIPlayer::money = c.ai;
        // No settlement gives -1, so a drawn match must really write 0 here instead of leaving the
        // old value.
        MatchMoney::lastTransfer = -1;
        EXPECT_EQ(MatchMoney::calculateMoney(c.winner, c.score), c.moved);
        EXPECT_EQ(MatchMoney::lastTransfer, c.moved) << "the result screen reads the transfer from here";
        EXPECT_EQ(Player::money, c.playerAfter);
        EXPECT_EQ(AIPlayer::money, c.aiAfter);
        EXPECT_EQ(MatchMoney::playerOldMoney, c.player);
        EXPECT_EQ(MatchMoney::aiOldMoney, c.ai);
    }
}

TEST_F(Settlement, ARuinedGirlRemembersHerMoneyBeforeTheMatch) {
    // The boy has to go first: his pass expects no player file, and the girl's pass creates one.
    for (const int charac : {0, 1}) {
        SCOPED_TRACE(charac);
        Player::resetDefaults();
        Player::useCharac = charac;
        Player::money = 2000000;
        Player::boardMoney = 1000;
        AIPlayer::money = 100;
        // 5000 x 1000 = 5000000 is capped at 2000000, which empties the purse and lifts the
        // opponent from 100 to 2000100.
        MatchMoney::calculateMoney(1, 5000);
        EXPECT_EQ(Player::money, 0);
        EXPECT_EQ(AIPlayer::money, 2000100);
        const CharacRecord& r = charac ? Player::girl : Player::boy;
        // Only the girl keeps the record; the boy is recognised by his empty purse.
        EXPECT_EQ(r.moneyBeforeBreak, charac ? 2000000 : 0);
        EXPECT_EQ(r.isBroke, charac ? 1 : 0);
        EXPECT_EQ(exists("player"), charac == 1) << "the girl's ruin is saved at once";
    }
    // Memory is cleared first, so the values checked below can only come from the saved file.
    Player::resetDefaults();
    ASSERT_TRUE(Player::load());
    EXPECT_EQ(Player::girl.isBroke, 1);
    EXPECT_EQ(Player::girl.moneyBeforeBreak, 2000000);
}

TEST_F(Settlement, InstantPaymentsHaveNoFloorAndAreSaved) {
    Player::boardMoney = 1000;
    Player::money = 500;
    AIPlayer::money = 800;
    // Three stakes of 1000 take 500 down to -2500 and raise 800 to 3800. The 4000 paid back next
    // leaves 1500 and -200, so either side can go into debt.
    EXPECT_TRUE(MatchMoney::calculateInstantMoney(1, MatchMoney::stakeAmount(3)));
    EXPECT_EQ(Player::money, -2500);
    EXPECT_EQ(AIPlayer::money, 3800);
    EXPECT_TRUE(MatchMoney::calculateInstantMoney(0, 4000));
    EXPECT_EQ(Player::money, 1500);
    EXPECT_EQ(AIPlayer::money, -200);
    // Both sides are reset before loading, which shows that negative balances survive the save as
    // well.
    Player::resetDefaults();
    AIPlayer::resetDefaults();
    ASSERT_TRUE(Prefs::loadPlayerSetting());
    EXPECT_EQ(Player::money, 1500);
    EXPECT_EQ(AIPlayer::money, -200);
}

TEST_F(Settlement, PlaysAreNeverSpentBelowZero) {
    Player::pansu = 1;
    MatchMoney::decPansu();
    EXPECT_EQ(Player::pansu, 0);
    // The second call starts from 0 and must change nothing.
    MatchMoney::decPansu();
    EXPECT_EQ(Player::pansu, 0);
}

}  // namespace
