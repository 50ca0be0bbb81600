#include "game/EventVoice.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"

namespace EventVoice {

void callOut(bool humanTurn, const std::string& name) {
    engine::Director* d = engine::Director::get();
    if (!Prefs::sound || !d) return;
    if (humanTurn)
        d->audio().playEffect("effect/" + name + (Player::useCharac ? "_W" : "_M") + ".ogg");
    else
        d->audio().playEffect("effect/" + name + "_com" + (AIPlayer::sex == 1 ? "_W" : "_M") + ".ogg");
}

}  // namespace EventVoice
