/*
 * Damages the saved records, or the place they are saved to, and checks that the game carries on
 * without losing data. Bad contents must make the load fail, move the file aside under a ".bad.1"
 * name and leave defaults in memory. Failed writes must keep the previous file whole and be
 * remembered by SaveHealth. The records are static state shared by the tests, so values are set
 * before a load to show that the load really replaced them.
 */
#include <unistd.h>

#include "RecordsFixture.h"

namespace {

using BadFiles = RecordsTest;

// A valid player line with one field replaced.
std::string playerLineWith(int field, const std::string& value) {
    // All 35 fields of a line that loads, so a test can spoil one and keep the rest valid.
    std::vector<std::string> f = {"n", "m",   "-1", "1000000", "1",     "1", "1", "1", "1",
                                  "0", "444", "0",  "30000",   "0",     "0", "0", "0", "0",
                                  "0", "0",   "0",  "0",       "0",     "0", "0", "0", "1",
                                  "0", "0",   "0",  "30",      "10000", "0", "0", "0"};
    // Fields are counted from 1, so field 4 replaces f[3], the 1000000 rubies. The number must lie
    // between 1 and 35.
    f[field - 1] = value;
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
    return line;
}

TEST_F(BadFiles, PlayerFilesThatAreNotRecordsAreKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* what;
        std::string line;  // plain; scrambled before it is written
        bool scramble;
    };
    // Field 1 is replaced by the value it already has, which gives the unchanged line.
    const std::string good = playerLineWith(1, "n");
    // Many values lie just past a limit: 2147483648 is one more than an int holds, and
    // 9223372036854775808 one more than an int64_t. The cases with scramble off go to the disk as
    // they stand, so what the loader unscrambles is not text anyone wrote.
    const Case cases[] = {
        {"empty file", "", false},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"garbage", std::string("\x01\xff\x7f garbage \x00\x02", 15), false},
        {"too few fields", "a,b,1,2,3", true},
        {"letters in a number", playerLineWith(4, "12x"), true},
        {"rubies beyond int", playerLineWith(4, "2147483648"), true},
        {"money beyond int64", playerLineWith(13, "9223372036854775808"), true},
        {"no digits", playerLineWith(10, "-"), true},
        {"character out of range", playerLineWith(12, "2"), true},
        {"negative ladder position", playerLineWith(35, "-1"), true},
        {"extra field not a number", good + ",x", true},
        {"avatar below none", playerLineWith(3, "-2"), true},
        {"negative item count", playerLineWith(6, "-1"), true},
        {"negative best gain", playerLineWith(10, "-5"), true},
        {"first player neither side", playerLineWith(16, "2"), true},
        {"introduction state beyond shown", playerLineWith(17, "3"), true},
        {"ruin flag not a flag", playerLineWith(18, "2"), true},
        {"negative money before ruin", playerLineWith(19, "-1"), true},
        {"ladder pass out of range", playerLineWith(21, "1000001"), true},
        {"negative version", playerLineWith(27, "-1"), true},
        {"negative plays", playerLineWith(31, "-3"), true},
    };
    // The good line itself loads, so each failure below is the one change.
    writeBytes("player", xorWith(good, Player::confuseKey));
    ASSERT_TRUE(Player::load());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy kept for the previous case, so the check on player.bad.1 can only be
        // met by this one.
        std::filesystem::remove(path("player.bad.1"));
        log.clear();
        // Puts a known 0 into the settings file before the player file is spoiled. After the
        // failed load, the settings are reset and read again, and the 0 must come back from the
        // disk.
        Prefs::isFirstPlay = 0;
        ASSERT_TRUE(Prefs::saveGameSetting());
        const std::string bytes = c.scramble ? xorWith(c.line, Player::confuseKey) : c.line;
        writeBytes("player", bytes);
        // Neither the default nor a value from the file, so 1000000 afterwards shows that the
        // failed load set the defaults and did not just leave memory alone.
        Player::ruby = 5;

        EXPECT_FALSE(Player::load());
        EXPECT_EQ(readBytes("player.bad.1"), bytes) << "the unreadable file is kept as it was";
        EXPECT_FALSE(exists("player")) << "the bad file is moved, not copied";
        EXPECT_TRUE(logMentions("player.bad.1"));
        EXPECT_EQ(Player::ruby, 1000000);
        EXPECT_EQ(Player::money, 30000);
        // The other files are not touched.
        Prefs::resetDefaults();
        EXPECT_TRUE(Prefs::loadGameSetting());
        EXPECT_EQ(Prefs::isFirstPlay, 0);
    }
}

