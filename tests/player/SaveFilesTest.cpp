/*
 * Pins down the exact text of the saved files and checks that what is saved can be loaded back. A
 * typical test sets static fields, saves, compares the unscrambled bytes with a literal line, then
 * resets memory to defaults before loading, so that the values can only come from the file.
 * Player, opponent and settings files are scrambled with their class's confuseKey, while the
 * ranking file is plain. Player::useCharac decides which character's record and opponent file take
 * part.
 */
#include "RecordsFixture.h"
#include "player/RecordFormat.h"
#include "player/RecordText.h"

namespace {

using SaveFiles = RecordsTest;

// A record whose every field differs from its default and from its neighbours, so a swapped or
// dropped field shows.
void fillEveryPlayerField() {
    Player::name = "lee";
    Player::message = "hi there";
    Player::avatarID = 3;
    Player::ruby = -4;
    Player::takeAllCnt = 5;
    Player::takeKwangCnt = 6;
    Player::takePiCnt = 7;
    Player::doubleBoardMoney = 8;
    Player::invalidRound = 9;
    // Past the 32-bit range, so a field narrowed to int on the way would show.
    Player::takeMaxMoney = 10000000000;
    Player::canUseGirl = 333;
    Player::useCharac = 1;
    Player::boy = {13, 14, 15, 1, 2, 9000000000, 1};
    Player::girl = {0, 21, 22, 0, 1, 26000000000, 1};
    Player::money = 20000000000;  // the girl is in play: her record takes this on save
    Player::gameMode = 21;
    Player::passedCnt = 22;
    Player::winner = 0;
    Player::everMeet = 1;
    Player::review = 28;
    Player::package1 = 29;
    Player::package2 = 30;
    Player::pansu = 31;
    Player::logintime = 20261223;
    Player::package3 = 33;
    Player::package4 = 34;
    Player::clearLevel = 35;
}

// Twelve general fields come first, then seven for the boy and seven for the girl, and nine more
// make 35. The sixth and seventh members of a character's record are written in swapped order, so
// the boy's 9000000000 comes after his 1. Field 27 is the version, which the filler does not set.
const char* const kEveryFieldLine =
    "lee,hi there,3,-4,5,6,7,8,9,10000000000,333,1,"
    "13,14,15,1,2,1,9000000000,"
    "20000000000,21,22,0,1,1,26000000000,"
    "1,28,29,30,31,20261223,33,34,35";

TEST_F(SaveFiles, PlayerFileHoldsTheThirtyFiveFieldsInOrder) {
    fillEveryPlayerField();
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(unscrambled("player", Player::confuseKey), kEveryFieldLine);
    EXPECT_EQ(readBytes("player").find("lee"), std::string::npos) << "the file is scrambled on disk";
}

TEST_F(SaveFiles, EveryPlayerFieldSurvivesASaveAndALoad) {
    fillEveryPlayerField();
    ASSERT_TRUE(Player::save());
    // Copied after the save, which has put the live money into the girl's record; before it her
    // money was still 0.
    const CharacRecord boy = Player::boy, girl = Player::girl;
    Player::resetDefaults();
    ASSERT_TRUE(Player::load());

    EXPECT_EQ(Player::name, "lee");
    EXPECT_EQ(Player::message, "hi there");
    EXPECT_EQ(Player::avatarID, 3);
    EXPECT_EQ(Player::ruby, -4);
    EXPECT_EQ(Player::takeAllCnt, 5);
    EXPECT_EQ(Player::takeKwangCnt, 6);
    EXPECT_EQ(Player::takePiCnt, 7);
    EXPECT_EQ(Player::doubleBoardMoney, 8);
    EXPECT_EQ(Player::invalidRound, 9);
    EXPECT_EQ(Player::takeMaxMoney, 10000000000);
    EXPECT_EQ(Player::canUseGirl, 333);
    EXPECT_EQ(Player::useCharac, 1);
    EXPECT_EQ(Player::boy, boy);
    EXPECT_EQ(Player::girl, girl);
    EXPECT_EQ(Player::version, Prefs::version);
    EXPECT_EQ(Player::review, 28);
    EXPECT_EQ(Player::package1, 29);
    EXPECT_EQ(Player::package2, 30);
    EXPECT_EQ(Player::pansu, 31);
    EXPECT_EQ(Player::logintime, 20261223);
    EXPECT_EQ(Player::package3, 33);
    EXPECT_EQ(Player::package4, 34);
    EXPECT_EQ(Player::clearLevel, 35);
    // The character in play and its stake are set from the record.
    EXPECT_EQ(Player::money, 20000000000);
    EXPECT_EQ(Player::passedCnt, 22);
    EXPECT_EQ(Player::everMeet, 1);
    // clearLevel is 35, but gameMode is 21 rather than 0, so the endless stake applies and not the
    // ladder's.
    EXPECT_EQ(Player::boardMoney, 100000000);
}

TEST_F(SaveFiles, ExtraIntegersAreReadButNotWrittenBack) {
    ASSERT_TRUE(Player::save());
    // The whole line is unscrambled and scrambled again, so the added items get the key bytes of
    // their positions. They become fields 36 and 37, past the 35 known ones.
    writeBytes("player", xorWith(unscrambled("player", Player::confuseKey) + ",7,-8", Player::confuseKey));
    ASSERT_TRUE(Player::load());
    EXPECT_EQ(Player::oddItems, (std::vector<int>{7, -8}));
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(RecordText::split(unscrambled("player", Player::confuseKey)).size(), 35u);
}

TEST_F(SaveFiles, AnyTextSurvivesWithCommasTurnedFullWidth) {
    struct Case {
        const char *text, *loaded;
    };
    const Case cases[] = {
        {"", ""},
        {"  several words  with\tspaces ", "  several words  with\tspaces "},
        {"맞고 한판 하실래요?", "맞고 한판 하실래요?"},
        {"🎴🀄 go!", "🎴🀄 go!"},
        {"a,b,,c", "a，b，，c"},
        {",", "，"},
    };
    for (const auto& c : cases) {
        Player::resetDefaults();
        Player::name = c.text;
        Player::message = std::string(c.text) + "|" + c.text;
        // This is the fourth field; a comma left in either text would shift it.
        Player::ruby = 77;
        ASSERT_TRUE(Player::save());
        Player::resetDefaults();
        ASSERT_TRUE(Player::load()) << c.text;
        EXPECT_EQ(Player::name, c.loaded);
        EXPECT_EQ(Player::message, std::string(c.loaded) + "|" + c.loaded);
        EXPECT_EQ(Player::ruby, 77) << "a field after the texts moved: " << c.text;
    }
}

TEST_F(SaveFiles, OpponentFileOfEachCharacter) {
    Player::useCharac = 1;
    AIPlayer::init(42, false);
    AIPlayer::money = 419760000000;
    ASSERT_TRUE(AIPlayer::save());
    // Only the id and the money are written. The load takes the level from the id, so both come
    // back as 42.
    EXPECT_EQ(unscrambled("opp_girl", AIPlayer::confuseKey), "42,419760000000");
    EXPECT_FALSE(exists("opp_boy")) << "the boy's opponent is not touched while the girl plays";

    AIPlayer::resetDefaults();
    ASSERT_TRUE(AIPlayer::load());
    EXPECT_EQ(AIPlayer::id, 42);
    EXPECT_EQ(AIPlayer::aiLevel, 42);
    EXPECT_EQ(AIPlayer::money, 419760000000);

    // The boy has no file yet: he meets opponent 0.
    Player::useCharac = 0;
    // With no file the load returns false yet still sets up an opponent, so false does not mean
    // unchanged state.
    EXPECT_FALSE(AIPlayer::load());
    EXPECT_EQ(AIPlayer::id, 0);
    EXPECT_EQ(AIPlayer::money, 50000);

    // Before a character is chosen neither file is read or written.
    Player::useCharac = -1;
    EXPECT_FALSE(AIPlayer::save());
    EXPECT_FALSE(AIPlayer::load());
    EXPECT_FALSE(exists("opp_boy"));
}

TEST_F(SaveFiles, SettingsFileHasFiveSpacesAfterEachComma) {
    Prefs::vibration = 0;
    Prefs::sound = 1;
    Prefs::speed = 2;
    Prefs::background = 1;
    Prefs::isFirstPlay = 0;
    ASSERT_TRUE(Prefs::saveGameSetting());
    EXPECT_EQ(unscrambled("game_setting", Prefs::confuseKey), "0,     1,     2,     1,     0");
    Prefs::resetDefaults();
    ASSERT_TRUE(Prefs::loadGameSetting());
    EXPECT_EQ((RecordFormat::SettingFields{Prefs::vibration, Prefs::sound, Prefs::speed, Prefs::background,
                                           Prefs::isFirstPlay}),
              (RecordFormat::SettingFields{0, 1, 2, 1, 0}));
}

TEST_F(SaveFiles, MissingSettingsAreWrittenWithTheDefaults) {
    // False says that no file was found, though the call has by then written one. The final 1 in
    // it is the first-run mark.
    EXPECT_FALSE(Prefs::loadGameSetting());
    EXPECT_EQ(unscrambled("game_setting", Prefs::confuseKey), "1,     1,     1,     0,     1");
}

TEST_F(SaveFiles, RankingFileIsPlainText) {
    Player::clearLevel = 7;
    Player::winCount = 12;
    Player::loseCount = 5;
    Player::boardMoney = 100000000;
    // The money is what moved, which the settlement worked out (a loser who cannot pay in full pays
    // what it has), never the score times the stake again.
    ASSERT_TRUE(Player::saveRankingInfo(1, 300000000000, 9223372036854775807));
    EXPECT_EQ(readBytes("player_ranking"), "7,12,5,1,300000000000,9223372036854775807");
    // 12 * 5000 would be 60000, so 49300 shows that the amount is passed through. The file holds
    // just the latest result: the line is replaced, not appended to.
    Player::boardMoney = 5000;
    ASSERT_TRUE(Player::saveRankingInfo(0, 12, 49300));
    EXPECT_EQ(readBytes("player_ranking"), "7,12,5,0,12,49300");
}

TEST_F(SaveFiles, KeysComeFromTheEnvironmentWhenSet) {
    ::setenv("MATGO_PLAYER_KEY", "another key", 1);
    // The key is read from the environment here and kept, so the variable can be unset at once.
    Player::resetDefaults();
    ::unsetenv("MATGO_PLAYER_KEY");
    EXPECT_EQ(Player::confuseKey, "another key");
    Player::ruby = 5;
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(RecordText::split(unscrambled("player", "another key"))[3], "5");
    for (const auto& m : log) EXPECT_EQ(m.find("another key"), std::string::npos) << "a key reached the log";

    // A file scrambled with another key is not a record for the default key.
    Player::resetDefaults();
    // A wrong key is handled like a damaged file: the load returns false and the file is moved
    // aside, not lost.
    EXPECT_FALSE(Player::load());
    EXPECT_TRUE(exists("player.bad.1"));
}

}  // namespace
