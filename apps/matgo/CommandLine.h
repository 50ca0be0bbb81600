#pragma once
#include <optional>
#include <string>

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
    bool help = false;

    // Null with a message in `error` when the arguments are not understood.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
