#pragma once
#include <string>

// Where the game keeps its player's files (records, settings, the desktop host's state). The game,
// the simulator and the engine's writable folder all take it from here, so they never disagree on
// which folder holds a player's progress.
namespace DataFolder {

// The folder, with a trailing '/':
//   `given` (the programs' --data-dir option) when it is not empty, as it is;
//   else $XDG_DATA_HOME/matgo/ when that is an absolute path (the XDG base directory rules say a
//   relative value is to be ignored);
//   else $HOME/.local/share/matgo/ (the XDG default);
//   else matgo-data/ in the working folder. Not "matgo/": run from the build's bin/ folder that is
//   the game's own program, and no folder could be made there.
// xdgDataHome and home are the environment's values, null when unset.
std::string resolve(const std::string& given, const char* xdgDataHome, const char* home);

// resolve() with this process's $XDG_DATA_HOME and $HOME.
std::string fromEnvironment(const std::string& given);

}  // namespace DataFolder
