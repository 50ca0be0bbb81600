#include "player/LadderRun.h"

#include <algorithm>

#include "player/AIPlayer.h"
#include "player/Ladder.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/SaturatingMoney.h"
#include "player/SaveHealth.h"
#include "player/Settlement.h"
#include "player/Startup.h"

namespace LadderRun {

std::optional<std::string> open(const std::string& dataDir) {
    Prefs::setDataPath(dataDir);
    if (auto why = Startup::claimDataFolder()) return why;
    // Unlike the game, the ladder has nothing to offer without its saves.
    if (!SaveHealth::allSaved()) return SaveHealth::firstFailure();
    Startup::loadRecords();
    Player::genBoardMoney(false);
    return std::nullopt;
}

MatchSetup beginMatch(bool chargePlay) {
    if (chargePlay) MatchMoney::decPansu();
    MatchSetup s;
    s.clearLevel = Player::clearLevel;
    s.opponentId = AIPlayer::id;
    s.aiLevel = AIPlayer::matchLevel();
    s.firstPlayer = Player::winner;
    s.boardMoney = Player::boardMoney;
    // At most five pushes are ever counted; the clamp only guards the shift.
    s.pushFactor = 1 << std::clamp(Player::pushCount + AIPlayer::pushCount, 0, Ladder::kMaxPushes);
    s.playerMoney = Player::money;
    s.aiMoney = AIPlayer::money;
    return s;
}

bool instantPayment(int receiver, int64_t units) {
    return MatchMoney::calculateInstantMoney(receiver, MatchMoney::stakeAmount(units));
}

namespace {

void recordBestGain() {
    const int64_t gain = Money::sub(Player::money, MatchMoney::playerOldMoney);
    if (gain > Player::takeMaxMoney) Player::takeMaxMoney = gain;
}

}  // namespace

MatchLine finishMatch(const MatchOutcome& outcome, long randomDraw) {
    MatchLine line;
    line.clearLevel = Player::clearLevel;
    line.opponentId = AIPlayer::id;
    line.winner = outcome.winner;
    line.totalScore = outcome.totalScore;
    if (outcome.winner == 0 || outcome.winner == 1) {
        // Everything below is saved as one: a kill at any moment restarts before this match's result
        // or after all of it, never with the transfer paid to one side only.
        Settlement settlement;
        // The match screen's settlement.
        line.moneyMoved = MatchMoney::calculateMoney(outcome.winner, outcome.totalScore);
        Player::winner = outcome.winner;
        Player::save();

        // The result screen: counts and ranking, then the ladder step when the opponent is ruined.
        if (outcome.winner == 0) {
            ++Player::winCount;
        } else {
            ++Player::loseCount;
        }
        Player::saveRankingInfo(outcome.winner, outcome.totalScore, line.moneyMoved);
        Prefs::savePlayerSetting();
        if (AIPlayer::money <= 0) {
            Ladder::processAIBreak(randomDraw);
            Prefs::savePlayerSetting();
            line.opponentRuined = true;
        }

        // The confirm button.
        if (Player::everMeet == 1) {
            Player::everMeet = 0;
            recordBestGain();
            Player::save();
            AIPlayer::save();
        } else {
            if (Player::isBreak()) {
                Ladder::reviveOnResult();
                line.playerRevived = true;
            }
            Player::genBoardMoney(true);
            recordBestGain();
        }
        // Leaving the result screen.
        Prefs::savePlayerSetting();
        settlement.commit();
    }
    line.saved = SaveHealth::allSaved();
    line.playerMoney = Player::money;
    line.aiMoney = AIPlayer::money;
    return line;
}

std::string formatLine(const MatchLine& l) {
    std::string s = "level=" + std::to_string(l.clearLevel) + " opponent=" + std::to_string(l.opponentId) +
                    " winner=" + std::to_string(l.winner) + " score=" + std::to_string(l.totalScore) +
                    " moved=" + std::to_string(l.moneyMoved) + " player=" + std::to_string(l.playerMoney) +
                    " opponent_money=" + std::to_string(l.aiMoney);
    if (l.opponentRuined) s += " next_opponent";
    if (l.playerRevived) s += " revived";
    if (!l.saved) s += " unsaved";
    return s;
}

}  // namespace LadderRun
