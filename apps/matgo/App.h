#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "game/MatchSummary.h"

namespace engine {
class Director;
}

// The application: the window (or the offscreen surface, or nothing), the design resolution, the
// frame interval, the resource folders and the data folder, the lifecycle, and the first scene.
class App {
public:
    explicit App(const CommandLine& cl) : _cl(cl) {}

    // Runs the game until it is told to stop; returns the process exit code.
    int run();

    // Sets the design resolution, the resource search paths and the data folder on `director`.
    static void configure(engine::Director& director, const std::string& dataDir);

private:
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool finished(engine::Director& d) const;
    void printSummary(engine::Director& d) const;

    CommandLine _cl;
    std::vector<MatchSummary> _results;
    bool _shotTaken = false;
};
