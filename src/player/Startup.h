#pragma once
#include <optional>
#include <string>

// Loading the records when the game starts (the title screen's first tick):
//   0. the data folder claimed (claimDataFolder), unless that was done already,
//   1. the settings, 2. the player and the opponent of the character in play,
//   3. on the very first run (no player record yet) the boy is chosen, the first-run mark cleared and
//      the record version set,
//   4. a character with no money gets 50 000 to play with,
//   5. everything saved, 6. the opponent read again for the character now in play.
// A missing or bad file falls back to the defaults of that file only (see Player.h, Prefs.h).
namespace Startup {

// Takes the data folder's lock (DataFolderLock.h) and finishes or clears a save a crash interrupted
// (SaveCommit::recover), before anything is read. Returns the reason, in words for a person, when
// another program holds the folder: the programs then refuse to start. A folder that cannot be used
// at all (read-only, a file in its way) is only reported (SaveHealth): the game can still be played,
// and tells the player that nothing will be saved. Either way no save then touches the folder.
std::optional<std::string> claimDataFolder();

void loadRecords();

// The one reset of every process-wide record value (Records.h): every record, setting, settlement
// value and save report back to its default, as before any file was read. The data folder and its
// lock are kept. For tests and for drivers that run several games in one process.
void resetAllRecords();

}  // namespace Startup
