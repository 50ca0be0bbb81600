#include "player/Startup.h"

#include "player/AIPlayer.h"
#include "player/DataFolderLock.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Records.h"
#include "player/SaveCommit.h"
#include "player/SaveHealth.h"

namespace Startup {

std::optional<std::string> claimDataFolder() {
    const std::string folder = Prefs::getDataPath();
    if (auto refusal = DataFolderLock::acquire(folder)) {
        PlayerLog::write(refusal->why);
        SaveHealth::recordFailure(refusal->why);
        if (refusal->heldByAnother) return refusal->why;
        return std::nullopt;
    }
    if (auto why = SaveCommit::recover(folder)) {
        PlayerLog::write(*why);
        SaveHealth::recordFailure(*why);
    }
    return std::nullopt;
}

void loadRecords() {
    claimDataFolder();
    Prefs::loadGameSetting();
    // The first-run mark lives in the settings file, which may be damaged or missing while the player
    // record is whole: only a run without a player record is a first run. Switching the character
    // after the record was read would save one character's money and opponent as the other's.
    const bool playerRead = Player::load();
    AIPlayer::load();
    if (Prefs::isFirstPlay == 1) {
        if (!playerRead) {
            Player::useCharac = 0;
            Player::version = Prefs::version;
        } else if (Player::useCharac == -1) {
            Player::useCharac = 0;
            Player::updateInfo(true);
        }
        Prefs::isFirstPlay = 0;
    }
    if (Player::money <= 0) Player::money = 50000;
    Prefs::saveGameSetting();
    Prefs::savePlayerSetting();
    AIPlayer::load();
}

void resetAllRecords() {
    Records::state = Records::State{};
}

}  // namespace Startup
