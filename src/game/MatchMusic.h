#pragma once
// The match's background tune, kept in step with the sound switch.
//
// followSoundSwitch() is safe to call at any time (match start, after the settings popup): with the
// sound on it starts the tune unless music already plays; with the sound off it stops any music and
// never asks for the tune, so a silenced game stays silent.

namespace MatchMusic {

inline constexpr const char* kTune = "bgm/game_bgm.ogg";
inline constexpr float kVolume = 0.3f;  // under the effects and voices, which play at full volume

void followSoundSwitch();

}  // namespace MatchMusic
