// Every program's command line, through the real programs: each bad case ends with a message and
// exit code 2 (1 for a folder it cannot use), never a hang, an abort or a run that ignores it; the
// answers to --help and --version; the job limit of the asset generator.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"

namespace {

using cli_test::runProgram;
namespace fs = std::filesystem;

// One run of a program and what it must answer. The tables below fill it by position, so the order
// of the fields matters.
struct Case {
    const char* program;
    std::vector<std::string> args;
    int exitCode;
    const char* stream;  // "out" or "err": where `says` must appear
    // Searched for as a substring, so a row may give only the telling part of a message; a
    // trailing "\n" in it also pins where the line ends.
    std::string says;
    // Defaulted so that rows which need no special environment can leave it out.
    std::vector<std::string> environment = {};
};

// Only builds the path; whoever uses it must see that the folder exists.
std::string work(const std::string& name) {
    return std::string(CLI_WORK) + "/" + name;
}

// A path under a regular file: no one, not even root, can make a folder there.
std::string unusableFolder() {
    // The folder must come first, because std::ofstream creates a file but not its parent
    // directories.
    fs::create_directories(CLI_WORK);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // path is returned. Calling this again just writes the same content.
    std::ofstream(work("plain-file")) << "x";
    return work("plain-file/data");
}

// Runs one case and compares exit code and text. Being a void function, it is left early by a
// failed ASSERT without ending the calling test, so the remaining rows of a table still run.
void check(const Case& c) {
    std::string line = c.program;
    for (const auto& a : c.args) line += " " + a;
    // Adds the full command line to each failure below, which is how a failing row is told from
    // its neighbours.
    SCOPED_TRACE(line);
    const cli_test::Ran r = runProgram(c.program, c.args, c.environment);
    ASSERT_FALSE(r.hung) << "did not end";
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Anything but "out" selects stderr.
    const std::string& text = std::string(c.stream) == "out" ? r.out : r.err;
    EXPECT_NE(text.find(c.says), std::string::npos) << "stdout: " << r.out << "\nstderr: " << r.err;
    // A failing run must keep stdout empty, so a script reading it never takes an error for
    // output. "terminate called" is what the C++ runtime prints on an uncaught exception; finding
    // it means the program aborted instead of reporting the problem.
    if (c.exitCode != 0) {
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, TheGameRefusesWhatItCannotDo) {
    const char* game = PROGRAM_MATGO;
    const std::string shot = work("never.png");
    // Two kinds of refusal are kept apart. "needs a value" is for an option that ends the line or
    // is followed by another option, as in "--seed --auto"; "wants" is for a value that was read
    // and refused, so "--seed -1" must count as a value despite its dash. The numbers sit outside
    // the limits or are no plain numbers: 3600.5 is just past 3600, nan fails every ordinary
    // comparison, and 99999999999999999999 does not fit in 64 bits, while the last row's
    // 9223372036854775807, the largest signed 64-bit value, must be accepted.
    const std::vector<Case> cases = {
        {game, {"--headless"}, 2, "err", "matgo: --headless needs --auto"},
        {game, {"--headless", "--auto"}, 2, "err", "--headless needs --matches K or --quit-after"},
        {game, {"--headless", "--auto", "--seed", "3"}, 2, "err", "--headless needs --matches K"},
        {game,
         {"--headless", "--start", "shop", "--matches", "1"},
         2,
         "err",
         "--headless --start needs --quit-after"},
        {game, {"--tap", "10,10@1e12"}, 2, "err", "--tap wants X,Y@SECONDS"},
        {game, {"--tap", "nan,10@1"}, 2, "err", "--tap wants"},
        {game, {"--tap", "--key", "back@1"}, 2, "err", "--tap needs a value"},
        {game, {"--screenshot", shot, "--at", "1e12"}, 2, "err", "--at wants seconds from 0 to 3600"},
        {game, {"--screenshot", shot, "--at", "3600.5"}, 2, "err", "--at wants seconds"},
        {game, {"--screenshot", shot, "--at", "nan"}, 2, "err", "--at wants seconds"},
        {game, {"--screenshot", shot, "--at", "-1"}, 2, "err", "--at wants seconds"},
        {game, {"--headless", "--auto", "--quit-after", "1e12"}, 2, "err", "--quit-after wants seconds"},
        {game, {"--headless", "--auto", "--quit-after", "inf"}, 2, "err", "--quit-after wants seconds"},
        {game, {"--headless", "--auto", "--quit-after", "0"}, 2, "err", "--quit-after wants seconds"},
        {game, {"--scale", "nan"}, 2, "err", "--scale wants a number from 0.2 to 4"},
        {game, {"--scale", "inf"}, 2, "err", "--scale wants"},
        {game, {"--scale", "0.1"}, 2, "err", "--scale wants"},
        {game, {"--scale", "4.5"}, 2, "err", "--scale wants"},
        {game, {"--scale", "1x"}, 2, "err", "--scale wants"},
        {game, {"--seed", "99999999999999999999"}, 2, "err", "--seed wants a whole number from 0 to"},
        {game, {"--seed", "-1"}, 2, "err", "--seed wants"},
        {game, {"--seed", "7.5"}, 2, "err", "--seed wants"},
        {game, {"--matches", "1000001"}, 2, "err", "--matches wants"},
        {game, {"--video-seconds", "0"}, 2, "err", "--video-seconds wants a whole number from 1 to 60"},
        {game, {"--video-seconds", "61"}, 2, "err", "--video-seconds wants"},
        {game, {"--video-seconds", "abc"}, 2, "err", "--video-seconds wants"},
        {game, {"--video-seconds"}, 2, "err", "--video-seconds needs a value"},
        {game,
         {"--data-dir", "--headless", "--auto", "--matches", "1"},
         2,
         "err",
         "--data-dir needs a value (DIR) before --headless"},
        {game, {"--seed", "--auto"}, 2, "err", "--seed needs a value (N) before --auto"},
        {game, {"--screenshot", "--at", "1"}, 2, "err", "--screenshot needs a value"},
        {game, {"--bogus"}, 2, "err", "unknown argument: --bogus"},
        {game, {"--help"}, 0, "out", "--headless"},
        {game, {"-h"}, 0, "out", "--video-seconds N"},
        {game, {"--version"}, 0, "out", std::string("matgo ") + MATGO_VERSION + "\n"},
        // The good forms of the same options start and end.
        {game,
         {"--headless", "--auto", "--quit-after", "0.5", "--seed", "9223372036854775807", "--video-seconds",
          "60", "--data-dir", work("game-data")},
         0,
         "out",
         "matches played: 0"},
    };
    for (const auto& c : cases) check(c);
}

// What sits in place of desktop_host.txt never holds up the start: the game draws its first frame
// and says why the file was left alone.
TEST(CommandLine, TheGameStartsWhateverSitsInPlaceOfItsHostSettings) {
    struct Special {
        const char* name;
        // Returns 0 on success, as the POSIX calls do. The lambdas below capture nothing, which is
        // what lets them convert to this plain function pointer.
        int (*make)(const char* path);
    };
    // Each entry defeats a plain read differently: opening a fifo for reading normally blocks
    // until a writer appears, and /dev/zero never reaches an end of file.
    const std::vector<Special> specials = {
        {"fifo", [](const char* path) { return ::mkfifo(path, 0600); }},
        {"symlink to /dev/zero", [](const char* path) { return ::symlink("/dev/zero", path); }},
    };
    for (const auto& special : specials) {
        SCOPED_TRACE(special.name);
        // Only the first letter of the name goes into the path, giving special-host-f and
        // special-host-s; another entry starting with either letter would share that folder.
        const std::string folder = work(std::string("special-host-") + special.name[0]);
        // Leftovers of an earlier run must go, since mkfifo and symlink both fail when the path
        // already exists. remove_all deletes the link itself, not its target.
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_EQ(special.make((folder + "/desktop_host.txt").c_str()), 0);
        const auto r = runProgram(PROGRAM_MATGO,
                                  {"--screenshot", folder + "/shot.png", "--at", "0", "--data-dir", folder});
        ASSERT_FALSE(r.hung) << "did not end";
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The picture is the proof that a frame was drawn; the exit code alone would not show it.
        EXPECT_TRUE(fs::is_regular_file(folder + "/shot.png"));
        EXPECT_NE(r.err.find("desktop_host.txt is not a regular file, ignored"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, TheSimulatorNamesItsCommandsAndItsFolderTrouble) {
    const char* sim = PROGRAM_MATGO_SIM;
    // The plain-file row relies on unusableFolder(), called while this table is built, to have
    // created that file. The two folder rows differ in where the path breaks: below a regular
    // file, or at the regular file itself. Both expect exit code 1, as the command line is well
    // formed and only the folder is at fault.
    const std::vector<Case> cases = {
        {sim, {"--help"}, 0, "out", "  ladder "},
        {sim, {"--version"}, 0, "out", std::string("matgo-sim ") + MATGO_VERSION + "\n"},
        {sim,
         {"ladder", "--data-dir", "--matches", "3"},
         2,
         "err",
         "matgo-sim ladder: --data-dir needs a value"},
        {sim, {"run", "--matches", "--threads", "2"}, 2, "err", "--matches"},
        {sim,
         {"ladder", "--data-dir", unusableFolder(), "--matches", "1"},
         1,
         "err",
         "matgo-sim ladder: cannot create the data folder '" + unusableFolder() + "/': Not a directory\n"},
        {sim,
         {"ladder", "--data-dir", work("plain-file"), "--matches", "1"},
         1,
         "err",
         "matgo-sim ladder: the data folder '" + work("plain-file") + "/' is not a folder\n"},
    };
    for (const auto& c : cases) check(c);
    // One line, under the simulator's own name.
    const auto r = runProgram(sim, {"ladder", "--data-dir", unusableFolder(), "--matches", "3"});
    // Counting newlines catches a second message, which the substring search in check would let
    // through.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The colon matters: "matgo-sim ladder:" does not contain "matgo:", so only a message under
    // the game's name fails here.
    EXPECT_EQ(r.err.find("matgo:"), std::string::npos) << r.err;
}

TEST(CommandLine, TheAssetGeneratorExplainsItselfAndNeverAborts) {
    const char* gen = PROGRAM_MATGO_ASSETS;
    const std::string out = work("assets-out");
    // The thread rows cover a word, zero and 99999999999, which is too large for 32 bits. The
    // filesystem rows use places where no folder can be made, /proc and a path under a regular
    // file, and expect a reported error with code 1. Of the job limit rows, the second sets
    // CMAKE_BUILD_PARALLEL_LEVEL to empty so that only the -j1 in MAKEFLAGS can supply the limit,
    // and the last gives the count by option instead.
    const std::vector<Case> cases = {
        {gen, {"--help"}, 0, "out", "usage: matgo-assets --tables DIR --out RES"},
        {gen, {"--version"}, 0, "out", std::string("matgo-assets ") + MATGO_VERSION + "\n"},
        {gen, {}, 2, "err", "--tables and --out are needed"},
        {gen, {"--threads", "abc"}, 2, "err", "--threads wants a whole number from 1 to 256"},
        {gen, {"--threads", "0"}, 2, "err", "--threads wants"},
        {gen, {"--threads", "99999999999"}, 2, "err", "--threads wants"},
        {gen, {"--tables", ASSET_TABLES, "--out"}, 2, "err", "--out needs a value"},
        {gen, {"--tables", ASSET_TABLES, "--out", "--only", "x"}, 2, "err", "--out needs a value"},
        {gen, {"--licence", "nameless"}, 2, "err", "--licence wants NAME=FILE"},
        {gen, {"--bogus"}, 2, "err", "unknown argument --bogus"},
        {gen,
         {"--tables", ASSET_TABLES, "--out", "/proc/res", "--only", "texts/"},
         1,
         "err",
         "matgo-assets: filesystem error"},
        {gen,
         {"--tables", ASSET_TABLES, "--out", unusableFolder(), "--only", "texts/"},
         1,
         "err",
         "matgo-assets: filesystem error"},
        // The build's job limit stands in for every core.
        {gen,
         {"--tables", ASSET_TABLES, "--out", out, "--only", "texts/strings.xml"},
         0,
         "out",
         ", 1 threads\n",
         {"CMAKE_BUILD_PARALLEL_LEVEL=1"}},
        {gen,
         {"--tables", ASSET_TABLES, "--out", out, "--only", "texts/strings.xml"},
         0,
         "out",
         ", 1 threads\n",
         {"CMAKE_BUILD_PARALLEL_LEVEL=", "MAKEFLAGS=-j1 --jobserver-auth=3,4"}},
        {gen,
         {"--tables", ASSET_TABLES, "--out", out, "--only", "texts/strings.xml", "--threads", "1"},
         0,
         "out",
         ", 1 threads\n"},
    };
    for (const auto& c : cases) check(c);
}

TEST(CommandLine, TheServerAndItsClientTellTheirVersion) {
    // The newline after the version makes the match exact at its end: a longer version string that
    // merely starts with MATGO_VERSION fails.
    check(
        {PROGRAM_MATGO_SERVER, {"--version"}, 0, "out", std::string("matgo-server ") + MATGO_VERSION + "\n"});
    check({PROGRAM_MATGO_NET, {"--version"}, 0, "out", std::string("matgo-net ") + MATGO_VERSION + "\n"});
    // The game version that get_app checks has an option of its own.
    check({PROGRAM_MATGO_NET, {"--app-version"}, 2, "err", "--app-version needs a value"});
}

TEST(CommandLine, TheExamplesAnswerHelpAndVersionAndRefuseTheRest) {
    // Each program is paired with the name it must use for itself in its usage, version and error
    // texts.
    const std::vector<std::pair<const char*, std::string>> examples = {
        {PROGRAM_EXAMPLE_ACTIONS, "example-actions"},     {PROGRAM_EXAMPLE_LABELS, "example-labels"},
        {PROGRAM_EXAMPLE_SCROLL, "example-scroll"},       {PROGRAM_EXAMPLE_SOUND, "example-sound"},
        {PROGRAM_EXAMPLE_TEXTFIELD, "example-textfield"}, {PROGRAM_EXAMPLE_TOUCH, "example-touch"},
        {PROGRAM_EXAMPLE_TOOLKIT, "example-toolkit"},
    };
    for (const auto& [program, name] : examples) {
        // Built anew for each example because the expected texts contain its name. In the last row
        // --help stands where the folder should be, and the missing value must win over printing
        // the help with code 0.
        const std::vector<Case> cases = {
            {program, {"--help"}, 0, "out", "usage: " + name},
            {program, {"--version"}, 0, "out", name + " " + MATGO_VERSION + "\n"},
            {program, {"--bogus"}, 2, "err", name + ": "},
            {program, {"--screenshot"}, 2, "err", "needs a value"},
            {program, {"--data-dir", "--help"}, 2, "err", "needs a value"},
        };
        for (const auto& c : cases) check(c);
    }
    // Each value goes through both time options, --seconds and --at, which must refuse it with the
    // same words. "-1" has to be read as a value here too, or the message would be about a missing
    // one.
    for (const char* bad : {"nan", "-1", "1e12", "abc"}) {
        check({PROGRAM_EXAMPLE_TOUCH, {"--headless", "--seconds", bad}, 2, "err", "not a time in seconds"});
        check({PROGRAM_EXAMPLE_TOUCH,
               {"--screenshot", work("never.png"), "--at", bad},
               2,
               "err",
               "not a time in seconds"});
    }
}

}  // namespace
