// A kill at any moment of a save leaves records that are all from one moment of the game: the
// ladder is played through the records' own driver in a child process that the save layer ends just
// before its k-th change to the disk, for every k; a new start must then find exactly the files of
// one of the moments an uninterrupted run passed through, so no money appears or vanishes.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "RecordsFixture.h"
#include "player/LadderRun.h"
#include "player/RecordFormat.h"

namespace {

using Snapshot = std::map<std::string, std::string>;  // record file -> its bytes

const char* const kRecordFiles[] = {"player", "opp_boy", "opp_girl", "game_setting", "player_ranking"};

class CrashTest : public RecordsTest {
  protected:
    // Hundreds of runs, each flushing its files: on a memory file system when there is one, where a
    // flush costs nothing. What is measured is the order of the steps, not the disk.
    void SetUp() override {
        RecordsTest::SetUp();
        char pattern[] = "/dev/shm/matgo-crash-XXXXXX";
        work = std::filesystem::is_directory("/dev/shm") && ::mkdtemp(pattern) ? std::string(pattern) : dir;
    }

    void TearDown() override {
        if (work != dir) std::filesystem::remove_all(work);
        RecordsTest::TearDown();
    }

    std::string work;

    Snapshot snapshotOf(const std::string& folder) const {
        Snapshot s;
        for (const char* name : kRecordFiles) {
            std::ifstream in(folder + "/" + name, std::ios::binary);
            if (in) s[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return s;
    }

    // The money of the character in play and of its opponent, read from the files alone.
    std::pair<int64_t, int64_t> moneyOf(const Snapshot& s) const {
        const auto p = RecordFormat::parsePlayer(xorWith(s.at("player"), Player::confuseKey));
        const auto o = RecordFormat::parseOpp(xorWith(s.at("opp_boy"), AIPlayer::confuseKey));
        if (!p.value || !o.value) return {-1, -1};
        return {p.value->useCharac != 0 ? p.value->girl.money : p.value->boy.money, o.value->money};
    }

    bool leftovers(const std::string& folder) const {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string n = e.path().filename();
            if (n.find(".tmp.") != std::string::npos || n == SaveCommit::kJournalName) return true;
        }
        return false;
    }
};

// A stretch of the ladder with every kind of save: instant payments during a match, wins and losses,
// a ruined opponent replaced by the next one, a ruined player revived.
std::vector<std::function<void()>> ladderScript() {
    return {
        [] { LadderRun::beginMatch(true); },
        [] { LadderRun::instantPayment(1, 3); },
        [] {
            LadderRun::finishMatch({0, 100}, 0);
        },
        [] { LadderRun::beginMatch(true); },
        [] {
            LadderRun::finishMatch({1, 50}, 0);
        },
        [] { LadderRun::beginMatch(true); },
        [] { LadderRun::instantPayment(0, 5); },
        [] {
            LadderRun::finishMatch({0, 100000}, 1);
        },  // the opponent is ruined
        [] { LadderRun::beginMatch(true); },
        [] {
            LadderRun::finishMatch({1, 100000}, 0);
        },  // the player is ruined and revived
    };
}

TEST_F(CrashTest, AKillAtEveryStepOfEverySaveLeavesTheRecordsOfOneMoment) {
    // The folder every run starts from: a first start has written all the records.
    const std::string base = work + "/base";
    ASSERT_FALSE(LadderRun::open(base));
    const auto script = ladderScript();

    // The uninterrupted run and the moments it passes through.
    const std::string ref = work + "/ref";
    std::filesystem::copy(base, ref);
    Startup::resetAllRecords();
    SaveCommit::setCrashAfterStepsForTests(std::nullopt);
    std::vector<Snapshot> moments{snapshotOf(ref)};
    ASSERT_FALSE(LadderRun::open(ref));
    for (const auto& step : script) {
        step();
        moments.push_back(snapshotOf(ref));
    }
    const long steps = SaveCommit::stepsTakenForTests();
    ASSERT_TRUE(SaveHealth::allSaved());
    ASSERT_GT(steps, 100) << "every settlement and payment goes through the save layer";
    ASSERT_NE(moneyOf(moments.front()), moneyOf(moments.back()));

    int consistent = 0;
    std::set<size_t> momentsSeen;
    for (long k = 0; k <= steps; ++k) {
        SCOPED_TRACE("killed before step " + std::to_string(k) + " of " + std::to_string(steps));
        const std::string run = work + "/k" + std::to_string(k);
        std::filesystem::copy(base, run);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Startup::resetAllRecords();
            SaveCommit::setCrashAfterStepsForTests(k);
            if (LadderRun::open(run)) ::_exit(1);
            for (const auto& step : script) step();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), k < steps ? SaveCommit::kCrashExitCode : 0);

