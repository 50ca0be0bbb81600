#pragma once
// The story screens' arithmetic on the records, apart from any screen: where a start from the
// character selection leads, which audition stage is lit, which portrait and which speech lines the
// versus screen shows, and whether a new day has come.
//
// The ladder counts keep rising past what the story tells (passedCnt reaches 375 and the ladder
// position goes on through the endless passes), while the story has four stages of five opponents
// and one portrait and five speech lines per opponent. Every lookup below therefore folds its count
// into the range its pictures exist for, so no count a record can hold reads past a table.
#include <cstdint>

namespace StoryRules {

inline constexpr int kStages = 4;         // tomorrow's star, hit song, super star preliminary, main
inline constexpr int kPerStage = 5;       // opponents per stage
inline constexpr int kTopStar = kStages;  // the stage index once all four are cleared
inline constexpr int kPortraits = 375;    // vs/character/1..375
inline constexpr int kTopStarLines = 40;  // vs/talk/top_star/1..40

// ---- Character selection ---------------------------------------------------------------------------
enum class AfterStart { Prologue, Audition, Versus };
// everMeet 0: the story of the new opponent is due (prologue, then the map); the endless pass that
// has just cleared its twenty shows the map; otherwise straight to the versus screen.
AfterStart afterStart(int everMeet, int gameMode, int passedCnt);

// ---- Audition map ----------------------------------------------------------------------------------
// passedCnt / 5, held to 0..4 (4: all four stages cleared, the top star).
int auditionStage(int passedCnt);
enum class StageState { Locked, Current, Cleared };
StageState stageState(int stage, int passedCnt);
// A stage has just been won: the fifth, tenth, fifteenth or twentieth opponent was the last one
// beaten. Counts past the twentieth lie beyond the audition and are never "just cleared", so the
// top-star ceremony (which restarts the count) runs once, at twenty.
bool stageJustCleared(int passedCnt);

// ---- Versus screen ---------------------------------------------------------------------------------
// The stage title: the top star in the endless passes, else the audition stage.
int vsStage(int gameMode, int passedCnt);
// vs/character/N for opponent `id`: ids past the last portrait (the endless passes) wrap around.
int portraitNumber(int opponentId);
// The speech pictures of talk step `step` (0..4: opponent, player, opponent, player, opponent).
int opponentLine(int passedCnt, int step);  // vs/talk/opp/N: 3 per opponent
int playerLine(int passedCnt, int step);    // vs/talk/player/N: 2 per opponent
int topStarLine(int draw);                  // vs/talk/top_star/N for a random draw

// ---- Main menu -------------------------------------------------------------------------------------
// The host's day stamp as the record keeps it (a 32-bit field): stamps that fit are kept as they
// are; a stamp past 32 bits is folded into the field's range the same way every time.
int32_t recordDayStamp(int64_t hostStamp);
// Compared at the record's width: a host stamp the field cannot hold as such still matches the day
// it was stored on, instead of looking like a new day on every visit.
bool isNewDay(int32_t recordStamp, int64_t hostStamp);

}  // namespace StoryRules
