#include "player/Startup.h"

#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"

namespace Startup {

void loadRecords() {
    Prefs::loadGameSetting();
    Prefs::loadPlayerSetting();
    if (Prefs::isFirstPlay == 1) {
        Player::useCharac = 0;
        Prefs::isFirstPlay = 0;
        Player::version = Prefs::version;
    }
    if (Player::money <= 0) Player::money = 50000;
    Prefs::saveGameSetting();
    Prefs::savePlayerSetting();
    AIPlayer::load();
}

void resetAllRecords() {
    Player::resetDefaults();
    AIPlayer::resetDefaults();
    Prefs::resetDefaults();
    MatchMoney::resetDefaults();
}

}  // namespace Startup
