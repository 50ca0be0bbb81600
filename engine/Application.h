#pragma once
// The application: start-up, the run loop and the lifecycle.
//
// A program derives from Application and calls runApplication from main(), naming itself (the
// window's title). Command line:
//   --headless          null backend, no window, no sound device; runs --seconds of game time
//   --seconds S         how long to run: headless default 10; a window runs until closed unless given
//   --screenshot FILE   offscreen renderer: runs --at seconds of game time, saves FILE (PNG), ends
//   --at S              when the screenshot is taken (default 0: after the first step)
//   --data-dir DIR      the writable folder (else the working folder: where a program keeps its
//                       files is the program's choice, not the engine's)
//   --res DIR           a resource root (repeatable; default: <executable>/../res, then ./res)
// Without --headless or --screenshot a window opens (hardware renderer when available) and the
// director steps at real time, one step per animation interval.

#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"

namespace engine {

struct AppOptions {
    enum class Mode { Window, Offscreen, Headless };
    Mode mode = Mode::Window;
    std::string screenshotPath;
    double screenshotAt = 0;
    double seconds = 10;
    bool secondsGiven = false;
    std::string dataDir;
    std::vector<std::string> resourceRoots;
    std::string title;              // the window's title: the program's name
    std::vector<std::string> rest;  // arguments the engine does not know, for the game
};

// Nullopt (with a message in `error`) for a malformed command line.
std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string* error);

class Application {
  public:
    virtual ~Application() = default;
    // The director exists, search roots and the writable folder are set. Set the design details
    // and run the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching(Director& director) = 0;
    virtual void applicationDidEnterBackground(Director& director) { director.pause(); }
    virtual void applicationWillEnterForeground(Director& director) { director.resume(); }
};

// Runs until the window closes, the director ends, the headless time is up or the screenshot is
// saved. Returns the process exit code.
int runApplication(Application& app, const AppOptions& options);
int runApplication(Application& app, const std::string& title, int argc, char** argv);

}  // namespace engine
