#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "player/CharacRecord.h"

// The human player: one process-wide record, saved in the scrambled file "player".
//
// Index
//   1. The record (globals, with their defaults before any file is read)
//   2. Operations on the record
//   3. Files: Player::save / Player::load / Player::saveRankingInfo (PlayerFile.cpp)
namespace Player {

// ---- 1. The record ---------------------------------------------------------------------------------
// References into Records::state (the saved fields are its PlayerRecord, the rest its PlayerSession);
// the defaults are those of PlayerRecord.h.
extern std::string& name;     // nickname
extern std::string& message;  // profile message
extern int& avatarID;         // -1 none
extern int& ruby;
extern int &takeAllCnt, &takeKwangCnt, &takePiCnt, &doubleBoardMoney, &invalidRound;  // skill items
extern int64_t& takeMaxMoney;  // largest money gain of a single match
extern int& canUseGirl;        // 333 once the girl is opened; anything else means locked
extern int& useCharac;         // -1 none chosen, 0 the boy, 1 the girl
extern CharacRecord &boy, &girl;
extern int& version;  // as read from the file; files are always written with Prefs::version
extern int& review;
extern int &package1, &package2, &package3, &package4;
extern int& pansu;                  // plays left today
extern int& refillPansu;            // plays granted by the daily refill
extern int& logintime;              // day stamp of the last refill
extern int& clearLevel;             // ladder position, shared by both characters
extern std::vector<int>& oddItems;  // integers found after the known fields of the file

// Working copies of the character in play, and the stake of the current opponent.
extern int64_t& money;
extern int64_t& boardMoney;
extern int &gameMode, &passedCnt, &winner, &everMeet;

extern int& pushCount;  // pushes by the human in the current run of pushes
extern int &winCount, &loseCount;
extern int &bannerNum, &autoOnOff, &reviewOK;
extern bool &isShowAd, &isSkillButton;

// The scrambler key of the player file (see Prefs.h for how keys are configured).
extern std::string& confuseKey;

// Puts the player's record and session back to their defaults (the key is read again). The other
// owners' values are kept; Startup::resetAllRecords resets everything.
void resetDefaults();

// ---- 2. Operations ---------------------------------------------------------------------------------

// The record of the character in play: the girl when useCharac is non-zero, else the boy.
CharacRecord& current();

// A fresh record: money 1 000 000 for the girl, 30 000 otherwise; ladder, counters and the current
// character's ruin state back to 0; the stake of opponent 0.
void init();

// Restarts the character in play with 30 000, keeping the ladder position and passedCnt.
void reset();

// The stake of the current opponent (the endless stake in the endless passes); with resetPush the
// push counts of both sides start again from 0.
void genBoardMoney(bool resetPush);

// fromRecord: load the working copies from the character record and set the stake; otherwise store
// the working copies into it. Does nothing while no character is chosen.
void updateInfo(bool fromRecord);

// Adds delta (saturating at the int64 limits) and returns the new money.
int64_t changeMoneyAs(int64_t delta);

// True when the money in play is 0 or less.
bool isBreak();

// ---- 3. Files (PlayerFile.cpp) ---------------------------------------------------------------------

// Writes "player" (joining the open Settlement, if any); false (and the old file untouched) when it
// cannot be written.
bool save();

// Reads "player". A missing file runs init() and returns false; a file that is not a record is set
// aside (see SaveFile::keepAsBad), logged, and the defaults plus init() are used; a file that exists
// but cannot be read is left where it is, never overwritten, and the defaults are used for this run.
// Returns true when a record was read.
bool load();

// Writes the plain "player_ranking" summary of the last match: its winner, its total score and the
// money that moved (what the loser could pay, not what the score was worth).
bool saveRankingInfo(int lastWinner, int64_t lastTotalScore, int64_t lastMoney);

}  // namespace Player
