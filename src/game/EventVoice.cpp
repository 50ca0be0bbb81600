/*
 * Both functions go through announce, so the portrait cue comes before callOut can return for
 * muted sound or an absent director.
 */
#include "game/EventVoice.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "game/GameRoomScene.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"

namespace EventVoice {

void announce(bool humanTurn) {
    if (humanTurn) return;  // the human's character has no portrait at the table
    if (GameRoomScene* room = GameRoomScene::current()) room->opponentSpeaks();
}

void callOut(bool humanTurn, const std::string& name) {
    announce(humanTurn);
    engine::Director* d = engine::Director::get();
    if (!Prefs::sound || !d) return;
    // With name "x" on the computer's turn, AIPlayer::sex 1 gives "effect/x_com_W.ogg"; other
    // values give "_M".
    if (humanTurn)
        d->audio().playEffect("effect/" + name + (Player::useCharac ? "_W" : "_M") + ".ogg");
    else
        d->audio().playEffect("effect/" + name + "_com" + (AIPlayer::sex == 1 ? "_W" : "_M") + ".ogg");
}

}  // namespace EventVoice
