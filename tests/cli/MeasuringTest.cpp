// The measuring lines of the game's run summary, through the real program: the frame-time
// distribution of --frame-stats as the last line, the steps of a headless run (one per 1/60 s of
// the game's clock), and the image decodes (each image file decoded once however many popups and
// effects show it).

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"

namespace {

using cli_test::runProgram;

// Runs the real game program in short unattended runs and reads its printed summary back with
// regular expressions. A test first rules out a hang, then checks the exit code, and only then
// reads stdout, because a killed run leaves partial output and exit code -1. This helper empties
// and recreates a directory under CLI_WORK, so that files from an earlier run can't influence the
// next. Each caller needs its own name, or tests running side by side would delete each other's
// data.
std::string folder(const std::string& name) {
    const std::string dir = std::string(CLI_WORK) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(Measuring, FrameStatsRefuseRunsThatCannotEndOrDrawNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--frame-stats"}, "--frame-stats needs --matches K or --quit-after SECONDS"},
        {{"--frame-stats", "--headless", "--auto", "--matches", "1"},
         "--headless draws nothing; --frame-stats"},
    };
    // A refusal is exit code 2 with the reason on stderr and nothing on stdout. Only a part of the
    // message is looked for, so text around it may change.
    for (const auto& c : cases) {
        const auto r = runProgram(PROGRAM_MATGO, c.args);
        ASSERT_FALSE(r.hung);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Measuring, FrameStatsEndWithTheDistributionOfEveryDrawnFrame) {
    const auto r = runProgram(PROGRAM_MATGO, {"--auto", "--seed", "7", "--quit-after", "3", "--frame-stats",
                                              "--data-dir", folder("frame-stats")});
    ASSERT_FALSE(r.hung);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch m;
    // The newline followed by $ ties the match to the end of stdout, so anything printed after
    // this line fails the test.
    const std::regex last(R"(frames: n=(\d+) p50=([0-9.]+) p90=([0-9.]+) p99=([0-9.]+) ms\n$)");
    ASSERT_TRUE(std::regex_search(r.out, m, last)) << r.out;
    EXPECT_EQ(std::stoi(m[1]), 180) << "three seconds of the game's clock at 60 frames a second";
    const double p50 = std::stod(m[2]), p90 = std::stod(m[3]), p99 = std::stod(m[4]);
    EXPECT_GT(p50, 0);
    EXPECT_LE(p50, p90);
    EXPECT_LE(p90, p99);
}

TEST(Measuring, HeadlessMatchesCountTheirStepsAndDecodeEveryImageOnce) {
    const auto r = runProgram(PROGRAM_MATGO, {"--headless", "--auto", "--seed", "7", "--matches", "3",
                                              "--data-dir", folder("headless-steps")});
    ASSERT_FALSE(r.hung);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch clock, steps, images;
    // The match results point into r.out, not into the pattern, so a temporary regex is fine here
    // while r must stay alive.
    ASSERT_TRUE(std::regex_search(r.out, clock, std::regex(R"(game clock: ([0-9.]+) s\n)"))) << r.out;
    ASSERT_TRUE(std::regex_search(r.out, steps, std::regex(R"(steps: n=(\d+) mean_us=([0-9.]+)\n)")))
        << r.out;
    ASSERT_TRUE(std::regex_search(r.out, images, std::regex(R"(images: decoded=(\d+) files=(\d+)\n)")))
        << r.out;
    // The tolerance of 6 steps is 0.1 s of game clock: 100 s would accept 5994 to 6006 steps.
    EXPECT_NEAR(std::stod(steps[1]), std::stod(clock[1]) * 60, 6) << "one step each 1/60 s of the clock";
    EXPECT_GT(std::stod(steps[2]), 0);
    // This lower bound keeps the next check from passing on an empty count, such as 0 equal to 0.
    EXPECT_GT(std::stoi(images[2]), 20) << "the match screen, its dialogs and effects";
    EXPECT_EQ(images[1], images[2]) << "an image decoded more than once";
    EXPECT_EQ(r.out.find("frames:"), std::string::npos) << "frame times only when asked for";
}

}  // namespace
