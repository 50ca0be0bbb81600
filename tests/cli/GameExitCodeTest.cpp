// The game's exit code tells a script whether a run went well: a headless run that missed a
// resource or could not save fails, and a game asked for a window where there is no display says so
// at once instead of running invisibly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"

namespace {

using cli_test::runProgram;
namespace fs = std::filesystem;

std::string work(const std::string& name) {
    return std::string(CLI_WORK) + "/exit-codes/" + name;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int exitCode;
    std::string saysOnErr;  // empty: stderr must not mention a failure
};

TEST(GameExitCode, TellsWhetherTheRunWentWell) {
    // A folder of its own: the window tests of this program run beside it and keep theirs.
    const auto runs = [](const std::string& name) { return work("runs/" + name); };
    fs::remove_all(runs(""));
    fs::create_directories(runs(""));
    std::ofstream(runs("plain-file")) << "x";
    // putenv with a bare name removes the variable: a session with no display at all.
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const std::vector<Case> cases = {
        {"a clean headless run",
         {"--headless", "--auto", "--matches", "1", "--seed", "5", "--data-dir", runs("good")},
         {},
         0,
         ""},
        {"a headless run whose records cannot be saved",
         {"--headless", "--auto", "--matches", "1", "--seed", "5", "--data-dir", runs("plain-file/data")},
         {},
         1,
         "matgo: the records were not saved: "},
        {"a window without a display", {"--data-dir", runs("window")}, noDisplay, 2, "matgo: no display"},
        {"a window without a display, scaled",
         {"--scale", "2", "--data-dir", runs("window")},
         noDisplay,
         2,
         "--headless plays without one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cli_test::Ran r = runProgram(PROGRAM_MATGO, c.args, c.environment);
        ASSERT_FALSE(r.hung) << "did not end";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.saysOnErr.empty()) {
            EXPECT_EQ(r.err.find("matgo: "), std::string::npos) << r.err;
            EXPECT_NE(r.out.find("missing resources: 0\n"), std::string::npos) << r.out;
        } else {
            EXPECT_NE(r.err.find(c.saysOnErr), std::string::npos) << r.err;
        }
    }
}

// ALSA asked for a card that does not exist fails the same way on every machine, sound card or
// not: the libraries' own complaints stay out of sight and the player reads one line.
TEST(GameExitCode, AWindowWithoutSoundSaysSoInOneLine) {
#ifndef RUN_WITH_DISPLAY
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to open a window on";
#else
    fs::create_directories(work(""));
    const cli_test::Ran r = runProgram(
        RUN_WITH_DISPLAY, {PROGRAM_MATGO, "--quit-after", "1", "--data-dir", work("silent")},
        {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:97,0", "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_FALSE(r.hung) << "did not end";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no sound ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the game plays silently"), std::string::npos) << r.err;
#endif
}

// The size the player leaves the window at is the size it opens at next time; the first start on a
// 1366 x 768 screen opens a window that fits it.
TEST(GameWindow, OpensAtTheSizeItWasLeftAt) {
#ifndef RUN_WITH_DISPLAY
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to open a window on";
#else
    const std::string data = work("window-size");
    fs::remove_all(data);
    const auto run = [&] {
        return runProgram(
            RUN_WITH_DISPLAY,
            {"--screen", "1366x768x24", PROGRAM_MATGO, "--quit-after", "0.5", "--data-dir", data},
            {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0"});
    };
    const auto sizeFile = [&] {
        std::ifstream f(data + "/window.txt");
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    cli_test::Ran r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(sizeFile().c_str(), "%d %d", &w, &h), 2) << sizeFile();
    EXPECT_LE(h, 768 - 40) << "the title bar must stay on the screen";
    EXPECT_GE(h, 600);
    EXPECT_NEAR(double(w) / h, 480.0 / 800, 0.01);
    std::ofstream(data + "/window.txt") << "300 500\n";
    r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(sizeFile(), "300 500\n");
    // Nonsense in its place is ignored, said once, and replaced by a fitting size.
    std::ofstream(data + "/window.txt") << "99999 2\n";
    r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window size: "), std::string::npos) << r.err;
    EXPECT_EQ(std::sscanf(sizeFile().c_str(), "%d %d", &w, &h), 2) << sizeFile();
    EXPECT_GE(h, 600);
#endif
}

}  // namespace
