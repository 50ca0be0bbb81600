#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "game/MatchSummary.h"
#include "platform/desktop/WindowSizeFile.h"

namespace engine {
class Director;
class Backend;
}  // namespace engine

// The application: the window (or the offscreen surface, or nothing), the design resolution, the
// frame interval, the resource folders and the data folder, the lifecycle, and the first scene.
class App {
  public:
    App(const CommandLine& cl, std::vector<std::string> hostArgs) : _cl(cl), _hostArgs(std::move(hostArgs)) {}

    // Runs the game until it is told to stop; returns the process exit code.
    int run();

    // Sets the design resolution, the resource search paths and the data folder on `director`.
    static void configure(engine::Director& director, const std::string& dataDir);

  private:
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool finished(engine::Director& d) const;
    void printSummary(engine::Director& d) const;
    // The exit code of a headless run: 1 when a resource was missing or a save failed.
    int headlessVerdict(engine::Director& d) const;
    // True when it slept.
    bool waitWhileIdle(engine::Director& director, size_t scripted) const;
    static WindowSizeFile::Size windowSizeOf(const engine::Backend& window);

    CommandLine _cl;
    std::vector<std::string> _hostArgs;  // the whole command line: the host takes the options it knows
    std::vector<MatchSummary> _results;
    bool _shotTaken = false;
};
