#pragma once
#include <optional>
#include <string>
#include <vector>

// One scripted input of an offscreen or headless run, at a time of the game's clock.
struct ScriptedInput {
    enum class Kind { Tap, Back };
    Kind kind = Kind::Tap;
    float x = 0, y = 0;  // a tap's point in the 480 x 800 layout, y upwards
    float at = 0;        // seconds of the game's clock
};

// The game's command line. Every option is a row of one table (CommandLine.cpp), which also makes
// the --help text, so a new option is one row. A bad value is a message and exit code 2; a value is
// never taken from the next option ("--data-dir --headless" lacks its value).
struct CommandLine {
    static constexpr double kMaxAt = 3600;           // --at: an hour of the game's clock
    static constexpr double kMaxQuitAfter = 604800;  // --quit-after: a week of the game's clock
    static constexpr int kMaxMatches = 1000000;

    std::string dataDir;
    float scale = 1.0f;
    bool headless = false;
    bool autoPlay = false;
    long seed = 0;    // 0: the time
    int matches = 0;  // 0: no limit
    int speed = -1;   // -1: the saved setting
    std::string screenshot;
    float at = -1;
    float quitAfter = -1;
    bool frameStats = false;            // draw offscreen and print the distribution of frame times
    std::string start;                  // a screen to open instead of the title, "" none
    std::vector<ScriptedInput> script;  // by time; inputs at one moment in the order given
    bool help = false;
    bool version = false;
    // The desktop host's own options, checked here and passed on as given (the host reads them).
    std::vector<std::string> hostArgs;

    // Null with a message in `error` when the arguments are not understood.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    static std::string usage();
};
