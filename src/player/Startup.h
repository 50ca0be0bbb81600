#pragma once

// Loading the records when the game starts (the title screen's first tick):
//   1. the settings, 2. the player and the opponent of the character in play,
//   3. on the very first run the boy is chosen, the first-run mark cleared and the record version set,
//   4. a character with no money gets 50 000 to play with,
//   5. everything saved, 6. the opponent read again for the character now in play.
// A missing or bad file falls back to the defaults of that file only (see Player.h, Prefs.h).
namespace Startup {

void loadRecords();

// Every record, setting and settlement value back to its default, as before any file was read (the
// data folder is kept). For tests and for drivers that run several games in one process.
void resetAllRecords();

}  // namespace Startup