        // The new start: an interrupted commit is finished or cleared before anything is read.
        ASSERT_EQ(SaveCommit::recover(run), std::nullopt);
        EXPECT_FALSE(leftovers(run));
        const Snapshot after = snapshotOf(run);
        size_t found = moments.size();
        for (size_t m = 0; m < moments.size(); ++m)
            if (moments[m] == after) found = m;
        if (found == moments.size()) {
            const auto [player, opponent] = moneyOf(after);
            ADD_FAILURE() << "the records match no moment of the game: player " << player << ", opponent "
                          << opponent;
        } else {
            ++consistent;
            momentsSeen.insert(found);
        }
        std::filesystem::remove_all(run);
    }
    EXPECT_EQ(consistent, steps + 1);
    // Every moment that changed a file was reached by some kill: none was skipped over.
    const std::set<Snapshot> distinct(moments.begin(), moments.end());
    std::set<Snapshot> reached;
    for (const size_t m : momentsSeen) reached.insert(moments[m]);
    EXPECT_EQ(reached, distinct);
    std::printf("kill points: %ld, consistent after a restart: %d, moments reached: %zu of %zu\n", steps + 1,
                consistent, reached.size(), distinct.size());
}

// The money adds up: a restart after a kill in the middle of a settlement sees the player's and the
// opponent's balances of the same moment, so their sum is that of before or after the match.
TEST_F(CrashTest, AKillInsideASettlementNeverMakesOrDestroysMoney) {
    const std::string base = work + "/base";
    ASSERT_FALSE(LadderRun::open(base));
    LadderRun::beginMatch(true);
    const int64_t sumBefore = Player::money + AIPlayer::money;  // 30 000 + 50 000
    Startup::resetAllRecords();

    // Count the steps of one settlement alone.
    const std::string ref = work + "/ref";
    std::filesystem::copy(base, ref);
    ASSERT_FALSE(LadderRun::open(ref));
    LadderRun::beginMatch(true);
    SaveCommit::setCrashAfterStepsForTests(std::nullopt);
    const auto line = LadderRun::finishMatch({0, 123}, 0);
    const long steps = SaveCommit::stepsTakenForTests();
    ASSERT_EQ(line.playerMoney + line.aiMoney, sumBefore);
    ASSERT_EQ(line.moneyMoved, 12300);

    for (long k = 0; k <= steps; ++k) {
        SCOPED_TRACE("killed before step " + std::to_string(k) + " of the settlement");
        const std::string run = work + "/s" + std::to_string(k);
        std::filesystem::copy(base, run);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Startup::resetAllRecords();
            if (LadderRun::open(run)) ::_exit(1);
            LadderRun::beginMatch(true);
            SaveCommit::setCrashAfterStepsForTests(k);
            LadderRun::finishMatch({0, 123}, 0);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));

        // The restart, as the game does it.
        Startup::resetAllRecords();
        ASSERT_FALSE(LadderRun::open(run));
        EXPECT_EQ(Player::money + AIPlayer::money, sumBefore);
        EXPECT_TRUE(Player::money == 30000 || Player::money == 30000 + 12300) << Player::money;
        std::filesystem::remove_all(run);
    }
}

}  // namespace
