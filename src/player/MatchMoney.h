#pragma once
#include <cstdint>

// The money of a match: the final score, the end-of-match transfer between the player and the current
// opponent, the instant payments during a match and the daily play count. The match screen calls
// these with plain numbers taken from the match state; nothing here knows the rules.
namespace MatchMoney {

// Both balances just before the last end-of-match transfer. The result screen reads them to work out
// the best gain and to undo the transfer for a push or a revival.
extern int64_t& playerOldMoney;  // references into Records::state.match
extern int64_t& aiOldMoney;
// The money the last end-of-match transfer actually moved (what calculateMoney returned): less than
// the score is worth when the loser could not pay in full. The result screen shows it and the
// ranking file keeps it.
extern int64_t& lastTransfer;

void resetDefaults();

// The winner's side of a finished match.
struct WinnerScore {
    int64_t points = 0;           // the winner's score
    int64_t goCount = 0;          // go calls of the winner
    int64_t doubles = 1;          // product of the winner's doubling factors
    bool endByPresident = false;  // four of a month: the winner's score gets 7 more
};

// The winner's points after a president end: the 7 points are added to what was scored. (The match
// screen also clears the score categories and shows the 7 in the last one.)
int64_t finalPoints(const WinnerScore& s);

// (final points + go calls) x doubles. Computed in 64 bits and saturated at the int64 limits: shakes,
// bombs, go calls, missions and pushes multiply past 32 bits.
int64_t totalScore(const WinnerScore& s);

// The points the result screen shows for a win by bbuk piles: 21 for three, 7 for four, otherwise
// the points as scored.
int64_t bbukWinPoints(int64_t points, int bbuckCount);

// Transfers totalScore x Player::boardMoney (saturated) from the loser to the winner (0 the human,
// 1 the computer). The loser pays at most what it had: its balance stops at 0 and the winner receives
// only what was there. When the human is left with nothing while playing the girl, her record keeps
// the money she had before this match and is marked ruined, and the player and the opponent are saved.
// Returns the money the winner actually received. Any other winner moves nothing.
int64_t calculateMoney(int winner, int64_t totalScore);

// An instant payment during a match (first-cycle bbuk, ddadak, a third bbuk): receiver (0 the human,
// 1 the computer) gets amount and the other side pays it, with no floor; then the records are saved.
// Returns whether the save succeeded.
bool calculateInstantMoney(int receiver, int64_t amount);

// amount in units of the board stake, as the match flow reports instant payments.
int64_t stakeAmount(int64_t units);

// Spends one play of the daily count; never below 0.
void decPansu();

}  // namespace MatchMoney
