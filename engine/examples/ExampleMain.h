/*
 * The engine's parser takes the options it knows, and what it leaves over is handled here. Help
 * and version print and return 0 before the application starts. Otherwise the example's name
 * becomes the title and the result of runApplication becomes the exit code.
 */
#pragma once
// The command line of every example: the engine's own options, --help and --version; anything
// else is a message and exit code 2 (a mistyped option must not start a window that ignores it).

#include <cstdio>
#include <string>

#include "engine/Application.h"

namespace examples {

inline int runExample(engine::Application& app, int argc, char** argv, const char* name, const char* about) {
    std::string error;
    auto options = engine::parseAppOptions(argc, argv, &error);
    if (options) {
        // All leftovers are searched before one is rejected, so an unknown option followed by
        // --help still prints the help.
        for (const std::string& a : options->rest) {
            if (a == "--help" || a == "-h") {
                // The %*s prints an empty string padded to the name's length, which lines up the
                // second usage line under the first one's options.
                std::printf(
                    "usage: %s [--headless [--seconds S]] [--screenshot FILE [--at S]] [--seconds S]\n"
                    "       %*s [--data-dir DIR] [--res DIR]... [--version] [--help]\n\n%s\n\n"
                    "  --headless          no window and no sound: runs --seconds of game time (default 10)\n"
                    "  --seconds S         how long to run; a window runs until closed unless given\n"
                    "  --screenshot FILE   draw offscreen (no display needed), save FILE (PNG) at --at\n"
                    "  --at S              the game time of the screenshot (default 0)\n"
                    "  --data-dir DIR      the writable folder\n"
                    "  --res DIR           a resource folder (repeatable)\n"
                    "  --version           the version\n",
                    name, static_cast<int>(std::string(name).size()), "", about);
                return 0;
            }
            if (a == "--version") {
                std::printf("%s %s\n", name, EXAMPLE_VERSION);
                return 0;
            }
        }
        if (!options->rest.empty()) error = "unknown argument: " + options->rest.front();
    }
    // Parser errors and leftover arguments both end here. The dereference below relies on error
    // being filled whenever options is empty.
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\ntry: %s --help\n", name, error.c_str(), name);
        return 2;
    }
    options->title = name;
    return engine::runApplication(app, *options);
}

}  // namespace examples
