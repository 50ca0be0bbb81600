#pragma once
#include <cstdint>
#include <string>

// The records' side of playing the ladder match after match, as the game does it, for drivers without
// a screen (the simulator's ladder command, tests):
//
//   LadderRun::open(dir);               // once: records from dir (or the default folder), start-up order
//   for each match:
//     auto setup = LadderRun::beginMatch(true);   // spends a play; opponent, level, stake, first player
//     ... play the match with setup.aiLevel, setup.firstPlayer, setup.pushFactor ...
//     LadderRun::instantPayment(receiver, units)  // for each instant payment the match reports
//     auto line = LadderRun::finishMatch({winner, totalScore}, rng.lrand48());
//     puts(LadderRun::formatLine(line).c_str());
//
// Every change is saved as it happens, so a later open() of the same folder continues where the last
// run stopped.
namespace LadderRun {

// Sets the data folder (empty: the default folder) and loads the records in the start-up order.
void open(const std::string& dataDir);

struct MatchSetup {
    int clearLevel = 0;
    int opponentId = 0;
    int aiLevel = 0;      // 19 in the endless passes, else the opponent's own level
    int firstPlayer = 0;  // 0 the human plays first, 1 the computer
    int64_t boardMoney = 0;
    int pushFactor = 1;  // 2^(pushes of both sides): the doubling a pushed replay carries
    int64_t playerMoney = 0, aiMoney = 0;
};

// The next match against the current opponent. chargePlay spends one of the daily plays (false for the
// replay of a drawn deal, which costs nothing).
MatchSetup beginMatch(bool chargePlay);

// An instant payment of units x the stake during the match; receiver 0 the human, 1 the computer.
bool instantPayment(int receiver, int64_t units);

struct MatchOutcome {
    int winner = -1;         // 0 the human, 1 the computer; anything else: a drawn match
    int64_t totalScore = 0;  // the match's total score (see MatchMoney::totalScore)
};

struct MatchLine {
    int clearLevel = 0;  // the ladder position the match was played at
    int opponentId = 0;
    int winner = -1;
    int64_t totalScore = 0;
    int64_t moneyMoved = 0;                // what the winner actually received
    int64_t playerMoney = 0, aiMoney = 0;  // after the match and its ladder step
    bool opponentRuined = false;           // the next opponent is now current
    bool playerRevived = false;            // the human was ruined and revived with 50 000
};

// Settles a finished match the way the match and result screens do, with a player who confirms the
// result: the transfer, win and loss counts, the ranking file, the next opponent when this one is
// ruined (randomDraw decides who plays first against it), the revival when the human is ruined, the
// best gain, and the saves. A drawn match moves no money and changes nothing.
MatchLine finishMatch(const MatchOutcome& outcome, long randomDraw);

// "level=L opponent=O winner=W score=S moved=M player=P opponent_money=A" plus " next_opponent" and
// " revived" when they happened.
std::string formatLine(const MatchLine& line);

}  // namespace LadderRun
