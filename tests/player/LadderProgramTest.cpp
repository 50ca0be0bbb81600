// `matgo-sim ladder` as a user runs it: killed at every rename of its saves, failing its saves,
// pointed at a folder it cannot use or that another copy holds.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "RecordsFixture.h"
#include "player/LadderRun.h"

namespace {

struct Outcome {
    bool exited = false;
    int code = -1;   // exit code when exited
    int signal = 0;  // the signal that ended it otherwise
    std::string out, err;
};

class LadderProgram : public RecordsTest {
  protected:
    // Runs argv[0] with the arguments, its output and errors caught in files of the test folder.
    Outcome run(const std::vector<std::string>& argv) { return finish(start(argv, "std"), "std"); }

    // The same in two halves, so that several programs can run at once; `tag` names the output files.
    pid_t start(const std::vector<std::string>& argv, const std::string& tag) {
        const std::string outPath = dir + "/" + tag + "out", errPath = dir + "/" + tag + "err";
        const pid_t child = ::fork();
        if (child == 0) {
            const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(120);
            // The leak checker cannot run under a tracer; everything else of the sanitizers stays on.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(121);
        }
        return child;
    }

    Outcome finish(pid_t child, const std::string& tag) {
        int status = 0;
        ::waitpid(child, &status, 0);
        Outcome r;
        r.exited = WIFEXITED(status);
        r.code = r.exited ? WEXITSTATUS(status) : -1;
        r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        r.out = readBytes(tag + "out");
        r.err = readBytes(tag + "err");
        return r;
    }

    int renamesIn(const std::string& traceName) const {
        const std::string trace = readBytes(traceName);
        int renames = 0;
        for (size_t at = 0; (at = trace.find("rename", at)) != std::string::npos; ++at) ++renames;
        return renames;
    }

    std::vector<std::string> ladder(const std::string& data, int matches, int seed) {
        return {
            MATGO_SIM,           "ladder", "--data-dir", data, "--matches", std::to_string(matches), "--seed",
            std::to_string(seed)};
    }

    // The same under strace, which does `action` at the when-th rename of the program.
    std::vector<std::string> traced(const std::string& action, const std::string& when,
                                    const std::vector<std::string>& command) {
        std::vector<std::string> a = {STRACE_PROGRAM,
                                      "-f",
                                      "-qq",
                                      "-o",
                                      "/dev/null",
                                      "-e",
                                      "trace=rename,renameat,renameat2",
                                      "-e",
                                      "inject=rename,renameat,renameat2:" + action + ":when=" + when};
        a.insert(a.end(), command.begin(), command.end());
        return a;
    }

    bool haveStrace() const { return std::string(STRACE_PROGRAM).find('/') != std::string::npos; }

