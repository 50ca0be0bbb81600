/*
 * Plays whole program starts and ladder matches against real files in the test folder. A restart
 * is acted out by forgetting the records in memory and loading again, so whatever survives has
 * come from the files. The startup tests cover first and later runs, an empty purse and lost or
 * unreadable files; the ladder test carries one game through open(), beginMatch() and
 * finishMatch(), each step building on the balances left by the one before.
 */
#include "RecordsFixture.h"
#include "player/CharacData.h"
#include "player/LadderRun.h"
#include "player/MatchMoney.h"
#include "player/Startup.h"

namespace {

using StartupOrder = RecordsTest;

// Clears memory only; the files and the data path stay, so the next load finds the same folder.
void forgetEverything() {
    Startup::resetAllRecords();
}

TEST_F(StartupOrder, AFirstRunChoosesTheBoyAndWritesEveryFile) {
    Startup::loadRecords();
    EXPECT_EQ(Player::useCharac, 0);
    EXPECT_EQ(Prefs::isFirstPlay, 0);
    EXPECT_EQ(Player::version, Prefs::version);
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(AIPlayer::id, 0);
    EXPECT_EQ(AIPlayer::money, 50000);
    EXPECT_EQ(unscrambled("game_setting", Prefs::confuseKey), "1,     1,     1,     0,     0");
    EXPECT_EQ(unscrambled("opp_boy", AIPlayer::confuseKey), "0,50000");
    // The boy's record starts at field 13 with 30000, and the girl's seven fields stay 0. The 30
    // near the end is pansu, which beginMatch(true) lowers by one.
    EXPECT_EQ(unscrambled("player", Player::confuseKey),
              ",,-1,1000000,1,1,1,1,1,0,444,0,30000,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,30,10000,0,0,0");
    EXPECT_FALSE(exists("opp_girl"));
    // Missing files are normal on a first run and log nothing. gtest evaluates the streamed part
    // only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(StartupOrder, ALaterRunContinuesFromTheFiles) {
    Startup::loadRecords();
    Prefs::sound = 0;
    Prefs::saveGameSetting();
    Player::canUseGirl = 333;
    Player::useCharac = 1;
    Player::girl = {2500000, 0, 8, 1, 2, 0, 0};
    Player::clearLevel = 8;
    // Brings the girl's record into the live fields. Saving copies the live fields into the
    // character in play, so without this the boy's 30000 would replace her 2500000.
    Player::updateInfo(true);
    AIPlayer::init(8, false);
    AIPlayer::money = 12345;
    ASSERT_TRUE(Prefs::savePlayerSetting());

    forgetEverything();
    Startup::loadRecords();
    EXPECT_EQ(Prefs::isFirstPlay, 0);
    EXPECT_EQ(Prefs::sound, 0);
    EXPECT_EQ(Player::useCharac, 1) << "the girl stays in play after the first run";
    EXPECT_EQ(Player::money, 2500000);
    EXPECT_EQ(Player::boardMoney, CharacData::boardMoneys[8]);
    EXPECT_EQ(AIPlayer::id, 8);
    EXPECT_EQ(AIPlayer::money, 12345);
    EXPECT_TRUE(log.empty());
}

TEST_F(StartupOrder, ACharacterWithoutMoneyStartsWithFiftyThousand) {
    Startup::loadRecords();
    Player::money = 0;
    ASSERT_TRUE(Player::save());
    forgetEverything();
    Startup::loadRecords();
    EXPECT_EQ(Player::money, 50000);
    // Player::load() alone shows what is on disk; loadRecords() would top up an empty balance
    // again and hide a missing save.
    forgetEverything();
    ASSERT_TRUE(Player::load());
    EXPECT_EQ(Player::boy.money, 50000) << "the new money is saved";
}

TEST_F(StartupOrder, ABadPlayerFileAloneFallsBackToDefaults) {
    Startup::loadRecords();
    Prefs::speed = 2;
    Prefs::saveGameSetting();
    AIPlayer::money = 777;
    AIPlayer::save();
    writeBytes("player", "not a record");

    forgetEverything();
    Startup::loadRecords();
    EXPECT_TRUE(exists("player.bad.1"));
    EXPECT_TRUE(logMentions("player.bad.1"));
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(Prefs::speed, 2);
    EXPECT_EQ(AIPlayer::money, 777);
}

TEST_F(StartupOrder, LostSettingsNeverMoveTheGirlsRecordIntoTheBoys) {
    // The girl in play; then the settings file is lost, so its first-run mark is back.
    Startup::loadRecords();
    Player::boy = {9999, 0, 3, 0, 2, 0, 0};
    Player::canUseGirl = 333;
    Player::useCharac = 1;
    Player::girl = {123456, 0, 4, 1, 2, 0, 0};
    Player::updateInfo(true);
    AIPlayer::init(4, false);
    ASSERT_TRUE(Prefs::savePlayerSetting());
    // Default settings mark a first run, which otherwise picks the boy. The girl in the player
    // file must win over that mark.
    std::filesystem::remove(path("game_setting"));

    forgetEverything();
    Startup::loadRecords();
    EXPECT_EQ(Player::useCharac, 1);
    EXPECT_EQ(Player::money, 123456);
    EXPECT_EQ(AIPlayer::id, 4);
    EXPECT_EQ(Prefs::isFirstPlay, 0);
    forgetEverything();
    ASSERT_TRUE(Player::load());
    EXPECT_EQ(Player::boy.money, 9999) << "the boy's file record took the girl's money";
    EXPECT_EQ(Player::girl.money, 123456);
    EXPECT_FALSE(exists("opp_boy.bad.1"));
}

using LadderRunTest = RecordsTest;

TEST_F(LadderRunTest, MatchesAreSettledSavedAndResumed) {
    LadderRun::open(dir);
    auto setup = LadderRun::beginMatch(true);
    EXPECT_EQ(setup.opponentId, 0);
    EXPECT_EQ(setup.boardMoney, 100);
    EXPECT_EQ(setup.pushFactor, 1);
    EXPECT_EQ(Player::pansu, 29);

    // A win of 100 points at 100 per point: the opponent's 50 000 are only 10 000 short of enough.
    auto line = LadderRun::finishMatch({0, 100}, 0);
    // 100 points * 100 stake * push factor 1 = 10000, so 30000 becomes 40000 and 50000 becomes
    // 40000.
    EXPECT_EQ(line.moneyMoved, 10000);
    EXPECT_EQ(line.playerMoney, 40000);
    EXPECT_EQ(line.aiMoney, 40000);
    EXPECT_FALSE(line.opponentRuined);
    EXPECT_EQ(LadderRun::formatLine(line),
              "level=0 opponent=0 winner=0 score=100 moved=10000 player=40000 opponent_money=40000");

    // A win far beyond the bankroll ruins the opponent: the next one takes its place.
    line = LadderRun::finishMatch({0, 100000}, 1);
    EXPECT_TRUE(line.opponentRuined);
    EXPECT_EQ(line.moneyMoved, 40000);
    EXPECT_EQ(line.playerMoney, 80000);
    // This is already the new opponent's bankroll, 200 * 510, not what the ruined one has left.
    EXPECT_EQ(line.aiMoney, 102000);
    EXPECT_EQ(Player::clearLevel, 1);
    // Player::winner takes finishMatch()'s second argument, 1, although the match was won by 0; it
    // comes back as firstPlayer in the next run.
    EXPECT_EQ(Player::winner, 1);
    EXPECT_EQ(Player::everMeet, 0) << "the confirm has used the new-opponent mark";
    EXPECT_EQ(Player::takeMaxMoney, 40000);
    // The ranking keeps the 40 000 that moved, not the 10 000 000 the score was worth.
    EXPECT_EQ(readBytes("player_ranking"), "0,2,0,0,100000,40000");

    // A second run picks up where this one stopped.
    forgetEverything();
    LadderRun::open(dir);
    setup = LadderRun::beginMatch(true);
    EXPECT_EQ(setup.clearLevel, 1);
    EXPECT_EQ(setup.opponentId, 1);
    EXPECT_EQ(setup.aiMoney, 102000);
    EXPECT_EQ(setup.playerMoney, 80000);
    EXPECT_EQ(setup.firstPlayer, 1);
    EXPECT_EQ(setup.boardMoney, 200);
    EXPECT_EQ(Player::pansu, 28);
    EXPECT_EQ(Player::takeMaxMoney, 40000);

    // A loss of everything: the human is revived with 50 000 and the opponent keeps its old balance.
    line = LadderRun::finishMatch({1, 1000}, 0);
    EXPECT_TRUE(line.playerRevived);
    // 1000 points at 200 would be 200000, so the loss stops at the 80000 the human has.
    EXPECT_EQ(line.moneyMoved, 80000);
    EXPECT_EQ(line.playerMoney, 50000);
    EXPECT_EQ(line.aiMoney, 102000);
    EXPECT_EQ(Player::loseCount, 1);

    // A drawn match changes nothing, and its replay costs no play.
    line = LadderRun::finishMatch({-1, 0}, 0);
    EXPECT_EQ(line.playerMoney, 50000);
    LadderRun::beginMatch(false);
    EXPECT_EQ(Player::pansu, 28);
}

}  // namespace
