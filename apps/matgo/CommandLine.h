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

// The game's command line.
struct CommandLine {
    std::string dataDir;
    float scale = 1.0f;
    bool headless = false;
    bool autoPlay = false;
    long seed = 0;
    int matches = 0;  // 0: no limit
    int speed = -1;   // -1: the saved setting
    std::string screenshot;
    float at = -1;
    float quitAfter = -1;
    std::string start;                  // a screen to open instead of the title, "" none
    std::vector<ScriptedInput> script;  // in the order given
    bool help = false;

    // Null with a message in `error` when the arguments are not understood.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
