#pragma once
#include <string>
#include <string_view>

// The saves of one settlement reach the disk as one commit (see SaveCommit.h): a crash leaves every
// file of it old or every file new, so money is never made or lost between the player's file and the
// opponent's.
//
//     {
//         Settlement settlement;                     // every record save now waits for the commit
//         MatchMoney::calculateMoney(winner, score);  // may save the player
//         Player::winner = winner;
//         Prefs::savePlayerSetting();                 // the player again, and the opponent
//     }                                              // one commit of the last content of each file
//
// Settlements nest: an inner one joins the outer one, whose end commits everything.
class Settlement {
  public:
    Settlement();
    ~Settlement();  // commits, unless commit() has been called
    Settlement(const Settlement&) = delete;
    Settlement& operator=(const Settlement&) = delete;

    // The outermost settlement writes every file saved since it opened as one commit; false when that
    // failed (logged and recorded in SaveHealth; the old files are all in place). An inner one
    // returns true and leaves the commit to the outer one.
    bool commit();

    // For the save layer: while a settlement is open, keeps bytes as the new content of path and
    // returns true; otherwise returns false and the caller writes at once.
    static bool stage(const std::string& path, std::string_view bytes);

  private:
    bool _done = false;
};
