#pragma once

// The ladder steps that the result screen and the character selection take on the records: the next
// opponent after one is ruined, pushes, revivals, starting over and opening the girl. Each changes the
// globals of Player and AIPlayer in a fixed order and saves where the game saves.
namespace Ladder {

inline constexpr int kLadderLength = 375;
inline constexpr int kMaxPushes = 5;

// The opponent is ruined: on to the next one.
//   1. passedCnt + 1;  2. winner = randomDraw % 2 (who plays first next);  3. everMeet = 1;
//   4. clearLevel + 1;  5. at 375 opponents passed or more: passedCnt back to 0 if already in the
//      endless passes, then gameMode + 1;  6. the new opponent (endless bankroll once gameMode > 0),
//      save, and the new stake with the push counts cleared.
// randomDraw is a non-negative random number (the game's lrand48).
void processAIBreak(long randomDraw);

// The push offer after a match: the badge number 2^(pushes so far + 1) when the human won and fewer
// than five pushes have been made, else 0. At five pushes the counts of both sides start again.
int pushOffer(int winner);

// The badge of the next push, 2^(pushes of both sides so far + 1): 2 to 32. The count is clamped to
// the pushes a ladder allows, so a record with more (an old or edited save) never shifts past them.
int pushBadge();

// A push voids the match just settled and replays it with a doubled stake: the push count of the side
// that pushed rises, and both balances go back to what they were before the match's transfer.
void pushByPlayer();
void pushByComputer();
void runPush();

// The result screen's revival of a ruined player: 50 000 on top of what is left, the opponent's money
// back to its value before the match, the ruin record cleared, a fresh stake; then saved.
void reviveOnResult();

// The character selection's revival: 300 rubies for the money the character had before its ruin, at
// least 30 000. False (and nothing changed) with fewer than 300 rubies.
bool reviveOnSelection();

// Declining the revival: the character restarts with 30 000 at its ladder position against opponent 0.
void startOver();

// Opening the girl for 500 rubies: 100 more plays, the girl selected with a fresh record, saved.
// False (and nothing changed) with fewer than 500 rubies.
bool openGirl();

}  // namespace Ladder
