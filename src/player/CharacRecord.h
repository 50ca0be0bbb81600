#pragma once
#include <cstdint>

// One selectable character's progress. The character in play is also copied into the working globals
// of Player (money, gameMode, passedCnt, winner, everMeet); Player::updateInfo moves them back and forth.
struct CharacRecord {
    int64_t money = 0;
    int gameMode = 0;   // 0 the first pass of the ladder, 1 and up the endless passes
    int passedCnt = 0;  // opponents beaten in this pass
    int winner = 0;     // who plays first in the next match: 0 the human, 1 the computer
    int everMeet = 0;   // 0 prologue due, 1 versus talk due (or: new opponent just set up), 2 shown
    int64_t moneyBeforeBreak = 0;  // money before the match that ruined the character, 0 if not ruined
    int isBroke = 0;               // 1 while the character waits for a revival

    bool operator==(const CharacRecord&) const = default;
};
