/*
 * Turns a short sound name into a file path and plays it through the current director's audio,
 * doing nothing when sound is off or no director exists.
 */
#include "game/MatchSound.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "player/Player.h"
#include "player/Prefs.h"

namespace MatchSound {

void play(const std::string& name) {
    if (!Prefs::sound) return;
    if (engine::Director* d = engine::Director::get()) d->audio().playEffect("bgm/" + name + ".ogg");
}

void voice(const std::string& name) {
    if (!Prefs::sound) return;
    if (engine::Director* d = engine::Director::get())
        d->audio().playEffect("effect/" + name + (Player::useCharac ? "_W" : "_M") + ".ogg");
}

}  // namespace MatchSound
