/*
 * Checks the in-memory rules for stakes, bankrolls, balances and the copying of the character in
 * play, plus the scrambling applied to record lines. Player and AIPlayer keep their state in
 * static members, so the tests set fields directly, call a method and read the fields back. Tests
 * of that state run on RecordsTest, which resets it first; the table and scrambler tests need no
 * such state and use plain TEST.
 */
#include <limits>

#include "RecordsFixture.h"
#include "player/CharacData.h"

namespace {

TEST(CharacData, StakesAndBankrollsAtTheBoundariesOfEachRun) {
    struct Case {
        int k;
        int64_t stake, bankroll;
    };
    // Every row but the last has a bankroll of stake * (500 + 10 * k): k = 5 gives 700 * 550 =
    // 385000. The last position breaks the pattern with 5000 times its stake. The LL factors
    // matter, since 1000000 * 2450 is past the range of a 32-bit int.
    const Case cases[] = {
        {0, 100, 50000},
        {1, 200, 102000},
        {4, 500, 500 * 540},
        {5, 700, 385000},
        {6, 1000, 1000 * 560},
        {7, 2000, 2000 * 570},
        {10, 5000, 3000000},
        {105, 100000, 100000 * 1550},
        {106, 110000, 110000 * 1560},
        {195, 1000000, 1000000LL * 2450},
        {196, 1100000, 1100000LL * 2460},
        {285, 10000000, 10000000LL * 3350},
        {286, 11000000, 11000000LL * 3360},
        {374, 99000000, 419760000000},
        {375, 100000000, 500000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacData::boardMoneys[c.k], c.stake) << c.k;
        EXPECT_EQ(CharacData::moneys[c.k], c.bankroll) << c.k;
    }
    // Each stake is at least the one before it: the ladder never gets cheaper.
    for (int k = 1; k < 376; ++k) EXPECT_GT(CharacData::boardMoneys[k], CharacData::boardMoneys[k - 1]) << k;
    // Positions outside the table read its ends instead of memory past it.
    EXPECT_EQ(CharacData::boardMoneyAt(9999), 100000000);
    EXPECT_EQ(CharacData::moneyAt(-3), 50000);
}

using PlayerRecord = RecordsTest;

TEST_F(PlayerRecord, InitGivesTheCharacterItsStartingMoneyAndClearsTheLadder) {
    for (const int charac : {0, 1}) {
        Player::useCharac = charac;
        Player::clearLevel = 40;
        Player::gameMode = Player::passedCnt = Player::winCount = Player::loseCount = 3;
        Player::current().isBroke = 1;
        Player::current().moneyBeforeBreak = 77;
        Player::init();
        EXPECT_EQ(Player::money, charac == 0 ? 30000 : 1000000);
        EXPECT_EQ(Player::clearLevel, 0);
        // Each counter was set to 3, so one that init() left alone would make the sum 3.
        EXPECT_EQ(Player::gameMode + Player::passedCnt + Player::winCount + Player::loseCount, 0);
        EXPECT_EQ(Player::current().isBroke, 0);
        EXPECT_EQ(Player::current().moneyBeforeBreak, 0);
        EXPECT_EQ(Player::boardMoney, 100);
    }
}

TEST_F(PlayerRecord, ResetKeepsTheLadderPosition) {
    Player::clearLevel = 12;
    Player::passedCnt = 12;
    Player::gameMode = 1;
    Player::money = 0;
    Player::current().isBroke = 1;
    Player::reset();
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(Player::clearLevel, 12);
    EXPECT_EQ(Player::passedCnt, 12);
    EXPECT_EQ(Player::gameMode, 0);
    EXPECT_EQ(Player::current().isBroke, 0);
    EXPECT_EQ(Player::boardMoney, CharacData::boardMoneys[12]);

    // After endless passes the position lies past the table; the stake stays the table's last.
    Player::clearLevel = 500;
    Player::reset();
    EXPECT_EQ(Player::boardMoney, 100000000);
}

TEST_F(PlayerRecord, GenBoardMoneyUsesTheEndlessStakeAndResetsPushes) {
    Player::clearLevel = 10;
    Player::pushCount = AIPlayer::pushCount = 2;
    // False leaves both push counts at 2, hence the sum of 4 below; the later call with true
    // clears them.
    Player::genBoardMoney(false);
    EXPECT_EQ(Player::boardMoney, 5000);
    EXPECT_EQ(Player::pushCount + AIPlayer::pushCount, 4);
    Player::gameMode = 2;
    Player::genBoardMoney(true);
    EXPECT_EQ(Player::boardMoney, 100000000);
    EXPECT_EQ(Player::pushCount + AIPlayer::pushCount, 0);
}

TEST_F(PlayerRecord, UpdateInfoCopiesTheCharacterInPlayBothWays) {
    Player::girl = {123, 1, 7, 1, 2, 0, 0};
    Player::useCharac = 1;
    Player::updateInfo(true);
    EXPECT_EQ(Player::money, 123);
    EXPECT_EQ(Player::passedCnt, 7);
    EXPECT_EQ(Player::boardMoney, 100000000);  // endless pass
    Player::money = 456;
    // The live money goes back only into the girl's record, because useCharac is 1; the boy's must
    // still equal a default record.
    Player::updateInfo(false);
    EXPECT_EQ(Player::girl.money, 456);
    EXPECT_EQ(Player::boy, CharacRecord{});

    // Before a character is chosen nothing moves either way.
    Player::useCharac = -1;
    Player::money = 999;
    Player::updateInfo(false);
    Player::updateInfo(true);
    EXPECT_EQ(Player::money, 999);
    EXPECT_EQ(Player::girl.money, 456);
}

TEST_F(PlayerRecord, MoneyChangesSaturateAndBreakAtZeroOrBelow) {
    struct Case {
        int64_t money, delta, after;
        bool broke;
    };
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // Signed overflow is undefined in C++, so the sum must stop at the limits: kMax - 1 plus 10
    // gives kMax, not a wrapped negative. A balance of exactly 0 is already broke, while 1 is not.
    const Case cases[] = {
        {100, -100, 0, true},        {100, -101, -1, true},       {0, 1, 1, false},
        {kMax - 1, 10, kMax, false}, {kMin + 1, -10, kMin, true},
    };
    for (const auto& c : cases) {
        Player::money = c.money;
        EXPECT_EQ(Player::changeMoneyAs(c.delta), c.after);
        EXPECT_EQ(Player::isBreak(), c.broke) << c.money << " + " << c.delta;
        AIPlayer::money = c.money;
        EXPECT_EQ(AIPlayer::changeMoneyAs(c.delta), c.after);
    }
}

TEST_F(PlayerRecord, OpponentInitTakesItsBankrollAndLevel) {
    AIPlayer::pushCount = 3;
    AIPlayer::init(5, false);
    EXPECT_EQ(AIPlayer::money, 385000);
    EXPECT_EQ(AIPlayer::aiLevel, 5);
    EXPECT_EQ(AIPlayer::pushCount, 0);
    EXPECT_EQ(AIPlayer::sex, 1);
    // 376 is one past the table's last position, so the bankroll is that of 375, yet the id stays
    // 376.
    AIPlayer::init(376, true);
    EXPECT_EQ(AIPlayer::money, 500000000000);
    EXPECT_EQ(AIPlayer::id, 376);
    Player::gameMode = 1;
    EXPECT_EQ(AIPlayer::matchLevel(), 19);
}

TEST(Confuser, ScramblingTwiceRestoresTheLine) {
    const std::string line = "a,b,1,2,\xEB\x83\xA5";
    std::string s = line;
    const std::string key = "0123456789";
    Confuser::run(s.data(), s.size(), key.data(), key.size());
    EXPECT_NE(s, line);
    // The line has 11 bytes and the key 10, so byte 10 is scrambled with key byte 10 % 10 = 0. XOR
    // undoes itself, which is why the same call also restores the line.
    EXPECT_EQ(static_cast<char>(s[10] ^ key[0]), line[10]);  // the key repeats
    Confuser::run(s.data(), s.size(), key.data(), key.size());
    EXPECT_EQ(s, line);
    Confuser::run(s.data(), s.size(), "", 0);
    EXPECT_EQ(s, line);
}

}  // namespace
