#include "game/MatchMusic.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "player/Prefs.h"

namespace MatchMusic {

void followSoundSwitch() {
    engine::Director* d = engine::Director::get();
    if (!d) return;
    engine::AudioEngine& audio = d->audio();
    if (Prefs::sound != 1) {
        // The menu keeps its tune running at volume 0 when the sound is off; the match ends it.
        if (audio.isMusicPlaying()) audio.stopMusic();
        return;
    }
    // The result screen turns the music up; each deal brings it back under the table's sounds. A
    // tune already playing (the previous match's) goes on, so the next deal does not restart it.
    audio.setMusicVolume(kVolume);
    if (!audio.isMusicPlaying()) audio.playMusic(kTune, true);
}

}  // namespace MatchMusic
