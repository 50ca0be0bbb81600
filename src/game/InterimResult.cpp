/*
 * Settles a finished match in one pass and then schedules the next deal. Counts and ranking come
 * first, then a ruined opponent, then the player's own money, with a save between the stages.
 */
#include "game/InterimResult.h"

#include "game/GameRoomScene.h"
#include "player/AIPlayer.h"
#include "player/Ladder.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/SaturatingMoney.h"

namespace InterimResult {

void show(GameRoomScene& room) {
    const H2& h = room.flow().h;
    const int winner = h.winner;
    if (winner == 0)
        ++Player::winCount;
    else
        ++Player::loseCount;
    Player::saveRankingInfo(winner, h.totalScore);
    Prefs::savePlayerSetting();
    if (AIPlayer::money <= 0) {
        // Who plays first against the next opponent is drawn by the screen, never by the match table.
        Ladder::processAIBreak(room.screenRandom());
        Prefs::savePlayerSetting();
    }
    auto recordBestGain = [] {
        // Measured against the money held before: from 1000 to 1500 is a gain of 500, which
        // replaces a best of 300 but not one of 600.
        const int64_t gain = Money::sub(Player::money, MatchMoney::playerOldMoney);
        if (gain > Player::takeMaxMoney) Player::takeMaxMoney = gain;
    };
    if (Player::everMeet == 1) {
        Player::everMeet = 0;
        recordBestGain();
        Player::save();
        AIPlayer::save();
    } else {
        // A ruined player is revived before genBoardMoney() runs and the gain is measured.
        if (Player::isBreak()) Ladder::reviveOnResult();
        Player::genBoardMoney(true);
        recordBestGain();
    }
    Prefs::savePlayerSetting();
    room.flow().clearDrawnMatchDouble();
    room.scheduleOnce("nextMatch", [&room](float) { room.initGame(); }, room.options().nextMatchDelay);
}

}  // namespace InterimResult
