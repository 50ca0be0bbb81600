#pragma once
#include <cstdint>
#include <string>

// The current computer opponent, one per character, saved in "opp_boy" / "opp_girl".
namespace AIPlayer {

// References into Records::state.opponent (defaults there).
extern int& id;  // ladder index
extern std::string& name;
extern int64_t& money;
extern int& aiLevel;    // strength, equal to the id
extern int& sex;        // always 1
extern int& pushCount;  // pushes by the opponent in the current run of pushes

extern std::string& confuseKey;

// The opponent back to its defaults (the key is read again).
void resetDefaults();

// Opponent `id` with its bankroll, or the endless bankroll.
void init(int newId, bool endless);

// Adds delta (saturating) and returns the new money.
int64_t changeMoneyAs(int64_t delta);

// The level the match uses: 19 in the endless passes, else aiLevel.
int matchLevel();

// The file of the character in play: "opp_boy" for the boy, "opp_girl" otherwise.
std::string fileName();

// Both do nothing and return false while no character is chosen. save joins the open Settlement, if
// any. load: a missing file gives opponent 0 and false; a bad one is set aside (SaveFile::keepAsBad),
// logged, and also gives opponent 0; one that cannot be read is left alone and never overwritten.
bool save();
bool load();

}  // namespace AIPlayer