TEST_F(BadFiles, OpponentAndSettingsFilesThatAreNotRecords) {
    struct Case {
        const char* file;
        std::string line;
    };
    // An opponent line has exactly two fields and a settings line exactly five, so both too few
    // and too many are tried. "3,1e9" is refused because a number may hold only digits, not an
    // exponent.
    const Case cases[] = {
        {"opp_boy", "12"},
        {"opp_boy", "12,34,56"},
        {"opp_boy", "-1,5000"},
        {"opp_boy", "3,1e9"},
        {"game_setting", "1,     1,     1,     0"},
        {"game_setting", "1,     1,     one,     0,     1"},
        {"game_setting", "1,     1,     1,     0,     99999999999"},
        {"game_setting", "1,     1,     1,     3,     0"},  // no picture for a third background
        {"game_setting", "1,     1,     3,     0,     0"},
        {"game_setting", "2,     1,     1,     0,     0"},
        {"game_setting", "1,     -1,     1,     0,     0"},
        {"game_setting", "1,     1,     1,     0,     2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const bool opp = std::string(c.file) == "opp_boy";
        // Each kind of file has its own key; with the wrong one, the load would fail for a reason
        // other than the one under test.
        const std::string bytes = xorWith(c.line, opp ? AIPlayer::confuseKey : Prefs::confuseKey);
        writeBytes(c.file, bytes);
        AIPlayer::init(9, false);
        // Set away from its default, so the 1 expected below must come from the failed load.
        Prefs::sound = 0;
        EXPECT_FALSE(opp ? AIPlayer::load() : Prefs::loadGameSetting());
        EXPECT_EQ(readBytes(std::string(c.file) + ".bad.1"), bytes);
        // Several cases in a row spoil the same file, so the name has to be free again for the
        // next one.
        std::filesystem::remove(path(std::string(c.file) + ".bad.1"));
        if (opp) {
            EXPECT_EQ(AIPlayer::id, 0);
            EXPECT_EQ(AIPlayer::money, 50000);
        } else {
            EXPECT_EQ(Prefs::sound, 1);
            // Fresh defaults are written beside the kept file.
            EXPECT_EQ(unscrambled("game_setting", Prefs::confuseKey), "1,     1,     1,     0,     1");
        }
    }
}

TEST_F(BadFiles, AFailureHalfwayThroughASaveLeavesThePreviousFileWhole) {
    Player::name = "first";
    ASSERT_TRUE(Player::save());
    const std::string before = readBytes("player");

    Player::name = "second, much longer than the first so that the failure falls inside the new text";
    // The limits stop the write before the first byte, after one byte, in the middle, and past the
    // length of the old file. The new name is over 70 bytes longer than "first", so even the old
    // size plus 20 ends inside the new text.
    for (const size_t limit : {size_t{0}, size_t{1}, before.size() / 2, before.size() + 20}) {
        SCOPED_TRACE(limit);
        SaveCommit::setWriteLimitForTests(limit);
        EXPECT_FALSE(Player::save());
        EXPECT_EQ(readBytes("player"), before);
        EXPECT_FALSE(anyTempLeft()) << "no half-written file is left behind";
        EXPECT_TRUE(logMentions("previous files are kept"));
    }
    // The limit stays in force until it is lifted, and would make later saves fail too.
    SaveCommit::setWriteLimitForTests(std::nullopt);
    EXPECT_TRUE(Player::save());
    // Clears the name from memory, so the one checked below can only come from the file.
    Player::resetDefaults();
    ASSERT_TRUE(Player::load());
    // The comma separates fields in the file, so the one in the name comes back as its full-width
    // form.
    EXPECT_EQ(Player::name,
              "second， much longer than the first so that the failure falls inside the new text");
}

TEST_F(BadFiles, ASaveIntoAnUnwritableFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; see the next test";
    ASSERT_TRUE(Prefs::saveGameSetting());
    const std::string before = readBytes("game_setting");
    // Without the write bit, files in the folder can still be read, but none can be created,
    // renamed or removed there.
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Prefs::sound = 0;
    EXPECT_FALSE(Prefs::saveGameSetting());
    EXPECT_FALSE(Player::save());
    // Given back before the checks, so that the folder can be emptied again whatever they find.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_FALSE(exists("player"));
    EXPECT_EQ(readBytes("game_setting"), before);
    EXPECT_FALSE(SaveHealth::allSaved());
}

TEST_F(BadFiles, ADataFolderThatCannotExistMakesEverySaveFail) {
    // A file where a folder of the path should be: no permission bits involved, so this holds for
    // root as well. Then the same with the data folder itself replaced by a file after the start.
    writeBytes("blocked", "a file");
    // In the first round the parent of the data folder is a file, in the second the data folder
    // itself is.
    for (const std::string& data : {dir + "/blocked/data", dir + "/blocked"}) {
        SCOPED_TRACE(data);
        // Plays a fresh start: the records are cleared, then the path is set, and only then are
        // they loaded, since loading looks in that path.
        Startup::resetAllRecords();
        Prefs::setDataPath(data);
        Startup::loadRecords();
        EXPECT_FALSE(Prefs::saveGameSetting());
        EXPECT_FALSE(Prefs::savePlayerSetting());
        EXPECT_FALSE(Player::saveRankingInfo(0, 10, 1000));
        EXPECT_FALSE(SaveHealth::allSaved());
        EXPECT_NE(SaveHealth::firstFailure(), "");
        // The file in the way must not be deleted or replaced to make room for a folder.
        EXPECT_EQ(readBytes("blocked"), "a file");
        EXPECT_EQ(Player::money, 30000) << "the game still starts, with the defaults";
    }
}

TEST_F(BadFiles, DataFolderFollowsTheXdgRulesAndIsCreated) {
    const std::string home = dir + "/home";
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // calls below.
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";

    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    // An empty path means that the folder is chosen from the environment: XDG_DATA_HOME first and,
    // without it, .local/share under HOME.
    Prefs::setDataPath("");
    EXPECT_EQ(Prefs::getDataPath(), dir + "/xdg/matgo/");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/xdg/matgo"));

    ::unsetenv("XDG_DATA_HOME");
    // The path is worked out in this call, so it has to be made again after the environment has
    // changed.
    Prefs::setDataPath("");
    EXPECT_EQ(Prefs::getDataPath(), home + "/.local/share/matgo/");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/matgo"));

    // The --data-dir folder wins, with or without its trailing slash.
    Prefs::setDataPath(dir + "/given/deep");
    EXPECT_EQ(Prefs::getDataPath(), dir + "/given/deep/");
    EXPECT_TRUE(Player::save());
    EXPECT_TRUE(exists("given/deep/player"));

    // The environment belongs to the whole process, so the old values are put back for the tests
    // that follow.
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
