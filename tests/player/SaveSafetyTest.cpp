// The save layer's promises one by one: set-aside copies are all kept (up to a bound), saves never
// follow a link or leave their files readable by others, a damaged commit list stops nothing, and a
// failed save is reported once.
#include <sys/stat.h>
#include <unistd.h>

#include "RecordsFixture.h"
#include "player/SaveHealth.h"

namespace {

using SaveSafety = RecordsTest;

TEST_F(SaveSafety, ABadStartAfterABadStartKeepsBothCopies) {
    // The real record, then a start with the wrong key: the record cannot be read with it and is set
    // aside, and the fresh defaults are saved with the wrong key.
    Startup::loadRecords();
    Player::money = 4242424;
    ASSERT_TRUE(Prefs::savePlayerSetting());
    const std::string real = readBytes("player");
    ::setenv("MATGO_PLAYER_KEY", "not the key", 1);
    Startup::resetAllRecords();
    Startup::loadRecords();
    ::unsetenv("MATGO_PLAYER_KEY");
    const std::string wrongKey = readBytes("player");

    // The next start has the right key again: now the wrong-key file goes aside, beside the first.
    Startup::resetAllRecords();
    Startup::loadRecords();
    EXPECT_EQ(readBytes("player.bad.1"), real);
    EXPECT_EQ(readBytes("player.bad.2"), wrongKey);
    EXPECT_TRUE(logMentions("kept as '" + path("player.bad.1") + "'"));
    EXPECT_TRUE(logMentions("kept as '" + path("player.bad.2") + "'"));
    // The player can have the record back: it is whole.
    std::filesystem::rename(path("player.bad.1"), path("player"));
    Startup::resetAllRecords();
    Startup::loadRecords();
    EXPECT_EQ(Player::money, 4242424);
}

TEST_F(SaveSafety, OnlyTheNewestCopiesAreKept) {
    for (int start = 1; start <= SaveFile::kKeptBadCopies + 3; ++start) {
        writeBytes("opp_boy", "bad " + std::to_string(start));
        Startup::resetAllRecords();
        Startup::loadRecords();
    }
    std::vector<std::string> copies;
    for (const auto& n : folderNames())
        if (n.rfind("opp_boy.bad.", 0) == 0) copies.push_back(n);
    ASSERT_EQ(copies.size(), static_cast<size_t>(SaveFile::kKeptBadCopies));
    // The oldest went first; the newest holds what was put there last.
    EXPECT_FALSE(exists("opp_boy.bad.3"));
    EXPECT_EQ(readBytes("opp_boy.bad.4"), "bad 4");
    EXPECT_EQ(readBytes("opp_boy.bad.8"), "bad 8");
}

TEST_F(SaveSafety, SavesNeverFollowALinkAndKeepTheRecordsPrivate) {
    // A link where the old fixed temporary name was, pointing at a file of someone else.
    writeBytes("victim", "not yours");
    std::filesystem::create_symlink(path("victim"), path("player.tmp"));
    std::filesystem::create_symlink(path("victim"), path("records.commit.tmp"));
    Startup::loadRecords();
    ASSERT_TRUE(Prefs::savePlayerSetting());
    EXPECT_EQ(readBytes("victim"), "not yours");
    for (const char* f : {"player", "opp_boy", "game_setting", "lock"}) {
        SCOPED_TRACE(f);
        struct stat st {};
        ASSERT_EQ(::lstat(path(f).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(anyTempLeft());

    // A new data folder, and the folders made above it, are the owner's alone.
    Prefs::setDataPath(dir + "/new/deeper");
    ASSERT_TRUE(Player::save());
    for (const char* f : {"new", "new/deeper"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path(f).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
    }
}

// A commit list as the save layer writes it, with its checksum (FNV-1a of everything before "end").
std::string commitList(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string body = "matgo records commit\n";
    for (const auto& [temp, target] : entries) body += temp + "\t" + target + "\n";
    uint32_t h = 2166136261u;
    for (const unsigned char c : body) h = (h ^ c) * 16777619u;
    char end[32];
    std::snprintf(end, sizeof end, "end %zu %08x\n", entries.size(), h);
    return body + end;
}

TEST_F(SaveSafety, ADamagedCommitListIsSetAsideAndTheRecordsStillLoad) {
    Startup::loadRecords();
    Player::money = 31337;
    ASSERT_TRUE(Prefs::savePlayerSetting());
    // A wrong checksum, noise, nothing, and whole lists whose names would reach outside the folder
    // or are not temporary files of ours: none of them may move a file.
    writeBytes("victim", "stays");
    writeBytes("player.tmp.1-1-a", "new");
    for (const std::string& list :
         {std::string("matgo records commit\nplayer.tmp.1-1-0\tplayer\nend 1 00000000\n"),
          std::string("garbage\x01\x02", 9), std::string(""),
          commitList({{"player.tmp.1-1-a", "../escaped"}}),
          commitList({{"player.tmp.1-1-a", "/tmp/escaped"}}), commitList({{"victim", "player"}}),
          commitList({{"../player.tmp.1-1-a", "player"}})}) {
        SCOPED_TRACE(list);
        writeBytes(SaveCommit::kJournalName, list);
        Startup::resetAllRecords();
        Startup::loadRecords();
        EXPECT_EQ(Player::money, 31337);
        EXPECT_EQ(readBytes("victim"), "stays");
        EXPECT_FALSE(std::filesystem::exists(dir + "/../escaped"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/escaped"));
        EXPECT_FALSE(exists(SaveCommit::kJournalName));
        EXPECT_TRUE(logMentions("damaged commit list"));
        for (const auto& n : folderNames())
            if (n.rfind("records.commit.bad.", 0) == 0) std::filesystem::remove(path(n));
    }
}

TEST_F(SaveSafety, AnInterruptedCommitIsFinishedByTheNextStart) {
    // What a kill right after the commit point leaves: the list and the new files beside the old ones.
    Startup::loadRecords();
    const std::string oldPlayer = readBytes("player");
    Player::money = 77777;
    AIPlayer::money = 2223;
    const std::string newPlayer = xorWith(
        RecordFormat::formatPlayer((Player::updateInfo(false), Records::state.player), Prefs::version),
        Player::confuseKey);
    const std::string newOpp = xorWith("0,2223", AIPlayer::confuseKey);
    writeBytes("player.tmp.99-1-abc", newPlayer);
    writeBytes("opp_boy.tmp.99-2-abc", newOpp);
    writeBytes("game_setting.tmp.98-1-abc", "left by a commit that never happened");
    writeBytes(SaveCommit::kJournalName,
               commitList({{"player.tmp.99-1-abc", "player"}, {"opp_boy.tmp.99-2-abc", "opp_boy"}}));
    ASSERT_EQ(readBytes("player"), oldPlayer);

    Startup::resetAllRecords();
    Startup::loadRecords();
    EXPECT_EQ(Player::money, 77777);
    EXPECT_EQ(AIPlayer::money, 2223);
    EXPECT_FALSE(exists(SaveCommit::kJournalName));
    EXPECT_FALSE(anyTempLeft()) << "the temporary file of the commit that never happened is cleared";
    EXPECT_TRUE(logMentions("finished a save that was interrupted"));
}

TEST_F(SaveSafety, AFailedSaveIsReportedOnceWithItsReason) {
    EXPECT_TRUE(SaveHealth::allSaved());
    EXPECT_EQ(SaveHealth::takeNotice(), std::nullopt);
    SaveCommit::setWriteLimitForTests(0);
    EXPECT_FALSE(Prefs::savePlayerSetting());
    SaveCommit::setWriteLimitForTests(std::nullopt);
    EXPECT_FALSE(SaveHealth::allSaved());
    const auto notice = SaveHealth::takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("No space left on device"), std::string::npos) << *notice;
    EXPECT_EQ(SaveHealth::takeNotice(), std::nullopt) << "the player is told once";
    EXPECT_TRUE(Prefs::savePlayerSetting());
    EXPECT_FALSE(SaveHealth::allSaved()) << "a later success does not hide the failure";
    Startup::resetAllRecords();
    EXPECT_TRUE(SaveHealth::allSaved());
}

}  // namespace
