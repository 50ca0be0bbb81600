#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The records' side of playing the ladder match after match, as the game does it, for drivers without
// a screen (the simulator's ladder command, tests):
//
//   if (auto why = LadderRun::open(dir)) refuse(*why);  // once: the folder claimed, records loaded
//   for each match:
//     auto setup = LadderRun::beginMatch(true);   // spends a play; opponent, level, stake, first player
//     ... play the match with setup.aiLevel, setup.firstPlayer, setup.pushFactor ...
//     LadderRun::instantPayment(receiver, units)  // for each instant payment the match reports
//     auto line = LadderRun::finishMatch({winner, totalScore}, rng.lrand48());
//     puts(LadderRun::formatLine(line).c_str());
//
// Every change is saved as it happens, each settlement as one commit, so a later open() of the same
// folder continues where the last run stopped, whenever that run was stopped.
namespace LadderRun {

// Sets the data folder (empty: the default folder), claims it (Startup::claimDataFolder) and loads
// the records in the start-up order. Returns the reason when the folder is not ours (another program
// holds it, or it cannot be used); nothing is played then.
std::optional<std::string> open(const std::string& dataDir);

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
    bool saved = true;                     // every save so far has reached the disk (SaveHealth)
};

// Settles a finished match the way the match and result screens do, with a player who confirms the
// result: the transfer, win and loss counts, the ranking file, the next opponent when this one is
// ruined (randomDraw decides who plays first against it), the revival when the human is ruined, the
// best gain, and the saves, all of them one commit (Settlement.h). A drawn match moves no money and
// changes nothing.
MatchLine finishMatch(const MatchOutcome& outcome, long randomDraw);

// "level=L opponent=O winner=W score=S moved=M player=P opponent_money=A" plus " next_opponent" and
// " revived" when they happened, and " unsaved" once a save has failed.
std::string formatLine(const MatchLine& line);

}  // namespace LadderRun