    // The money of the character in play and its opponent after a new start on data (the start
    // finishes or clears what a killed run left).
    std::tuple<int64_t, int64_t, int> restartOn(const std::string& data) {
        Startup::resetAllRecords();
        if (LadderRun::open(data)) return {-1, -1, -1};
        return {Player::money, AIPlayer::money, AIPlayer::id};
    }
};

TEST_F(LadderProgram, KilledAtEveryRenameItRestartsWithTheMoneyOfOneMoment) {
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed (scripts/packages/build.txt)";
    // The uninterrupted run: three matches against the first opponent, money only moving between the
    // two (no ruin, no revival), and the number of renames it makes.
    const std::string ref = dir + "/ref";
    const std::string traceFile = dir + "/trace";
    const Outcome plain =
        run({STRACE_PROGRAM, "-f", "-qq", "-o", traceFile, "-e", "trace=rename,renameat,renameat2", MATGO_SIM,
             "ladder", "--data-dir", ref, "--matches", "3", "--seed", "5"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(plain.out.find("next_opponent"), std::string::npos);
    ASSERT_EQ(plain.out.find("revived"), std::string::npos);
    const int renames = renamesIn("trace");
    ASSERT_GE(renames, 10);
    const int64_t sum = 30000 + 50000;  // a fresh player and opponent 0

    std::set<int64_t> playerBalances;
    for (int n = 1; n <= renames; ++n) {
        SCOPED_TRACE("killed at rename " + std::to_string(n) + " of " + std::to_string(renames));
        const std::string data = dir + "/kill" + std::to_string(n);
        const Outcome killed = run(traced("signal=SIGKILL", std::to_string(n), ladder(data, 3, 5)));
        EXPECT_EQ(killed.signal, SIGKILL) << killed.err;
        const auto [player, opponent, id] = restartOn(data);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(player + opponent, sum) << "player " << player << ", opponent " << opponent;
        playerBalances.insert(player);
        std::filesystem::remove_all(data);
    }
    // The kills fell before, inside and after the settlements: several balances were seen.
    EXPECT_GE(playerBalances.size(), 3u);
    std::printf("matgo-sim ladder killed at each of its %d renames: the money added up to %lld every time\n",
                renames, static_cast<long long>(sum));
}

TEST_F(LadderProgram, TheGameKilledAtEveryRenameRestartsWithTheMoneyOfOneMoment) {
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed (scripts/packages/build.txt)";
    // One match of the game with automatic play, through its match screen and result screen (a push
    // included), and the renames it makes.
    const auto game = [](const std::string& data) {
        return std::vector<std::string>{MATGO_GAME, "--headless", "--auto",     "--matches", "1",
                                        "--seed",   "11",         "--data-dir", data};
    };
    const std::string traceFile = dir + "/trace";
    std::vector<std::string> plainRun = {
        STRACE_PROGRAM, "-f", "-qq", "-o", traceFile, "-e", "trace=rename,renameat,renameat2"};
    for (const auto& a : game(dir + "/ref")) plainRun.push_back(a);
    const Outcome plain = run(plainRun);
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_NE(plain.out.find("revivals=0 new_opponents=0"), std::string::npos) << plain.out;
    const int renames = renamesIn("trace");
    ASSERT_GE(renames, 5);

    // Four at a time: each run takes a while.
    std::set<int64_t> playerBalances;
    for (int first = 1; first <= renames; first += 4) {
        std::vector<std::pair<int, pid_t>> running;
        for (int n = first; n < first + 4 && n <= renames; ++n) {
            const std::string tag = "g" + std::to_string(n);
            running.push_back(
                {n, start(traced("signal=SIGKILL", std::to_string(n), game(dir + "/" + tag)), tag)});
        }
        for (const auto& [n, pid] : running) {
            SCOPED_TRACE("the game killed at rename " + std::to_string(n) + " of " + std::to_string(renames));
            const std::string tag = "g" + std::to_string(n);
            EXPECT_EQ(finish(pid, tag).signal, SIGKILL);
            const auto [player, opponent, id] = restartOn(dir + "/" + tag);
            EXPECT_EQ(id, 0);
            EXPECT_EQ(player + opponent, 30000 + 50000) << "player " << player << ", opponent " << opponent;
            playerBalances.insert(player);
        }
    }
    EXPECT_GE(playerBalances.size(), 2u);
    std::printf("the game killed at each of its %d renames: the money added up every time\n", renames);
}

TEST_F(LadderProgram, AFailedSaveEndsTheLadderWithAnError) {
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed (scripts/packages/build.txt)";
    // Every rename from the fifth on fails as on a read-only disk: the start's saves succeed, the
    // first settlement's do not.
    const std::string data = dir + "/data";
    const Outcome r = run(traced("error=EROFS", "5+", ladder(data, 5, 5)));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the progress could not be saved"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Read-only file system"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(" unsaved\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "the ladder stops at the failed save";
}

TEST_F(LadderProgram, AFolderItCannotUseIsRefused) {
    // A file where a folder of the path should be: no permission bits involved, so this holds for
    // root as well.
    writeBytes("blocked", "a file");
    const Outcome r = run(ladder(dir + "/blocked/data", 1, 5));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Not a directory"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(readBytes("blocked"), "a file");
}

TEST_F(LadderProgram, ASecondProgramOnTheSameFolderIsRefused) {  // the ladder and the game
    // This test process holds the folder, as a running game would.
    const std::string data = dir + "/data";
    Prefs::setDataPath(data);
    ASSERT_EQ(Startup::claimDataFolder(), std::nullopt);
    Startup::loadRecords();
    const std::string before = readBytes("data/player");

    const Outcome r = run(ladder(data, 2, 5));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("another copy of the game is already using the data folder"), std::string::npos)
        << r.err;
    EXPECT_EQ(readBytes("data/player"), before) << "the refused program changed the records";
    const Outcome game = run({MATGO_GAME, "--headless", "--auto", "--matches", "1", "--data-dir", data});
    EXPECT_EQ(game.code, 1);
    EXPECT_NE(game.err.find("another copy of the game is already using the data folder"), std::string::npos)
        << game.err;
    EXPECT_EQ(readBytes("data/player"), before) << "the refused game changed the records";

    // Once the folder is free again, the ladder runs there.
    Prefs::setDataPath(dir + "/elsewhere");
    ASSERT_EQ(Startup::claimDataFolder(), std::nullopt);
    EXPECT_EQ(run(ladder(data, 1, 5)).code, 0);
}

}  // namespace
